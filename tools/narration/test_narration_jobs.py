"""Tests of the narration text handling; run by the build before the clips are spoken.

    /usr/bin/python3 -B -m unittest discover -s tools/narration -p 'test_*.py'
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import narration_jobs  # noqa: E402


class NormaliseTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("Y oró Jonás á Jehová", "Y oró Jonás a Jehová"),    # lone accent, words keep theirs
            ("dos ó tres, é hijos, ú otro", "dos o tres, e hijos, u otro"),
            ("EN el principio", "En el principio"),               # the chapter's capital word
            ("JEHOVÁ es mi pastor", "Jehová es mi pastor"),
            ("Y dijo Dios", "Y dijo Dios"),                       # one capital letter stays
            ("I AM", "I Am"),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(narration_jobs.normalise(text), expected)


class TitleCaseTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("english", "English"),
            ("song of solomon", "Song Of Solomon"),
            ("1 samuel", "1 Samuel"),
            ("verse_audio", "Verse Audio"),
            ("ch2", "Ch 2"),
            ("a2b", "A 2b"),
            ("a2bc", "A 2 Bc"),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(narration_jobs.title_case(text), expected)

    def test_verse_path(self):
        self.assertEqual(
            narration_jobs.verse_path("1 john", "5", "7", "spanish"),
            "Scenes/App/Pages/Player_World/Integrations/Dependencies/Bible/Bible_Audio/"
            "Spanish/1 John/Ch_5/1 john_ch_5_v_7_spanish.ogg")


if __name__ == "__main__":
    unittest.main()
