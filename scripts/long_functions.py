#!/usr/bin/env python3
"""Lists the C++ functions longer than a number of lines.

Usage: long_functions.py LIMIT FILE...   (e.g. long_functions.py 200 fbd/panel/*.cpp)

A function is a brace block at file or namespace scope whose head holds a
parenthesis; its length runs from the first line of its head to its closing
brace. Comments and literals are blanked first. Prints one line per function
over LIMIT lines (length, file:line, head), then their count."""
import re
import sys


def blank(match):
    return re.sub(r'[^\n]', ' ', match.group(0))


def functions(text):
    text = re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', blank, text, flags=re.S)
    depth = 0
    scopes = []          # depth of each open namespace / extern block
    head_start = 0       # offset where the current head began
    start = None
    for i, ch in enumerate(text):
        if ch == '{':
            head = text[head_start:i]
            if start is None and depth == len(scopes):
                if re.search(r'\b(namespace|extern)\b', head) and '(' not in head:
                    scopes.append(depth)
                elif '(' in head and not re.search(r'\b(struct|class|enum|union)\b', head):
                    first = head_start + len(head) - len(head.lstrip())
                    start = (first, head.strip().split('\n')[0])
            depth += 1
        elif ch == '}':
            depth -= 1
            if scopes and depth == scopes[-1]:
                scopes.pop()
            if start is not None and depth == len(scopes):
                yield start[0], i, start[1]
                start = None
            if depth == len(scopes):
                head_start = i + 1
        elif ch == ';' and depth == len(scopes) and start is None:
            head_start = i + 1
    return


def main():
    limit = int(sys.argv[1])
    count = 0
    for path in sys.argv[2:]:
        text = open(path, encoding='utf-8', errors='replace').read()
        for begin, end, head in functions(text):
            first = text.count('\n', 0, begin) + 1
            last = text.count('\n', 0, end) + 1
            if last - first + 1 > limit:
                count += 1
                print(f'{last - first + 1:5d} {path}:{first} {" ".join(head.split())[:100]}')
    print(count)


main()
