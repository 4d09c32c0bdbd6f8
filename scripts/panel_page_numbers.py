#!/usr/bin/env python3
"""Counts the bare numbers used as a front panel's screen family, menu page,
status page, settings page or edit state: compared with or assigned to those
fields, offset from them, passed as a page to StepMenuPage / ReturnToMenu,
checked by EXPECT_EQ, or as case labels of a switch on them.

Usage: panel_page_numbers.py [-v] FILE...   (-v: print each use)"""
import re, sys
F = r'(?:LcdMode|MenuPage|EditState|StatusPage|SetupPage)'
pats = [
    re.compile(r'\b' + F + r'\s*(?:==|!=|<=|>=|<|>|=(?!=))\s*-?\d+'),
    re.compile(r'-?\b\d+\s*(?:==|!=)\s*(?:\w+(?:\.|->))?' + F + r'\b'),
    re.compile(r'\b' + F + r'\s*[-+]\s*\d+'),
    re.compile(r'\b(?:StepMenuPage|ReturnToMenu)\(\s*-?\d+'),
    re.compile(r'\bEXPECT_EQ\([^,]*\b' + F + r'\s*,\s*-?\d+\)'),
    re.compile(r'\bEXPECT_EQ\(\s*-?\d+\s*,[^,)]*\b' + F + r'\)'),
]
verbose = len(sys.argv) > 1 and sys.argv[1] == '-v'
files = sys.argv[2:] if verbose else sys.argv[1:]
total = 0
for path in files:
    src = open(path, encoding='utf-8', errors='replace').read()
    src = re.sub(r'//[^\n]*', '', src)
    lines = src.split('\n')
    # case labels inside a switch on one of the fields
    depth = 0; switch_depths = []
    pending = False
    for ln, line in enumerate(lines, 1):
        hits = 0
        for p in pats:
            hits += len(p.findall(line))
        if re.search(r'switch\s*\(\s*' + F + r'\s*\)', line):
            pending = True
        if switch_depths and depth == switch_depths[-1] + 1:
            hits += len(re.findall(r'\bcase\s+-?\d+\s*:', line))
        for ch in line:
            if ch == '{':
                if pending:
                    switch_depths.append(depth); pending = False
                depth += 1
            elif ch == '}':
                depth -= 1
                if switch_depths and depth == switch_depths[-1]:
                    switch_depths.pop()
        if hits:
            total += hits
            if verbose:
                print(f'{path}:{ln}: {hits}: {line.strip()[:110]}')
print(total)
