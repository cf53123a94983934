#!/usr/bin/env python3
"""Counts the runs of six or more lines that two bank files share.

A line is compared with its white space folded; blank lines, comment lines, includes, using
declarations (the names a file takes from a namespace, as imports elsewhere) and lines of lone
punctuation ("}", "};", "{") are passed over, so a run is six lines of code the same in both
files. A run is kept whole: the longest stretch of lines that follow each other in both files.
A run between two headers is marked "declarations": the same overrides declared by two classes,
which C++ asks of each class that overrides them.

Two groups are counted apart: the bank layouts (payments/boleto/bancos and payments/boleto/layouts)
and the bank tests (payments/tests/REVuBanco*_test.cpp). Each run is printed with its places,
then the counts of each group.

  python3 tools/bank-repeats.py            # every run, then the counts
  python3 tools/bank-repeats.py --counts   # the counts alone
  python3 tools/bank-repeats.py --min 8    # runs of eight or more lines
  python3 tools/bank-repeats.py --reasons  # each pair of files with why it keeps its runs

Why a pair keeps its runs is written in tools/bank-repeats-kept.txt; the counts name the pairs
that have no reason there, and the reasons whose pairs share no run any more.
"""

import argparse
import glob
import os
import re
import sys
from collections import defaultdict

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

GROUPS = {
    "bank layouts": ["payments/boleto/bancos/*.cpp", "payments/boleto/bancos/*.h",
                     "payments/boleto/layouts/*.cpp", "payments/boleto/layouts/*.h"],
    "bank tests": ["payments/tests/REVuBanco*_test.cpp", "payments/tests/Boleto*.h"],
}

PUNCTUATION = re.compile(r"^[{}()\[\];,]*$")


def lines_of(path):
    """The lines that count, as (line number, folded text)."""
    kept = []
    in_block = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, raw in enumerate(f, 1):
            text = " ".join(raw.split())
            if in_block:
                if "*/" in text:
                    in_block = False
                continue
            if text.startswith("/*"):
                in_block = "*/" not in text
                continue
            if not text or text.startswith("//") or text.startswith("#include") or text == "#pragma once":
                continue
            if text.startswith("using ") and text.endswith(";"):
                continue
            if PUNCTUATION.match(text):
                continue
            kept.append((number, text))
    return kept


def runs_between(files, least):
    """The runs of `least` or more lines shared by two different files, longest first."""
    texts = {name: [t for _, t in lines] for name, lines in files.items()}
    windows = defaultdict(list)
    for name, t in texts.items():
        for i in range(len(t) - least + 1):
            windows[tuple(t[i:i + least])].append((name, i))
    pairs = defaultdict(set)
    for places in windows.values():
        if len(places) < 2:
            continue
        for a in range(len(places)):
            for b in range(a + 1, len(places)):
                (fa, ia), (fb, ib) = places[a], places[b]
                if fa == fb:
                    continue
                if fa > fb:
                    (fa, ia), (fb, ib) = (fb, ib), (fa, ia)
                pairs[(fa, fb)].add((ia, ib))
    runs = []
    for (fa, fb), starts in pairs.items():
        for ia, ib in sorted(starts):
            if (ia - 1, ib - 1) in starts:
                continue  # inside a run that began earlier
            n = 0
            while (ia + n, ib + n) in starts:
                n += 1
            length = n + least - 1
            la, lb = files[fa], files[fb]
            runs.append((length, fa, la[ia][0], la[ia + length - 1][0], fb, lb[ib][0], lb[ib + length - 1][0]))
    runs.sort(key=lambda r: (-r[0], r[1], r[2], r[4]))
    return runs


def declarations(a, b):
    """True for a run between two headers."""
    return a.endswith(".h") and b.endswith(".h")


def reasons():
    """The reason of each pair of base names, from bank-repeats-kept.txt."""
    kept = {}
    path = os.path.join(TOP, "tools", "bank-repeats-kept.txt")
    if not os.path.exists(path):
        return kept
    reason = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            text = raw.strip()
            if not text or text.startswith("#"):
                continue
            if text.startswith("="):
                reason = text[1:].strip()
            elif reason:
                a, b = text.split()
                kept[frozenset((a, b))] = reason
    return kept


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--min", type=int, default=6, help="the shortest run counted (6)")
    parser.add_argument("--counts", action="store_true", help="print the counts alone")
    parser.add_argument("--reasons", action="store_true", help="print each pair with why it keeps its runs")
    args = parser.parse_args()
    kept = reasons()
    seen = set()
    summary = []
    for group, patterns in GROUPS.items():
        files = {}
        for pattern in patterns:
            for path in sorted(glob.glob(os.path.join(TOP, pattern))):
                files[os.path.relpath(path, TOP)] = lines_of(path)
        runs = runs_between(files, args.min)
        code_pairs = sorted({(r[1], r[4]) for r in runs if not declarations(r[1], r[4])})
        keys = {p: frozenset((os.path.basename(p[0]), os.path.basename(p[1]))) for p in code_pairs}
        seen.update(keys.values())
        without = [p for p in code_pairs if keys[p] not in kept]
        if args.reasons:
            print(f"# {group}")
            for p in code_pairs:
                print(f"{p[0]} ~ {p[1]}: {kept.get(keys[p], 'no reason given')}")
        elif not args.counts:
            print(f"# {group}")
            for length, fa, a1, a2, fb, b1, b2 in runs:
                mark = "  declarations" if declarations(fa, fb) else ""
                print(f"{length:3d}  {fa}:{a1}-{a2} ~ {fb}:{b1}-{b2}{mark}")
        code = [r for r in runs if not declarations(r[1], r[4])]
        pair_count = len({(r[1], r[4]) for r in code})
        summary.append(f"{group}: {len(code)} runs of {args.min} or more lines of code in {pair_count} pairs of files "
                       f"({sum(r[0] for r in code)} lines), and {len(runs) - len(code)} runs of declarations "
                       f"between headers; {len(files)} files read")
        if without:
            summary.append(f"  {len(without)} pairs without a reason in tools/bank-repeats-kept.txt: " +
                           ", ".join(f"{os.path.basename(a)} ~ {os.path.basename(b)}" for a, b in without))
    stale = sorted(" ~ ".join(sorted(k)) for k in kept if k not in seen)
    if stale and args.min == 6:
        summary.append(f"  {len(stale)} pairs in tools/bank-repeats-kept.txt share no run any more: " + ", ".join(stale))
    print("\n".join(summary))
    return 0


if __name__ == "__main__":
    sys.exit(main())
