"""Moves Spanish verses onto the English verse numbers where the Spanish module splits
a passage differently.

Both modules sit on the same verse grid, but in some places the Spanish starts a
chapter a few verses early (Hebrew or Latin chapter breaks) and makes up for it by
running two verses together later; the grid slot it left behind is empty. Only such
places, anchored by an empty Spanish slot, are moved: there the verse lengths line up
clearly at the shifted position. Elsewhere, length alone is too weak a signal, and the
verses stay as the module numbers them.
"""

# Extra cost of every pairing that is not one verse to one verse.
# Up to twelve English verses may stand in one Spanish verse (Job 39:30 holds ten).
BEAD_PENALTY = {(1, 1): 0.0, (1, 0): 6.0, (0, 1): 6.0, (1, 2): 5.0}
BEAD_PENALTY.update({(k, 1): 4.0 + k for k in range(2, 13)})
# How many verses on each side of an empty Spanish slot are looked at.
WINDOW = 60
# How many verses must pair with a shifted slot before a passage counts as moved.
MIN_SHIFTED = 2


class Place:
    """One passage that was moved: its first and last grid slot and how many verses moved."""

    def __init__(self, first, last, moved):
        self.first = first
        self.last = last
        self.moved = moved


def _cost(english_length, spanish_length, ratio, variance):
    d = spanish_length - ratio * english_length
    return d * d / (variance * max(1.0, (english_length + spanish_length / ratio) / 2))


def _align_window(english, spanish, lo, hi, ratio, variance):
    """Best pairing of the grid slots lo..hi-1 as a list of (english slots, spanish slots)."""
    e_idx = list(range(lo, hi))
    s_idx = [i for i in range(lo, hi) if spanish[i]]
    el = [len(english[i]) for i in e_idx]
    sl = [len(spanish[i]) for i in s_idx]
    n, m = len(el), len(sl)
    best = {(0, 0): (0.0, None)}
    for i in range(n + 1):
        for j in range(max(0, i - (n - m) - 12), min(m, i + 12) + 1):
            if (i, j) == (0, 0):
                continue
            choice = None
            for (a, b), penalty in BEAD_PENALTY.items():
                prev = best.get((i - a, j - b))
                if prev is None:
                    continue
                value = prev[0] + penalty + _cost(sum(el[i - a:i]), sum(sl[j - b:j]), ratio,
                                                  variance)
                if choice is None or value < choice[0]:
                    choice = (value, (i - a, j - b))
            if choice is not None:
                best[(i, j)] = choice
    if (n, m) not in best:
        return None
    beads = []
    cur = (n, m)
    while cur != (0, 0):
        prev = best[cur][1]
        beads.append(([e_idx[x] for x in range(prev[0], cur[0])],
                      [s_idx[x] for x in range(prev[1], cur[1])]))
        cur = prev
    beads.reverse()
    return beads


def _runs(beads):
    """Groups of consecutive beads that are not a slot paired with itself."""
    run = []
    for bead in beads:
        es, ss = bead
        if len(es) == 1 and ss == es:
            if run:
                yield run
            run = []
        else:
            run.append(bead)
    if run:
        yield run


def align_book(english, spanish, ratio, variance):
    """Re-seats the Spanish texts of one book (lists indexed by grid slot) in place where an
    empty Spanish slot marks a differently split passage; returns the places moved."""
    empties = [i for i, text in enumerate(spanish) if not text and english[i]]
    places = []
    windows = []
    for p in empties:
        lo, hi = max(0, p - WINDOW), min(len(english), p + WINDOW + 1)
        if windows and lo <= windows[-1][1]:
            windows[-1][1] = hi
        else:
            windows.append([lo, hi])
    for lo, hi in windows:
        beads = _align_window(english, spanish, lo, hi, ratio, variance)
        if beads is None:
            continue
        for run in _runs(beads):
            slots = [i for es, ss in run for i in es + ss]
            first, last = min(slots), max(slots)
            if not any(first <= p <= last for p in empties):
                continue
            # Verses run together with the slot after them left empty need no move; a
            # real shift shows as several verses each paired with a neighbouring slot.
            shifted = sum(1 for es, ss in run if len(es) == 1 and len(ss) == 1)
            if shifted < MIN_SHIFTED:
                continue
            new = {}
            target = None
            pending = ""
            for es, ss in run:
                text = " ".join([pending] + [spanish[i] for i in ss]).strip()
                pending = ""
                if es:
                    target = es[0]
                    for i in es:
                        new[i] = ""
                    new[target] = text
                elif target is not None:
                    new[target] = (new[target] + " " + text).strip()
                else:
                    pending = text
            moved = sum(1 for es, ss in run for i in ss if i not in es[:1])
            for i in range(first, last + 1):
                spanish[i] = new.get(i, "")
            places.append(Place(first, last, moved))
    return places
