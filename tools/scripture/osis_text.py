"""Turns one raw OSIS verse entry of a SWORD module into plain text.

The modules' own plain renderers leak Strong's numbers, glue words together where
notes were cut out and keep headings, speaker labels and the glossary, so the
markup is walked here by hand.
"""

import re

# Elements whose whole content is not verse text.
SKIPPED_ELEMENTS = {"note", "title", "speaker", "catchWord", "rdg", "reference"}

# Milestoned sections (sID ... eID) that hold no verse text.
SKIPPED_SECTIONS = {"glossary", "introduction"}

WORD = re.compile(r"\w+")

_TOKEN = re.compile(r"<[^>]*>|[^<]+")
_TAG = re.compile(r"<\s*(/?)\s*([A-Za-z]+)([^>]*?)(/?)\s*>")
_ATTR = re.compile(r'([A-Za-z]+)="([^"]*)"')
_ENTITY = re.compile(r"&(?:amp|lt|gt|quot|apos);|&#(\d+);|&#x([0-9a-fA-F]+);")
_ENTITIES = {"&amp;": "&", "&lt;": "<", "&gt;": ">", "&quot;": '"', "&apos;": "'"}
_SPACES = re.compile(r"\s+")
_SPACE_BEFORE_PUNCTUATION = re.compile(r" ([,.;:!?])")
# A clause or sentence mark with its closing quotes straight before a letter or an opening
# quote: a removed note ate the space ("conceived,and", "clean.”Immediately"). Digits are
# not letters, so "3:16" stays; a one-letter word before a full stop ("a.m.") stays too.
PUNCTUATION_JOIN = re.compile(r"(?:[,;:]|(?<=[^\W\d_]{2})[.!?])[”’»)\]]*(?=[^\W\d_]|[“‘«(\[¿¡])")
# Tags whose attributes matter to the walk; all others only separate runs of text.
_INTERESTING = SKIPPED_ELEMENTS | {"chapter", "div"}
_PLAIN_TAGS = re.compile(r"</?(?:w|transChange|l|lg|q|lb|milestone)\b[^>]*>")


def _unescape(text):
    def repl(m):
        if m.group(1):
            return chr(int(m.group(1)))
        if m.group(2):
            return chr(int(m.group(2), 16))
        return _ENTITIES[m.group(0)]
    return _ENTITY.sub(repl, text)


class VerseText:
    """The plain text of one verse and what the conversion noticed on the way."""

    def __init__(self, text="", joins=None, split_joins=None, punctuation_joins=0):
        self.text = text                      # plain text, single spaces, trimmed
        self.joins = joins or []              # words kept whole across a tag
        self.split_joins = split_joins or []  # word pairs that a tag had glued together
        self.punctuation_joins = punctuation_joins  # spaces put back after punctuation


def text_runs(raw):
    """The runs of verse text in a raw entry, in order, each paired with whether a tag
    stood right before it; notes, titles, speaker labels, the glossary and all that
    follows the chapter's end mark are left out."""
    runs = []
    skip_depth = 0
    skip_section = None
    after_tag = False
    # Word and addition tags only separate runs: marked by one character first, which is
    # much quicker than walking each of them.
    for token in _TOKEN.findall(_PLAIN_TAGS.sub("\x01", raw)):
        if token[0] == "<":
            after_tag = True
            m = _TAG.match(token)
            if not m:
                continue
            closing, name, attr_text, self_closing = m.groups()
            if name not in _INTERESTING:
                continue  # <w>, <transChange>, <l>, <q> and the like: text runs on
            attrs = dict(_ATTR.findall(attr_text))
            if name == "chapter" and "eID" in attrs:
                break
            if skip_section is not None:
                if name == "div" and attrs.get("eID") == skip_section:
                    skip_section = None
                continue
            if name == "div" and attrs.get("type") in SKIPPED_SECTIONS and "sID" in attrs:
                skip_section = attrs["sID"]
                continue
            if name in SKIPPED_ELEMENTS and not self_closing:
                skip_depth = max(skip_depth + (-1 if closing else 1), 0)
            continue
        if skip_depth or skip_section is not None:
            continue
        for k, part in enumerate(token.split("\x01")):
            if k:
                after_tag = True
            if part:
                runs.append((after_tag, _unescape(part) if "&" in part else part))
                after_tag = False
    return runs


def vocabulary_words(runs):
    """Every word written inside one of the runs (of text_runs), never across a tag."""
    words = []
    for _, text in runs:
        words.extend(WORD.findall(text))
    return words


def convert(runs, vocabulary):
    """Plain text of the runs of a raw OSIS entry (of text_runs). Where a tag stood between
    two letters, the two sides stay one word only if `vocabulary` (the module's own
    words) knows the whole; otherwise a space goes between them."""
    out = []
    joins = []
    split_joins = []
    for after_tag, text in runs:
        text = _SPACES.sub(" ", text)
        if not text:
            continue
        if out and after_tag and out[-1][-1:].isalnum() and text[0].isalnum():
            left = WORD.findall(out[-1])[-1]
            right = WORD.findall(text)[0]
            if left + right in vocabulary:
                joins.append(left + right)
            else:
                split_joins.append((left, right))
                text = " " + text
        out.append(text)
    text = _SPACES.sub(" ", "".join(out)).strip()
    text = _SPACE_BEFORE_PUNCTUATION.sub(r"\1", text)
    text, punctuation_joins = PUNCTUATION_JOIN.subn(lambda m: m.group(0) + " ", text)
    return VerseText(text, joins, split_joins, punctuation_joins)

