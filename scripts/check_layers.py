#!/usr/bin/env python3
"""Checks that the tree's libraries depend one way.

Two graphs are read:
  - the include graph: each quoted #include names its header by its path from
    the top of the tree, so an include is an edge from the including file's
    folder to the header's folder;
  - the link graph of the static libraries, which the configure step writes to
    <build>/link-graph.txt (one line per target: "target: lib lib ...").

It fails (exit 1) when a folder below the editors (platform, portkit,
controls, link, shell) includes an editor's or a program's header, when one
editor includes the other's, when the folders' includes form a cycle, when
the static libraries' link graph has a cycle, when two headers of the tree
share a file name, or when two classes share a name in the same namespace
(the global one included) anywhere in the tree, tests and tools as well.

    scripts/check_layers.py [--build BUILD_DIR]
"""
import argparse
import os
import re
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIRS = ("platform", "portkit", "controls", "link", "shell", "fbd", "ladder", "client", "update")
# The lower a layer, the more folders stand on it; a folder includes only
# headers of its own layer or lower ones (and, within one layer, no cycle).
LAYERS = [
    ("platform", 0), ("portkit", 0), ("controls", 1), ("link", 2), ("shell", 2),
    ("fbd", 3), ("ladder", 3), ("client", 4), ("update", 4),
]
NAME_DIRS = SOURCE_DIRS + ("tests", "bench", "fuzz", "tools")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def layer_of(folder):
    top = folder.split("/")[0]
    for name, rank in LAYERS:
        if top == name:
            return rank
    return None


def include_graph():
    edges = {}
    for top in SOURCE_DIRS:
        for root, _dirs, files in os.walk(os.path.join(TOP, top)):
            for f in files:
                if not f.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, f)
                folder = os.path.relpath(root, TOP)
                with open(path, encoding="utf-8", errors="replace") as src:
                    for header in INCLUDE.findall(src.read()):
                        target = os.path.dirname(header)
                        if target and target != folder and os.path.exists(os.path.join(TOP, header)):
                            edges.setdefault(folder, {}).setdefault(target, []).append(
                                (os.path.relpath(path, TOP), header))
    return edges


def cycles(graph):
    """The strongly connected parts of more than one node (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                out.append(sorted(part))

    sys.setrecursionlimit(10000)
    for v in list(graph):
        if v not in index:
            visit(v)
    return out


def source_files(tops):
    for top in tops:
        for root, _dirs, files in os.walk(os.path.join(TOP, top)):
            for f in files:
                if f.endswith((".h", ".cpp")):
                    yield os.path.join(root, f)


STRIP = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
TOKEN = re.compile(r'\bnamespace\s+([A-Za-z_][\w:]*)?\s*\{|\b(?:class|struct)\s+([A-Za-z_]\w*)(?!\w|\s*::)'
                   r'(?:\s+final)?\s*(?::[^;{()]*)?\{|[{}]')


def class_definitions(path):
    """(namespace, class) of each class defined at namespace scope."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = STRIP.sub(" ", f.read())
    scopes, found = [], []
    for m in TOKEN.finditer(text):
        token = m.group(0)
        if token.startswith("namespace"):
            scopes.append(m.group(1) or "(anonymous)")
        elif m.group(2):
            if all(s is not None for s in scopes) and "(anonymous)" not in scopes:
                found.append(("::".join(scopes), m.group(2)))
            scopes.append(None)
        elif token == "{":
            scopes.append(None)
        elif scopes:
            scopes.pop()
    return found


def duplicate_names():
    faults = []
    headers, classes = {}, {}
    for path in source_files(NAME_DIRS):
        rel = os.path.relpath(path, TOP)
        if path.endswith(".h"):
            headers.setdefault(os.path.basename(path), []).append(rel)
        for key in set(class_definitions(path)):
            classes.setdefault(key, []).append(rel)
    for name, where in sorted(headers.items()):
        if len(where) > 1:
            faults.append(f"header {name} exists twice: {', '.join(sorted(where))}")
    for (space, name), where in sorted(classes.items()):
        if len(where) > 1:
            qualified = f"{space}::{name}" if space else name
            faults.append(f"class {qualified} defined in {', '.join(sorted(where))}")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", help="build folder holding link-graph.txt")
    args = parser.parse_args()
    faults = []
    edges = include_graph()
    for folder, targets in sorted(edges.items()):
        for target, where in sorted(targets.items()):
            a, b = layer_of(folder), layer_of(target)
            upward = a is not None and b is not None and b > a
            across = {folder.split("/")[0], target.split("/")[0]} == {"fbd", "ladder"}
            if upward or across:
                f, h = where[0]
                faults.append(f"{folder} includes {target} ({f}: {h}, {len(where)} in all)")
    for part in cycles({k: list(v) for k, v in edges.items()}):
        faults.append("include cycle between " + ", ".join(part))
    if args.build:
        graph = {}
        with open(os.path.join(args.build, "link-graph.txt"), encoding="utf-8") as f:
            for line in f:
                name, _, libs = line.partition(":")
                graph[name.strip()] = libs.split()
        for part in cycles(graph):
            faults.append("link cycle between " + ", ".join(part))
    faults += duplicate_names()
    for fault in faults:
        print(fault)
    if not faults:
        print("layers: every include and link goes down")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
