#!/usr/bin/env python3
"""Check values of the equation-of-state forms, computed from the fluid data alone.

Evaluates the Helmholtz energy of every fluid straight from its data file
(each term as the data define it, the heat-capacity forms integrated
numerically from their T0), takes its derivatives numerically at 40 digits and
writes the pressure, heat capacities and speed of sound at two states of each
fluid, with the differences of enthalpy and entropy between them, as a test
fixture. It shares no code with the library, and the generator takes only its
residual part (for each equation's maximum density): it checks the
generator's conversion of the ideal-gas forms and the library's evaluation of
the residual forms. The fluid files are matched to the data by their CAS
number (line 2 of each file in the praxol data folder).

With a fourth argument it also writes the phase equilibrium of each pure
fluid's equation at a low and a middle temperature of its range to a second
fixture (at the low one the data's Chebyshev expansions of the saturation
curve can be far off the equation: propylene glycol's pressure at 259.1 K by
a factor of 6.8).

Usage: eoscheck.py <fluid-data-folder> <praxol-fluids-folder> <fixture-file> [<saturation-fixture>]
Needs mpmath.
"""
import json
import os
import sys

import mpmath as mp

mp.mp.dps = 40

# The forms the check evaluates, as the data define them:
#   residual: polynomial and exponential terms exp(-delta^l), exp(-g delta^l),
#   exp(-delta^l) exp(-tau^m), double exponentials, Gaussian bell-shaped terms,
#   the Gaussian terms with a rational temperature function, the non-analytic
#   critical-region terms;
#   ideal gas: logarithmic, power, Planck-Einstein (also in T and generalized)
#   terms and the heat-capacity forms (constant, powers of T, Aly-Lee).


def residual(terms, tau, delta):
    a = mp.mpf(0)
    for term in terms:
        ty = term['type']
        if ty == 'ResidualHelmholtzNonAnalytic':
            a += nonanalytic(term, tau, delta)
            continue
        k = len(term['n'])
        for i in range(k):
            n, t, d = (mp.mpf(term[x][i]) for x in ('n', 't', 'd'))
            base = n * tau ** t * delta ** d
            if ty in ('ResidualHelmholtzPower', 'ResidualHelmholtzLemmon2005'):
                l = term['l'][i]
                m = term.get('m', [0] * k)[i]
                if l > 0:
                    base *= mp.exp(-delta ** l)
                if m > 0:
                    base *= mp.exp(-tau ** m)
            elif ty == 'ResidualHelmholtzExponential':
                base *= mp.exp(-mp.mpf(term['g'][i]) * delta ** term['l'][i])
            elif ty == 'ResidualHelmholtzDoubleExponential':
                base *= mp.exp(-mp.mpf(term['gd'][i]) * delta ** term['ld'][i]
                               - mp.mpf(term['gt'][i]) * tau ** term['lt'][i])
            elif ty == 'ResidualHelmholtzGaussian':
                base *= mp.exp(-term['eta'][i] * (delta - term['epsilon'][i]) ** 2
                               - term['beta'][i] * (tau - term['gamma'][i]) ** 2)
            elif ty == 'ResidualHelmholtzGaoB':
                # exp(eta (delta - eps)^2 + 1 / (beta (tau - gamma)^2 + b))
                base *= mp.exp(mp.mpf(term['eta'][i]) * (delta - term['epsilon'][i]) ** 2
                               + 1 / (mp.mpf(term['beta'][i]) * (tau - term['gamma'][i]) ** 2 + term['b'][i]))
            else:
                raise SystemExit('no check for ' + ty)
            a += base
    return a


def nonanalytic(term, tau, delta):
    """n Delta^b delta psi, Delta = theta^2 + B ((delta-1)^2)^a,
    theta = 1 - tau + A ((delta-1)^2)^(1/(2 beta)), psi = exp(-C (delta-1)^2 - D (tau-1)^2)."""
    a = mp.mpf(0)
    dd = (delta - 1) ** 2
    for i in range(len(term['n'])):
        A, B, C, D = (mp.mpf(term[x][i]) for x in ('A', 'B', 'C', 'D'))
        theta = (1 - tau) + A * dd ** (1 / (2 * mp.mpf(term['beta'][i])))
        Delta = theta ** 2 + B * dd ** mp.mpf(term['a'][i])
        psi = mp.exp(-C * dd - D * (tau - 1) ** 2)
        a += mp.mpf(term['n'][i]) * Delta ** mp.mpf(term['b'][i]) * delta * psi
    return a


def ideal(terms, Tred, R, tau, delta):
    """alpha0 without the constants that only fix the zero of h and s."""
    T = Tred / tau
    a = mp.log(delta)
    for term in terms:
        ty = term['type']
        ratio = mp.mpf(term['R']) / R if 'R' in term else 1
        if ty in ('IdealGasHelmholtzLead', 'IdealGasHelmholtzEnthalpyEntropyOffset'):
            a += term['a1'] + term['a2'] * tau
        elif ty == 'IdealGasHelmholtzLogTau':
            a += term['a'] * mp.log(tau)
        elif ty == 'IdealGasHelmholtzPower':
            a += sum(n * tau ** t for n, t in zip(term['n'], term['t']))
        elif ty == 'IdealGasHelmholtzPlanckEinstein':
            a += sum(n * mp.log(1 - mp.exp(-t * tau)) for n, t in zip(term['n'], term['t']))
        elif ty == 'IdealGasHelmholtzPlanckEinsteinFunctionT':
            a += sum(ratio * n * mp.log(1 - mp.exp(-v / T)) for n, v in zip(term['n'], term['v']))
        elif ty == 'IdealGasHelmholtzPlanckEinsteinGeneralized':
            a += sum(n * mp.log(c + d * mp.exp(t * tau))
                     for n, c, d, t in zip(term['n'], term['c'], term['d'], term['t']))
        elif ty.startswith('IdealGasHelmholtzCP0'):
            if ty == 'IdealGasHelmholtzCP0Constant':
                cp = lambda x: ratio * term['cp_over_R']
            elif ty == 'IdealGasHelmholtzCP0PolyT':
                cp = lambda x: ratio * sum(c * x ** t for c, t in zip(term['c'], term['t']))
            else:
                A, B, C, D, E = term['c']
                cp = lambda x: ratio * (A + B * (C / x / mp.sinh(C / x)) ** 2 + D * (E / x / mp.cosh(E / x)) ** 2)
            # cp0/R integrated from T0: (1/T) int cp dT - int cp / T dT, the
            # form's T being its own Tc over the equation's tau, as the data
            # read it (R123's 456.82 K against the reducing 456.831 K)
            T0, Tf = term['T0'], mp.mpf(term.get('Tc', Tred)) / tau
            a += mp.quad(cp, [T0, Tf]) / Tf - mp.quad(lambda x: cp(x) / x, [T0, Tf])
        else:
            raise SystemExit('no check for ' + ty)
    return a


def properties(eos, T, D):
    """p (kPa), h (J/mol), s (J/(mol K)), cv, cp, w (m/s) at T (K), D (mol/dm3)."""
    red = eos['STATES']['reducing']
    Tred, Dred = mp.mpf(red['T']), mp.mpf(red['rhomolar']) / 1000
    R, M = mp.mpf(eos['gas_constant']), mp.mpf(eos['molar_mass'])
    tau0, delta0 = Tred / T, mp.mpf(D) / Dred
    ar = lambda t, d: residual(eos['alphar'], t, d)
    a0 = lambda t, d: ideal(eos['alpha0'], Tred, R, t, d)
    d1 = lambda f, n, m: mp.diff(f, (tau0, delta0), (n, m))
    r_t, r_d = d1(ar, 1, 0), d1(ar, 0, 1)
    r_tt, r_dd, r_td = d1(ar, 2, 0), d1(ar, 0, 2), d1(ar, 1, 1)
    i_t, i_tt = d1(a0, 1, 0), d1(a0, 2, 0)
    t, d = tau0, delta0
    p = D * R * T * (1 + d * r_d)
    h = R * T * (1 + t * (i_t + r_t) + d * r_d)
    s = R * (t * (i_t + r_t) - a0(t, d) - ar(t, d))
    cv = -R * t * t * (i_tt + r_tt)
    num = (1 + d * r_d - d * t * r_td) ** 2
    den = 1 + 2 * d * r_d + d * d * r_dd
    cp = cv + R * num / den
    w = mp.sqrt(R * T / M * cp / cv * den)
    return p, h, s, cv, cp, w


# pseudo-pure fluids whose file is named otherwise than in the data
RENAMED = {'SES36': 'R365PFPE.PPF'}


def chebyshev(expansions, x):
    for ex in expansions:
        if ex['xmin'] <= x <= ex['xmax']:
            u = (2 * x - ex['xmax'] - ex['xmin']) / (ex['xmax'] - ex['xmin'])
            t0, t1 = 1.0, u
            v = ex['coef'][0] + (ex['coef'][1] * u if len(ex['coef']) > 1 else 0.0)
            for c in ex['coef'][2:]:
                t0, t1 = t1, 2 * u * t1 - t0
                v += c * t1
            return v
    return None


def saturation(eos, T):
    """p (kPa), Dl, Dv (mol/dm3) of the equation's own phase equilibrium at T:
    equal pressure and Gibbs energy, Newton in the logarithms of both densities,
    started from the data's Chebyshev expansions of the saturation curve (only a
    start: below about 0.45 Tc they can miss the equation's pressure severalfold)."""
    red = eos['STATES']['reducing']
    Tred, Dred = mp.mpf(red['T']), mp.mpf(red['rhomolar'])
    R = mp.mpf(eos['gas_constant'])
    sa = eos['SUPERANCILLARY']
    tau = Tred / mp.mpf(T)
    ar = lambda d: residual(eos['alphar'], tau, d)

    def parts(ld):
        d = mp.exp(ld)
        a, ad = ar(d), mp.diff(ar, d)
        return d * (1 + d * ad), a + d * ad + ld

    def eqs(ll, lv):
        zl, gl = parts(ll)
        zv, gv = parts(lv)
        return [(zl - zv) / zv, gl - gv]

    dl0 = chebyshev(sa['jexpansions_rhoL'], T) / Dred
    dv0 = chebyshev(sa['jexpansions_rhoV'], T) / Dred
    ll, lv = mp.findroot(eqs, (mp.log(dl0), mp.log(dv0)), tol=mp.mpf(10) ** -30, maxsteps=200)
    dl, dv = mp.exp(ll), mp.exp(lv)
    if not dl > 1.01 * dv:
        raise SystemExit('no two phases at %s K' % T)
    p = parts(lv)[0] * Dred * R * mp.mpf(T) / 1000
    return p, dl * Dred / 1000, dv * Dred / 1000


def files_by_cas(folder):
    """The praxol fluid files by the CAS number on their line 2."""
    out = {}
    for name in sorted(os.listdir(folder)):
        if not name.upper().endswith(('.FLD', '.PPF')):
            continue
        with open(os.path.join(folder, name), encoding='latin-1') as f:
            f.readline()
            cas = f.readline().split('!')[0].strip()
        if cas in out:
            raise SystemExit('two files with CAS %s: %s %s' % (cas, out[cas], name))
        out[cas] = name
    return out


def main():
    src, fluids, out = sys.argv[1], sys.argv[2], sys.argv[3]
    sat_out = sys.argv[4] if len(sys.argv) > 4 else None
    sat_lines = ['# file T/K p/kPa Dl Dv/(mol/dm3): the phase equilibrium of each pure fluid\'s equation,',
                 '# from tools/fluidgen/eoscheck.py']
    by_cas = files_by_cas(fluids)
    by_name = {n.upper(): n for n in os.listdir(fluids)}
    lines = ['# file T/K D/(mol/dm3) p/kPa cv cp/(J/(mol K)) w/(m/s) h-h2/(J/mol) s-s2/(J/(mol K)),',
             '# with state 2 the second line of the same file; from tools/fluidgen/eoscheck.py']
    for key in sorted(k[:-5] for k in os.listdir(os.path.join(src, 'fluids')) if k.endswith('.json')):
        d = json.load(open(os.path.join(src, 'fluids', key + '.json')))
        # a pseudo-pure fluid's data name its file in place of a CAS number
        fname = by_cas.get(d['INFO']['CAS']) or by_name.get(d['INFO']['CAS'].upper()) or RENAMED.get(key)
        if fname is None:
            raise SystemExit('no fluid file for %s (CAS %s)' % (key, d['INFO']['CAS']))
        print(key, fname, file=sys.stderr)
        eos = d['EOS'][0]
        Tc = d['STATES']['critical']['T']
        Dc = d['STATES']['critical']['rhomolar'] / 1000.0
        Dl = eos['STATES']['sat_min_liquid']['rhomolar'] / 1000.0
        # a compressed liquid and a dense supercritical gas
        states = [(round(0.8 * Tc, 2), round(0.85 * Dl, 3)), (round(1.3 * Tc, 2), round(0.7 * Dc, 3))]
        values = [properties(eos, mp.mpf(T), mp.mpf(D)) for T, D in states]
        for k, ((T, D), v) in enumerate(zip(states, values)):
            p, h, s, cv, cp, w = v
            other = values[1 - k]
            lines.append('%s %r %r %s %s %s %s %s %s' % (
                fname, T, D, mp.nstr(p, 17), mp.nstr(cv, 17), mp.nstr(cp, 17), mp.nstr(w, 17),
                mp.nstr(h - other[1], 17), mp.nstr(s - other[2], 17)))
        if sat_out and not eos['pseudo_pure'] and 'SUPERANCILLARY' in eos:
            Tmin = eos['STATES']['sat_min_liquid']['T']
            temps = [round(Tmin + 0.1 * (Tc - Tmin), 2), round(Tmin + 0.6 * (Tc - Tmin), 2)]
            for T in temps:
                p, Dl, Dv = saturation(eos, T)
                sat_lines.append('%s %r %s %s %s' % (fname, T, mp.nstr(p, 17), mp.nstr(Dl, 17), mp.nstr(Dv, 17)))
    with open(out, 'w', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')
    if sat_out:
        with open(sat_out, 'w', newline='\n') as f:
            f.write('\n'.join(sat_lines) + '\n')


if __name__ == '__main__':
    main()
