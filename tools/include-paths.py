#!/usr/bin/env python3
"""Rewrites every quoted include to the full path of its file from the top of the repository.

An include is resolved as the compiler resolves it: the including file's folder first, then its library's folder, then the top,
then the folders of the libraries (their own folder is an include folder of every target linking
them). Prints what it cannot resolve or finds twice; `--check` changes nothing and fails when an
include would change.
"""
import os
import re
import subprocess
import sys

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
INCLUDE = re.compile(r'^(\s*#\s*include\s*)"([^"]+)"(.*)$')


def sources():
    out = subprocess.run(['git', 'ls-files', '-co', '--exclude-standard'], cwd=TOP,
                         capture_output=True, text=True, check=True).stdout.split('\n')
    return [f for f in out if f.endswith(('.h', '.hpp', '.cpp', '.cxx')) and os.path.exists(os.path.join(TOP, f))]


def library_folders():
    folders = []
    for d, _, files in os.walk(TOP):
        if '/build' in d[len(TOP):] or '/.git' in d[len(TOP):]:
            continue
        for f in files:
            if f in ('CMakeLists.txt',) or f.endswith('.cmake'):
                text = open(os.path.join(d, f), errors='replace').read()
                if 'quelvar_library(' in text:
                    folders.append(os.path.relpath(d, TOP))
    return sorted(set(folders))


def main():
    check = '--check' in sys.argv
    files = set(sources())
    folders = library_folders()
    changed, problems = 0, []
    for f in sorted(files):
        path = os.path.join(TOP, f)
        lines = open(path, encoding='utf-8', errors='surrogateescape').read().split('\n')
        out = []
        dirty = False
        for line in lines:
            m = INCLUDE.match(line)
            if not m:
                out.append(line)
                continue
            inc = m.group(2)
            here = os.path.normpath(os.path.join(os.path.dirname(f), inc))
            own = max((d for d in folders if f.startswith(d + '/')), key=len, default=None)
            mine = os.path.normpath(os.path.join(own, inc)) if own else None
            if here in files:
                target = here
            elif mine in files:
                target = mine
            elif os.path.normpath(inc) in files:
                target = os.path.normpath(inc)
            else:
                found = sorted({os.path.normpath(os.path.join(d, inc)) for d in folders
                                if os.path.normpath(os.path.join(d, inc)) in files})
                if len(found) != 1:
                    problems.append(f'{f}: "{inc}" ' + ('not found' if not found else 'found as ' + ', '.join(found)))
                    out.append(line)
                    continue
                target = found[0]
            if target != inc:
                line = f'{m.group(1)}"{target}"{m.group(3)}'
                dirty = True
            out.append(line)
        if dirty:
            changed += 1
            if not check:
                open(path, 'w', encoding='utf-8', errors='surrogateescape').write('\n'.join(out))
    for p in problems:
        print(p)
    print(f'{changed} files {"would change" if check else "changed"}')
    return 1 if (check and changed) or problems else 0


if __name__ == '__main__':
    sys.exit(main())
