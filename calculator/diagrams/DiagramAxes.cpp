/*
 * One constant table feeds both axis lists: the y list takes its rows in order, while the x list
 * picks out the rows that carry an x position. Each list is built on the first request for it and
 * shared from then on. Code lookups scan these same lists, so the numbers they return index them
 * directly.
 */
#include "calculator/diagrams/DiagramAxes.h"

namespace praxol::DiagramAxes {

namespace {

// The y list; x says where the entry stands in the x list (0: y only).
struct Row {
    const char* name;
    const char* code;
    int16_t dimension;
    int x;
};
const Row kRows[] = {
    {"Temperature", "t", 1, 1}, {"Pressure", "p", 2, 2}, {"Density", "d", 3, 3}, {"Volume", "v", 4, 4},
    {"Int. Energy", "u", 6, 5}, {"Enthalpy", "h", 6, 6}, {"Entropy", "s", 7, 7}, {"Cv", "cv", 7, 0},
    {"Cp", "cp", 7, 0}, {"Cp/Cv", "cp/cv", 13, 0}, {"Sound Speed", "w", 8, 0}, {"Comp. Factor", "z", 13, 8},
    {"Joule-Thomson", "jt", 14, 0}, {"Helmholtz", "a", 6, 0}, {"Gibbs", "g", 6, 0},
    {"Thermal Cond.", "tcx", 10, 0}, {"Viscosity", "vis", 9, 0}, {"Kin. Viscosity", "kv", 17, 0},
    {"Therm. Diff.", "td", 17, 0}, {"Prandtl", "pr", 13, 0}, {"Dielectric Constant", "de", 13, 0},
    {"-1/T", "-1/t", 15, 10}, {"(Z - 1)/rho", "(z-1)/rho", 4, 0}, {"Exergy", "ex", 6, 9},
    {"Isothrm. Compress.", "ict", 16, 0}, {"Vol. Expansivity", "vexp", 15, 0}, {"Isentropic Expansion", "ies", 13, 0},
    {"Isothermal Expansion", "iet", 13, 0}, {"Adi. Compress.", "ac", 16, 0}, {"Adi. Bulk Modulus", "abm", 2, 0},
    {"Isothrm. Bulk Modulus", "ibm", 2, 0}, {"Iso. Thrott. Coef.", "itc", 4, 0}, {"Gruneisen", "gr", 13, 0},
    {"Sound^3", "w3", 13, 0}, {"dp/d(rho) [T]", "dpdd", 18, 0}, {"d^2p/d(rho)^2 [T]", "d2pdd2", 19, 0},
    {"dp/dT [rho]", "dpdt", 20, 0}, {"d(rho)/dT [p]", "dddt", 21, 0}, {"d(rho)/dp [T]", "dddp", 22, 0},
};

std::vector<Entry> BuildY()
{
    // Starting with one blank entry makes the first row entry 1, so "t" is 1 and "cv" is 8.
    std::vector<Entry> list(1);
    for (const Row& r : kRows)
        list.push_back({r.name, r.code, r.dimension});
    return list;
}

std::vector<Entry> BuildX()
{
    // Twelve slots are the blank 0, positions 1 to 10 from the rows and 11 for Composition. A
    // row's x must be unique and stay within 1 to 10, or an entry is overwritten or written out of
    // bounds.
    std::vector<Entry> list(12);
    for (const Row& r : kRows)
        if (r.x > 0)
            list[static_cast<size_t>(r.x)] = {r.name, r.code, r.dimension};
    list[11] = {"Composition", "x", kDimensionless};
    return list;
}

int Find(const std::vector<Entry>& list, const std::string& code)
{
    // The scan skips the blank entry, so an empty code gives 0.
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i].code == code)
            return static_cast<int>(i);
    return 0;
}

} // namespace

const std::vector<Entry>& XList()
{
    static const std::vector<Entry> list = BuildX();
    return list;
}

const std::vector<Entry>& YList()
{
    static const std::vector<Entry> list = BuildY();
    return list;
}

int XIndex(const std::string& code) { return Find(XList(), code); }
int YIndex(const std::string& code) { return Find(YList(), code); }

} // namespace praxol::DiagramAxes
