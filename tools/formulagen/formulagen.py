#!/usr/bin/env python3
"""Makes the LALR(1) table of the summary formulas' parser.

The grammar below is the whole formula language over the tokens of the
scanner in servicetests/CSymExpression.cpp: names, operators, and the parts
of a number (integer digits; a point or a point with decimals glued to
them, or decimals that open a number; a glued exponent). The scanner skips
white space between tokens but never inside a number. The canonical LR(1) item sets are built and merged by their
cores (LALR(1)); a conflict stops the script. The table is written to
servicetests/SymExpressionTable.inc, which is checked in:

    python3 tools/formulagen/formulagen.py > servicetests/SymExpressionTable.inc

"blank" is the (empty) run of white space in front of the first token: with
the start state it stays at the bottom of the parser's stack for the whole
parse, which is how the parser counts its depth.
"""

import sys

TERMINALS = ["END", "INT", "POINT", "DECIMALS", "LEADFRACTION", "EXPONENT", "NAME", "PLUS", "MINUS", "TIMES",
             "DIVIDE", "POWER", "LPAREN", "RPAREN"]
# (name, left side, right side); the order is the rule numbering of the C++ side.
RULES = [
    ("Accept", "start", ["formula"]),
    ("Formula", "formula", ["blank", "expr", "END"]),
    ("Blank", "blank", []),
    ("ExprTerm", "expr", ["term"]),
    ("ExprAdd", "expr", ["expr", "PLUS", "term"]),
    ("ExprSub", "expr", ["expr", "MINUS", "term"]),
    ("TermPower", "term", ["power"]),
    ("TermMul", "term", ["term", "TIMES", "power"]),
    ("TermDiv", "term", ["term", "DIVIDE", "power"]),
    ("PowerFactor", "power", ["factor"]),
    ("PowerPow", "power", ["factor", "POWER", "power"]),
    ("FactorNumber", "factor", ["number"]),
    ("FactorName", "factor", ["NAME"]),
    ("FactorCall", "factor", ["NAME", "LPAREN", "expr", "RPAREN"]),
    ("FactorParen", "factor", ["LPAREN", "expr", "RPAREN"]),
    ("FactorNeg", "factor", ["MINUS", "factor"]),
    ("NumberInt", "number", ["INT", "fraction", "exponent"]),
    ("NumberLead", "number", ["LEADFRACTION", "exponent"]),
    ("FractionNone", "fraction", []),
    ("FractionPoint", "fraction", ["POINT"]),
    ("FractionDecimals", "fraction", ["DECIMALS"]),
    ("ExponentNone", "exponent", []),
    ("ExponentGiven", "exponent", ["EXPONENT"]),
]
NONTERMINALS = []
for _, lhs, _ in RULES:
    if lhs not in NONTERMINALS:
        NONTERMINALS.append(lhs)
EOF_MARK = "$"


def first_sets():
    first = {t: {t} for t in TERMINALS}
    first[EOF_MARK] = {EOF_MARK}
    nullable = set()
    for n in NONTERMINALS:
        first[n] = set()
    changed = True
    while changed:
        changed = False
        for _, lhs, rhs in RULES:
            before = (len(first[lhs]), lhs in nullable)
            all_null = True
            for s in rhs:
                first[lhs] |= first[s] - {None}
                if s not in nullable:
                    all_null = False
                    break
            if all_null:
                nullable.add(lhs)
            if (len(first[lhs]), lhs in nullable) != before:
                changed = True
    return first, nullable


FIRST, NULLABLE = first_sets()


def first_of(seq):
    out = set()
    for s in seq:
        out |= FIRST[s]
        if s not in NULLABLE:
            return out
    out.add(None)
    return out


def closure(items):
    items = set(items)
    work = list(items)
    while work:
        r, dot, la = work.pop()
        rhs = RULES[r][2]
        if dot < len(rhs) and rhs[dot] in NONTERMINALS:
            f = first_of(rhs[dot + 1:] + [la])
            for r2, (_, lhs2, _) in enumerate(RULES):
                if lhs2 == rhs[dot]:
                    for b in f:
                        if b is None:
                            continue
                        it = (r2, 0, b)
                        if it not in items:
                            items.add(it)
                            work.append(it)
    return frozenset(items)


def goto(items, sym):
    moved = [(r, d + 1, la) for (r, d, la) in items if d < len(RULES[r][2]) and RULES[r][2][d] == sym]
    return closure(moved) if moved else None


def build():
    start = closure([(0, 0, EOF_MARK)])
    states = [start]
    index = {start: 0}
    edges = {}
    i = 0
    while i < len(states):
        for sym in TERMINALS + NONTERMINALS:
            g = goto(states[i], sym)
            if g is None:
                continue
            if g not in index:
                index[g] = len(states)
                states.append(g)
            edges[(i, sym)] = index[g]
        i += 1
    # Merge by core.
    core_of = lambda st: frozenset((r, d) for (r, d, _) in st)
    cores = {}
    merged = []
    old_to_new = {}
    for k, st in enumerate(states):
        c = core_of(st)
        if c not in cores:
            cores[c] = len(merged)
            merged.append(set())
        merged[cores[c]] |= st
        old_to_new[k] = cores[c]
    medges = {}
    for (k, sym), t in edges.items():
        medges[(old_to_new[k], sym)] = old_to_new[t]
    return merged, medges


def tables(states, edges):
    action = []
    for k, st in enumerate(states):
        row = {}
        for (r, d, la) in st:
            rhs = RULES[r][2]
            if d < len(rhs):
                continue
            if r == 0:
                entry = ("acc", 0)
                key = "END" if la == EOF_MARK else la
            else:
                entry = ("red", r)
                key = "END" if la == EOF_MARK else la
            if key in row and row[key] != entry:
                sys.exit("conflict in state %d on %s" % (k, key))
            row[key] = entry
        for t in TERMINALS:
            if (k, t) in edges:
                entry = ("sh", edges[(k, t)])
                if t in row and row[t] != entry:
                    sys.exit("conflict in state %d on %s" % (k, t))
                row[t] = entry
        action.append(row)
    return action


def main():
    states, edges = build()
    action = tables(states, edges)
    # The start rule accepts once formula is complete: formula ends with END,
    # so the state after the goto on formula accepts without a look-ahead.
    out = sys.stdout
    out.write("// Made by tools/formulagen/formulagen.py; do not edit.\n")
    out.write("// Action entries: 0 error, s + 1 shift to state s, -(r + 1) reduce by rule r,\n")
    out.write("// AcceptEntry accept. Goto entries: the next state, -1 none.\n")
    out.write("constexpr int StateCount = %d;\n" % len(states))
    out.write("constexpr int TerminalCount = %d;\n" % len(TERMINALS))
    out.write("constexpr int NonterminalCount = %d;\n" % len(NONTERMINALS))
    out.write("constexpr int RuleCount = %d;\n" % len(RULES))
    out.write("constexpr int AcceptEntry = 0x7FFF;\n")
    out.write("enum ETerminal { %s };\n" % ", ".join("T_" + t for t in TERMINALS))
    out.write("enum ENonterminal { %s };\n" % ", ".join("N_" + n for n in NONTERMINALS))
    out.write("enum ERule { %s };\n" % ", ".join("R_" + r[0] for r in RULES))
    out.write("constexpr int RuleLength[RuleCount] = {%s};\n" % ", ".join(str(len(r[2])) for r in RULES))
    out.write("constexpr int RuleLeft[RuleCount] = {%s};\n" % ", ".join("N_" + r[1] for r in RULES))
    out.write("constexpr short ActionTable[StateCount][TerminalCount] = {\n")
    for k, row in enumerate(action):
        cells = []
        for t in TERMINALS:
            e = row.get(t)
            if e is None:
                cells.append("0")
            elif e[0] == "sh":
                cells.append(str(e[1] + 1))
            elif e[0] == "red":
                cells.append(str(-(e[1] + 1)))
            else:
                cells.append("AcceptEntry")
        out.write("    {%s},\n" % ", ".join(cells))
    out.write("};\n")
    out.write("constexpr short GotoTable[StateCount][NonterminalCount] = {\n")
    for k in range(len(states)):
        cells = [str(edges.get((k, n), -1)) for n in NONTERMINALS]
        out.write("    {%s},\n" % ", ".join(cells))
    out.write("};\n")


if __name__ == "__main__":
    main()
