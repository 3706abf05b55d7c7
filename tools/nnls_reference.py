#!/usr/bin/python3
"""Reference answers of scipy.optimize.nnls for the NNLS test table.

Every matrix and right-hand side is built from an integer generator with
nothing but +, -, * and / on doubles in a fixed order, so the C++ test
(numeric/tests/nnls_test.cpp) rebuilds the same bits without reading them
from the file; the checksums in the file prove that it did.

Run once (with the Debian python3-scipy) and commit the output:
    /usr/bin/python3 tools/nnls_reference.py > numeric/tests/data/nnls_reference.txt
"""

import sys

import numpy as np
from scipy.optimize import nnls

MASK = (1 << 64) - 1


class Generator:
    def __init__(self, seed):
        self.state = seed & MASK

    def uniform(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & MASK
        return float(self.state >> 11) * (1.0 / 9007199254740992.0)

    def gauss(self):
        # Sum of four uniforms: near-normal, exact to rebuild.
        u1 = self.uniform()
        u2 = self.uniform()
        u3 = self.uniform()
        u4 = self.uniform()
        return u1 + u2 + u3 + u4 - 2.0


SCALES = [1e-3, 1e-2, 1e-1, 1.0, 1e1, 1e2, 1e3]


def build(kind, rows, cols, seed):
    gen = Generator(seed)
    a = [[0.0] * cols for _ in range(rows)]
    if kind == "gauss":
        for r in range(rows):
            for c in range(cols):
                a[r][c] = gen.gauss()
        return a, [gen.gauss() for _ in range(rows)]
    if kind == "scaled":
        # Columns of sizes 1e-3 .. 1e3.
        for r in range(rows):
            for c in range(cols):
                a[r][c] = gen.gauss() * SCALES[c % 7]
        return a, [gen.gauss() for _ in range(rows)]
    if kind == "lorentz":
        # Overlapping peaks: badly conditioned.
        for r in range(rows):
            t = 5.0 * r / rows
            for c in range(cols):
                d = (t - 5.0 * c / cols) / 0.3
                a[r][c] = 1.0 / (1.0 + d * d)
    elif kind == "langmuir":
        # Isotherm-like kernel over pressures 1e-6 .. 1: very badly conditioned.
        p = 1e-6
        for r in range(rows):
            k = 1e8
            for c in range(cols):
                a[r][c] = k * p / (1.0 + k * p)
                k = k * 0.85
            p = p * 1.08
    else:
        raise ValueError(kind)
    # b: a sparse non-negative mixture of the columns plus noise (so some
    # entries of the optimum are at zero), summed in column order.
    truth = [0.0] * cols
    for c in range(cols):
        if gen.uniform() < 0.3:
            truth[c] = gen.uniform()
    b = []
    for r in range(rows):
        s = 0.0
        for c in range(cols):
            s = s + a[r][c] * truth[c]
        b.append(s + 1e-3 * gen.gauss())
    return a, b


def checksum(values):
    s = 0.0
    for v in values:
        s = s + v
    return s


CASES = [
    ("gauss", 6, 3, 1), ("gauss", 10, 5, 2), ("gauss", 30, 10, 3), ("gauss", 60, 30, 4),
    ("gauss", 120, 60, 5), ("gauss", 200, 100, 6), ("gauss", 200, 100, 7), ("gauss", 40, 60, 8),
    ("scaled", 30, 14, 9), ("scaled", 200, 100, 10),
    ("lorentz", 20, 8, 11), ("lorentz", 60, 30, 12), ("lorentz", 200, 100, 13),
    ("langmuir", 30, 10, 14), ("langmuir", 100, 50, 15), ("langmuir", 200, 100, 16),
]


def main():
    out = sys.stdout
    out.write("# scipy.optimize.nnls %s answers, written by tools/nnls_reference.py\n" % __import__("scipy").__version__)
    out.write("# case kind rows cols seed well_posed residual checksum_a checksum_b condition\n")
    out.write("# x: the solution, cols values\n")
    for kind, rows, cols, seed in CASES:
        a, b = build(kind, rows, cols, seed)
        am = np.array(a, dtype=np.float64)
        bv = np.array(b, dtype=np.float64)
        x, residual = nnls(am, bv, maxiter=50 * cols)
        free = x > 0
        # Well posed: the free columns are independent enough that the
        # answer is fixed to about 1e-9 by the data.
        # (measured on unit columns: a column's size alone does not
        # make the answer uncertain).
        sub = am[:, free]
        cond = np.linalg.cond(sub / np.linalg.norm(sub, axis=0)) if free.any() else 1.0
        well = 1 if (free.sum() <= rows and cond < 1e5) else 0
        out.write("case %s %d %d %d %d %.17g %.17g %.17g %.6g\n" % (
            kind, rows, cols, seed, well, residual,
            checksum(v for row in a for v in row), checksum(b), cond))
        out.write("x " + " ".join("%.17g" % v for v in x) + "\n")


if __name__ == "__main__":
    main()
