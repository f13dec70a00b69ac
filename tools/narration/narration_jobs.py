#!/usr/bin/python3
"""Writes the list of narration clips to speak: the two alphabets and a sample of verses
(Genesis 1, Psalm 23, John 1, in English and Spanish) from the scripture data file.

    narration_jobs.py Bible.json jobs.tsv

Each line of jobs.tsv is tab-separated:
    letters  <voice> <words per minute> <seconds per letter> <output path> <name|name|...>
    verse    <language> <book> <chapter> <verse> <text>
Output paths are relative to the resource root. A verse's path, voice and spoken text are
worked out by eg_narrate with the code the reader uses when it speaks a verse itself.
"""

import json
import re
import sys

ABC_DIR = "assets/Audio/Learning/ABC/"
CHAPTERS = [("genesis", "1"), ("psalms", "23"), ("john", "1")]

# Letter voices; verse voices are the reader's own (reader/speech/speaker.cpp).
VOICES = {"english": "en-us+f2", "spanish": "es-419+f2"}
LETTER_RATE = 120
# Seconds from one letter to the next: slow enough for a child to repeat each one.
LETTER_INTERVAL = 1.1

# English letter names come out right from the capitals themselves.
ENGLISH_LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
# Spanish names are written out: the voice reads a lone "Y" as the word "y", for one. The
# strip shows the 26 pairs A to Z, so the clip names those 26, one for each pair as it passes:
# an "eñe" after "ene" put every later name a pair late.
SPANISH_LETTERS = ["a", "be", "ce", "de", "e", "efe", "ge", "hache", "i", "jota", "ka", "ele",
                   "eme", "ene", "o", "pe", "cu", "erre", "ese", "te", "u", "uve",
                   "uve doble", "equis", "ye", "zeta"]

def verse_jobs(scripture, chapters):
    """The job lines of the verses of `chapters` ((book, chapter) keys), both languages; a
    KeyError names a chapter the file lacks."""
    lines = []
    for book, chapter in chapters:
        testament = "old_testament" if book in scripture["old_testament"] else "new_testament"
        verses = scripture[testament][book]["chapters"][chapter]["verses"]
        for verse, entry in verses.items():
            for language in ("english", "spanish"):
                # Tabs and line ends would break the job line; the speaker collapses blanks too.
                text = re.sub(r"\s+", " ", entry["text"][language])
                lines.append("\t".join(["verse", language, book, chapter, verse, text]))
    return lines


def main():
    if len(sys.argv) != 3:
        print("usage: narration_jobs.py Bible.json jobs.tsv", file=sys.stderr)
        return 2
    try:
        with open(sys.argv[1], encoding="utf-8") as f:
            scripture = next(iter(json.load(f).values()))
    except (OSError, ValueError, StopIteration) as e:
        print("narration_jobs: cannot read %s: %s" % (sys.argv[1], e), file=sys.stderr)
        return 1
    lines = [
        "\t".join(["letters", VOICES["english"], str(LETTER_RATE), str(LETTER_INTERVAL),
                   ABC_DIR + "EN_ABC.wav", "|".join(ENGLISH_LETTERS)]),
        "\t".join(["letters", VOICES["spanish"], str(LETTER_RATE), str(LETTER_INTERVAL),
                   ABC_DIR + "ES_ABC.wav", "|".join(SPANISH_LETTERS)]),
    ]
    try:
        lines += verse_jobs(scripture, CHAPTERS)
    except KeyError as e:
        print("narration_jobs: %s lacks %s" % (sys.argv[1], e), file=sys.stderr)
        return 1
    tmp = sys.argv[2] + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    import os
    os.replace(tmp, sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
