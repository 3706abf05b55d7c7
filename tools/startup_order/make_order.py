#!/usr/bin/env python3
"""make_order.py <build folder>

Remakes palisor.order beside this script: the input sections of the code that
palisor's start-up runs and of the read-only data that code refers to, which
cmake/ProgramLayout.cmake places together in front of the rest of the
program's code and read-only data.

The build folder must be a Ninja build with PALISOR_PROGRAM_LAYOUT on (each
function in a section of its own); valgrind must be installed. The start-up
is profiled by tools/bench/startup/count.sh (the second start, offscreen, in a
copy of the program folder); each function of palisor's own file that ran is
looked up in the symbol tables of the archives and objects palisor links, and
the sections that hold them are written one a line, sorted by name. Relink
palisor afterwards (the build reads the list when it is configured).

The archives of the libraries that come from the system (SQLite's, one member
for each of its source files) keep all the code of a member in one section,
.text: a function of theirs that ran brings its member. Those members follow
the sections, one a line as GNU ld's script names a member of an archive
(*libsqlite3.a:btree.o(.text)), the members with the largest share of their
code run first. Each member that ran is listed, even one of which a single
small function runs: the page cache maps the program in blocks of 64 KB, and
the start-up reaches nearly every block of these members wherever they lie;
left in place, they would also bring in the members around them.

The read-only data come last: the sections that the relocations of that code
name, and those that the relocations of the data so found name in turn (a
class's name through its type information, texts through a table of
pointers to them). Sections of a name that every object has (.rodata,
.rodata.str1.1, .rodata.cst8) are named with their object. The data the code
reaches otherwise (through an index into a table) is not found: the embedded
resources are one section of their own.
"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ORDER = os.path.join(HERE, 'palisor.order')
SYMBOL = re.compile(r'^[A-Za-z_][A-Za-z0-9_.$]*$')
# objdump -t: address, seven flag characters, section, size, optional visibility, name
OBJDUMP_LINE = re.compile(
    r'^[0-9a-f]+ .{7} (?P<section>\S+)\s+(?P<size>[0-9a-f]+)\s+'
    r'(?:\.hidden\s+|\.protected\s+|\.internal\s+)?(?P<name>\S+)$')


def functions_that_ran(profile, program):
    """Names of the functions of the object <program> that have a cost in a callgrind profile."""
    tables = {'ob': {}, 'fn': {}}

    def name(kind, text):
        m = re.match(r'\((\d+)\)(?: (.*))?$', text)
        if not m:
            return text
        if m.group(2) is not None:
            tables[kind][m.group(1)] = m.group(2)
        return tables[kind].get(m.group(1), '')

    ran, current_ob, current_fn, call_line = set(), '', '', False
    with open(profile, errors='replace') as f:
        for line in f:
            line = line.rstrip('\n')
            if line.startswith('ob='):
                current_ob = name('ob', line[3:])
            elif line.startswith('fn='):
                current_fn = name('fn', line[3:])
            elif line.startswith('cob='):
                name('ob', line[4:])
            elif line.startswith(('cfn=', 'cfi=', 'cfl=')):
                if line.startswith('cfn='):
                    name('fn', line[4:])
            elif line.startswith('calls='):
                call_line = True  # the next cost line is the call's, not the function's own
            elif line[:1].isdigit() or line[:1] in '+-*':
                if call_line:
                    call_line = False
                elif os.path.basename(current_ob) == program:
                    ran.add(re.sub(r"'\d+$", '', current_fn))
    return {n for n in ran if SYMBOL.match(n)}


def link_inputs(build):
    """The archives and objects of palisor's link command."""
    commands = subprocess.run(['ninja', '-C', build, '-t', 'commands', 'bin/palisor'],
                              check=True, capture_output=True, text=True).stdout
    link = commands.strip().splitlines()[-1]
    return [w for w in link.split() if w.endswith(('.a', '.o'))]


def objdump(build, option, inputs):
    """(archive or None, member or object, line) of each line `objdump <option>` prints for the given
    archives and objects."""
    listing = subprocess.run(['objdump', option] + inputs, cwd=build, check=True,
                             capture_output=True, text=True).stdout
    archive, member = None, None
    for line in listing.splitlines():
        m = re.match(r'^In archive (.*):$', line)
        if m:
            archive = os.path.basename(m.group(1))
            continue
        m = re.match(r'^(\S+):\s+file format ', line)
        if m:
            member = m.group(1)
            if member in inputs:  # an object given as such, not a member of the archive before it
                archive, member = None, os.path.basename(member)
            continue
        yield archive, member, line


def symbol_tables(build, inputs):
    """(archive or None, member or object, section, symbol, size) of each symbol of the given
    archives and objects."""
    for archive, member, line in objdump(build, '-t', inputs):
        m = OBJDUMP_LINE.match(line)
        if m:
            yield archive, member, m['section'], m['name'], int(m['size'], 16)


def code_sizes(build, archives):
    """(archive, member) -> the size of the member's .text."""
    sizes = {}
    for archive, member, line in objdump(build, '-h', archives):
        fields = line.split()
        if len(fields) > 2 and fields[1] == '.text':
            sizes[(archive, member)] = int(fields[2], 16)
    return sizes


def members_that_ran(build, inputs, ran, functions):
    """The archive members whose .text holds functions that ran, as (archive, member, share of
    the member's code those functions make up), the largest share first."""
    ran_bytes = {}
    for archive, member, section, symbol, size in functions:
        if archive and section == '.text' and symbol in ran:
            ran_bytes[(archive, member)] = ran_bytes.get((archive, member), 0) + size
    archives = sorted({a for a, _ in ran_bytes})
    paths = [p for p in inputs if os.path.basename(p) in archives]
    sizes = code_sizes(build, paths)
    shares = [(a, m, min(1.0, ran_bytes[(a, m)] / sizes[(a, m)]))
              for a, m in ran_bytes if sizes.get((a, m))]
    return sorted(shares, key=lambda x: (-x[2], x[0], x[1]))


# Section names that many objects use: named in the list with their object.
SHARED_NAME = re.compile(r'^\.rodata(\.str\d+\.\d+|\.cst\d+)?$')


def data_read_by(build, inputs, code, members, functions):
    """The read-only data that the given code refers to, directly or through the data it refers
    to (a type's name through its type information, texts through a table of them), as lines of
    the list. The code is that of the given sections and of the .text of the given archive
    members."""
    defined_in = {}
    for archive, member, section, symbol, _ in functions:
        if section.startswith(('.rodata', '.data')):
            defined_in.setdefault(symbol, set()).add((archive, member, section))
    # (archive, member, section) -> what its relocations refer to
    refers, archive, member, current = {}, None, None, None
    readelf = subprocess.Popen(['readelf', '-rW'] + inputs, cwd=build, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, errors='replace')
    for text in readelf.stdout:
        if text.startswith('File: '):
            m = re.match(r'^File: (.*?)(?:\((.*)\))?$', text.rstrip('\n'))
            if m.group(2):
                archive, member = os.path.basename(m.group(1)), m.group(2)
            else:
                archive, member = None, os.path.basename(m.group(1))
            continue
        if text.startswith("Relocation section '"):
            target = text.split("'")[1][len('.rela'):]
            current = None
            if target.startswith(('.text', '.rodata', '.data')):
                current = refers.setdefault((archive, member, target), set())
            continue
        fields = text.split()
        if current is None or len(fields) < 5 or not fields[2].startswith('R_X86_64'):
            continue
        if fields[4].startswith(('.rodata', '.data')):  # a section's own symbol: this object's
            current.add((archive, member, fields[4]))
        else:
            current |= defined_in.get(fields[4], set())
    readelf.wait()
    wanted = {(a, m, '.text') for a, m, _ in members}
    reached = set()
    for key, targets in refers.items():
        if key[2] in code or key in wanted:
            reached |= targets
    todo = list(reached)
    while todo:
        for target in refers.get(todo.pop(), ()):
            if target not in reached:
                reached.add(target)
                todo.append(target)

    def line(archive, member, section):
        if not SHARED_NAME.match(section):
            return section
        return f'*{archive}:{member}({section})' if archive else f'*/{member}({section})'
    return sorted({line(*r) for r in reached if r[2].startswith('.rodata')})


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        keep = os.path.join(work, 'profile')
        env = dict(os.environ, KEEP_PROFILE=keep, CALLGRIND_ARGS='--demangle=no')
        subprocess.run([os.path.join(ROOT, 'tools/bench/startup/count.sh'), build], env=env, check=True)
        ran = functions_that_ran(keep + '.palisor.cg', 'palisor')
    if len(ran) < 500:
        sys.exit(f'the profile holds only {len(ran)} of palisor\'s functions: the start-up did not run '
                 'through (another palisor running?), or the program\'s symbols were not read')
    inputs = link_inputs(build)
    functions = list(symbol_tables(build, inputs))
    sections = {}
    for _, _, section, symbol, _ in functions:
        if section.startswith('.text.'):
            sections.setdefault(symbol, set()).add(section)
    if not sections:
        sys.exit('no function has a section of its own: configure with PALISOR_PROGRAM_LAYOUT=ON')
    chosen = sorted({s for n in ran for s in sections.get(n, ())})
    members = members_that_ran(build, inputs, ran - set(sections), functions)
    missing = sorted(n for n in ran if n not in sections)
    data = data_read_by(build, inputs, set(chosen), members, functions)
    with open(ORDER, 'w') as f:
        f.write('# The code sections that palisor\'s start-up runs, placed together in front of the\n'
                '# rest of the code (cmake/ProgramLayout.cmake), then the members of the system\'s\n'
                '# archives that hold more of it, then the read-only data that code refers to,\n'
                '# placed in front of the rest of the read-only data. Made by\n'
                '# tools/startup_order/make_order.py.\n')
        for s in chosen:
            f.write(s + '\n')
        for archive, member, share in members:
            f.write(f'*{archive}:{member}(.text)\n')
        for d in data:
            f.write(d + '\n')
    print(f'{len(ran)} functions ran, {len(chosen)} sections and {len(members)} archive members listed '
          f'in {ORDER}, and {len(data)} data sections they read; '
          f'{len(missing)} functions without a section of their own')


if __name__ == '__main__':
    main()
