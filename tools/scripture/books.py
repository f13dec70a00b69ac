"""Book keys of the scripture data file: lower-case English titles by OSIS book name,
in canonical order. Plain ASCII, so upper-casing and lower-casing give them back."""

ENGLISH_TITLES = {
    "Gen": "genesis", "Exod": "exodus", "Lev": "leviticus", "Num": "numbers",
    "Deut": "deuteronomy", "Josh": "joshua", "Judg": "judges", "Ruth": "ruth",
    "1Sam": "1 samuel", "2Sam": "2 samuel", "1Kgs": "1 kings", "2Kgs": "2 kings",
    "1Chr": "1 chronicles", "2Chr": "2 chronicles", "Ezra": "ezra", "Neh": "nehemiah",
    "Esth": "esther", "Job": "job", "Ps": "psalms", "Prov": "proverbs",
    "Eccl": "ecclesiastes", "Song": "song of solomon", "Isa": "isaiah", "Jer": "jeremiah",
    "Lam": "lamentations", "Ezek": "ezekiel", "Dan": "daniel", "Hos": "hosea",
    "Joel": "joel", "Amos": "amos", "Obad": "obadiah", "Jonah": "jonah", "Mic": "micah",
    "Nah": "nahum", "Hab": "habakkuk", "Zeph": "zephaniah", "Hag": "haggai",
    "Zech": "zechariah", "Mal": "malachi",
    "Matt": "matthew", "Mark": "mark", "Luke": "luke", "John": "john", "Acts": "acts",
    "Rom": "romans", "1Cor": "1 corinthians", "2Cor": "2 corinthians",
    "Gal": "galatians", "Eph": "ephesians", "Phil": "philippians", "Col": "colossians",
    "1Thess": "1 thessalonians", "2Thess": "2 thessalonians", "1Tim": "1 timothy",
    "2Tim": "2 timothy", "Titus": "titus", "Phlm": "philemon", "Heb": "hebrews",
    "Jas": "james", "1Pet": "1 peter", "2Pet": "2 peter", "1John": "1 john",
    "2John": "2 john", "3John": "3 john", "Jude": "jude", "Rev": "revelation",
}
