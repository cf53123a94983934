#!/usr/bin/env python3
"""Writes cmake/unity-groups.txt: which sources of each target are compiled together.

A unity build compiles several sources as one translation unit, so the headers they share are read
once. Two sources can go together only when nothing one of them declares at file scope meets a name
of the other there: a helper of the same name in an unnamed namespace, a type, a constant, an alias
to something else, an enumerator, or a macro. This script reads every source of a configured build
(compile_commands.json), finds those names with a small tokenizer, and packs each target's sources
into groups in which no two of them clash. A source it cannot read safely (a macro it defines, a
using-directive at file scope that differs from its neighbours') goes into a group only with its like
or stays alone; a source not listed in the file is compiled alone, so a newly added one is safe
until the file is made again:

    python3 tools/unity-groups.py

(it configures a build without unity groups in a temporary folder to learn the sources and their
flags; a folder already configured that way can be named instead). Run it after adding or
renaming sources, and when a group stops compiling because two of its sources came to clash.

Where a name meets another source is read with two refinements that keep a group meaning what its
sources mean alone. A member (`x.n`, `p->n`) and a qualified name (`A::n`, `T<...>::n`) are not looked
up where they stand: a file-scope `n` of another source cannot change them, unless that `n` is declared
in a namespace called `A`; `::n` still counts as a plain lookup. And Qt's keyword macros (`signals`,
`emit`, ...) mean the same to the code of two sources that both read Qt, already in force in each
alone; between two such sources they are only looked for in the headers one reads and the other does
not, which one may read before Qt.

A source can also keep its helpers out of every neighbour's way by putting them, and its
using-directives, in a namespace of its own: one whose name no other source and none of the headers
that source reads has. No code of the other source stands in that namespace, names it or nominates
it, so nothing declared there can meet the other's names, and a using-directive there steers only
the owner's own lookups. What remains is argument-dependent lookup of a call made there, which can
add a function the other source declares with linkage where it can be reached, or one that a header
only the other reads declares at namespace scope in the global namespace or in one this source names;
such a function still keeps the two apart. A type, an alias, an enumerator or an object is never added
so, and is not checked for it. The same using-declaration or alias, kept by one of them in a namespace
of its own and by the other anywhere, names the same thing in both and keeps nothing apart.

Groups are packed first-fit, largest sources first; a source that is left alone then takes a
partner from a group of three or more that it does not clash with.
"""
import collections
import json
import os
import re
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Sources per group, and the lines a group may hold: past that, a group's compile stops paying for
# itself on two cores (it no longer runs beside the others).
MAX_FILES = 12
MAX_LINES = 6000

TOKEN = re.compile(r'[A-Za-z_]\w*|::|->|\.\.\.|[{}()\[\];,=<>:~*&.]|\S')
KEYWORDS = {
    'const', 'constexpr', 'static', 'inline', 'extern', 'volatile', 'mutable', 'thread_local',
    'unsigned', 'signed', 'long', 'short', 'int', 'char', 'bool', 'double', 'float', 'void', 'auto',
    'struct', 'class', 'enum', 'union', 'typename', 'template', 'operator', 'noexcept', 'override',
    'final', 'consteval', 'constinit', 'decltype', 'sizeof', 'return', 'new', 'delete', 'explicit',
    'virtual', 'friend', 'public', 'private', 'protected', 'namespace', 'using', 'typedef', 'nullptr',
    'true', 'false', 'this', 'alignas', 'static_assert', 'concept', 'requires', 'if', 'else', 'for',
    'while', 'do', 'switch', 'case', 'default', 'break', 'continue', 'throw', 'try', 'catch', 'goto',
}


def strip(text):
    """The text without comments, string and character literals, and preprocessor lines; plus the
    names of the macros it defines."""
    out = []
    macros = set()
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in ' \t':
            out.append(c)
            i += 1
            continue
        if line_start and c == '#':
            j = i
            while j < n:
                if text[j] == '\n' and text[j - 1] != '\\':
                    break
                j += 1
            directive = text[i:j]
            m = re.match(r'#\s*define\s+(\w+)', directive)
            if m:
                macros.add(m.group(1))
            m = re.match(r'#\s*undef\s+(\w+)', directive)
            if m:
                macros.discard(m.group(1))
            out.append('\n' * directive.count('\n'))
            i = j
            continue
        line_start = False
        if c == '\n':
            line_start = True
            out.append(c)
            i += 1
        elif text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
            out.append(' ')
        elif c == 'R' and text.startswith('"', i + 1) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')) \
                or (c in 'uUL8' and re.match(r'(u8|u|U|L)R"', text[i:i + 4]) and (i == 0 or not text[i - 1].isalnum())):
            q = text.find('"', i)
            p = text.find('(', q)
            delim = ')' + text[q + 1:p] + '"'
            j = text.find(delim, p)
            i = n if j < 0 else j + len(delim)
            out.append('""')
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            out.append('""' if c == '"' else "' '")
        else:
            out.append(c)
            i += 1
    return ''.join(out), macros


class Scanner:
    """Walks the tokens of one source and notes what it declares at file scope."""

    def __init__(self, tokens):
        self.t = tokens
        self.names = {}  # (namespace path, name) -> text that must match (aliases), or None
        self.using_directives = set()
        self.not_functions = set()
        self.external = set()  # (namespace path, name) of the functions and objects it defines or declares with linkage
        self.unsure = False

    def scan(self):
        self.scope(0, ())

    def scope(self, i, path):
        """Reads declarations at namespace scope `path` from token i up to the closing brace."""
        t = self.t
        while i < len(t):
            if t[i] == '}':
                return i + 1
            if t[i] == ';':
                i += 1
                continue
            if t[i] == 'namespace':
                j = i + 1
                parts = []
                while j < len(t) and t[j] not in ('{', ';', '='):
                    if t[j] not in ('::', 'inline'):
                        parts.append(t[j])
                    j += 1
                if j < len(t) and t[j] == '{':
                    i = self.scope(j + 1, path + (tuple(parts) if parts else ('<anon>',)))
                    continue
                if j < len(t) and t[j] == '=':
                    self.add(path, t[i + 1], ' '.join(t[j:self.end(j)]), function=False)
                i = self.end(j) + 1
                continue
            if t[i] == 'extern' and i + 2 < len(t) and t[i + 1] == '""' and t[i + 2] == '{':
                i = self.scope(i + 3, path)
                continue
            i = self.declaration(i, path)
        return i

    def end(self, i):
        """The index of the ';' that ends the declaration at i, skipping nested brackets."""
        depth = 0
        t = self.t
        while i < len(t):
            if t[i] in '([{':
                depth += 1
            elif t[i] in ')]}':
                depth -= 1
                if depth < 0:
                    return i - 1
            elif t[i] == ';' and depth == 0:
                return i
            i += 1
        return i

    def skip_group(self, i):
        """The index after the bracketed group that opens at i."""
        t = self.t
        opener = t[i]
        closer = {'(': ')', '[': ']', '{': '}', '<': '>'}[opener]
        depth = 0
        while i < len(t):
            if t[i] == opener:
                depth += 1
            elif t[i] == closer:
                depth -= 1
                if depth == 0:
                    return i + 1
            elif opener == '<' and t[i] in (';', '{'):
                return i
            i += 1
        return i

    def add(self, path, name, text=None, function=None):
        """Notes `name` at `path`; function=False when it surely names no function (a type, an
        alias, an enumerator, a variable), which argument-dependent lookup never adds to a call."""
        key = (path, name)
        if function is False and key not in self.names:
            self.not_functions.add(key)
        elif function is not False:
            self.not_functions.discard(key)
        if key in self.names and self.names[key] != text:
            self.names[key] = None
        else:
            self.names.setdefault(key, text)

    def declaration(self, i, path):
        t = self.t
        start = i
        if t[i] == 'template':
            i += 1
            if i < len(t) and t[i] == '<':
                i = self.skip_group(i)
        if i < len(t) and t[i] == 'using':
            j = self.end(i)
            body = t[i + 1:j]
            if body and body[0] == 'namespace':
                self.using_directives.add((path, ' '.join(body[1:])))
            elif '=' in body:
                self.add(path, body[0], ' '.join(body[body.index('='):]), function=False)
            elif body:
                # using a::b; brings b in: the same b twice is fine, another b is not.
                self.add(path, body[-1], ' '.join(body), function=body[0] != 'enum')
            return j + 1
        if i < len(t) and t[i] == 'typedef':
            j = self.end(i)
            body = t[i + 1:j]
            names = [x for x in body if re.match(r'[A-Za-z_]\w*$', x) and x not in KEYWORDS]
            if names:
                self.add(path, names[-1], ' '.join(body), function=False)
            return j + 1
        if i < len(t) and t[i] in ('static_assert',):
            return self.end(i) + 1
        # Walk the declaration: note the declarator name, stop at ';' or at a body.
        is_static = False
        is_const = False
        kind = None
        name = None
        variable = False  # named before '=', '[' or a brace initialiser: an object, not a function
        type_name = None
        j = i
        while j < len(t):
            x = t[j]
            if x == ';':
                break
            if x in ('static',):
                is_static = True
            elif x in ('const', 'constexpr', 'constinit'):
                is_const = True
            elif x in ('struct', 'class', 'union', 'enum') and kind is None:
                kind = x
                k = j + 1
                if k < len(t) and t[k] in ('class', 'struct'):
                    k += 1
                while k < len(t) and t[k] in ('alignas', '[', '__attribute__'):
                    k = self.skip_group(k + 1) if t[k + 1] == '(' else k + 1
                if k < len(t) and re.match(r'[A-Za-z_]\w*$', t[k]) and t[k] not in KEYWORDS:
                    type_name = t[k]
                    j = k
            elif x == '(':
                if name is None and j > start:
                    prev = t[j - 1]
                    if re.match(r'[A-Z][A-Z0-9_]*$', prev) and '_' in prev or prev in ('TEST',):
                        name = ''  # a macro's call (TEST, TEST_F, a registration)
                    elif re.match(r'[A-Za-z_]\w*$', prev) and prev not in KEYWORDS and not (j >= 2 and t[j - 2] == '::'):
                        name = prev
                    elif j >= 2 and t[j - 2] == '::':
                        name = ''  # a member defined out of its class: not a file-scope name
                j = self.skip_group(j)
                continue
            elif x == '[':
                if name is None and re.match(r'[A-Za-z_]\w*$', t[j - 1]) and t[j - 1] not in KEYWORDS:
                    name = t[j - 1]
                    variable = True
                j = self.skip_group(j)
                continue
            elif x == '<' and j > start and re.match(r'[A-Za-z_]\w*$', t[j - 1]):
                j = self.skip_group(j)
                continue
            elif x == '=':
                if name is None and re.match(r'[A-Za-z_]\w*$', t[j - 1]) and t[j - 1] not in KEYWORDS:
                    name = t[j - 1]
                    variable = True
                j = self.end(j)
                break
            elif x == '{':
                if kind is not None and name is None:
                    # A type's body: its name is the file-scope one; unscoped enumerators too.
                    close = self.skip_group(j)
                    if type_name:
                        self.add(path, type_name, function=False)
                    if kind == 'enum' and not (t[i + 1] in ('class', 'struct') if i + 1 < len(t) else False):
                        body = t[j + 1:close - 1]
                        expect = True
                        depth = 0
                        for y in body:
                            if y in '([{':
                                depth += 1
                            elif y in ')]}':
                                depth -= 1
                            elif y == ',' and depth == 0:
                                expect = True
                                continue
                            if expect and depth == 0 and re.match(r'[A-Za-z_]\w*$', y):
                                self.add(path, y, function=False)
                                expect = False
                    j = close
                    # struct X { } x; declares x as well
                    while j < len(t) and t[j] != ';':
                        if re.match(r'[A-Za-z_]\w*$', t[j]) and t[j] not in KEYWORDS:
                            self.add(path, t[j], function=False)
                        j += 1
                    return j + 1
                if name is None and re.match(r'[A-Za-z_]\w*$', t[j - 1]) and t[j - 1] not in KEYWORDS:
                    # brace initialiser: T name{...};
                    name = t[j - 1]
                    variable = True
                    j = self.end(j)
                    break
                # a function body
                close = self.skip_group(j)
                if name:
                    if is_static or '<anon>' in path:
                        self.add(path, name)
                    else:
                        self.external.add((path, name))
                return close
            j += 1
        if kind is not None and name is None and type_name and j < len(t) and t[j] == ';':
            # a declaration of a type only (struct X;)
            return j + 1
        if name:
            internal = is_static or is_const or '<anon>' in path
            if internal:
                self.add(path, name, function=False if variable else None)
            else:
                self.external.add((path, name))
        return j + 1


HEADER_WORDS = {}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def header_words(path):
    """The identifiers of a project header, cached."""
    return header_uses(path)[0]


def header_uses(path):
    """The identifiers of a project header; the names it looks up where they stand; the qualified
    names it uses (cached)."""
    if path not in HEADER_WORDS:
        with open(path, encoding='utf-8', errors='replace') as f:
            stripped, _ = strip(f.read())
        tokens = TOKEN.findall(stripped)
        HEADER_WORDS[path] = (set(re.findall(r'[A-Za-z_]\w*', stripped)),) + uses(tokens) + \
            (namespace_scope_words(tokens),)
    return HEADER_WORDS[path]


def namespace_scope_words(tokens):
    """The identifiers that stand at namespace scope, outside every class and function body: the
    only places a header can declare a function that argument-dependent lookup would find."""
    words = set()
    stack = []  # per open brace: the namespace it opens ('' for a linkage block), or None
    for i, x in enumerate(tokens):
        if x == '{':
            j = i - 1
            while j >= 0 and (re.match(r'[A-Za-z_]\w*$', tokens[j]) or tokens[j] == '::') and \
                    tokens[j] not in ('namespace',):
                j -= 1
            if j >= 0 and tokens[j] == 'namespace':
                stack.append(tokens[i - 1] if i - 1 > j else '')
            elif i >= 2 and tokens[i - 1] == '""' and tokens[i - 2] == 'extern':
                stack.append('')
            else:
                stack.append(None)
        elif x == '}':
            if stack:
                stack.pop()
        elif all(n is not None for n in stack) and re.match(r'[A-Za-z_]\w*$', x):
            inner = [n for n in stack if n]
            words.add((inner[-1] if inner else '', x))
    return words


def includes(path, dirs, seen):
    """The project headers `path` includes, directly or not."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    for name in INCLUDE.findall(text):
        for d in [os.path.dirname(path)] + dirs:
            full = os.path.normpath(os.path.join(d, name))
            if os.path.isfile(full):
                if full.startswith(TOP) and full not in seen:
                    seen.add(full)
                    includes(full, dirs, seen)
                break
    return seen


# Qt's headers define signals, slots, emit, foreach and forever as macros unless QT_NO_KEYWORDS is
# defined, as the build does: then a source reading Qt brings no macro of its own.
QT_MACROS = set()
QT_INCLUDE = re.compile(r'^\s*#\s*include\s*<Q', re.M)


def reads_qt(path, headers):
    for p in [path] + sorted(headers):
        with open(p, encoding='utf-8', errors='replace') as f:
            if QT_INCLUDE.search(f.read()):
                return True
    return False


def analyse(path, dirs):
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    stripped, macros = strip(text)
    headers = frozenset(includes(path, dirs, set()))
    qt = reads_qt(path, headers)
    tokens = TOKEN.findall(stripped)
    free, qualified = uses(tokens)
    s = Scanner(tokens)
    try:
        s.scan()
    except (IndexError, KeyError, RecursionError):
        s.unsure = True
    return {
        'names': s.names,
        'using': frozenset(s.using_directives),
        'external': s.external,
        'not_functions': s.not_functions,
        'macros': macros,
        'qt': qt,
        'unsure': s.unsure,
        'lines': text.count('\n') + 1,
        'words': set(tokens),
        'free': free,
        'qualified': qualified,
        'headers': headers,
    }


def uses(tokens):
    """The names a source looks up from where it stands, and the (qualifier, name) pairs it names
    qualified. A member (`x.n`, `p->n`) and a name after `A::` or `T<...>::` are not looked up where
    they stand, so a file-scope name of another source cannot meet them, unless it is declared in a
    namespace called A; `::n` is a lookup in the global namespace and counts as standing alone."""
    free = set()
    qualified = set()
    for i, x in enumerate(tokens):
        if not re.match(r'[A-Za-z_]\w*$', x):
            continue
        prev = tokens[i - 1] if i > 0 else ''
        if prev in ('.', '->'):
            continue
        if prev == '::' and i > 1 and (re.match(r'[A-Za-z_]\w*$', tokens[i - 2]) or tokens[i - 2] == '>'):
            if tokens[i - 2] != '>':
                qualified.add((tokens[i - 2], x))
            continue
        free.add(x)
    return free, qualified


def meets(name, a, b):
    """Whether `name`, declared at file scope by a, is named by b or by a header b reads and a does not."""
    if name in b['words']:
        return True
    return any(name in header_words(h) for h in b['headers'] - a['headers'])


def meets_name(path, name, a, b):
    """Whether `name`, declared at file scope by a in namespace `path`, can be found by a lookup of b:
    one where b stands, a qualified one through the namespace that holds it, or one in a header b reads
    and a does not."""
    named = [p for p in path if p != '<anon>']
    for free, qualified in [(b['free'], b['qualified'])] + [header_uses(h)[1:3] for h in b['headers'] - a['headers']]:
        if name in free or (named and (named[-1], name) in qualified):
            return True
    return False


def private(path, a, b):
    """Whether namespace `path` of a is out of b's reach: one of its names is a word neither b nor a
    header b reads has, so no code of b stands in it, names it or nominates it."""
    for c in path:
        if c != '<anon>' and c not in b['words'] and not any(c in header_words(h) for h in b['headers']):
            return True
    return False


def declares_within_reach(name, a, b):
    """Whether a declares `name` with linkage in a namespace b can reach."""
    return any(n == name and not private(p, a, b) for p, n in a['external'])


def header_declares_within_reach(name, a, b):
    """Whether a header only b reads may declare a function `name` at namespace scope where a's
    arguments could take argument-dependent lookup: the global namespace, or one a also names."""
    for h in b['headers'] - a['headers']:
        for ns, word in header_uses(h)[3]:
            if word == name and (not ns or ns in a['words'] or any(ns in header_words(g) for g in a['headers'])):
                return True
    return False


def clash(a, b):
    # A using-directive in a namespace of a source's own steers only that source's lookups there.
    if {u for u in a['using'] if not private(u[0], a, b)} != {u for u in b['using'] if not private(u[0], b, a)}:
        return True
    for x, y in ((a, b), (b, a)):
        for m in x['macros']:
            if meets(m, x, y):
                return True
        # Qt's keyword macros mean the same to the code of two sources that both read Qt, but a
        # header one of them reads before Qt may use them as names.
        if x['qt']:
            for m in QT_MACROS:
                if meets(m, x, y) if not y['qt'] else \
                        any(m in header_words(h) for h in y['headers'] - x['headers']):
                    return True
    # The same name declared by both must be the same declaration (an alias to the same thing, the
    # same using-declaration); a name one declares must not be one the other reads elsewhere.
    for x, y in ((a, b), (b, a)):
        declared_y = {}
        for (path, name), text in y['names'].items():
            declared_y.setdefault(name, {})[path] = text
        for (path, name), text in x['names'].items():
            own = private(path, x, y)
            if name in declared_y:
                other = declared_y[name]
                if set(other) != {path} or text is None or other[path] is None or other[path] != text:
                    # Each in a namespace of its own, out of the other's reach: two names that never meet,
                    # unless the other also declares one within reach that argument-dependent lookup of
                    # a call here could add.
                    if own and all(private(q, y, x) for q in other) and not declares_within_reach(name, y, x):
                        continue
                    # Or the same using-declaration or alias in a namespace of its own: the other's
                    # copy, wherever it stands, names the same thing.
                    if (own or all(private(q, y, x) for q in other)) and text is not None and \
                            all(v == text for v in other.values()):
                        continue
                    return True
            elif own:
                # Only a call here can meet the other's names: argument-dependent lookup may add a
                # function of theirs within reach, or one of a header only they read.
                if (path, name) not in x['not_functions'] and (
                        declares_within_reach(name, y, x) or header_declares_within_reach(name, x, y)):
                    return True
            elif meets_name(path, name, x, y):
                return True
    return False


def main():
    if len(sys.argv) > 1:
        build = sys.argv[1]
    else:
        build = os.path.join(tempfile.gettempdir(), 'quelvar-unity-scan')
        subprocess.run(['cmake', '-S', TOP, '-B', build, '-G', 'Ninja', '-DQUELVAR_UNITY=OFF',
                        '-DCMAKE_EXPORT_COMPILE_COMMANDS=ON'], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(build, 'compile_commands.json')) as f:
        commands = json.load(f)
    by_target = collections.defaultdict(list)
    dirs = {}
    for c in commands:
        src = os.path.relpath(c['file'], TOP)
        if src.startswith('..') or src.startswith('build') or not src.endswith('.cpp'):
            continue
        # The target is the object's folder (the command also names the precompiled header's).
        out = c.get('output') or (re.search(r' -o (\S+)', c['command']) or [None, ''])[1]
        m = re.search(r'CMakeFiles/([^/]+)\.dir/', out)
        if not m:
            continue
        target = m.group(1)
        dirs[src] = [os.path.normpath(os.path.join(c['directory'], d))
                     for d in re.findall(r'-I\s*(\S+)', c['command'])]
        if src not in by_target[target]:
            by_target[target].append(src)
    # A source built into two targets keeps one set of properties per folder: it stays alone.
    uses = collections.Counter(s for sources in by_target.values() for s in sources)
    for target in by_target:
        by_target[target] = [s for s in by_target[target] if uses[s] == 1]
    lines = []
    singles = sum(1 for s in uses if uses[s] > 1)
    groups = 0
    for target in sorted(by_target):
        if target.startswith('quelvar_bench'):
            continue
        sources = sorted(by_target[target])
        info = {s: analyse(os.path.join(TOP, s), dirs[s]) for s in sources}
        packs = []  # [members, lines]
        for s in sorted(sources, key=lambda s: -info[s]['lines']):
            if info[s]['unsure']:
                continue
            for p in packs:
                if len(p[0]) < MAX_FILES and p[1] + info[s]['lines'] <= MAX_LINES and \
                        not any(clash(info[s], info[o]) for o in p[0]):
                    p[0].append(s)
                    p[1] += info[s]['lines']
                    break
            else:
                packs.append([[s], info[s]['lines']])
        # A source left alone takes a partner from a group of three or more it does not clash with:
        # the headers they share are then read once for it too.
        for single in [p for p in packs if len(p[0]) == 1]:
            s = single[0][0]
            for p in packs:
                if len(p[0]) < 3:
                    continue
                partner = next((o for o in sorted(p[0], key=lambda o: info[o]['lines'])
                                if single[1] + info[o]['lines'] <= MAX_LINES and not clash(info[s], info[o])), None)
                if partner:
                    p[0].remove(partner)
                    p[1] -= info[partner]['lines']
                    single[0].append(partner)
                    single[1] += info[partner]['lines']
                    break
        n = 0
        for members, _ in packs:
            if len(members) < 2:
                singles += 1
                continue
            n += 1
            groups += 1
            for s in sorted(members):
                lines.append(f'{target} {target}_{n} {s}')
        singles += sum(1 for s in sources if info[s]['unsure'])
    out = os.path.join(TOP, 'cmake', 'unity-groups.txt')
    with open(out, 'w') as f:
        f.write('# target group source: made by tools/unity-groups.py; sources not listed compile alone\n')
        f.write('\n'.join(lines) + '\n')
    print(f'{groups} groups of {len(lines)} sources, {singles} sources alone: {out}')


if __name__ == '__main__':
    main()
