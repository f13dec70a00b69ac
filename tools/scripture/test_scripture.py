"""Tests of the scripture conversion and alignment; run by the build before the export.

    /usr/bin/python3 -B -m unittest discover -s tools/scripture -p 'test_*.py'
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import align      # noqa: E402
import check_scripture  # noqa: E402
import osis_text  # noqa: E402


def plain(raw, vocabulary=()):
    return osis_text.convert(osis_text.text_runs(raw), set(vocabulary)).text


class ConvertTest(unittest.TestCase):
    def test_removed_note_between_words_leaves_a_space(self):
        raw = ('<w lemma="strong:H0430">God</w><note placement="foot"><reference>1:1 </reference>'
               'The Hebrew word</note><w lemma="strong:H1254">created</w>.')
        self.assertEqual(plain(raw), "God created.")

    def test_glued_translator_addition_is_split_unless_the_module_knows_the_word(self):
        cases = [
            ('<w>hay allí</w><transChange type="added">también</transChange><w>bdelio</w>',
             {"hay", "allí", "también", "bdelio"}, "hay allí también bdelio"),
            ('<w>di</w><transChange type="added">les</transChange>: He aquí',
             {"di", "les", "diles"}, "diles: He aquí"),
            ('<w>os</w><transChange type="added">lo</transChange><w>hubiera</w>',
             {"os", "lo", "hubiera"}, "os lo hubiera"),
        ]
        for raw, words, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(plain(raw, words), expected)

    def test_titles_speakers_and_strongs_attributes_are_dropped(self):
        raw = ('<title canonical="true" type="psalm">A Psalm by David.</title> <lg sID="g1"/>'
               '<speaker>Beloved</speaker> <l level="1" sID="g2"/><w lemma="strong:H3068">Yahweh'
               '</w> <w lemma="strong:H3068">is</w> <w lemma="strong:H7462">my shepherd</w>;'
               '<l eID="g2" level="1"/>')
        self.assertEqual(plain(raw), "Yahweh is my shepherd;")

    def test_nothing_after_the_chapter_end_mark_is_kept(self):
        raw = ('<w>Amen</w>.  <chapter eID="Rev.22"/><div eID="g" type="x-p"/> <div sID="g2" '
               'type="glossary"/> <title>World English Bible Glossary</title> Abaddon is Hebrew.')
        self.assertEqual(plain(raw), "Amen.")

    def test_glossary_section_is_skipped_until_its_end(self):
        raw = ('Before <div sID="x1" type="glossary"/>Abaddon is Hebrew<div eID="x1" '
               'type="glossary"/> after.')
        self.assertEqual(plain(raw), "Before after.")

    def test_line_breaks_and_stray_spaces_collapse(self):
        raw = "  In the\n beginning ,  God <lb type=\"x-p\"/> said . "
        self.assertEqual(plain(raw), "In the beginning, God said.")

    def test_a_space_goes_back_after_punctuation_that_a_removed_note_joined_to_a_word(self):
        cases = [
            ('<w>conceived</w>,<note>n</note><w>and</w> gave', "conceived, and gave"),
            ('<w>Jude</w>,<w>a</w> servant', "Jude, a servant"),
            ('of <w>Yahweh</w>,<note>n</note><w>Yahweh</w> spoke', "of Yahweh, Yahweh spoke"),
            ('<w>Meribah</w>;<w>because</w>', "Meribah; because"),
            ('Be made clean.”<note>n</note>Immediately', "Be made clean.” Immediately"),
            ('the Omega,”says the Lord God,“who is', "the Omega,” says the Lord God, “who is"),
            ('<w>Corban</w>,”’”that is', "Corban,”’” that is"),
            ('Paz;¿qué', "Paz; ¿qué"),
            # Numbers and a one-letter abbreviation keep their marks.
            ('John 3:16 and 1,000 men', "John 3:16 and 1,000 men"),
            ('at 9 a.m.', "at 9 a.m."),
        ]
        for raw, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(plain(raw), expected)

    def test_the_check_finds_a_missing_space_after_punctuation_in_either_language(self):
        for text in ("Jude,a servant", "clean.”Immediately", "Paz;¿qué", "Dios:Y"):
            with self.subTest(text=text):
                self.assertTrue(any("no space after punctuation" in p
                                    for p in check_scripture.text_problems(text, set())))
        clean = check_scripture.text_problems("John 3:16, 1,000 men; Amen.", {"John", "3", "16", "1", "000", "men", "Amen"})
        self.assertEqual(clean, [])

    def test_entities_are_decoded(self):
        self.assertEqual(plain("fish&apos;s &amp; bread"), "fish's & bread")


class AlignTest(unittest.TestCase):
    # Verse lengths stand in for texts: the alignment looks at lengths only.
    LENGTHS = [60, 140, 90, 200, 75, 160, 110, 95, 180, 70, 130, 150]

    def english(self):
        return ["e" * n for n in self.LENGTHS]

    def test_a_chapter_started_early_is_moved_back_onto_the_english_numbers(self):
        english = self.english()
        # The Spanish slot 4 is empty; slots 5..10 hold the English 4..9; 11 holds 10 and 11.
        spanish = english[:4] + [""] + english[4:10] + [english[10] + " " + english[11]]
        spanish = [s.replace("e", "s") for s in spanish]
        places = align.align_book(english, spanish, 1.0, 1.8)
        self.assertEqual(len(places), 1)
        for i in range(10):
            self.assertEqual(len(spanish[i]), len(english[i]), "slot %d" % i)
        self.assertEqual(spanish[11], "")

    def test_two_verses_run_together_are_left_in_place(self):
        english = self.english()
        spanish = [s.replace("e", "s") for s in english]
        spanish[6] = spanish[6] + " " + spanish[7]
        spanish[7] = ""
        before = list(spanish)
        self.assertEqual(align.align_book(english, spanish, 1.0, 1.8), [])
        self.assertEqual(spanish, before)

    def test_a_book_without_empty_slots_is_untouched(self):
        english = self.english()
        spanish = [s.replace("e", "s") for s in english]
        spanish[3], spanish[4] = spanish[4], spanish[3]
        before = list(spanish)
        self.assertEqual(align.align_book(english, spanish, 1.0, 1.8), [])
        self.assertEqual(spanish, before)


if __name__ == "__main__":
    unittest.main()
