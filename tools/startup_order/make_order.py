#!/usr/bin/env python3
"""make_order.py <build folder>

Remakes palisor.order beside this script: the input sections of the code that
palisor's start-up runs, which cmake/ProgramLayout.cmake places together in
front of the rest of the program's code.

The build folder must be a Ninja build with PALISOR_PROGRAM_LAYOUT on (each
function in a section of its own); valgrind must be installed. The start-up
is profiled by tools/bench/startup/count.sh (the second start, offscreen, in a
copy of the program folder); each function of palisor's own file that ran is
looked up in the symbol tables of the archives and objects palisor links, and
the sections that hold them are written one a line, sorted by name. Relink
palisor afterwards (the build reads the list when it is configured).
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
    r'^[0-9a-f]+ .{7} (\S+)\s+[0-9a-f]+\s+(?:\.hidden\s+|\.protected\s+|\.internal\s+)?(\S+)$')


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


def sections_of(build, inputs):
    """Symbol name -> the code sections that define it, in the given archives and objects."""
    listing = subprocess.run(['objdump', '-t'] + inputs, cwd=build, check=True,
                             capture_output=True, text=True).stdout
    sections = {}
    for line in listing.splitlines():
        m = OBJDUMP_LINE.match(line)
        if m and m.group(1).startswith('.text.'):
            sections.setdefault(m.group(2), set()).add(m.group(1))
    return sections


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
    sections = sections_of(build, link_inputs(build))
    if not any(s != '.text' for found in sections.values() for s in found):
        sys.exit('no function has a section of its own: configure with PALISOR_PROGRAM_LAYOUT=ON')
    chosen = sorted({s for n in ran for s in sections.get(n, ())})
    missing = sorted(n for n in ran if n not in sections)
    with open(ORDER, 'w') as f:
        f.write('# The code sections that palisor\'s start-up runs, placed together in front of the\n'
                '# rest of the code (cmake/ProgramLayout.cmake). Made by tools/startup_order/make_order.py.\n')
        for s in chosen:
            f.write(s + '\n')
    print(f'{len(ran)} functions ran, {len(chosen)} sections listed in {ORDER}; '
          f'{len(missing)} without a section of their own (the C library\'s start files)')


if __name__ == '__main__':
    main()
