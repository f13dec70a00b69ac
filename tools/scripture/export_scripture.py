#!/usr/bin/python3
"""Exports the scripture data file (both testaments, English and Spanish under every verse)
from the installed SWORD modules.

Run with Debian's /usr/bin/python3, which has the SWORD bindings:
    export_scripture.py --output Bible.json --report report.txt --words words.txt
"""

import argparse
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import align       # noqa: E402
import books       # noqa: E402
import osis_text   # noqa: E402

ENGLISH_MODULE = "engWEB2015eb"
SPANISH_MODULE = "spaRV1909eb"

# The Spanish adds a line on where each epistle was written after its closing "Amén.".
_SUBSCRIPTION = re.compile(r"^(.*\bAmén\.)\s+[^.]*\b(?:escrita|enviada)\b.*$", re.S)


def fail(message):
    print("export_scripture: error: " + message, file=sys.stderr)
    sys.exit(1)


def open_module(manager, name):
    module = manager.getModule(name)
    if module is None:
        fail("SWORD module %s is not installed (Debian package sword-text-%s)"
             % (name, "web" if name == ENGLISH_MODULE else "sparv"))
    key = sword.VerseKey()
    key.setVersificationSystem(module.getConfigEntry("Versification"))
    # Auto-normalisation would silently move an absent verse onto the next one.
    key.setAutoNormalize(False)
    key.setIntros(False)
    return module, key


def raw_entry(module, key, osis_ref):
    """Raw OSIS text of one verse; None when the module's grid has no such verse."""
    key.setText(osis_ref)
    if key.getOSISRef() != osis_ref:
        return None
    book, chapter, verse = osis_ref.rsplit(".", 2)
    if int(chapter) > key.getChapterMax() or int(verse) > key.getVerseMax():
        return None
    module.setKey(key)
    if module.getKeyText() != key.getText():
        return None
    return module.getRawEntry()


def grid(spanish_key):
    """Every (testament, OSIS book, chapter, verse) of the KJV grid, in canonical order."""
    slots = []
    for testament in (1, 2):
        spanish_key.setTestament(testament)
        for book in range(1, spanish_key.getBookMax() + 1):
            spanish_key.setTestament(testament)
            spanish_key.setBook(book)
            osis = spanish_key.getOSISBookName()
            for chapter in range(1, spanish_key.getChapterMax() + 1):
                spanish_key.setChapter(chapter)
                for verse in range(1, spanish_key.getVerseMax() + 1):
                    slots.append((testament, osis, chapter, verse))
    return slots


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--output", required=True)
    parser.add_argument("--report", required=True)
    parser.add_argument("--words", required=True)
    args = parser.parse_args()

    manager = sword.SWMgr()
    english_module, english_key = open_module(manager, ENGLISH_MODULE)
    spanish_module, spanish_key = open_module(manager, SPANISH_MODULE)

    slots = grid(spanish_key)
    known = set(books.ENGLISH_TITLES)
    unknown = sorted({s[1] for s in slots} - known)
    if unknown or len({s[1] for s in slots}) != 66:
        fail("unexpected books in %s: %s" % (SPANISH_MODULE, ", ".join(unknown)))

    raw = {"english": [], "spanish": []}
    absent = {"english": 0, "spanish": 0}
    for t, osis, c, v in slots:
        ref = "%s.%d.%d" % (osis, c, v)
        for language, module, key in (("english", english_module, english_key),
                                      ("spanish", spanish_module, spanish_key)):
            entry = raw_entry(module, key, ref)
            if entry is None:
                absent[language] += 1
                entry = ""
            raw[language].append(entry)

    texts = {}
    glued = {}
    spaced = {}
    words = {}
    for language in ("english", "spanish"):
        runs = [osis_text.text_runs(entry) for entry in raw[language]]
        vocabulary = set()
        for entry_runs in runs:
            vocabulary.update(osis_text.vocabulary_words(entry_runs))
        words[language] = vocabulary
        converted = [osis_text.convert(entry_runs, vocabulary) for entry_runs in runs]
        texts[language] = [c.text for c in converted]
        glued[language] = sum(len(c.split_joins) for c in converted)
        spaced[language] = sum(c.punctuation_joins for c in converted)

    subscriptions = 0
    for i, (t, osis, c, v) in enumerate(slots):
        last = i + 1 == len(slots) or slots[i + 1][1] != osis
        if t == 2 and last:
            m = _SUBSCRIPTION.match(texts["spanish"][i])
            if m:
                texts["spanish"][i] = m.group(1)
                subscriptions += 1

    # Length ratio and spread of verse pairs, for the alignment of differently split places.
    pairs = [(len(e), len(s)) for e, s in zip(texts["english"], texts["spanish"]) if e and s]
    ratio = sum(s for _, s in pairs) / sum(e for e, _ in pairs)
    spreads = sorted((s - ratio * e) ** 2 / max(1, e) for e, s in pairs)
    variance = 2.2 * spreads[len(spreads) // 2]

    places = []
    start = 0
    while start < len(slots):
        end = start
        while end < len(slots) and slots[end][1] == slots[start][1]:
            end += 1
        english = texts["english"][start:end]
        spanish = texts["spanish"][start:end]
        for place in align.align_book(english, spanish, ratio, variance):
            places.append((slots[start + place.first], slots[start + place.last], place.moved))
        texts["spanish"][start:end] = spanish
        start = end

    bible = {"old_testament": {}, "new_testament": {}}
    for i, (t, osis, c, v) in enumerate(slots):
        testament = bible["old_testament" if t == 1 else "new_testament"]
        book = testament.setdefault(books.ENGLISH_TITLES[osis], {"chapters": {}})
        chapter = book["chapters"].setdefault(str(c), {"verses": {}})
        chapter["verses"][str(v)] = {"text": {"english": texts["english"][i],
                                              "spanish": texts["spanish"][i]}}

    empty = {lang: [slots[i] for i, x in enumerate(texts[lang]) if not x]
             for lang in ("english", "spanish")}

    def ref(slot):
        return "%s %d:%d" % (books.ENGLISH_TITLES[slot[1]], slot[2], slot[3])

    lines = [
        "Scripture export: %s (English), %s (Spanish)" % (ENGLISH_MODULE, SPANISH_MODULE),
        "books: %d old testament, %d new testament" % (len(bible["old_testament"]),
                                                       len(bible["new_testament"])),
        "chapters: %d" % len({(s[1], s[2]) for s in slots}),
        "verses: %d" % len(slots),
        "verses absent from the English grid: %d" % absent["english"],
        "verses absent from the Spanish grid: %d" % absent["spanish"],
        "verses with no English text: %d (%s)" % (len(empty["english"]),
                                                  ", ".join(map(ref, empty["english"]))),
        "verses with no Spanish text: %d (%s)" % (len(empty["spanish"]),
                                                  ", ".join(map(ref, empty["spanish"]))),
        "words separated where markup had glued them: %d English, %d Spanish"
        % (glued["english"], glued["spanish"]),
        "spaces put back after punctuation: %d English, %d Spanish" % (spaced["english"], spaced["spanish"]),
        "Spanish subscriptions removed: %d" % subscriptions,
        "differently split places aligned: %d, verses moved: %d"
        % (len(places), sum(p[2] for p in places)),
    ]
    lines += ["  %s to %s: %d verses moved" % (ref(a), ref(b), n) for a, b, n in places]
    report = "\n".join(lines) + "\n"

    write_atomically(args.output, json.dumps({"bible": bible}, ensure_ascii=False,
                                             separators=(",", ":")))
    write_atomically(args.words, "\n".join(sorted(words["english"] | words["spanish"])) + "\n")
    write_atomically(args.report, report)
    sys.stdout.write(report)


def write_atomically(path, text):
    """Writes to a temporary name beside `path`, then renames it over `path`."""
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


if __name__ == "__main__":
    try:
        import Sword as sword
    except ImportError:
        fail("the SWORD bindings are missing: run with /usr/bin/python3 (Debian package "
             "python3-sword)")
    main()
