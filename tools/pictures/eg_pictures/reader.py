"""Pictures of the scripture reader: the page picture with its three pages (books, chapters,
verses) and the reader's logo. Back, next and play use the shared buttons; the language
button uses the EN and ES faces."""

from eg_pictures import style as s

OUT = 7.0
PAGE_W, PAGE_H = 680, 1060


def base_page():
    """The page picture (720 x 1120): an open book's cover behind the three pages."""
    body = (s.rect(8, 20, 704, 1092, 48, s.OUTLINE, 0, 'fill-opacity="0.25"')
            + s.rect(8, 8, 704, 1092, 48, "#7b4fd6", OUT)
            + s.dashed_rect(28, 28, 664, 1052, 34, "#c9b5ff", 4, "16 12")
            + s.rect(360 - 14, 8, 28, 1092, 0, "#5f36b8", 0))
    return s.doc(720, 1120, body)


def _page(emblem):
    body = (s.rect(6, 6, PAGE_W - 12, PAGE_H - 12, 30, s.PAPER, OUT)
            + s.dashed_rect(26, 26, PAGE_W - 52, PAGE_H - 52, 20, s.PAPER_DARK, 3, "10 10")
            + emblem)
    return s.doc(PAGE_W, PAGE_H, body)


def _book_icon(x, y, color):
    return s.group(s.rect(-18, -26, 36, 52, 6, color, 5) + s.rect(-10, -16, 20, 6, 3, s.WHITE, 0),
                   f"translate({x} {y})")


def books_page():
    """The books page: a little shelf of books at its foot."""
    shelf = (s.rect(250, 1000, 180, 12, 6, s.WOOD, 4)
             + _book_icon(280, 972, s.BERRY) + _book_icon(322, 972, s.SKY_DARK)
             + _book_icon(364, 972, s.LEAF) + _book_icon(406, 972, s.SUN_DARK))
    return _page(shelf)


def chapters_page():
    """The chapters page: numbered ribbons at its foot."""
    marks = "".join(s.circle(270 + i * 70, 990, 24, c, 5) + s.text(270 + i * 70, 1001, str(i + 1), 30,
                                                                       s.WHITE, 6)
                    for i, c in enumerate((s.BERRY, s.SKY_DARK, s.LEAF_DARK)))
    return _page(marks)


def verses_page():
    """The verses page: a plain page with a small dove-grey heart at its foot."""
    heart = s.path("M 340,1010 C 320,996 306,984 306,970 C 306,960 314,952 324,952 "
                   "C 331,952 337,956 340,962 C 343,956 349,952 356,952 C 366,952 374,960 "
                   "374,970 C 374,984 360,996 340,1010 Z", s.BERRY, 5)
    return _page(heart)


def logo():
    """The reader's logo (600 x 220): an open book with light, and the word "Bible"."""
    book = (s.path("M 80,150 C 110,130 150,130 180,146 L 180,60 C 150,44 110,44 80,64 Z", s.WHITE, 6)
            + s.path("M 180,146 C 210,130 250,130 280,150 L 280,64 C 250,44 210,44 180,60 Z", s.WHITE, 6)
            + "".join(s.line(96, y, 164, y - 6, s.PAPER_DARK, 4) for y in (80, 98, 116))
            + "".join(s.line(196, y - 6, 264, y, s.PAPER_DARK, 4) for y in (80, 98, 116)))
    rays = "".join(s.group(s.rect(176, -4, 8, 30, 4, s.SUN, 3), f"rotate({a} 180 60)")
                   for a in (-50, -25, 0, 25, 50))
    body = (s.rect(20, 46, 560, 160, 60, s.OUTLINE, 0, 'fill-opacity="0.2"')
            + s.rect(20, 34, 560, 160, 60, "#fff3c4", OUT)
            + s.group(rays + book, "translate(-36 40) scale(0.9)")
            + s.text(400, 150, "Bible", 100, s.GRAPE, 16))
    return s.doc(600, 220, body)


def pictures():
    return [
        ("assets/UI/Bible/base_page.png", base_page(), "reader page picture (\"base_page\")"),
        ("assets/UI/Bible/books_page.png", books_page(), "reader books page"),
        ("assets/UI/Bible/chapters_page.png", chapters_page(), "reader chapters page"),
        ("assets/UI/Bible/verses_page.png", verses_page(), "reader verses page"),
        ("assets/UI/Bible/logo.png", logo(), "reader logo"),
    ]
