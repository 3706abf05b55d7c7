// The mixture block: the current substance in session, preference and
// mixture files.
#include <cmath>
#include <vector>

#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/State.h"
#include "platform/os/Text.h"

namespace praxol::GeneralCode {

namespace {

const std::string kInvertedQuestion = "\u00BF";  // character 191 of the code page

std::string Lower(std::string s)
{
    return plat::Utf16ToUtf8(plat::ToLower(plat::Utf8ToUtf16(s)));
}

std::string Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

// Str texts written one after the other: split at every sign position (a
// blank or a minus) that does not follow an exponent's "E". False when a
// piece is not a number, or not a finite one (the block is then damaged).
bool SplitStrTexts(CalcFileReader& in, const std::string& text, std::vector<double>& values)
{
    std::vector<std::string> tokens;
    std::string current;
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        const bool afterExponent = k > 0 && (text[k - 1] == 'E' || text[k - 1] == 'e');
        // " 300.5-1.2E-05 4" splits into 300.5, -1.2E-05 and 4: the minus before 1.2 starts a new
        // piece and stays with it, while the one after "E" belongs to the exponent. A plus also
        // separates, but is dropped.
        if ((c == ' ' || c == '-' || c == '+') && !afterExponent) {
            if (!Trim(current).empty())
                tokens.push_back(Trim(current));
            current = c == '-' ? "-" : "";
        } else {
            current += c;
        }
    }
    if (!Trim(current).empty())
        tokens.push_back(Trim(current));
    values.clear();
    for (const std::string& t : tokens) {
        CalcFileReader field(t);
        double v = 0;
        // Only damage found by the field reader is passed on to the block's reader. A piece that
        // is simply no number returns false without a mark, which leaves the caller to decide
        // whether the block can go on.
        if (!field.ReadNumber(v)) {
            if (field.Damaged())
                in.MarkDamaged(field.DamageReason());
            return false;
        }
        values.push_back(v);
    }
    return true;
}

std::string SumText(double sum)
{
    // A text that starts with the point gets a leading zero, so ".98" is shown as "0.98" before
    // the user's separator is put in.
    std::string s = CalcFileWriter::NumberText(sum, false);
    if (!s.empty() && s[0] == '.')
        s.insert(0, "0");
    return LocaleDecimal(s);
}

} // namespace

std::string EncodeLineBreaks(std::string_view text)
{
    std::string s;
    for (char c : text) {
        // Each of the two characters gets its own mark, so "\r\n" becomes two marks and the text
        // stays on one line of the file.
        if (c == '\r' || c == '\n')
            s += kInvertedQuestion;
        else
            s += c;
    }
    return s;
}

std::string DecodeLineBreaks(std::string_view text)
{
    const std::string pair = kInvertedQuestion + kInvertedQuestion;
    std::string s;
    size_t k = 0;
    while (k < text.size()) {
        // Only two marks in a row become a line break; a single one is kept as text. The mark
        // takes more than one byte in UTF-8, hence the step by the pair's size.
        if (text.substr(k, pair.size()) == pair) {
            s += "\r\n";
            k += pair.size();
        } else {
            s += text[k++];
        }
    }
    return s;
}

std::string StripComment(std::string_view line)
{
    // Without a "!" find gives npos and substr takes the whole line. Blanks at the start are kept.
    std::string s(line.substr(0, line.find('!')));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    return s;
}

// Writes name, four mixture values, component count, fluid files, fractions, pair count and pair
// lines, in the order in which ReadMixtureBlock expects them. A change here needs the same change
// there.
void WriteMixtureBlock(CalcFileWriter& out)
{
    out.PrintText(MixtureName);
    out.EndLine();
    out.Str(MixtureMolarMass);
    out.Str(MixtureCriticalTemperature);
    out.Str(MixtureCriticalPressure);
    out.Str(MixtureCriticalDensity);
    out.EndLine();
    const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
    out.PrintInt(n);
    out.EndLine();
    for (int i = 1; i <= n; ++i) {
        const int fluid = ComponentFluid[i];
        out.PrintText(fluid >= 1 && fluid <= MaxFluids ? FluidFileName[fluid] : std::string());
        out.EndLine();
    }
    for (int i = 1; i <= n; ++i) {
        // Fractions are stored from index 0, but fluids from index 1, so component i has its
        // fraction at i - 1.
        out.Str(BulkComposition[i - 1]);
        out.EndLine();
    }
    int pairs = 0;
    for (int i = 1; i <= MaxComponents; ++i)
        for (int j = i + 1; j <= MaxComponents; ++j)
            pairs += PairModified[i][j] ? 1 : 0;
    out.PrintInt(pairs);
    out.EndLine();
    for (int i = 1; i <= MaxComponents; ++i)
        for (int j = i + 1; j <= MaxComponents; ++j) {
            if (!PairModified[i][j])
                continue;
            out.PrintInt(i);
            out.PrintInt(j);
            for (double p : PairParameters[i][j])
                out.Str(p);
            std::string rule = PairRuleCode[i][j];
            // Padded or cut to exactly three characters, because the reader takes the last three
            // of the line as the rule and everything before them as numbers.
            rule.resize(3, ' ');
            out.PrintText(rule);
            out.EndLine();
        }
}

// With whole set, a missing name, an unknown fluid file or a bad pair line refuses the block;
// without it the current name stays, the first fluid stands in, or the pair is skipped. toItsEnd
// also refuses anything but blank text after the pairs.
bool ReadMixtureBlock(CalcFileReader& in, bool whole, bool toItsEnd)
{
    // Read into a copy; the substance changes only when the whole block was read.
    struct Pair {
        int i, j;
        std::array<double, 6> values;
        std::string rule;
    };
    // The copies start from the current values, so a name or a line of four values that the block
    // does not supply stays as it was.
    std::string name = MixtureName;
    double molarMass = MixtureMolarMass, Tc = MixtureCriticalTemperature, pc = MixtureCriticalPressure,
           Dc = MixtureCriticalDensity;
    int32_t n = ComponentCount;
    auto fluids = ComponentFluid;
    auto fractions = BulkComposition;
    std::vector<Pair> pairs;
    std::vector<std::string> notes;
    // Returns false as its result, so that a caller can mark the damage and leave in one
    // statement.
    const auto damaged = [&in](const std::string& reason, int line) {
        in.MarkDamaged(reason, line);
        return false;
    };

    std::string line;
    if (in.ReadLine(line))
        name = line;
    else if (whole)
        return damaged("no mixture name", in.Line());
    if (in.ReadLine(line)) {
        std::vector<double> four;
        // The four values are taken together or not at all. A line with three numbers leaves all
        // of them unchanged, but a line marked as damaged still gets the block refused before
        // anything is stored.
        if (SplitStrTexts(in, line, four) && four.size() == 4) {
            molarMass = four[0];
            Tc = four[1];
            pc = four[2];
            Dc = four[3];
        }
    }
    n = 1;
    // A block that ends before its component count (a name alone) keeps the
    // components as they are; from the count on, every line belongs to the
    // substance.
    bool counted = false;
    {
        int32_t count = 0;
        const bool more = !in.AtEnd();
        const int at = in.Line();
        if (more && !in.ReadInt(count))
            return in.Damaged() ? false : damaged("a component count that is not a number", at);
        if (more) {
            // 0 is what a file saved without a chosen fluid holds.
            if (count < 0 || count > MaxComponents) {
                in.MarkDamaged("a component count outside 0 to 20");
                return false;
            }
            n = count;
            counted = true;
        } else if (whole) {
            return damaged("no component count", in.Line());
        }
    }
    for (int i = 1; i <= n; ++i) {
        const int at = in.Line();
        if (!in.ReadLine(line)) {
            if (counted)
                return damaged("no fluid file of component " + std::to_string(i), at);
            continue;
        }
        const std::string file = Trim(line);
        int found = 0;
        // The search ignores case and stops at the first match. 0 can mean "not found" because
        // fluid numbers start at 1.
        for (int f = 1; f <= FluidCount && !found; ++f)
            if (plat::EqualsNoCase(FluidFileName[f], file))
                found = f;
        if (!found) {
            if (whole)
                return damaged("the fluid file " + file + " of component " + std::to_string(i) + " does not exist", at);
            notes.push_back(Format(Message(1910), Lower(file), Lower(FluidFileName[1])));
            found = 1;
        }
        fluids[i] = static_cast<int16_t>(found);
    }
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        const int at = in.Line();
        if (!in.ReadLine(line)) {
            if (counted)
                return damaged("no mole fraction of component " + std::to_string(i), at);
            continue;
        }
        // The whole line is the number.
        CalcFileReader field(Trim(line));
        double x = 0;
        if (!field.ReadNumber(x) || !field.AtEnd())
            return damaged("a mole fraction that is not a number", at);
        fractions[i - 1] = x;
        sum += fractions[i - 1];
    }
    // A negative fraction makes no mixture (and fractions -1 and 2 sum to
    // one): the block is refused. Fractions that do not sum to one are
    // normalized.
    for (int i = 0; i < n; ++i)
        if (fractions[i] < 0 || (n == 1 && fractions[i] > 1)) {
            in.MarkDamaged("a mole fraction outside 0 to 1");
            return false;
        }
    // Fractions of 0.5 and 0.48 sum to 0.98 and become about 0.5102 and 0.4898; 50 and 50 become
    // 0.5 each, which is why a value above 1 is refused only for a single component. The tolerance
    // lets rounding in the file pass without a note, and the test for 0 prevents a division by
    // zero.
    if (std::fabs(sum - 1) > 1e-7 && sum != 0 && n > 1) {
        notes.push_back(Format(Message(1911), SumText(sum)));
        for (int i = 0; i < n; ++i)
            fractions[i] /= sum;
    }
    int32_t m = 0;
    const int countLine = in.Line();
    if (in.ReadInt(m)) {
        // n components form n(n - 1)/2 pairs: three components allow up to 3 lines, one component
        // none.
        if (m < 0 || m > n * (n - 1) / 2) {
            in.MarkDamaged("more pair lines than pairs");
            return false;
        }
        for (int k = 0; k < m; ++k) {
            Pair p{};
            int32_t i = 0, j = 0;
            const int at = in.Line();
            std::string rest;
            std::vector<double> six;
            // A pair line holds i, j, six numbers and a rule of three characters. The length is
            // tested before the subtraction, which would wrap for a shorter rest; the order of
            // these conditions matters.
            if (!in.ReadInt(i) || !in.ReadInt(j) || !in.ReadLine(rest) || rest.size() < 3 ||
                !SplitStrTexts(in, rest.substr(0, rest.size() - 3), six) || six.size() != 6) {
                if (whole || in.Damaged())
                    return in.Damaged() ? false : damaged("a damaged pair line", at);
                continue;
            }
            std::copy(six.begin(), six.end(), p.values.begin());
            p.rule = rest.substr(rest.size() - 3);
            p.i = i;
            p.j = j;
            pairs.push_back(p);
        }
    } else if (whole && !in.Damaged()) {
        return damaged("no pair count", countLine);
    }
    // Catches damage that was marked on the way without an immediate return. It has to stand
    // before the first assignment to the shared state below.
    if (in.Damaged())
        return false;
    // A mixture file ends with its pair lines: what follows is damage.
    if (toItsEnd && !in.RestBlank())
        return damaged("more follows the end of the mixture", in.Line());

    MixtureName = name;
    MixtureMolarMass = molarMass;
    MixtureCriticalTemperature = Tc;
    MixtureCriticalPressure = pc;
    MixtureCriticalDensity = Dc;
    ComponentCount = static_cast<int16_t>(n);
    ComponentFluid = fluids;
    BulkComposition = fractions;
    // Clears the fractions past the last component, which the copy may still hold from a substance
    // with more components.
    for (int i = n; i < MaxComponents; ++i)
        BulkComposition[i] = 0;
    for (const Pair& p : pairs) {
        // The indices come straight from the file and are checked here before they address the
        // pair tables; a pair outside 1 to MaxComponents is dropped.
        if (p.i < 1 || p.i > MaxComponents || p.j < 1 || p.j > MaxComponents)
            continue;
        PairModified[p.i][p.j] = 1;
        PairParameters[p.i][p.j] = p.values;
        PairRuleCode[p.i][p.j] = p.rule;
    }
    // Shown only now, so a block that is refused reports no replaced fluid or normalized sum, and
    // the new substance is already in place while the boxes are open.
    for (const std::string& note : notes)
        ShowNote(note);
    return true;
}

} // namespace praxol::GeneralCode
