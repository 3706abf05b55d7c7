/*
 * Holds a gas's compressibility table with its saturation data, answers lookups on it, and loads
 * and stores it as tab-separated text or as a binary record. Lookups find an interval on an axis
 * and interpolate: linearly for Z, and on a line of ln P against 1/T for saturation. Both readers
 * set defaults first and then fill in what the stored version has, so older files leave the rest
 * at its default. The text reader works directly on this table and reports through status, where
 * codes of 3 and up end the reading; the binary reader fills a second table and moves it over on
 * success. A new stored field has to be added to the writers, the readers, the reset, the
 * assignment and IsNew together.
 */
#include "numeric/CGasCompressibilityTable.h"
#include "platform/os/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

#include "foundation/BinaryIO.h"
#include "numeric/CNumInterpolator.h"
#include "numeric/GasAmount.h"

namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n' || c == std::char_traits<char>::eof(); }

// Stays on the current line, unlike std::ws, so that a caller can still see that a line has ended
// too early.
void SkipBlanks(std::istream& in)
{
    while (IsBlank(in.peek()))
        in.get();
}

void ConsumeLineEnd(std::istream& in)
{
    // Takes one line end in any of the forms CR LF, CR or LF, and nothing of an empty line after
    // it.
    if (in.peek() == '\r')
        in.get();
    if (in.peek() == '\n')
        in.get();
}

void SkipRestOfLine(std::istream& in)
{
    int c;
    while ((c = in.peek()) != std::char_traits<char>::eof()) {
        in.get();
        if (c == '\n')
            break;
    }
}

// Line ends of empty lines (lines of blanks count as empty).
void SkipEmptyLines(std::istream& in)
{
    // Blanks at the start of the next filled line are taken too. The readers that follow skip
    // leading white space anyway.
    for (;;) {
        int c = in.peek();
        if (c == '\r' || c == '\n' || IsBlank(c))
            in.get();
        else
            break;
    }
}

// A word of at most maxChars characters after leading white space.
std::string ReadWord(std::istream& in, size_t maxChars)
{
    std::string word;
    in >> std::ws;
    // A longer word is cut at maxChars and its remainder stays in the stream.
    while (word.size() < maxChars) {
        int c = in.peek();
        if (c == std::char_traits<char>::eof() || std::isspace(c))
            break;
        word.push_back(static_cast<char>(in.get()));
    }
    return word;
}

bool EqualsNoCase(const std::string& a, const char* b)
{
    size_t n = std::char_traits<char>::length(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (plat::AsciiLower(a[i]) != plat::AsciiLower(b[i]))
            return false;
    return true;
}

std::string FormatNumber(double v)
{
    char buffer[64];
    // Fifteen significant digits keep decimal input readable: 0.1 is written as 0.1 and not as
    // 0.10000000000000001. The last bits of a computed value can be lost this way.
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    return buffer;
}

// Restores a stream's locale when it goes out of scope.
class ClassicLocale {
public:
    // Under a locale with a decimal comma or digit grouping, "1.5" would be read wrongly and
    // integers could be written with separators. imbue returns the locale it replaces, which is
    // kept for the destructor.
    explicit ClassicLocale(std::ios& stream) : m_stream(stream), m_old(stream.imbue(std::locale::classic())) {}
    ~ClassicLocale() { m_stream.imbue(m_old); }

private:
    std::ios& m_stream;
    std::locale m_old;
};

} // namespace

// Returns i so that x lies between axis[i] and axis[i + 1], walking from the hint, which makes
// neighbouring lookups cheap. On the axis 0, 100, 200, 300 an x of 250 gives 2; 350 also gives 2
// and -5 gives 0, so values off the axis get the end interval. The axis must not decrease. With
// fewer than two entries the result is 0, and the caller has to check that i + 1 exists.
uint32_t FindInterval(double x, const DoubleArray& axis, uint32_t hint)
{
    const uint32_t n = axis.GetCount();
    // A stale hint from a longer axis starts again at 0. The sum is made in 64 bits so that a huge
    // hint cannot wrap around.
    uint32_t i = (uint64_t(hint) + 2 <= n) ? hint : 0;
    while (i > 0 && axis[i] > x)
        --i;
    while (i + 2 < n && x > axis[i + 1])
        ++i;
    return i;
}

// Fits ln y = a + b / x through two neighbouring points. With y of 10 at 100 K and 1000 at 200 K,
// b is 4.605 / -0.005 = -921 and a is 11.513, so 125 K gives exp(4.145) = 63.1, where a straight
// line would give 257.5.
bool FitSaturationSegment(uint32_t i, const DoubleArray& y, const DoubleArray& x, double& a, double& b)
{
    if (!(uint64_t(i) + 1 < x.GetCount()) || !(uint64_t(i) + 1 < y.GetCount()))
        return false;
    if (x[i] == 0 || x[i + 1] == 0 || x[i] == x[i + 1])
        return false;
    // A y of 0 marks a missing value and has no logarithm. Equal values would make b 0, and the
    // line could not be solved for a temperature.
    if (y[i] <= 0 || y[i + 1] <= 0 || y[i] == y[i + 1])
        return false;
    b = (std::log(y[i + 1]) - std::log(y[i])) / (1 / x[i + 1] - 1 / x[i]);
    a = std::log(y[i]) - b / x[i];
    return true;
}

double CGasCompressibilityBase::GetCompressibilityNearSaturation(double pressure, double temperature,
                                                                 double* temperatureUsed)
{
    if (temperatureUsed)
        *temperatureUsed = temperature;
    double z = GetCompressibility(pressure, temperature);
    if (z > 0)
        return z;
    // A failed call must not leave a half-made temperature in use, so ts goes back to the one
    // asked for.
    double ts = temperature;
    if (!GetSaturationTemperature(&ts, pressure, true))
        ts = temperature;
    // Just outside the gas region the value at the saturation line stands in. At 77 K with
    // saturation at 79 K the lookup is repeated at 79 K; with saturation at 85 K the distance is 8
    // K and z stays without a gas value. The repeated lookup can fail as well, so callers still
    // have to test for z > 0.
    if (std::fabs(ts - temperature) <= 5.0)
        z = GetCompressibility(pressure, ts);
    if (temperatureUsed)
        *temperatureUsed = ts;
    return z;
}

CGasCompressibilityTable::CGasCompressibilityTable() = default;

CGasCompressibilityTable& CGasCompressibilityTable::operator=(const CGasCompressibilityTable& other)
{
    if (this == &other)
        return *this;
    status = other.status;
    numberOfAtoms = other.numberOfAtoms;
    molecularWeight = other.molecularWeight;
    factor = other.factor;
    kalrez = other.kalrez;
    hardSphereDiameter = other.hardSphereDiameter;
    thermalConductivity = other.thermalConductivity;
    specificHeatCapacity = other.specificHeatCapacity;
    criticalTemperature = other.criticalTemperature;
    criticalPressure = other.criticalPressure;
    triplePointTemperature = other.triplePointTemperature;
    triplePointPressure = other.triplePointPressure;
    pressures = other.pressures;
    temperatures = other.temperatures;
    psat = other.psat;
    psub = other.psub;
    gamma = other.gamma;
    vliquid = other.vliquid;
    compressibility = other.compressibility;
    // The hints are copied with the axes they belong to, so the copy's next lookup starts at the
    // same interval.
    pressureHint = other.pressureHint;
    temperatureHint = other.temperatureHint;
    fileName = other.fileName;
    return *this;
}

// These values stand for fields that an older file or record does not have. With both critical
// values at 0, the saturation lookups refuse every real temperature and pressure until the
// critical data is set.
void CGasCompressibilityTable::ResetScalars()
{
    numberOfAtoms = 1;
    molecularWeight = 0;
    factor = 1.0;
    kalrez = 0;
    hardSphereDiameter = 0;
    thermalConductivity = 0;
    specificHeatCapacity = 1.0;
    criticalTemperature = criticalPressure = 0;
    triplePointTemperature = triplePointPressure = 0;
}

// IsNew compares with a default-constructed table, so the values set here must match the members'
// initial ones for a reset table to count as new.
void CGasCompressibilityTable::Reset()
{
    status = 0;
    ResetScalars();
    for (DoubleArray* a : {&pressures, &temperatures, &psat, &psub, &gamma, &vliquid})
        a->Resize(0);
    compressibility.Free();
    pressureHint = temperatureHint = 0;
    fileName.Empty();
}

bool CGasCompressibilityTable::IsNew() const
{
    // The status and the file name count too: a table whose file could not be opened still holds
    // the path and is no longer new. A compressibility lookup on an empty table changes nothing,
    // because it returns before it stores its hints.
    static const CGasCompressibilityTable fresh;
    using NBinary::SameBits;
    return status == fresh.status && numberOfAtoms == fresh.numberOfAtoms && kalrez == fresh.kalrez &&
           SameBits(molecularWeight, fresh.molecularWeight) && SameBits(factor, fresh.factor) &&
           SameBits(hardSphereDiameter, fresh.hardSphereDiameter) &&
           SameBits(thermalConductivity, fresh.thermalConductivity) &&
           SameBits(specificHeatCapacity, fresh.specificHeatCapacity) &&
           SameBits(criticalTemperature, fresh.criticalTemperature) && SameBits(criticalPressure, fresh.criticalPressure) &&
           SameBits(triplePointTemperature, fresh.triplePointTemperature) &&
           SameBits(triplePointPressure, fresh.triplePointPressure) && pressures.IsEmpty() && temperatures.IsEmpty() &&
           psat.IsEmpty() && psub.IsEmpty() && gamma.IsEmpty() && vliquid.IsEmpty() &&
           compressibility.GetRows() == 0 && compressibility.GetColumns() == 0 &&
           pressureHint == fresh.pressureHint && temperatureHint == fresh.temperatureHint && fileName.IsEmpty();
}

void CGasCompressibilityTable::ResizePerTemperature(uint32_t count)
{
    // These arrays run parallel to the temperatures. The fill clears old values as well, and 0
    // reads as "no value" in both the saturation fit and the liquid volume.
    for (DoubleArray* a : {&psat, &psub, &gamma, &vliquid}) {
        a->Resize(count);
        a->Fill(0);
    }
}

// Keeps the two axes and the compressibility cells, and clears what goes with them.
void CGasCompressibilityTable::ResetProperties()
{
    ResetScalars();
    ResizePerTemperature(temperatures.GetCount());
}

double CGasCompressibilityTable::Cell(uint32_t row, uint32_t column) const
{
    // A record whose table does not match its axes has no data there.
    if (row >= compressibility.GetRows() || column >= compressibility.GetColumns())
        return -1;
    return compressibility.At(row, column);
}

// Interpolates over temperature in the two rows around the pressure, then between the rows. Cells
// without a gas value drop out, and a neighbour stands in for them. Take 100 and 200 mmHg, 80 and
// 90 K, with rows 0.98, 0.99 and -1, 0.97: at 85 K the rows give 0.985 and 0.97, and at 150 mmHg
// the result is 0.9775. Beyond the axes the end interval is extended.
double CGasCompressibilityTable::GetCompressibility(double pressure, double temperature)
{
    if (pressures.GetCount() < 2 || temperatures.GetCount() < 2)
        return 1.0;
    const uint32_t i = FindInterval(pressure, pressures, pressureHint);
    const uint32_t j = FindInterval(temperature, temperatures, temperatureHint);
    // Storing the hints makes this lookup a write, so two threads must not query one table at the
    // same time.
    pressureHint = i;
    temperatureHint = j;
    double z[2];
    for (int k = 0; k < 2; ++k) {
        double z0 = Cell(i + k, j), z1 = Cell(i + k, j + 1);
        if (z0 > 0 && z1 > 0)
            z[k] = z0 + (z1 - z0) * (temperature - temperatures[j]) / (temperatures[j + 1] - temperatures[j]);
        else if (z0 > 0)
            z[k] = z0;
        else if (z1 > 0)
            z[k] = z1;
        else
            z[k] = -1;
    }
    if (z[0] > 0 && z[1] > 0)
        return z[0] + (pressure - pressures[i]) * (z[1] - z[0]) / (pressures[i + 1] - pressures[i]);
    if (z[0] > 0)
        return z[0];
    if (z[1] > 0)
        return z[1];
    return -1;
}

bool CGasCompressibilityTable::GetSaturationPressure(double* pressure, double temperature, bool sublimation) const
{
    if (pressures.IsEmpty() || temperatures.IsEmpty())
        return false;
    // There is no saturation pressure above the critical temperature. On this and the other
    // failures *pressure stays as it was.
    if (temperature > criticalTemperature || temperature <= 0)
        return false;
    const DoubleArray& y = sublimation ? psub : psat;
    const uint32_t j = FindInterval(temperature, temperatures, 0);
    double a = 0, b = 0;
    if (!FitSaturationSegment(j, y, temperatures, a, b))
        return false;
    *pressure = std::exp(b / temperature + a);
    return true;
}

bool CGasCompressibilityTable::GetSaturationTemperature(double* temperature, double pressure, bool sublimation) const
{
    if (pressures.IsEmpty() || temperatures.IsEmpty())
        return false;
    if (pressure > criticalPressure || pressure <= 0)
        return false;
    const DoubleArray* y = &psat;
    uint32_t j = 0;
    bool usePsub = false;
    // The sublimation curve is used where both ends of the found interval have a value; otherwise
    // the vapour curve takes over. With psub 1, 10, 0 and psat 0, 10, 100, a pressure of 5 is
    // solved on psub, while 50 lands between 10 and 0 there and is solved on psat between 10 and
    // 100.
    if (sublimation && psub.GetCount() >= 2) {
        j = FindInterval(pressure, psub, 0);
        usePsub = psub[j] != 0 && psub[j + 1] != 0;
    }
    if (usePsub)
        y = &psub;
    else
        j = FindInterval(pressure, psat, 0);
    double a = 0, b = 0;
    if (!FitSaturationSegment(j, *y, temperatures, a, b))
        return false;
    // Solves the fitted line for the temperature: T = b / (ln P - a). With a = 11.513 and b =
    // -921, a pressure of 63.1 gives -921 / -7.368 = 125 K. A d of 0 has no finite solution, hence
    // the fixed temperature below.
    const double d = std::log(pressure) - a;
    *temperature = d == 0 ? NGasAmount::StandardTemperature : b / d;
    return true;
}

// Uses the first unbroken run of positive volumes: of 0, 34, 35, 0, 40 the curve gets 34 and 35.
// Above the run's last temperature the result is 0, while a temperature below its first one still
// goes to the curve.
double CGasCompressibilityTable::GetLiquidMolarVolume(double temperature) const
{
    const uint32_t n = std::min(temperatures.GetCount(), vliquid.GetCount());
    uint32_t k = 0;
    while (k < n && !(vliquid[k] > 0))
        ++k;
    DoubleArray t, v;
    for (uint32_t i = k; i < n && vliquid[i] > 0; ++i) {
        t.Append(temperatures[i]);
        v.Append(vliquid[i]);
    }
    if (t.IsEmpty() || temperature > t[t.GetCount() - 1])
        return 0;
    CNumInterpolator curve(t, v, 0);
    return curve.Evaluate(temperature);
}

// ---------------------------------------------------------------------------
// Text form

int CGasCompressibilityTable::LoadFromFile(const CStr& path)
{
    // ReadText tests the status as it goes, so an old error must be cleared first. The status and
    // the path change even when the file cannot be opened, but the table's data then stays. A file
    // that opens and fails later leaves the table partly filled.
    status = Ok;
    fileName = path;
    std::ifstream in(std::filesystem::path(path.Text()), std::ios::binary);
    if (!in.is_open()) {
        status = CannotOpen;
        return status;
    }
    ReadText(in);
    return status;
}

int CGasCompressibilityTable::SaveToFile(const CStr& path)
{
    status = Ok;
    fileName = path;
    // The writer puts CR LF itself, so the bytes are the same on every system.
    std::ofstream out(std::filesystem::path(path.Text()), std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        status = CannotCreate;
        return status;
    }
    WriteText(out);
    // Buffered data may reach the disk only here, so the stream is tested after the flush. A code
    // already set by WriteText is kept.
    out.flush();
    if (!out && status == Ok)
        status = WriteFailed;
    return status;
}

namespace {

// Reads "key<TAB>v1<TAB>v2...": exactly count numbers before the line's end.
void ReadNamedArray(std::istream& in, const char* key, DoubleArray& values, uint32_t count, int32_t& status)
{
    // An earlier error makes the call do nothing, so calls can be chained and checked once at the
    // end, with the first error kept. The array must already hold count elements, as values are
    // stored by index.
    if (status >= 3)
        return;
    if (!in) {
        status = 6;
        return;
    }
    std::string word = ReadWord(in, 63);
    if (!EqualsNoCase(word, key)) {
        status = in ? 3 : 6;
        return;
    }
    for (uint32_t k = 0; k < count; ++k) {
        SkipBlanks(in);
        // Tested before the extraction, because >> would step over the line end and take a number
        // from the next line. Too few numbers end here, too many at the check after the loop.
        if (IsLineEnd(in.peek())) {
            status = 3;
            return;
        }
        double v = 0;
        if (!(in >> v)) {
            status = 3;
            return;
        }
        values[k] = v;
        // A number must end at a blank or a line end, so "12x" or "1.5,2" is refused.
        if (!IsBlank(in.peek()) && !IsLineEnd(in.peek())) {
            status = 3;
            return;
        }
    }
    if (!IsLineEnd(in.peek())) {
        status = 3;
        return;
    }
    ConsumeLineEnd(in);
    SkipEmptyLines(in);
}

} // namespace

void CGasCompressibilityTable::ReadText(std::istream& in)
{
    ClassicLocale classic(in);
    // 1. Version line.
    const std::streampos start = in.tellg();
    // A file without an FPIv line counts as version 1, and its first line is then data.
    int version = 1;
    std::string first;
    if (std::getline(in, first) && first.size() >= 5 && first.compare(0, 4, "FPIv") == 0) {
        version = std::atoi(first.c_str() + 4);
    } else {
        // seekg does nothing on a failed stream, so the state is cleared before going back to the
        // line just read.
        in.clear();
        in.seekg(start);
    }
    // Does not stop the reading: the version gates below handle older layouts.
    if (version < 7)
        status = OlderVersion;
    // 3. Comment lines.
    while (in.peek() == '#') {
        SkipRestOfLine(in);
        SkipEmptyLines(in);
    }
    // 4. Defaults.
    ResetScalars();
    ResizePerTemperature(temperatures.GetCount());
    // The failbit lets a caller that looks at the stream alone see the failure too.
    auto stop = [&](int32_t code) {
        status = code;
        in.setstate(std::ios::failbit);
    };
    // 5. Scalars.
    if (version >= 2) {
        // The rows stand in file order, with the lowest version that has the line. One of the two
        // pointers is set and tells the type. A version 3 file skips number_of_atoms, TC and
        // specific_heat_capacity and reads the other eight.
        struct Scalar {
            const char* key;
            int gate;
            int32_t* integer;
            double* number;
        } scalars[] = {
            {"number_of_atoms", 7, &numberOfAtoms, nullptr},
            {"MW", 2, nullptr, &molecularWeight},
            {"MFC", 2, nullptr, &factor},
            {"Kalrez", 2, &kalrez, nullptr},
            {"HSD", 2, nullptr, &hardSphereDiameter},
            {"TC", 4, nullptr, &thermalConductivity},
            {"specific_heat_capacity", 7, nullptr, &specificHeatCapacity},
            {"Tcrit", 2, nullptr, &criticalTemperature},
            {"Pcrit", 2, nullptr, &criticalPressure},
            {"Ttrip", 2, nullptr, &triplePointTemperature},
            {"Ptrip", 2, nullptr, &triplePointPressure},
        };
        for (const Scalar& s : scalars) {
            if (version < s.gate || status >= 3)
                continue;
            if (!in) {
                status = StreamFailed;
                continue;
            }
            std::string word = ReadWord(in, 63);
            if (!EqualsNoCase(word, s.key)) {
                status = in ? BadKeyOrLine : StreamFailed;
                continue;
            }
            SkipBlanks(in);
            if (s.integer) {
                int32_t v = 0;
                in >> v;
                *s.integer = s.integer == &kalrez ? (v != 0 ? 1 : 0) : v;
            } else {
                in >> *s.number;
            }
            // Text after the value is ignored. A value that did not parse leaves the stream
            // failed, which the next turn or the check after the loop reports.
            SkipRestOfLine(in);
            SkipEmptyLines(in);
        }
    }
    if (status >= 3) {
        stop(status);
        return;
    }
    if (!in) {
        stop(StreamFailed);
        return;
    }
    // 6. Dimensions, from the temperature line on.
    const std::streampos here = in.tellg();
    // Counts the temperatures and the filled lines below them in a first pass, so the arrays can
    // be sized before any value is stored. The caps keep the counting of an oversized file short.
    int nT = 0, lines = 0;
    {
        std::string line;
        std::getline(in, line);
        std::istringstream words(line);
        std::string w;
        words >> w;
        while (nT < MaxTextTemperatures && words >> w)
            ++nT;
        while (lines < MaxTextLines && std::getline(in, line))
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                ++lines;
        // Counting normally runs to the end of the input, so the state must be cleared before the
        // seek back.
        in.clear();
        in.seekg(here);
    }
    // The lines between the temperatures and the table: psat, psub, gamma and vliquid, with no
    // psub in version 1.
    const int h = version >= 2 ? 4 : 3;
    if (lines + 1 < h) {
        stop(BadKeyOrLine);
        return;
    }
    // Checked before anything is resized, so a huge file cannot force a huge allocation. The
    // product is made in 64 bits.
    if ((lines + 1) + nT > MaxTextTemperatures || int64_t(lines + 1) * nT > MaxTextCells) {
        stop(TooManyValues);
        return;
    }
    if (nT == 0) {
        stop(StreamFailed);
        return;
    }
    // One row more than the file has, for the unwritten row at pressure 0. A version 7 file with
    // 14 lines below the temperatures has 4 property lines and 10 table rows, which gives 11.
    const uint32_t n = static_cast<uint32_t>(lines + 1 - h);
    temperatures.Resize(nT);
    ResizePerTemperature(nT);
    pressures.Resize(n);
    compressibility.Resize(n, nT);
    // 7. Temperatures.
    if (version >= 2) {
        ReadNamedArray(in, "temperature", temperatures, nT, status);
    } else {
        // Version 1 accepts any word in front of the temperatures.
        ReadWord(in, 31);
        for (int k = 0; k < nT && in; ++k)
            in >> temperatures[k];
        SkipRestOfLine(in);
        SkipEmptyLines(in);
        if (!in)
            status = StreamFailed;
    }
    if (status < 3) {
        // Interpolation divides by the difference of neighbours, so equal temperatures are refused
        // as well as falling ones. The negated test also catches NaN.
        for (int k = 1; k < nT; ++k)
            if (!(temperatures[k] > temperatures[k - 1])) {
                stop(TemperaturesNotIncreasing);
                return;
            }
    }
    // 8. Per-temperature lines.
    ReadNamedArray(in, "psat", psat, nT, status);
    // Without this line psub stays all 0, and saturation temperatures come from psat.
    if (version >= 2)
        ReadNamedArray(in, "psub", psub, nT, status);
    ReadNamedArray(in, "gamma", gamma, nT, status);
    ReadNamedArray(in, "vliquid", vliquid, nT, status);
    // 9.
    if (status >= 3) {
        stop(status);
        return;
    }
    // At zero pressure a gas is ideal, so Z is 1 at every temperature. WriteText leaves this row
    // out.
    if (n > 0) {
        pressures[0] = 0;
        compressibility[0].Fill(1.0);
    }
    // 10. Table rows.
    for (uint32_t j = 1; j < n; ++j) {
        double p = 0;
        if (!(in >> p)) {
            stop(StreamFailed);
            return;
        }
        // The first row is compared with the 0 set above, so its pressure must be positive.
        if (!(p > pressures[j - 1])) {
            stop(PressuresNotIncreasing);
            return;
        }
        pressures[j] = p;
        DoubleArray& row = compressibility[j];
        for (int k = 0; k < nT; ++k) {
            SkipBlanks(in);
            // A short row is filled up with -1 and reading goes on: with three temperatures, "100
            // 0.99" is stored as 0.99, -1, -1. The status is a notice here, and a later error
            // replaces it.
            if (IsLineEnd(in.peek())) {
                row[k] = -1;
                status = ShortOrLongRow;
            } else {
                in >> row[k];
            }
        }
        SkipBlanks(in);
        if (!IsLineEnd(in.peek()) && in) {
            SkipRestOfLine(in);
            status = ShortOrLongRow;
        }
        if (!in) {
            stop(StreamFailed);
            return;
        }
        ConsumeLineEnd(in);
        SkipEmptyLines(in);
    }
}

// Writes the newest layout whatever version was loaded. The order of the lines must match what
// ReadText expects, since it does not search for keys.
void CGasCompressibilityTable::WriteText(std::ostream& out)
{
    ClassicLocale classic(out);
    const char* eol = "\r\n";
    out << "FPIv" << int(Version) << eol;
    out << "number_of_atoms\t" << numberOfAtoms << eol;
    out << "MW\t" << FormatNumber(molecularWeight) << eol;
    out << "MFC\t" << FormatNumber(factor) << eol;
    out << "Kalrez\t" << (kalrez != 0 ? 1 : 0) << eol;
    out << "HSD\t" << FormatNumber(hardSphereDiameter) << eol;
    out << "TC\t" << FormatNumber(thermalConductivity) << eol;
    out << "specific_heat_capacity\t" << FormatNumber(specificHeatCapacity) << eol;
    out << "Tcrit\t" << FormatNumber(criticalTemperature) << eol;
    out << "Pcrit\t" << FormatNumber(criticalPressure) << eol;
    out << "Ttrip\t" << FormatNumber(triplePointTemperature) << eol;
    out << "Ptrip\t" << FormatNumber(triplePointPressure) << eol;
    const std::pair<const char*, const DoubleArray*> lines[] = {
        {"temperature", &temperatures}, {"psat", &psat}, {"psub", &psub}, {"gamma", &gamma}, {"vliquid", &vliquid}};
    for (const auto& [key, values] : lines) {
        if (!out)
            break;
        out << key;
        for (double v : *values)
            out << '\t' << FormatNumber(v);
        out << eol;
    }
    // Starts at row 1 because the reader creates the row for pressure 0 itself.
    for (uint32_t r = 1; r < pressures.GetCount() && out; ++r) {
        out << FormatNumber(pressures[r]);
        for (uint32_t c = 0; c < temperatures.GetCount(); ++c)
            out << '\t' << FormatNumber(Cell(r, c));
        out << eol;
    }
    if (!out)
        status = WriteFailed;
}

// ---------------------------------------------------------------------------
// Binary record

int CGasCompressibilityTable::GetStreamSize() const
{
    // Must be kept in step with Write. Ten pressures and three temperatures make 30 cells and 10 +
    // 3 + 4 * 3 = 25 elements, so 113 + 8 * 55 = 553 bytes.
    uint64_t cells = uint64_t(compressibility.GetRows()) * compressibility.GetColumns();
    uint64_t elements = pressures.GetCount() + temperatures.GetCount() + psat.GetCount() + psub.GetCount() +
                        gamma.GetCount() + vliquid.GetCount();
    return static_cast<int>(113 + 8 * (cells + elements));
}

// The record has no field names, so Read relies on this exact order. The status, the file name and
// the lookup hints are not stored.
bool CGasCompressibilityTable::Write(std::ostream& out) const
{
    NBinary::Put<uint8_t>(out, Version);
    NBinary::Put<int32_t>(out, numberOfAtoms);
    NBinary::PutDouble(out, molecularWeight);
    NBinary::PutDouble(out, factor);
    NBinary::Put<int32_t>(out, kalrez);
    NBinary::PutDouble(out, hardSphereDiameter);
    NBinary::PutDouble(out, thermalConductivity);
    NBinary::PutDouble(out, specificHeatCapacity);
    NBinary::PutDouble(out, criticalTemperature);
    NBinary::PutDouble(out, criticalPressure);
    NBinary::PutDouble(out, triplePointTemperature);
    NBinary::PutDouble(out, triplePointPressure);
    pressures.Write(out);
    temperatures.Write(out);
    compressibility.Write(out);
    psat.Write(out);
    psub.Write(out);
    gamma.Write(out);
    vliquid.Write(out);
    return bool(out);
}

bool CGasCompressibilityTable::Read(std::istream& in)
{
    // Read into another table, so that a damaged record leaves this one as
    // it was; every field the record holds is read or reset there, and the
    // status and file name stay this table's.
    CGasCompressibilityTable r;
    const uint8_t version = NBinary::Get<uint8_t>(in);
    if (!in)
        return false;
    r.ResetScalars();
    r.ResizePerTemperature(r.temperatures.GetCount());
    // The gates are those of the binary record and differ from the text form: the thermal
    // conductivity comes with version 6 here and with version 4 there. A version 4 record lacks
    // the atoms, kalrez, conductivity and heat capacity, which keep their defaults.
    if (version >= 7)
        r.numberOfAtoms = NBinary::Get<int32_t>(in);
    if (version >= 3)
        r.molecularWeight = NBinary::GetDouble(in);
    if (version >= 4)
        r.factor = NBinary::GetDouble(in);
    if (version >= 5)
        r.kalrez = NBinary::Get<int32_t>(in);
    if (version >= 3)
        r.hardSphereDiameter = NBinary::GetDouble(in);
    if (version >= 6)
        r.thermalConductivity = NBinary::GetDouble(in);
    if (version >= 7)
        r.specificHeatCapacity = NBinary::GetDouble(in);
    if (version >= 3) {
        r.criticalTemperature = NBinary::GetDouble(in);
        r.criticalPressure = NBinary::GetDouble(in);
        r.triplePointTemperature = NBinary::GetDouble(in);
        r.triplePointPressure = NBinary::GetDouble(in);
    }
    if (!in || !r.pressures.Read(in) || !r.temperatures.Read(in) || !r.compressibility.Read(in))
        return false;
    // Version 2 alone has a string at this place. It is read to reach the data behind it and then
    // dropped.
    if (version == 2) {
        CStr discarded;
        discarded.Read(in);
        if (!in)
            return false;
    }
    // The number of temperatures is known only now. Arrays that the version does not store get the
    // matching length, filled with 0.
    r.ResizePerTemperature(r.temperatures.GetCount());
    if (version >= 2 && !r.psat.Read(in))
        return false;
    if (version >= 3 && !r.psub.Read(in))
        return false;
    if (version >= 2 && (!r.gamma.Read(in) || !r.vliquid.Read(in)))
        return false;
    // Nothing of this table has changed up to here, and no step from here on reads the stream.
    numberOfAtoms = r.numberOfAtoms;
    molecularWeight = r.molecularWeight;
    factor = r.factor;
    kalrez = r.kalrez;
    hardSphereDiameter = r.hardSphereDiameter;
    thermalConductivity = r.thermalConductivity;
    specificHeatCapacity = r.specificHeatCapacity;
    criticalTemperature = r.criticalTemperature;
    criticalPressure = r.criticalPressure;
    triplePointTemperature = r.triplePointTemperature;
    triplePointPressure = r.triplePointPressure;
    pressures = std::move(r.pressures);
    temperatures = std::move(r.temperatures);
    psat = std::move(r.psat);
    psub = std::move(r.psub);
    gamma = std::move(r.gamma);
    vliquid = std::move(r.vliquid);
    compressibility.Swap(r.compressibility);
    // The old hints belong to the replaced axes.
    pressureHint = temperatureHint = 0;
    return true;
}
