#!/usr/bin/env python3
"""Compares the answers two kernels gave for the same runs, from their R.sum files.

Usage: compare_answers.py FOLDER
FOLDER holds one folder per case (old, new, and optionally old-half-tol, old-same-irrigation,
new-same-irrigation), each with one folder per location holding that run's R.sum (see same_answers.sh).

Limits: each 80th percentile within 1 % of the old one or 1e-4 ug/L, whichever is larger; each year's
percolation (the net of the flows down and up across the target depth) within 0.5 % of it or of 50 mm,
whichever is larger, and the 0.1 mm it is printed to; the profile's water balance error over the run no
larger than the old one. Exit 0 when the new kernel keeps within them against the old one.
"""
import re
import sys
from pathlib import Path

RESULT = re.compile(r'\* RESULT_(\S+) (\S+)')
LEACHING_YEAR = re.compile(r'\*\s+(\d{4})\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)$')


class Answers:
    """The figures of one R.sum: percentiles, yearly percolation and irrigation, profile balance."""

    def __init__(self, path):
        self.percentiles, self.percolation, self.irrigation = {}, {}, {}
        self.balance_error = self.inflow = 0.0
        self.years_gaining = self.years = 0
        in_leaching = False
        for line in path.read_text(encoding='latin-1').splitlines():
            if m := RESULT.match(line):
                self.percentiles[m.group(1)] = float(m.group(2))
            if 'VADOS REPORT: Leaching' in line:
                in_leaching = not line.startswith('* End')
            elif in_leaching and (m := LEACHING_YEAR.match(line)):
                self.percolation[int(m.group(1))] = float(m.group(5))
                self.irrigation[int(m.group(1))] = float(m.group(3))
            words = line.split()
            if len(words) > 10 and words[2] == 'WaterBalance_Profile':
                error = float(words[-1])
                self.balance_error += error
                self.inflow += float(words[4]) + float(words[5])
                self.years += 1
                self.years_gaining += error > 0


def percentile_within(old, new):
    return abs(new - old) <= max(0.01 * abs(old), 1e-4)


def percolation_within(old, new):
    # A net of a few millimetres is held to 0.5 % of 50 mm; both figures are printed to 0.1 mm.
    return abs(new - old) <= 0.005 * max(abs(old), 50) + 0.1


def compare(name, old, new):
    """One line per location: percentiles, the worst year's percolation, balances; and whether all hold."""
    fields, holds = [], True
    for code, before in old.percentiles.items():
        after = new.percentiles.get(code, float('nan'))
        ok = percentile_within(before, after)
        holds &= ok
        fields.append(f'{code} {before:.4g} -> {after:.4g} ({100 * abs(after - before) / max(abs(before), 1e-30):.2f} %'
                      f'{"" if ok else ", OUTSIDE"})')
    worst = max(old.percolation, key=lambda y: abs(new.percolation.get(y, 0) - old.percolation[y]))
    ok = all(percolation_within(old.percolation[y], new.percolation.get(y, float('nan')))
             for y in old.percolation)
    holds &= ok
    fields.append(f'percolation {worst}: {old.percolation[worst]:.1f} -> {new.percolation[worst]:.1f} mm'
                  f'{"" if ok else " (a year OUTSIDE)"}')
    moved = [y for y in old.irrigation if new.irrigation.get(y) != old.irrigation[y]]
    if moved:
        fields.append('irrigation differs in ' + ' '.join(map(str, moved)))
    ok = abs(new.balance_error) <= abs(old.balance_error)
    holds &= ok
    fields.append(f'profile error {100 * old.balance_error / old.inflow:.1e} % ({old.years_gaining}/{old.years}'
                  f' years gaining) -> {100 * new.balance_error / new.inflow:.1e} % ({new.years_gaining}/'
                  f'{new.years}){"" if ok else " LARGER"}')
    print(f'  {name:11s} ' + ' | '.join(fields))
    return holds


def main(folder):
    folder = Path(folder)
    pairs = [('old', 'new', 'the new kernel against the old one'),
             ('old', 'old-half-tol', 'the old kernel against itself at half its ThetaTol'),
             ('old-same-irrigation', 'new-same-irrigation',
              "both kernels with the old kernel's own irrigation gifts read from a file")]
    all_hold = True
    for before, after, title in pairs:
        if not (folder / before).is_dir() or not (folder / after).is_dir():
            continue
        print(f'{title}:')
        held = True
        for location in sorted(p.name for p in (folder / after).iterdir()):
            old_sum = next((folder / before / location).glob('*.sum'))
            new_sum = next((folder / after / location).glob('*.sum'))
            held &= compare(location, Answers(old_sum), Answers(new_sum))
        print(f'  -> {"all within the limits" if held else "not all within the limits"}\n')
        if before == 'old' and after == 'new':
            all_hold = held
    return 0 if all_hold else 1


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
