#!/usr/bin/python3
"""Writes the list of narration clips to speak: the two alphabets and a sample of verses
(Genesis 1, Psalm 23, John 1, in English and Spanish) from the scripture data file.

    narration_jobs.py Bible.json jobs.tsv

Each line of jobs.tsv is tab-separated:
    letters  <voice> <words per minute> <seconds per letter> <output path> <name|name|...>
    speech   <voice> <words per minute> <output path> <text>
Output paths are relative to the resource root.
"""

import json
import re
import sys

ABC_DIR = "assets/Audio/Learning/ABC/"
AUDIO_DIR = "Scenes/App/Pages/Player_World/Integrations/Dependencies/Bible/Bible_Audio/"
CHAPTERS = [("genesis", "1"), ("psalms", "23"), ("john", "1")]

VOICES = {"english": "en-us+f2", "spanish": "es-419+f2"}
VERSE_RATE = {"english": 135, "spanish": 130}
LETTER_RATE = 120
# Seconds from one letter to the next: slow enough for a child to repeat each one.
LETTER_INTERVAL = 1.1

# English letter names come out right from the capitals themselves.
ENGLISH_LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
# Spanish names are written out: the voice reads a lone "Y" as the word "y", for one.
SPANISH_LETTERS = ["a", "be", "ce", "de", "e", "efe", "ge", "hache", "i", "jota", "ka", "ele",
                   "eme", "ene", "eñe", "o", "pe", "cu", "erre", "ese", "te", "u", "uve",
                   "uve doble", "equis", "ye", "zeta"]

_STANDALONE_ACCENT = re.compile(r"(?<!\w)([áéóúÁÉÓÚ])(?!\w)")
_PLAIN = {"á": "a", "é": "e", "ó": "o", "ú": "u", "Á": "A", "É": "E", "Ó": "O", "Ú": "U"}
_CAPITAL_WORD = re.compile(r"\b[^\W\d_]{2,}\b")


def normalise(text):
    """Text as the voice should read it: the 1909 spelling's lone accented vowels ("á Dios")
    lose their accent, which the Spanish voice would say as "a acentuada", and words in
    capitals ("EN el principio", "JEHOVÁ"), which it would spell out, get an initial capital."""
    text = _STANDALONE_ACCENT.sub(lambda m: _PLAIN[m.group(1)], text)
    return _CAPITAL_WORD.sub(lambda m: m.group(0).capitalize() if m.group(0).isupper()
                             else m.group(0), text)


def title_case(text):
    """The folder name of an identifier: words split at blanks and underscores, before a digit
    after a letter, and before a letter after a digit when a second small letter follows;
    each word capitalised, joined by single blanks."""
    text = re.sub(r"(?<=[^\W\d_])(?=\d)", " ", text)
    text = re.sub(r"(?<=\d)(?=[^\W\d_][a-z])", " ", text)
    words = [w for w in re.split(r"[ _]+", text) if w]
    return " ".join(w[:1].upper() + w[1:] for w in words)


def verse_path(book, chapter, verse, language):
    return "%s%s/%s/Ch_%s/%s_ch_%s_v_%s_%s.ogg" % (AUDIO_DIR, title_case(language),
                                                   title_case(book), chapter, book, chapter,
                                                   verse, language)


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
    for book, chapter in CHAPTERS:
        testament = "old_testament" if book in scripture["old_testament"] else "new_testament"
        try:
            verses = scripture[testament][book]["chapters"][chapter]["verses"]
        except KeyError:
            print("narration_jobs: %s has no %s %s" % (sys.argv[1], book, chapter),
                  file=sys.stderr)
            return 1
        for verse, entry in verses.items():
            for language in ("english", "spanish"):
                text = normalise(entry["text"][language]) or "..."
                lines.append("\t".join(["speech", VOICES[language], str(VERSE_RATE[language]),
                                        verse_path(book, chapter, verse, language),
                                        re.sub(r"\s+", " ", text)]))
    tmp = sys.argv[2] + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    import os
    os.replace(tmp, sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
