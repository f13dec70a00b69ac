"""Pictures of the scripture reader: the page picture with its three pages (books, chapters,
verses), the reader's logo and the sheet of list icons that the book and chapter buttons
share. Back, next and play use the shared buttons; the language button uses the EN and ES
faces."""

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


# The book and chapter lists and the verse column cover the pages' middle 90 % in height
# (5 % above and below), so each page's decoration keeps to the strip under them, clasped on
# the bottom border, where no button or verse ever reaches.
LIST_BOTTOM = 0.95 * PAGE_H
CLASP_TOP = 1014
BORDER_Y = PAGE_H - 26


def _clasp(body, width):
    """`body` on the bottom border, the dashed line broken behind it."""
    assert CLASP_TOP > LIST_BOTTOM + 4, "the decoration must stay under the lists"
    return s.rect(340 - width / 2, BORDER_Y - 10, width, 20, 0, s.PAPER, 0) + body


def books_page():
    """The books page: three little books standing on its bottom border."""
    books = "".join(s.group(s.rect(-9, -16, 18, 32, 4, c, 4) + s.rect(-5, -9, 10, 4, 2, s.WHITE, 0),
                            f"translate({x} {CLASP_TOP + 16})")
                    for x, c in ((316, s.BERRY), (340, s.SKY_DARK), (364, s.LEAF)))
    return _page(_clasp(books, 84))


def chapters_page():
    """The chapters page: numbered beads 1, 2, 3 on its bottom border."""
    beads = "".join(s.circle(310 + i * 30, CLASP_TOP + 17, 14, c, 4)
                    + s.text(310 + i * 30, CLASP_TOP + 25, str(i + 1), 20, s.WHITE, 4)
                    for i, c in enumerate((s.BERRY, s.SKY_DARK, s.LEAF_DARK)))
    return _page(_clasp(beads, 100))


def verses_page():
    """The verses page: a plain page with a small heart clasped on its bottom border."""
    heart = s.path("M 340,1010 C 320,996 306,984 306,970 C 306,960 314,952 324,952 "
                   "C 331,952 337,956 340,962 C 343,956 349,952 356,952 C 366,952 374,960 "
                   "374,970 C 374,984 360,996 340,1010 Z", s.BERRY, 8)
    return _page(_clasp(s.group(heart, f"translate(340 {CLASP_TOP}) scale(0.55) translate(-340 -952)"), 56))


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


ICON_CELL = 128


def _scroll_icon():
    """An old testament book: a rolled scroll, paper between two wooden rods."""
    rods = "".join(s.rect(x, 18, 18, 92, 9, s.WOOD, 5) + s.circle(x + 9, 16, 8, s.WOOD_DARK, 4)
                   + s.circle(x + 9, 112, 8, s.WOOD_DARK, 4) for x in (14, 96))
    paper = (s.rect(30, 28, 68, 72, 4, s.PAPER, 5)
             + "".join(s.line(42, y, 86, y, s.PAPER_DARK, 5) for y in (46, 62, 78)))
    return paper + rods


def _book_cover_icon():
    """A new testament book: a closed book with a bookmark ribbon and a star on its cover."""
    return (s.rect(20, 16, 88, 100, 10, s.PAPER_DARK, 5)
            + s.rect(14, 10, 88, 100, 10, s.GRAPE, 5)
            + s.rect(14, 10, 18, 100, 6, s.GRAPE_DARK, 4)
            + s.path("M 80,110 L 80,124 L 87,118 L 94,124 L 94,110 Z", s.BERRY, 3)
            + s.path(s.star_path(66, 58, 24, 11), s.SUN, 4))


def _chapter_icon():
    """A chapter: an open page with lines of text and a ribbon down its middle."""
    return (s.path("M 12,30 C 34,20 52,22 64,32 L 64,112 C 52,102 34,100 12,110 Z", s.WHITE, 5)
            + s.path("M 116,30 C 94,20 76,22 64,32 L 64,112 C 76,102 94,100 116,110 Z", s.WHITE, 5)
            + "".join(s.line(24, y, 52, y - 3, s.SKY_DARK, 5) + s.line(76, y - 3, 104, y, s.SKY_DARK, 5)
                      for y in (48, 64, 80))
            + s.path("M 58,30 L 58,124 L 64,116 L 70,124 L 70,30 Z", s.BERRY, 3))


def list_icons():
    """The list buttons' icons on one sheet of 128-px cells: the old testament's books (a
    scroll), the new testament's books (a book) and the chapters (an open page)."""
    cells = (_scroll_icon(), _book_cover_icon(), _chapter_icon())
    body = "".join(s.group(cell, f"translate({i * ICON_CELL} 0)") for i, cell in enumerate(cells))
    return s.doc(ICON_CELL * len(cells), ICON_CELL, body)


def pictures():
    return [
        ("assets/UI/Bible/base_page.png", base_page(), "reader page picture (\"base_page\")"),
        ("assets/UI/Bible/books_page.png", books_page(), "reader books page"),
        ("assets/UI/Bible/chapters_page.png", chapters_page(), "reader chapters page"),
        ("assets/UI/Bible/verses_page.png", verses_page(), "reader verses page"),
        ("assets/UI/Bible/logo.png", logo(), "reader logo"),
        ("assets/UI/Bible/list_icons.png", list_icons(), "reader list icons: scroll, book, chapter"),
    ]
