// Entry points of the set-up and the fluid data: substance, models, reference
// state, pair parameters, modes, fluid information, limits and compositions.
#include "api_common.hpp"

using namespace praxol;
using namespace praxol::api;

namespace {

// The 18 components of GERG-2004, by CAS number.
bool inGerg2004(const FluidData& f) {
  static const char* const kCas[] = {"74-82-8",   "7727-37-9", "124-38-9", "74-84-0",   "74-98-6",   "106-97-8",
                                     "75-28-5",   "109-66-0",  "78-78-4",  "110-54-3",  "142-82-5",  "111-65-9",
                                     "1333-74-0", "7782-44-7", "630-08-0", "7732-18-5", "7440-59-7", "7440-37-1"};
  // The CAS match alone does not decide: a pseudo-pure fluid whose number is in the list is still
  // refused. PxSetup uses this first to choose the GERG-2004 mode and again to name the component
  // that prevented it.
  for (const char* c : kCas)
    if (f.cas == c) return !f.pseudoPure;
  return false;
}

}  // namespace

namespace {

// A quality with its phases' compositions from one basis (molar or mass) to
// the other: fractions converts a composition (and gives its molar mass),
// quality the two-phase quality; the one-phase codes (outside 0 to 1) pass through.
void convertQuality(const double* qIn, double* xIn, double* yIn, double* qOut, double* xOut, double* yOut,
                    double* wliq, double* wvap, px_int* ierr, char* herr, px_len lerr,
                    void (*fractions)(double* z, double* out, double* wmm),
                    double (*quality)(double q, double Ml, double Mv)) {
  // The outputs are cleared before the inputs are read, so a refused input leaves zeros. For the
  // same reason the output arrays must not overlap the input ones: an array passed for both would
  // be wiped before compErr reads it.
  for (double* d : {qOut, wliq, wvap}) set(d, 0.0);
  zero20(xOut);
  zero20(yOut);
  Comp cx, cy;
  if (!compErr(xIn, cx, ierr, herr, lerr) || !compErr(yIn, cy, ierr, herr, lerr)) return;
  const double qm = in(qIn);
  // An infinite or NaN quality ends here with code 1; the compositions have been accepted by then,
  // but nothing has been converted yet.
  if (!std::isfinite(qm)) {
    report(ierr, herr, lerr, 1, "The quality is not a number.");
    return;
  }
  // These need no starting value, because both converters passed in, PxMoleToMassFractions and
  // PxMassToMoleFractions, set the molar mass to zero before they check their input.
  double Ml, Mv;
  fractions(cx.data(), xOut, &Ml);
  fractions(cy.data(), yOut, &Mv);
  set(wliq, Ml);
  set(wvap, Mv);
  set(qOut, qm < 0 || qm > 1 ? qm : quality(qm, Ml, Mv));
  report(ierr, herr, lerr, 0, "");
}

}  // namespace

extern "C" {

// Builds the new substance in a local pointer and moves it into the library state only near the
// end, so each early return leaves the library without a substance. The steps depend on their
// order: load the fluids, apply the chosen models, fill the pair tables, build the model, then set
// the reference state on it.
PRAXOL_API void PxSetup(px_int* ncomp, char* hfiles, char* hfmix, char* hrf, px_int* ierr, char* herr,
                        px_len lfiles, px_len lfmix, px_len lrf, px_len lerr) {
  GUARD_BEGIN
  Library& L = lib();
  const int n = ini(ncomp, -1);
  // Zero components is a request to unload and not an error. This return comes before the pending
  // GERG-2004 flag and the pending model codes are touched, so both still wait for the next real
  // set-up.
  if (n == 0) {
    // forget the substance and the files read, which are read again at the next set-up
    clearFluidCache();
    L.mixCache.clear();
    L.sub.reset();
    report(ierr, herr, lerr, 0, "");
    return;
  }
  // the GERG-2004 mode asked for applies to this set-up only; the AGA8 mode
  // ends with any set-up
  const bool gerg = L.gergPending;
  // Cleared before the checks below, so a set-up that is refused also uses up the GERG-2004
  // request.
  L.gergPending = false;
  // The previous substance ends here: a set-up that is refused leaves none, so
  // that every later call answers an error instead of computing a fluid the
  // caller no longer asked for.
  L.sub.reset();
  if (n < 0 || n > kMaxComponents) {
    report(ierr, herr, lerr, 103, "The number of components must be between 1 and 20.");
    return;
  }
  const std::string files = readText(hfiles, lfiles);
  std::vector<std::string> paths;
  size_t start = 0;
  // The names are separated by bars. The comparison includes the end position so that empty text
  // still passes once and then stops: for "A|B" the first pass takes "A" and sets start to 2, the
  // second finds no bar, takes "B" and sets start to 4, past the size of 3.
  while (start <= files.size()) {
    size_t bar = files.find('|', start);
    if (bar == std::string::npos) bar = files.size();
    std::string item = files.substr(start, bar - start);
    while (!item.empty() && item.back() == ' ') item.pop_back();
    size_t lead = item.find_first_not_of(' ');
    // Blank items are dropped and do not hold a place: "A||B" gives two paths, and B becomes the
    // second component.
    if (lead != std::string::npos && !item.empty()) paths.push_back(item.substr(lead));
    start = bar + 1;
  }
  // Extra names are no error; the loop below takes the first n and ignores the rest.
  if (static_cast<int>(paths.size()) < n) {
    report(ierr, herr, lerr, 103, "Fewer fluid file names were given than components.");
    return;
  }
  auto sub = std::make_unique<Substance>();
  for (int i = 0; i < n; ++i) {
    std::string err;
    const std::string p = locate(paths[i]);
    // With no path found the load is skipped and err stays empty, which is why the message below
    // is made from the name as the caller gave it.
    FluidPtr f = p.empty() ? nullptr : loadFluid(p, err);
    if (!f) {
      report(ierr, herr, lerr, 101, p.empty() ? "Fluid file does not exist or cannot be read: " + paths[i] : err);
      return;
    }
    sub->fluids.push_back(f);
  }
  // models chosen before this set-up
  Error result;
  std::vector<bool> gergEquation(n, false);  // the component answers from its "FEK" equation
  for (auto& [kind, codes] : L.pendingModels) {
    for (int i = 0; i < n; ++i) {
      // The codes are packed three characters to a component: in "FEKSTD" component 1 (counted
      // from 0) starts at character 3 and gets "STD". Text too short for a component gives it an
      // empty code, which means no choice.
      std::string code = trim(codes.size() >= static_cast<size_t>(3 * i + 3) ? codes.substr(3 * i, 3) : "");
      code = upper(code);
      // These codes, like an empty one, ask for no particular equation, so the fluid file is not
      // searched for them.
      if (code.empty() || code == "STD" || code == "MIX" || code == "ECS" || code == "STX") continue;
      if (!sub->fluids[i]->hasModel(kind, code)) {
        report(ierr, herr, lerr, 105,
               "Unknown model code " + code + " for " + kind + " of " + sub->fluids[i]->shortName + ".");
        // The choices are dropped with the refusal; otherwise the same unknown code would make the
        // next set-up fail as well.
        L.pendingModels.clear();
        return;
      }
      // the cubic equation chosen for any component answers for the whole substance
      if (kind == "EOS" && code == "PRC") sub->preferCubic = true;
      if (kind == "EOS" && code == "FEK") gergEquation[i] = true;
    }
  }
  // Model choices serve one set-up. They are dropped before the mixing file and the reference
  // state are handled, so a failure there uses them up too.
  L.pendingModels.clear();
  if (gerg) {
    // every component must be one of GERG-2004's; else the normal models answer
    std::string outside;
    for (int i = 0; i < n && outside.empty(); ++i)
      if (!inGerg2004(*sub->fluids[i])) outside = sub->fluids[i]->shortName;
    if (outside.empty()) {
      // The mode is all or nothing: a single component outside the list leaves it off for the
      // whole mixture, and a warning is prepared further down.
      sub->gergMode = true;
      gergEquation.assign(n, true);
    }
  }
  // without its GERG-2004 equation in the file a component keeps its reference equation
  for (int i = 0; i < n; ++i)
    if (gergEquation[i] && sub->fluids[i]->gerg) sub->fluids[i] = sub->fluids[i]->gerg;
  // pair parameters
  sub->kij.assign(n * n, 0.0);
  // The pair tables are flat n by n arrays with the pair (i, j) at i * n + j: for three components
  // (0, 2) is at 2 and (2, 0) at 6. A pair the mixing file does not have keeps the "EST" written
  // here and a k_ij of zero.
  sub->rule.assign(n * n, "EST");
  sub->pairs.assign(n * n, PairReducing{});
  sub->pairRule.assign(n * n, "EST");
  // The path is read for a pure fluid too, because it is kept in the library state.
  const std::string mixPath = readText(hfmix, lfmix);
  // A pure fluid has no pairs, so a mixing file that is absent or unreadable is no error for it.
  if (n > 1) {
    std::string mixError;
    const auto* pairs = loadMixing(mixPath, mixError);
    if (!pairs) {
      report(ierr, herr, lerr, 104, mixError);
      return;
    }
    std::string estimated;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        if (i == j) continue;
        // Each order of the pair is looked up by its own key, so the entries for (i, j) and (j, i)
        // are filled separately.
        auto it = pairs->find(pairKey(*sub, i, j));
        if (it != pairs->end()) {
          sub->kij[i * n + j] = it->second.kij;
          sub->rule[i * n + j] = it->second.rule;
          // In the GERG-2004 mode a pair without parameters of that model falls back to its normal
          // reducing parameters.
          sub->pairs[i * n + j] = sub->gergMode && it->second.hasGerg ? it->second.gerg : it->second.reducing;
          sub->pairRule[i * n + j] = "RFD";
          // the cubic equation's k_ij may be estimated while the reducing parameters are published
          if (i < j && it->second.rule == "EST" && L.cubicMode != 0)
            estimated = sub->fluids[i]->shortName + "-" + sub->fluids[j]->shortName;
        } else if (i < j) {
          // Only the entry with i below j is estimated. That is the one the setter and the getter
          // of pair parameters work with, through their lo and hi.
          sub->pairs[i * n + j] = estimatedReducing(*sub->fluids[i], *sub->fluids[j]);
          // Each estimated pair replaces the name before it, so the warning names the last one
          // found.
          estimated = sub->fluids[i]->shortName + "-" + sub->fluids[j]->shortName;
        }
      }
    // An estimate is a warning with a negative code: the set-up goes on and the substance is
    // stored.
    if (!estimated.empty())
      result.set(-117, "Binary parameters were estimated for at least one pair (" + estimated + ").");
  }
  // A GERG-2004 request that could not be met does not stop the set-up either. The scan stops at
  // the first component that is not covered.
  if (gerg && !sub->gergMode) {
    for (int i = 0; i < n; ++i)
      if (!inGerg2004(*sub->fluids[i])) {
        result.set(kGergNotApplicable, "The GERG-2004 model does not cover " + sub->fluids[i]->shortName +
                                           "; the normal models are used.");
        break;
      }
  }
  // These copies keep the pair data as read from the mixing file. The code "RST" of
  // PxSetPairParameters goes back to them, so they must be taken before the caller can change a
  // pair.
  sub->kijFile = sub->kij;
  sub->ruleFile = sub->rule;
  sub->pairsFile = sub->pairs;
  sub->pairRuleFile = sub->pairRule;
  sub->dh.assign(n, 0.0);
  sub->ds.assign(n, 0.0);
  // The mode chosen with PxUseCubicModel is kept in the library state and applies to later set-ups
  // as well. It has to be copied before the rebuild, the same order as in that function.
  sub->cubicMode = L.cubicMode;
  sub->rebuildModel();
  std::string ref = upper(trim(readText(hrf, lrf)));
  // "OTH" needs values that this call does not take, so it is treated like blank text; the
  // caller's own state is given through PxSetReferenceState.
  if (ref.empty() || ref == "OTH") ref = "DEF";
  if (ref != "DEF" && ref != "NBP" && ref != "ASH" && ref != "IIR") {
    report(ierr, herr, lerr, 25, "Unknown reference state code: " + ref + ".");
    return;
  }
  Error re = applyReference(*sub, ref);
  // Code 26 does not refuse the set-up: the substance is stored below and the code is reported
  // afterwards. Other positive codes return here and the new substance is discarded.
  if (re.code > 0 && re.code != 26) {
    report(ierr, herr, lerr, re);
    return;
  }
  // The path and the reference code are stored together with the substance, once nothing can
  // refuse it. PxUseAga8Model looks beside this path for its data, and PxUseCubicModel applies
  // this code again.
  L.mixPath = mixPath;
  L.refCode = ref;
  L.sub = std::move(sub);
  // Code 26 takes precedence over a warning gathered in result, which is then not reported.
  if (re.code > 0) {
    report(ierr, herr, lerr, re);
    return;
  }
  report(ierr, herr, lerr, result);
  GUARD_END(ierr, herr, lerr)
}

// Only records the codes. They are checked against the fluid files and applied at the next
// PxSetup, so the substance in use does not change.
PRAXOL_API void PxSetModels(px_int* ncomp, char* htype, char* hmix, char* hcomp, px_int* ierr, char* herr,
                            px_len ltype, px_len lmix, px_len lcomp, px_len lerr) {
  GUARD_BEGIN
  Library& L = lib();
  const std::string type = upper(trim(readText(htype, ltype)));
  const std::string mix = upper(trim(readText(hmix, lmix)));
  std::string codes = readText(hcomp, lcomp);
  const int n = ini(ncomp, 1);
  L.analyzerConvention = mix == "STD";
  static const char* kinds[] = {"EOS", "ETA", "TCX", "STN", "MLT", "SBL"};
  if (std::find_if(std::begin(kinds), std::end(kinds), [&](const char* k) { return type == k; }) ==
      std::end(kinds)) {
    report(ierr, herr, lerr, 1, "Unknown model type: " + type + ".");
    return;
  }
  // The count is checked for its range but not stored; PxSetup splits the codes by its own number
  // of components.
  if (n < 1 || n > kMaxComponents) {
    report(ierr, herr, lerr, 1, "The number of components must be between 1 and 20.");
    return;
  }
  // A single "STD" stands for all components and is stored as empty text, which PxSetup reads as
  // no choice for each of them.
  if (upper(trim(codes)) == "STD") codes.clear();
  // There is one entry per model type: a second call for a type replaces the first, while choices
  // for other types stay.
  L.pendingModels[type] = codes;
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSetReferenceState(char* hrf, px_int* ixflag, double* x0, double* h0, double* s0, double* T0,
                                    double* p0, px_int* ierr, char* herr, px_len lrf, px_len lerr) {
  GUARD_BEGIN
  Library& L = lib();
  const std::string code = upper(trim(readText(hrf, lrf)));
  if (!L.sub) {
    report(ierr, herr, lerr, 1, kNoSetup);
    return;
  }
  Substance& s = *L.sub;
  // Three question marks are a query: the default reference state of the first component is
  // written back into hrf, so the caller's buffer must be writable.
  if (code == "???") {
    writeText(hrf, lrf, s.fluids[0]->defaultRef);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  if (code == "DEF" || code == "NBP" || code == "ASH" || code == "IIR") {
    Error e = applyReference(s, code);
    // The code is remembered only after a clean result, because PxUseCubicModel applies it again
    // after a change of model.
    if (e.code == 0) L.refCode = code;
    alignAga8(s);
    report(ierr, herr, lerr, e);
    return;
  }
  if (code != "OTH") {
    report(ierr, herr, lerr, 25, "Unknown reference state code: " + code + ".");
    return;
  }
  const double T = in(T0), p = in(p0), h = in(h0), sv = in(s0);
  // The form !(T > 0) also catches a NaN temperature. A pressure of zero is refused, but a
  // negative one passes this check.
  if (!(T > 0) || !std::isfinite(T) || !std::isfinite(h) || !std::isfinite(sv) || !std::isfinite(p) || p == 0) {
    report(ierr, herr, lerr, 25, "The reference state values are not valid.");
    return;
  }
  const int scope = ini(ixflag, 1);
  if (scope != 1 && scope != 2) {
    report(ierr, herr, lerr, 1, "The reference-state flag must be 1 or 2.");
    return;
  }
  UserReference u{scope, Comp{}, T, p, h, sv};
  // The composition is read only for flag 2 with a mixture. Otherwise x0 is ignored and u.x stays
  // zero.
  if (scope == 2 && s.n() > 1 && !compErr(x0, u.x, ierr, herr, lerr)) return;
  Error e = applyUserReference(s, u);
  // Only positive codes are failures; a negative one counts as success and is not passed on to the
  // caller.
  if (e.code > 0) {
    report(ierr, herr, lerr, e);
    return;
  }
  // The values are kept with the code "OTH" so that PxUseCubicModel can apply the same state to
  // another model.
  L.userRef = u;
  L.refCode = "OTH";
  alignAga8(s);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxSetPairParameters(px_int* i, px_int* j, char* hmodij, double* fij, char* hfmix, px_int* ierr,
                                    char* herr, px_len lmod, px_len lfmix, px_len lerr) {
  GUARD_BEGIN
  (void)hfmix;
  (void)lfmix;
  Library& L = lib();
  if (!L.sub) {
    report(ierr, herr, lerr, 1, kNoSetup);
    return;
  }
  Substance& s = *L.sub;
  const int n = s.n();
  const int a = index1(i, n), b = index1(j, n);
  // index1 turns the caller's numbers, which start at 1, into positions from 0, and a negative
  // result marks a number outside the mixture. A component paired with itself is refused as well.
  if (a < 0 || b < 0 || a == b) {
    report(ierr, herr, lerr, 1, "The pair numbers are not valid for this mixture.");
    return;
  }
  const std::string code = upper(trim(readText(hmodij, lmod)));
  // The k_ij tables are written for both orders of the pair, while the reducing parameters are
  // kept only in the entry (lo, hi). Both are needed below.
  const int lo = std::min(a, b), hi = std::max(a, b);
  if (code == "RST") {
    s.kij[a * n + b] = s.kijFile[a * n + b];
    s.kij[b * n + a] = s.kijFile[b * n + a];
    s.rule[a * n + b] = s.ruleFile[a * n + b];
    s.rule[b * n + a] = s.ruleFile[b * n + a];
    s.pairs[lo * n + hi] = s.pairsFile[lo * n + hi];
    s.pairRule[lo * n + hi] = s.pairRuleFile[lo * n + hi];
  } else if (code == "RFD") {
    // betaT, gammaT, betaV, gammaV, F for the pair in the order (i, j)
    PairReducing r;
    double v[5];
    // Without an array the values become NaN, so the check below refuses the call and no default
    // parameters slip in.
    for (int k = 0; k < 5; ++k) v[k] = fij ? fij[k] : std::nan("");
    bool ok = true;
    for (int k = 0; k < 5; ++k) ok = ok && std::isfinite(v[k]);
    // The first four must be above zero, which also keeps the reciprocals below finite.
    ok = ok && v[0] > 0 && v[1] > 0 && v[2] > 0 && v[3] > 0 && v[0] < 10 && v[1] < 10 && v[2] < 10 && v[3] < 10 &&
         std::fabs(v[4]) < 100;
    if (!ok) {
      report(ierr, herr, lerr, 1, "The reducing parameters are out of range.");
      return;
    }
    // The beta parameters depend on the order of the pair and turn into their reciprocals when it
    // is reversed; the gammas and F do not. A betaT of 1.25 given for the pair (2, 1) is stored as
    // 0.8, and PxGetPairParameters returns 1 / 0.8 = 1.25 for that same order.
    r.betaT = a < b ? v[0] : 1.0 / v[0];
    r.gammaT = v[1];
    r.betaV = a < b ? v[2] : 1.0 / v[2];
    r.gammaV = v[3];
    r.F = v[4];
    // The caller cannot pass a departure function. The one from the mixing file is kept, and
    // without this line the new entry would lose it.
    r.departure = s.pairsFile[lo * n + hi].departure;
    s.pairs[lo * n + hi] = r;
    s.pairRule[lo * n + hi] = "RFD";
  } else if (code == "KIJ" || code == "EST") {
    // A missing array counts as a k_ij of zero here, unlike the "RFD" branch, which refuses it.
    const double k = fij ? fij[0] : 0.0;
    if (!std::isfinite(k) || k <= -10 || k >= 1) {
      report(ierr, herr, lerr, 1, "The interaction parameter is out of range.");
      return;
    }
    s.kij[a * n + b] = s.kij[b * n + a] = k;
    s.rule[a * n + b] = s.rule[b * n + a] = code;
    // "EST" also replaces the reducing parameters of the multi-fluid model by estimates. "KIJ"
    // leaves them alone and changes only k_ij and its rule.
    if (code == "EST") {
      s.pairs[lo * n + hi] = estimatedReducing(*s.fluids[lo], *s.fluids[hi]);
      s.pairRule[lo * n + hi] = "EST";
    }
  } else {
    report(ierr, herr, lerr, 1, "Unknown mixing rule: " + code + ".");
    return;
  }
  // The offsets of the reference state are saved and put back around the rebuild, since no
  // reference state is applied again in this function.
  const auto dh = s.dh, ds = s.ds;
  s.rebuildModel();
  s.dh = dh;
  s.ds = ds;
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

namespace {
// Each text is six fields of exactly eight characters, one per element of fij. There are no
// separators, so the padding is part of the layout.
const char* kRuleNames = "kij     not usednot usednot usednot usednot used";
const char* kReducingNames = "BetaT   GammaT  BetaV   GammaV  Fij     not used";
// Any code other than "EST" and "RFD", an empty one included, gets the k_ij title.
std::string ruleTitle(const std::string& code) {
  if (code == "EST") return "EST  estimated interaction parameter (no data for this pair)";
  if (code == "RFD") return "RFD  reducing functions with departure function";
  return "KIJ  van der Waals mixing with one interaction parameter k_ij (cubic equation)";
}
}  // namespace

// There is no error output; the reason for a missing answer is written to hbinp, with the numbers
// at zero and the code blank.
PRAXOL_API void PxGetPairParameters(px_int* i, px_int* j, char* hmodij, double* fij, char* hfmix, char* hfij,
                                    char* hbinp, char* hmxrul, px_len lmod, px_len lfmix, px_len lfij,
                                    px_len lbinp, px_len lmxrul) {
  GUARD_BEGIN
  Library& L = lib();
  if (fij)
    for (int k = 0; k < 6; ++k) fij[k] = 0.0;
  writeText(hfij, lfij, kRuleNames);
  if (!L.sub) {
    writeText(hmodij, lmod, "");
    writeText(hfmix, lfmix, "");
    writeText(hbinp, lbinp, kNoSetup);
    writeText(hmxrul, lmxrul, "");
    return;
  }
  const Substance& s = *L.sub;
  const int n = s.n();
  const int a = index1(i, n), b = index1(j, n);
  writeText(hfmix, lfmix, L.mixPath);
  if (a < 0 || b < 0 || a == b) {
    writeText(hmodij, lmod, "");
    writeText(hbinp, lbinp, "not a pair of this mixture");
    writeText(hmxrul, lmxrul, "");
    return;
  }
  // The model in use decides which parameters are shown: the cubic equation has its k_ij, the
  // multi-fluid model its reducing parameters. A value set for the other model is therefore not
  // visible here.
  if (s.cubic) {
    const std::string rule = s.rule[a * n + b];
    writeText(hmodij, lmod, rule);
    if (fij) fij[0] = s.kij[a * n + b];
    writeText(hbinp, lbinp, rule == "EST" ? "no published data; estimated" : "fitted to the published pair data");
    writeText(hmxrul, lmxrul, ruleTitle(rule));
    return;
  }
  // the multi-fluid model: reducing parameters in the order (i, j)
  const int lo = std::min(a, b), hi = std::max(a, b);
  const PairReducing& r = s.pairs[lo * n + hi];
  const std::string rule = s.pairRule[lo * n + hi];
  writeText(hmodij, lmod, rule);
  writeText(hfij, lfij, kReducingNames);
  if (fij) {
    // The stored entry is for the order (lo, hi), so the betas are inverted again when the caller
    // asks in the reverse order.
    fij[0] = a < b ? r.betaT : 1.0 / r.betaT;
    fij[1] = r.gammaT;
    fij[2] = a < b ? r.betaV : 1.0 / r.betaV;
    fij[3] = r.gammaV;
    fij[4] = r.F;
  }
  writeText(hbinp, lbinp, rule == "EST" ? "no published data; estimated by the linear rule"
                                        : "published reducing parameters of the pair");
  writeText(hmxrul, lmxrul, ruleTitle(rule));
  GUARD_END_NOERR
}

// Needs no substance: it describes the code itself, and the numbers it returns are zeros.
PRAXOL_API void PxMixingRuleInfo(char* hmodij, double* fij, char* hfij, char* hmxrul, px_len lmod, px_len lfij,
                                 px_len lmxrul) {
  GUARD_BEGIN
  const std::string code = upper(trim(readText(hmodij, lmod)));
  if (fij)
    for (int k = 0; k < 6; ++k) fij[k] = 0.0;
  writeText(hfij, lfij, code == "RFD" ? kReducingNames : kRuleNames);
  writeText(hmxrul, lmxrul, ruleTitle(code));
  GUARD_END_NOERR
}

PRAXOL_API void PxUseCubicModel(px_int* imode) {
  GUARD_BEGIN
  const int m = ini(imode, -1);
  // A mode outside 0 to 2 is ignored without a message, as the function has no error output.
  if (m < 0 || m > 2) return;
  Library& L = lib();
  L.cubicMode = m;
  // The mode has been stored for later set-ups by now. The present substance needs work only if it
  // exists and runs in another mode.
  if (!L.sub || L.sub->cubicMode == m) return;
  // the new model answers from now on, with the reference state applied to it
  Substance& s = *L.sub;
  s.cubicMode = m;
  s.rebuildModel();
  // The offsets belong to the previous model and would shift the new one wrongly, so they start
  // from zero before the reference state is applied again.
  s.dh.assign(s.n(), 0.0);
  s.ds.assign(s.n(), 0.0);
  if (L.refCode == "OTH") {
    applyReference(s, "DEF");
    applyUserReference(s, L.userRef);
  } else {
    applyReference(s, L.refCode);
  }
  alignAga8(s);
  GUARD_END_NOERR
}

PRAXOL_API void PxUseAga8Model(px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  Library& L = lib();
  if (!L.sub) {
    report(ierr, herr, lerr, 1, kNoSetup);
    return;
  }
  Substance& s = *L.sub;
  // a pure fluid keeps its own equation
  if (s.n() < 2) {
    // This is reported as success although nothing changes.
    report(ierr, herr, lerr, 0, "");
    return;
  }
  // the data beside the mixing file, else in the data folder beside the library
  std::string path;
  {
    std::string mix = resolvePath(L.mixPath);
    const size_t k = mix.find_last_of('/');
    // The last path element is replaced: "a/b/mix.txt" leads to "a/b/AGA8.DAT". If the mixing file
    // path does not resolve, or has no slash, the folder beside the library is tried.
    if (!mix.empty() && k != std::string::npos) path = resolvePath(mix.substr(0, k) + "/AGA8.DAT");
    if (path.empty()) path = resolvePath(libraryFolder() + "/fluids/AGA8.DAT");
  }
  std::string why;
  auto data = path.empty() ? nullptr : loadAga8(path, why);
  if (!data) {
    report(ierr, herr, lerr, 1, path.empty() ? "The AGA8 data file AGA8.DAT was not found." : why);
    return;
  }
  std::vector<int> index;
  for (const auto& f : s.fluids) {
    const int k = f->pseudoPure ? -1 : data->index(f->cas);
    if (k < 0) {
      report(ierr, herr, lerr, 1,
             "The AGA8 model does not cover " + f->shortName + "; the current equation of state is kept.");
      // All components are matched before the substance is touched, so a refusal leaves the
      // current model as it was.
      return;
    }
    index.push_back(k);
  }
  // the components as the detail method sees them: its gas constant, molar
  // masses and ideal-gas part
  auto set = std::make_unique<ModelSet>();
  for (size_t i = 0; i < s.fluids.size(); ++i) {
    // The fluid data are copied because the constants below are replaced; writing to the shared
    // object would change the gas constant and molar mass of the normal model too.
    auto f = std::make_shared<FluidData>(*s.fluids[i]);
    f->R = data->R;
    f->M = data->comps[index[i]].M;
    f->ideal = aga8IdealTerms(*data, index[i], f->Tred, f->Dred);
    f->transportCorrelation.reset();
    set->fluids.push_back(f);
  }
  // index follows the order of s.fluids, so position i of a composition means the same component
  // in both models.
  set->model = std::make_unique<Aga8Detail>(data, index);
  static unsigned aga8Models = 0;
  // The counter makes each new set differ from the one before, and the top bit is set: the first
  // gets 0x80000001, the second 0x80000002.
  set->generation = 0x80000000u + ++aga8Models;
  s.aga8 = std::move(set);
  // The new set comes with its own ideal-gas part, so it must be aligned after it is in place.
  alignAga8(s);
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

// Sets a flag and leaves the current substance alone. The count is only checked for its range and
// is not compared with that of the next set-up.
PRAXOL_API void PxUseGergModel(px_int* ncomp, px_int* iflag, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  const int n = ini(ncomp, -1), f = ini(iflag, -1);
  if (n < 1 || n > kMaxComponents || f != 1) {
    report(ierr, herr, lerr, 1, "The GERG-2004 model takes 1 to 20 components and the flag 1.");
    return;
  }
  // the next set-up (and only that one) uses the GERG-2004 model
  lib().gergPending = true;
  report(ierr, herr, lerr, 0, "");
  GUARD_END(ierr, herr, lerr)
}

// ============================================================================
// information, limits, compositions

PRAXOL_API void PxFluidInfo(px_int* icomp, double* wmm, double* Ttp, double* Tnbp, double* Tc, double* pc,
                            double* Dc, double* Zc, double* acf, double* dip, double* Rgas) {
  GUARD_BEGIN
  for (double* d : {wmm, Ttp, Tnbp, Tc, pc, Dc, Zc, acf, dip, Rgas}) set(d, 0.0);
  if (!lib().sub) return;
  const Substance& s = S();
  const int i = index1(icomp, s.n());
  // Without an error output, zeros in all results are the sign of a wrong component number or of
  // no substance.
  if (i < 0) return;
  const auto& f = *s.fluids[i];
  set(wmm, f.M);
  set(Ttp, f.Ttp);
  set(Tnbp, f.Tnbp);
  // the fluid's own critical point, whichever model answers
  set(Tc, f.Tc);
  set(pc, f.pc);
  set(Dc, f.Dc);
  set(Zc, f.pc / (f.R * f.Tc * f.Dc));
  set(acf, f.acentric);
  set(dip, f.dipole);
  set(Rgas, f.R);
  GUARD_END_NOERR
}

PRAXOL_API void PxFluidLimits(char* htyp, px_int* icomp, double* T, double* D, double* p, double* Tmin,
                              double* Tmax, double* Dmax, double* pmax, px_int* ierr, char* herr, px_len ltyp,
                              px_len lerr) {
  GUARD_BEGIN
  (void)htyp;
  (void)ltyp;
  for (double* d : {Tmin, Tmax, Dmax, pmax}) set(d, 0.0);
  if (!lib().sub) {
    report(ierr, herr, lerr, 1, kNoSetup);
    return;
  }
  const int i = index1(icomp, S().n());
  if (i < 0) {
    report(ierr, herr, lerr, 1, "The component number is not valid.");
    return;
  }
  // The component is expressed as a composition with a fraction of 1 at its place, so the routines
  // for mixtures answer for it.
  Comp z{};
  z[i] = 1.0;
  double a, b, c, d;
  limitsOf(z, a, b, c, d);
  set(Tmin, a);
  set(Tmax, b);
  set(Dmax, c);
  set(pmax, d);
  // The limits are written before the state is checked, so the caller has them even if the state
  // lies outside. A missing T, D or p is passed as 0.
  report(ierr, herr, lerr, checkLimits(z, T ? *T : 0, D ? *D : 0, p ? *p : 0));
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxMixtureLimits(char* htyp, double* T, double* D, double* p, double* z, double* Tmin,
                                double* Tmax, double* Dmax, double* pmax, px_int* ierr, char* herr, px_len ltyp,
                                px_len lerr) {
  GUARD_BEGIN
  (void)htyp;
  (void)ltyp;
  for (double* d : {Tmin, Tmax, Dmax, pmax}) set(d, 0.0);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  double a, b, cc, d;
  limitsOf(c, a, b, cc, d);
  set(Tmin, a);
  set(Tmax, b);
  set(Dmax, cc);
  set(pmax, d);
  // As in PxFluidLimits, the limits stay available when this check reports an error.
  report(ierr, herr, lerr, checkLimits(c, T ? *T : 0, D ? *D : 0, p ? *p : 0));
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxCriticalPoint(double* z, double* Tc, double* pc, double* Dc, px_int* ierr, char* herr,
                                px_len lerr) {
  GUARD_BEGIN
  for (double* d : {Tc, pc, Dc}) set(d, 0.0);
  Comp c;
  if (!compErr(z, c, ierr, herr, lerr)) return;
  // A composition that is one pure component is answered from values stored with the substance.
  // Only a true mixture goes through the search, which can fail with code 16 and leave the outputs
  // at zero.
  const int i = pureIndex(S(), c);
  if (i >= 0) {
    set(Tc, S().Tcm[i]);
    set(pc, S().pcm[i]);
    set(Dc, S().Dcm[i]);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  double t, p, d;
  if (mixtureCriticalPoint(S(), c, t, p, d)) {
    set(Tc, t);
    set(pc, p);
    set(Dc, d);
    report(ierr, herr, lerr, 0, "");
    return;
  }
  report(ierr, herr, lerr, 16, "No critical point of the mixture was found at this composition.");
  GUARD_END(ierr, herr, lerr)
}

PRAXOL_API void PxMolarMass(double* z, double* wmm) {
  GUARD_BEGIN
  set(wmm, 0.0);
  Comp c;
  if (!comp(z, c)) return;
  set(wmm, molarMass(S(), c));
  GUARD_END_NOERR
}

PRAXOL_API void PxMoleToMassFractions(double* xmol, double* xkg, double* wmm) {
  GUARD_BEGIN
  zero20(xkg);
  set(wmm, 0.0);
  Comp c;
  if (!comp(xmol, c)) return;
  const double M = molarMass(S(), c);
  // Guards the division below; the outputs then stay zero.
  if (!(M > 0)) return;
  // Each mass fraction is x_i M_i / M. Equal mole fractions of molar masses 20 and 30 give M = 25
  // and mass fractions 0.4 and 0.6. Places beyond the last component keep their zeros.
  for (int i = 0; i < S().n(); ++i)
    if (xkg) xkg[i] = c[i] * S().fluids[i]->M / M;
  set(wmm, M);
  GUARD_END_NOERR
}

PRAXOL_API void PxMassToMoleFractions(double* xkg, double* xmol, double* wmm) {
  GUARD_BEGIN
  zero20(xmol);
  set(wmm, 0.0);
  Comp w;
  if (!comp(xkg, w)) return;
  Comp x{};
  double sum = 0;
  // Dividing by the molar mass gives relative amounts, which the sum then scales to 1: mass
  // fractions 0.4 and 0.6 with molar masses 20 and 30 give 0.02 each, hence mole fractions of 0.5.
  for (int i = 0; i < S().n(); ++i) {
    x[i] = w[i] / S().fluids[i]->M;
    sum += x[i];
  }
  if (!(sum > 0)) return;
  for (int i = 0; i < S().n(); ++i) x[i] /= sum;
  writeComp(xmol, x);
  set(wmm, molarMass(S(), x));
  GUARD_END_NOERR
}

// The vapour's share of the mass is q Mv over the total mass: q = 0.5 with Ml = 20 and Mv = 40
// gives 20 / 30, about 0.667.
PRAXOL_API void PxQualityToMass(double* q, double* x, double* y, double* qkg, double* xlkg, double* xvkg,
                                double* wliq, double* wvap, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  convertQuality(q, x, y, qkg, xlkg, xvkg, wliq, wvap, ierr, herr, lerr, PxMoleToMassFractions,
                 [](double qm, double Ml, double Mv) { return qm * Mv / ((1 - qm) * Ml + qm * Mv); });
  GUARD_END(ierr, herr, lerr)
}

// The reverse of PxQualityToMass, using amounts per unit mass: 0.667 with Ml = 20 and Mv = 40
// gives equal amounts of vapour and liquid, hence 0.5.
PRAXOL_API void PxQualityToMolar(double* qkg, double* xlkg, double* xvkg, double* q, double* xl, double* xv,
                                 double* wliq, double* wvap, px_int* ierr, char* herr, px_len lerr) {
  GUARD_BEGIN
  convertQuality(qkg, xlkg, xvkg, q, xl, xv, wliq, wvap, ierr, herr, lerr, PxMassToMoleFractions,
                 [](double qm, double Ml, double Mv) { return (qm / Mv) / ((1 - qm) / Ml + qm / Mv); });
  GUARD_END(ierr, herr, lerr)
}

}  // extern "C"
