"""Tests of the narration job list; run by the build before the clips are spoken. The text
normalisation and the clip paths are the reader's C++ code, tested with the game.

    /usr/bin/python3 -B -m unittest discover -s tools/narration -p 'test_*.py'
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import narration_jobs  # noqa: E402


class VerseJobsTest(unittest.TestCase):
    SCRIPTURE = {
        "old_testament": {"genesis": {"chapters": {"1": {"verses": {
            "1": {"text": {"english": "In the\tbeginning", "spanish": "EN el\nprincipio"}}}}}}},
        "new_testament": {"1 john": {"chapters": {"5": {"verses": {
            "7": {"text": {"english": "For", "spanish": "Porque"}}}}}}},
    }

    def test_one_line_per_verse_and_language_with_blanks_for_tabs(self):
        lines = narration_jobs.verse_jobs(self.SCRIPTURE, [("genesis", "1"), ("1 john", "5")])
        self.assertEqual(lines, [
            "verse\tenglish\tgenesis\t1\t1\tIn the beginning",
            "verse\tspanish\tgenesis\t1\t1\tEN el principio",
            "verse\tenglish\t1 john\t5\t7\tFor",
            "verse\tspanish\t1 john\t5\t7\tPorque",
        ])

    def test_a_missing_chapter_is_a_key_error(self):
        with self.assertRaises(KeyError):
            narration_jobs.verse_jobs(self.SCRIPTURE, [("genesis", "2")])


if __name__ == "__main__":
    unittest.main()
