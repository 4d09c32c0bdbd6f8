#!/usr/bin/env python3
"""Makes the language variants of the diagram editor's resource library.

    translate_library.py missing LANG      texts of BlkRes that LANG's table lacks
    translate_library.py generate LANG     writes BlkRes_LANG/*.vrc

LANG is Simplified or Traditional. The English scripts in BlkRes/ are the one
source of ids and layouts; each variant is the same set of scripts with every
user-visible text (string table, menus, dialog captions and control texts)
replaced from BlkRes_LANG/texts.tsv, and dialogs in the CJK face. Pictures
are taken from BlkRes/.

texts.tsv: one line per English text, "English<TAB>translation", both written
as they stand between the script's quotes (escapes such as \\n kept). A line
"@<id><TAB>translation" gives string <id> its own translation where the same
English text reads differently elsewhere. Lines starting with '#' are notes.
A text that stays as it is must be listed in BlkRes/same_texts.txt and is
then not needed in the table.

The generated scripts are committed; run this again after any change to the
English scripts or the tables (the library tests compare the variants with
BlkRes and report what is out of step).
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BASE = os.path.join(HERE, "BlkRes")
CJK_FACE = "WenQuanYi Zen Hei"
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')


def code_of(line):
    """The line without its // comment (a // inside quotes is text)."""
    i, quoted = 0, False
    while i < len(line):
        c = line[i]
        if quoted and c == "\\":
            i += 2
            continue
        if c == '"':
            quoted = not quoted
        elif not quoted and line.startswith("//", i):
            return line[:i]
        i += 1
    return line


def texts_of(path):
    """(line number, start, end, text, string id or None) of each text to translate."""
    found = []
    in_strings = False
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f):
            code = code_of(line)
            words = code.split()
            if not words:
                continue
            if words[0] == "STRINGTABLE":
                in_strings = True
                continue
            if words[0] == "END":
                in_strings = False
                continue
            m = QUOTED.search(code)
            if not m:
                continue
            if in_strings:
                found.append((n, m.start(1), m.end(1), m.group(1), words[0]))
            elif words[0] in ("POPUP", "MENUITEM", "CAPTION") or (words[0] == "CONTROL" and code.split()[1].startswith('"')):
                found.append((n, m.start(1), m.end(1), m.group(1), None))
    return found


def scripts():
    """Every English script reached from BlkRes.vrc, as paths relative to BlkRes/."""
    order, todo = [], ["BlkRes.vrc"]
    while todo:
        rel = todo.pop(0)
        if rel in order:
            continue
        order.append(rel)
        with open(os.path.join(BASE, rel), encoding="utf-8") as f:
            for line in f:
                m = re.match(r'\s*#include\s+"([^"]+)"', code_of(line))
                if m and m.group(1).endswith(".vrc"):
                    inc = os.path.normpath(os.path.join(os.path.dirname(rel), m.group(1)))
                    if os.path.exists(os.path.join(BASE, inc)):
                        todo.append(inc)
    return order


def same_texts():
    out = set()
    with open(os.path.join(BASE, "same_texts.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                out.add(line)
    return out


def table(lang):
    by_text, by_id = {}, {}
    path = os.path.join(HERE, "BlkRes_" + lang, "texts.tsv")
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 2:
                sys.exit("%s:%d: expected English<TAB>translation" % (path, n))
            if parts[0].startswith("@"):
                by_id[parts[0][1:]] = parts[1]
            else:
                by_text[parts[0]] = parts[1]
    return by_text, by_id


def translation(text, sid, by_text, by_id, same):
    if sid is not None and sid in by_id:
        return by_id[sid]
    if text in by_text:
        return by_text[text]
    if text in same or not re.search(r"[A-Za-z]", text):
        return text
    return None


def out_name(rel, lang):
    """Where a script's translation goes inside BlkRes_LANG/: scripts that
    BlkRes includes from outside its folder (the input panels both editors
    share) get a copy of their own there, never written over the original."""
    if rel == "BlkRes.vrc":
        return "BlkRes_%s.vrc" % lang
    return os.path.join(*[p for p in rel.split(os.sep) if p != ".."])


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("missing", "generate"):
        sys.exit(__doc__)
    lang = sys.argv[2]
    by_text, by_id = table(lang)
    same = same_texts()
    missing = []
    out_dir = os.path.join(HERE, "BlkRes_" + lang)
    for rel in scripts():
        src = os.path.join(BASE, rel)
        with open(src, encoding="utf-8") as f:
            lines = f.readlines()
        for n, start, end, text, sid in reversed(texts_of(src)):
            t = translation(text, sid, by_text, by_id, same)
            if t is None:
                missing.append("%s:%d\t%s" % (rel, n + 1, text))
                continue
            lines[n] = lines[n][:start] + t + lines[n][end:]
        # Dialogs take the CJK face: their dialog units follow its larger
        # character cell, so every control grows to fit the Chinese texts.
        for i, line in enumerate(lines):
            lines[i] = re.sub(r'^(\s*FONT\s+\d+\s+)"Sans"', r'\1"%s"' % CJK_FACE, line)
        # Pictures stay in BlkRes/.
        up = os.path.relpath(os.path.dirname(src), os.path.join(out_dir, os.path.dirname(rel)))
        for i, line in enumerate(lines):
            m = re.match(r'(\s*(?:BITMAP|ICON|CURSOR)\s+\S+\s+")([^"]+)(".*)', line, re.S)
            if m:
                lines[i] = m.group(1) + os.path.join(up, m.group(2)) + m.group(3)
        name = out_name(rel, lang)
        # Includes of scripts from outside BlkRes/ name their translated copies.
        for i, line in enumerate(lines):
            m = re.match(r'(\s*#include\s+")([^"]+)(".*)', line, re.S)
            if m and m.group(2).endswith(".vrc"):
                inc = os.path.normpath(os.path.join(os.path.dirname(rel), m.group(2)))
                if inc.startswith(".."):
                    target = os.path.relpath(os.path.join(out_dir, out_name(inc, lang)),
                                             os.path.dirname(os.path.join(out_dir, name)))
                    lines[i] = m.group(1) + target + m.group(3)
        if sys.argv[1] == "generate":
            dst = os.path.join(out_dir, name)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            with open(dst, "w", encoding="utf-8") as f:
                f.write("// Made by resources/translate_library.py from BlkRes/%s and texts.tsv:\n"
                        "// edit those and run it again, not this file.\n" % rel)
                f.writelines(lines)
    for m in missing:
        print(m)
    if missing and sys.argv[1] == "generate":
        sys.exit("%d texts without a translation" % len(missing))


if __name__ == "__main__":
    main()
