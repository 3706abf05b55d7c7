/*
 * Loads the Praxol property library at run time and answers questions about one fluid at a time.
 * The library keeps a current fluid, so each query first calls SetFluid, then checks Ready, and
 * then looks up its entry point by name. Pressures are mmHg outside and kPa inside the library,
 * converted at the call. A failed query gives false, -1 or untouched outputs.
 * CFendrelPraxolCompressibility binds one gas to this shared object and screens out states beyond
 * the critical point before asking for saturation.
 */
#include "numeric/CFendrelPraxol.h"

#include <cstring>
#include <fstream>
#include <mutex>

#include "foundation/CUnitsType.h"
#include "outside/praxol/praxol.h"
#include "platform/os/Files.h"
#include "platform/os/Library.h"
#include "platform/os/Process.h"

namespace {

constexpr int16_t KPaCode = 32;
// Serves both as the buffer size and as the length passed to the library, which must agree.
constexpr int ErrorTextSize = 256;

// One list for the whole process, created at first use. Every instance that loads the library
// clears and refills it.
std::vector<SFluidFileEntry>& FluidEntries()
{
    static std::vector<SFluidFileEntry> list;
    return list;
}

// Lets the callers join folder and name by plain concatenation.
std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string LibraryPathIn(const std::string& folder)
{
    auto name = plat::FindNameNoCase(folder, "libpraxol.so");
    return name ? WithSlash(folder) + *name : std::string();
}

// An empty result means there is no such folder; a plain file of that name does not count.
std::string FluidsFolderIn(const std::string& folder)
{
    auto name = plat::FindNameNoCase(folder, "fluids");
    if (!name)
        return std::string();
    std::string path = WithSlash(folder) + *name;
    return plat::IsFolder(path) ? WithSlash(path) : std::string();
}

double ToKPa(double mmHg) { return GasPressure_T::Instance().FromInternal(mmHg, KPaCode); }
double FromKPa(double kPa) { return GasPressure_T::Instance().ToInternal(kPa, KPaCode); }

// A text in a fixed buffer: zero-filled, the text NUL-terminated within it.
struct SBuffer {
    // Copies at most size - 1 characters, so the last byte stays NUL: size 4 holds "EOS" and its
    // terminator, and longer text is cut. The size must be at least 1, or the subtraction wraps
    // round.
    explicit SBuffer(size_t size, const std::string& text = std::string()) : bytes(size, '\0')
    {
        std::memcpy(bytes.data(), text.data(), std::min(text.size(), size - 1));
    }
    char* data() { return bytes.data(); }
    std::vector<char> bytes;
};

} // namespace

// Any early return leaves m_library null. The object can still be called, and its queries then
// report failure.
CFendrelPraxol::CFendrelPraxol(const std::string& folder) : m_folder(WithSlash(folder))
{
    if (!IsAvailableIn(m_folder))
        return;
    auto library = std::make_unique<plat::Library>();
    if (!library->Load(LibraryPathIn(m_folder)))
        return;
    // Stored only after a successful load, since a non-null pointer is what IsLoaded and Ready go
    // by. It also has to be set before SetFluid, which would otherwise skip the set-up.
    m_library = std::move(library);
    BuildFluidList();
    if (auto setModels = m_library->Entry<PxSetModels_fn>("PxSetModels")) {
        px_int components = 1, error = 0;
        SBuffer type(4, "EOS"), mix(4, "STD"), comp(4, "STD"), text(ErrorTextSize, "Ok");
        // The trailing numbers are the sizes of the four text buffers, in the order of the texts,
        // and must match them.
        setModels(&components, type.data(), mix.data(), comp.data(), &error, text.data(), 4, 4, 4, ErrorTextSize);
    }
    // Puts a fluid in force from the start, so a first query for N2 needs no further set-up.
    SetFluid(CStr(u"N2"));
}

CFendrelPraxol::~CFendrelPraxol() = default;

bool CFendrelPraxol::IsAvailable() { return IsAvailableIn(plat::ProgramFolder()); }

// Both the library file and the fluids folder have to be present; this loads nothing.
bool CFendrelPraxol::IsAvailableIn(const std::string& folder)
{
    return !LibraryPathIn(folder).empty() && !FluidsFolderIn(folder).empty();
}

// Built at the first call, which is when the library is loaded and the fluid list filled.
CFendrelPraxol& CFendrelPraxol::Instance()
{
    static CFendrelPraxol instance(plat::ProgramFolder());
    return instance;
}

// Empty until some instance has loaded the library, because only its constructor fills the list.
const std::vector<SFluidFileEntry>& CFendrelPraxol::FluidList() { return FluidEntries(); }

// Accepts a formula or a file name in any case and returns the file name without extension. The
// first match in list order wins, and no match gives an empty text.
CStr CFendrelPraxol::FindFluidFile(const CStr& gasName)
{
    for (const SFluidFileEntry& e : FluidEntries())
        if (e.formula.CompareNoCase(gasName) == 0 || e.fileName.CompareNoCase(gasName) == 0)
            return e.fileName;
    return CStr();
}

bool CFendrelPraxol::IsLoaded() const { return m_library != nullptr; }

// False also while the library is loaded but has refused the current fluid.
bool CFendrelPraxol::Ready() const { return m_library && !m_fluidRefused; }

void CFendrelPraxol::BuildFluidList()
{
    std::vector<SFluidFileEntry>& list = FluidEntries();
    list.clear();
    const std::string fluids = FluidsFolderIn(m_folder);
    if (fluids.empty())
        return;
    for (const std::string& name : plat::ListFolder(fluids)) {
        if (!plat::HasExtensionNoCase(name, ".FLD"))
            continue;
        std::ifstream in(fluids + name, std::ios::binary);
        char line[1000];
        // A line that does not fit the buffer sets the stream's fail state and ends the reading of
        // that file.
        while (in.getline(line, sizeof line)) {
            std::string text(line);
            // The formula is what stands before the marker: "N2  !chemical formula" yields "N2". A
            // line that begins with the marker has none and is passed over.
            size_t at = text.find("!chemical formula");
            if (at == std::string::npos || at == 0)
                continue;
            CStr formula;
            formula.AssignNarrowString(text.substr(0, at));
            formula.Trim();
            CStr file = CStr::FromUtf8(name.substr(0, name.rfind('.')));
            list.push_back({formula, file});
            // One entry per file; the first line with a formula settles it.
            break;
        }
    }
}

void CFendrelPraxol::SetFluid(const CStr& name)
{
    // Saves a set-up when the fluid has not changed. A refused fluid returns here too with its
    // flag still set, so it is not tried again until another one has been named.
    if (m_currentFluid.CompareNoCase(name) == 0)
        return;
    m_currentFluid = name;
    // The refusal belonged to the previous fluid; without this reset one bad name would block all
    // later ones.
    m_fluidRefused = false;
    if (!m_library)
        return;
    const std::string fluids = FluidsFolderIn(m_folder);
    const std::string fluidPath = (fluids.empty() ? m_folder + "fluids/" : fluids) + name.ToUtf8() + ".fld";
    const std::string mixPath = plat::ResolvePathNoCase((fluids.empty() ? m_folder + "fluids/" : fluids) + "MIXPARAM.DAT");
    // The library reads its paths from fixed buffers: a path that does not
    // fit with its terminator is never handed over, and the fluid counts as
    // unknown until another one is set.
    if (fluidPath.size() >= size_t(PathBufferSize) || mixPath.size() >= size_t(PathBufferSize)) {
        m_fluidRefused = true;
        return;
    }
    if (auto setup = m_library->Entry<PxSetup_fn>("PxSetup")) {
        px_int components = 1, error = 0;
        SBuffer files(PathBufferSize, fluidPath), mix(PathBufferSize, mixPath), reference(4, "DEF"),
            text(ErrorTextSize, "Ok");
        // The lengths at the end repeat the buffer sizes in the order files, mix, reference, text.
        setup(&components, files.data(), mix.data(), reference.data(), &error, text.data(), PathBufferSize,
              PathBufferSize, 4, ErrorTextSize);
        // a refused set-up leaves the library's previous fluid in force: none of
        // its answers are this fluid's
        if (error > 0)
            m_fluidRefused = true;
    }
}

void CFendrelPraxol::GetFluidInfo(const CStr& fluid, double& molecularWeight, double& triplePointTemperature,
                                  double& criticalTemperature, double& criticalPressure)
{
    // Has to come before Ready, whose answer depends on whether this fluid was accepted. On any
    // early return the four outputs keep the caller's values.
    SetFluid(fluid);
    if (!Ready())
        return;
    auto info = m_library->Entry<PxFluidInfo_fn>("PxFluidInfo");
    if (!info)
        return;
    px_int component = 1;
    // The library fills ten values, of which four are passed on; only the critical pressure needs
    // a unit conversion.
    double v[10] = {};
    info(&component, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9]);
    molecularWeight = v[0];
    triplePointTemperature = v[1];
    criticalTemperature = v[3];
    criticalPressure = FromKPa(v[4]);
}

// Writes pressure and volume only on success, so a caller may preset them with fallback values.
bool CFendrelPraxol::SaturationAtTemperature(const CStr& fluid, double temperature, double& pressure,
                                             double& liquidMolarVolume, bool sublimation)
{
    SetFluid(fluid);
    if (!Ready())
        return false;
    auto saturation = m_library->Entry<PxSaturationT_fn>("PxSaturationT");
    if (!saturation)
        return false;
    double t = temperature, p = 0, dl = 0, dv = 0;
    // A pure fluid: the first component has the whole share and the rest are 0.
    double z[PRAXOL_NC] = {1.0}, x[PRAXOL_NC] = {}, y[PRAXOL_NC] = {};
    px_int phase = sublimation ? 3 : 2, error = 0;
    SBuffer text(ErrorTextSize);
    saturation(&t, z, &phase, &p, &dl, &dv, x, y, &error, text.data(), ErrorTextSize);
    if (error != 0)
        return false;
    pressure = FromKPa(p);
    // The reciprocal of the liquid density, scaled by 1000: a density of 25 gives 40.
    liquidMolarVolume = 1000.0 / dl;
    return true;
}

// The reverse of SaturationAtTemperature: the pressure is converted on the way in, and the
// temperature comes back without conversion.
bool CFendrelPraxol::SaturationAtPressure(const CStr& fluid, double& temperature, double pressure, bool sublimation)
{
    SetFluid(fluid);
    if (!Ready())
        return false;
    auto saturation = m_library->Entry<PxSaturationP_fn>("PxSaturationP");
    if (!saturation)
        return false;
    double p = ToKPa(pressure), t = 0, dl = 0, dv = 0;
    double z[PRAXOL_NC] = {1.0}, x[PRAXOL_NC] = {}, y[PRAXOL_NC] = {};
    px_int phase = sublimation ? 3 : 2, error = 0;
    SBuffer text(ErrorTextSize);
    saturation(&p, z, &phase, &t, &dl, &dv, x, y, &error, text.data(), ErrorTextSize);
    if (error != 0)
        return false;
    temperature = t;
    return true;
}

// Returns -1 for every failure, a value no real compressibility takes, so callers have to test for
// it before using the result.
double CFendrelPraxol::GetCompressibility(const CStr& fluid, double pressure, double temperature)
{
    SetFluid(fluid);
    // No temperature, no state: the library is not asked.
    if (!Ready() || !(temperature > 1e-9))
        return -1.0;
    auto density = m_library->Entry<PxDensity_fn>("PxDensity");
    if (!density)
        return -1.0;
    double t = temperature, p = ToKPa(pressure), d = 0;
    double z[PRAXOL_NC] = {1.0};
    px_int phase = 2, guess = 0, error = 0;
    SBuffer text(ErrorTextSize);
    density(&t, &p, z, &phase, &guess, &d, &error, text.data(), ErrorTextSize);
    // A density of 0 gives no compressibility either.
    if (error != 0 || !(d > 0))
        return -1.0;
    // The ideal-gas density p / (R T) over the real one, with p already in kPa: 0.04 against 0.05
    // gives 0.8, and an ideal gas gives 1.
    return p / (temperature * GasConstant) / d;
}

CFendrelPraxolCompressibility::CFendrelPraxolCompressibility(const CStr& gasName)
    : CFendrelPraxolCompressibility(gasName, CFendrelPraxol::Instance())
{
}

// The fluid is looked up in the process-wide list, so the library object must be constructed
// first; taking it as an argument ensures that.
CFendrelPraxolCompressibility::CFendrelPraxolCompressibility(const CStr& gasName, CFendrelPraxol& library)
    : m_library(library), m_fluid(CFendrelPraxol::FindFluidFile(gasName))
{
    // The critical values fetched here are the limits that the two saturation queries test
    // against.
    m_library.GetFluidInfo(m_fluid, m_molecularWeight, m_triplePointTemperature, m_criticalTemperature,
                           m_criticalPressure);
}

double CFendrelPraxolCompressibility::GetCompressibility(double pressure, double temperature)
{
    // Names the fluid on every call, because other objects may have switched the shared library to
    // another one in between.
    return m_library.GetCompressibility(m_fluid, pressure, temperature);
}

bool CFendrelPraxolCompressibility::GetSaturationPressure(double* pressure, double temperature,
                                                          bool sublimation) const
{
    // There is no saturation line above the critical temperature, so the library is not asked. The
    // pointer must not be null, and its target changes only on success.
    if (temperature > m_criticalTemperature || temperature <= 0)
        return false;
    double volume = 0;
    return m_library.SaturationAtTemperature(m_fluid, temperature, *pressure, volume, sublimation);
}

bool CFendrelPraxolCompressibility::GetSaturationTemperature(double* temperature, double pressure,
                                                             bool sublimation) const
{
    // The same screening by pressure, in mmHg on both sides of the comparison.
    if (pressure > m_criticalPressure || pressure <= 0)
        return false;
    return m_library.SaturationAtPressure(m_fluid, *temperature, pressure, sublimation);
}

double CFendrelPraxolCompressibility::GetLiquidMolarVolume(double temperature) const
{
    double pressure = 0, volume = 0;
    // A failure gives 0.0, which callers have to treat as no value. The saturation pressure found
    // along the way is dropped.
    return m_library.SaturationAtTemperature(m_fluid, temperature, pressure, volume, false) ? volume : 0.0;
}
