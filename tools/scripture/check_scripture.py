#!/usr/bin/python3
"""Checks the exported scripture data file and fails (exit 1) when it is not clean:
shape, book keys, leftover markup, Strong's numbers, glossary, stray spaces, a missing
space after punctuation and words run together, the last against the modules' own word list.

    check_scripture.py Bible.json words.txt
"""

import json
import re
import sys

from osis_text import PUNCTUATION_JOIN  # the joins the export repairs

EXPECTED_BOOKS = {"old_testament": 39, "new_testament": 27}
EXPECTED_VERSES = 31102
# Verses that the English or the Spanish module lacks, or that it runs into a neighbour.
MAX_EMPTY = {"english": 10, "spanish": 25}

WORD = re.compile(r"\w+")
STRONGS = re.compile(r"\b[HG]\d{3,5}\b")
# A small letter straight before a capital inside one word: two words glued together.
CAMEL = re.compile(r"[a-záéíóúñü][A-ZÁÉÍÓÚÑ]")
GLOSSARY_MARKS = ("Glossary", "Abaddon is Hebrew", "x-usfm", "strong:")


def check(path, words_path):
    problems = []
    try:
        with open(path, encoding="utf-8") as f:
            top = json.load(f)
        with open(words_path, encoding="utf-8") as f:
            vocabulary = set(f.read().split())
    except (OSError, ValueError) as e:
        return ["cannot read: %s" % e]

    if not isinstance(top, dict) or not top:
        return ["the top level is not a non-empty object"]
    scripture = next(iter(top.values()))
    if list(scripture.keys()) != ["old_testament", "new_testament"]:
        return ["the scripture object must hold old_testament then new_testament"]

    seen_books = set()
    verses = 0
    empty = {"english": 0, "spanish": 0}
    for testament, book_count in EXPECTED_BOOKS.items():
        books = scripture[testament]
        if len(books) != book_count:
            problems.append("%s has %d books, not %d" % (testament, len(books), book_count))
        for title, book in books.items():
            if title != title.lower() or title.upper().lower() != title or not title.isascii():
                problems.append("book key %r does not survive case conversion" % title)
            if title in seen_books:
                problems.append("book key %r appears twice" % title)
            seen_books.add(title)
            chapters = book.get("chapters", {})
            if list(chapters.keys()) != [str(n) for n in range(1, len(chapters) + 1)]:
                problems.append("%s: chapter keys are not 1..N" % title)
            for number, chapter in chapters.items():
                chapter_verses = chapter.get("verses", {})
                if not chapter_verses:
                    problems.append("%s %s has no verses" % (title, number))
                for verse, entry in chapter_verses.items():
                    verses += 1
                    where = "%s %s:%s" % (title, number, verse)
                    if not verse.isdigit():
                        problems.append("%s: verse key is not a number" % where)
                    text = entry.get("text", {})
                    for language in ("english", "spanish"):
                        value = text.get(language)
                        if not isinstance(value, str):
                            problems.append("%s: no %s text" % (where, language))
                            continue
                        if not value:
                            empty[language] += 1
                        problems.extend("%s (%s): %s" % (where, language, p)
                                        for p in text_problems(value, vocabulary))
    if verses != EXPECTED_VERSES:
        problems.append("%d verses, not %d" % (verses, EXPECTED_VERSES))
    for language, limit in MAX_EMPTY.items():
        if empty[language] > limit:
            problems.append("%d verses without %s text (at most %d expected)"
                            % (empty[language], language, limit))
    return problems


def text_problems(text, vocabulary):
    """What is wrong with one verse's text; empty when it is clean."""
    found = []
    if "<" in text or ">" in text:
        found.append("markup left: " + text[:60])
    if STRONGS.search(text):
        found.append("Strong's number left: " + STRONGS.search(text).group(0))
    for mark in GLOSSARY_MARKS:
        if mark in text:
            found.append("glossary or module markup left: " + mark)
    if text != text.strip() or "  " in text or "\n" in text or "\t" in text:
        found.append("stray whitespace")
    joined = PUNCTUATION_JOIN.search(text)
    if joined:
        found.append("no space after punctuation: " + text[max(0, joined.start() - 20):joined.end() + 20])
    if len(text) > 2000:
        found.append("implausibly long verse (%d characters)" % len(text))
    for word in WORD.findall(text):
        if word in vocabulary:
            continue
        if CAMEL.search(word):
            found.append("words run together: " + word)
        elif any(word[:i] in vocabulary and word[i:] in vocabulary for i in range(1, len(word))):
            found.append("words run together: " + word)
        else:
            found.append("word unknown to the module: " + word)
    return found


def main():
    if len(sys.argv) != 3:
        print("usage: check_scripture.py Bible.json words.txt", file=sys.stderr)
        return 2
    problems = check(sys.argv[1], sys.argv[2])
    if problems:
        for p in problems[:50]:
            print("check_scripture: %s: %s" % (sys.argv[1], p), file=sys.stderr)
        print("check_scripture: %s: %d problems" % (sys.argv[1], len(problems)), file=sys.stderr)
        return 1
    print("check_scripture: %s is clean" % sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
