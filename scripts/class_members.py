#!/usr/bin/env python3
"""Count a class's data members and functions, counting what it inherits.

usage: scripts/class_members.py BUILD_DIR CLASS [HEADER]      (CM_VERBOSE=1 lists the public data)

Parses a one-line translation unit that includes the class's header with clang's AST dump
(-ast-dump-filter CLASS, flags from BUILD_DIR/compile_commands.json), then walks the class and
its bases. Public data = fields reachable from outside: public fields of the class and of its
public bases, recursively. Functions = user-declared methods, constructors and destructors.
"""
import json, os, re, shlex, subprocess, sys, tempfile

build, cls = sys.argv[1], sys.argv[2]
top = os.path.dirname(os.path.abspath(build.rstrip('/')))
hdr = sys.argv[3] if len(sys.argv) > 3 else None
if not hdr:
    out = subprocess.run(['grep', '-rlE', r'^(class|struct) ' + cls + r'\b[^;]*$', '--include=*.h', top,
                          '--exclude-dir=build', '--exclude-dir=tests'], capture_output=True, text=True).stdout.split()
    hdr = sorted(out, key=len)[0]
hdr = os.path.relpath(os.path.abspath(hdr), top)

cmds = json.load(open(os.path.join(build, 'compile_commands.json')))
entry = max((e for e in cmds if 'pch' not in e['file']),
            key=lambda e: e.get('command', '').count('-I') + e.get('command', '').count('-isystem'))
args = shlex.split(entry['command'])
flags, i = [], 1
while i < len(args):
    a = args[i]
    if a == '-isystem':
        flags += [a, args[i + 1]]; i += 2; continue
    if a.startswith(('-I', '-D', '-std')):
        flags.append(a)
    i += 1
fd, tu = tempfile.mkstemp(suffix='.cpp')
os.write(fd, ('#include "%s"\n' % hdr).encode()); os.close(fd)

def dump_of(name):
    res = subprocess.run(['clang++', '-fsyntax-only', '-w', '-Xclang', '-ast-dump', '-Xclang', '-ast-dump-filter',
                          '-Xclang', name, tu] + flags, capture_output=True, text=True, cwd=top)
    if os.environ.get('CM_VERBOSE'):
        sys.stderr.write(res.stderr[:2000])
    return re.sub(r'\x1b\[[0-9;]*m', '', res.stdout)

classes = {}
def load(name):
    if name in classes:
        return
    classes[name] = None
    for block in dump_of(name).split('Dumping ')[1:]:
        lines = block.split('\n')
        head = lines[1] if len(lines) > 1 else ''
        m = re.match(r'CXXRecordDecl .* (class|struct) (\w+) definition', head)
        if not m or m.group(2) != name:
            continue
        access = 'private' if m.group(1) == 'class' else 'public'
        bases, fields, methods = [], [], []
        for ln in lines[2:]:
            mm = re.match(r'^[|`]-(.*)$', ln)
            if not mm:
                continue
            body = mm.group(1)
            bm = re.match(r"^(public|protected|private)( virtual)? '([^']+)'", body)
            if bm:
                bases.append((bm.group(1), re.split(r"[<:']", bm.group(3).split('::')[-1])[0]))
                continue
            am = re.match(r'^AccessSpecDecl .* (public|protected|private)$', body)
            if am:
                access = am.group(1)
                continue
            if body.startswith('FieldDecl'):
                fm = re.search(r"> (?:col:\d+|line:\d+:\d+) (?:referenced )?(\w+) '", body)
                fields.append((access, fm.group(1) if fm else body))
            elif re.match(r'^(CXXMethodDecl|CXXConstructorDecl|CXXDestructorDecl|FunctionTemplateDecl)', body) \
                    and ' implicit ' not in body:
                methods.append(access)
        classes[name] = (bases, fields, methods)
        for _, b in bases:
            load(b)
        return

def walk(name, public_path, seen):
    if not classes.get(name) or name in seen:
        return [], 0, 0, 0
    seen.add(name)
    bases, fields, methods = classes[name]
    pub = [name + '::' + f for a, f in fields if a == 'public' and public_path]
    nf, nm = len(fields), len(methods)
    npm = sum(1 for a in methods if a == 'public' and public_path)
    for a, b in bases:
        p, f2, m2, pm2 = walk(b, public_path and a == 'public', seen)
        pub += p; nf += f2; nm += m2; npm += pm2
    return pub, nf, nm, npm

load(cls)
os.unlink(tu)
if not classes.get(cls):
    sys.exit('class %s not found in %s' % (cls, hdr))
pub, nf, nm, npm = walk(cls, True, set())
print('%s (%s): %d public data members of %d fields, counting bases; %d functions (%d public)'
      % (cls, hdr, len(pub), nf, nm, npm))
if os.environ.get('CM_VERBOSE'):
    for f in pub:
        print('  public', f)
