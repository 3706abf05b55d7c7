/*
 * Manages mass-spectrometer gas patterns, each a gas name with masses and intensities in parallel
 * arrays. CMassSpecList holds, searches and streams the entries, and CMassSpecTable is the
 * document that keeps such a list on file. When the table takes its defaults, it loads them from a
 * tab-separated definitions text in the same folder. GetMassSpecTable ties these together: its
 * first call builds the one table of the process, and later calls return it.
 */
#include "adsorptives/MsPatternList.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "services/CDefaults.h"
#include "files/CFileManager.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/NMeta.h"
#include "numeric/StreamRoom.h"
#include "platform/os/Process.h"

namespace {
constexpr int kTextMassSpecList = 3476;
constexpr int kTextGasName = 3450;
constexpr int kTextIntensities = 3521;
constexpr int kTextMasses = 3522;
// The longest line of a definitions file.
constexpr size_t kMaxDefinitionLine = 255;

// A counted array of doubles; the count is checked against the bytes left.
bool ReadDoubles(std::istream& in, std::vector<double>& values)
{
    const uint32_t count = NBinary::Get<uint32_t>(in);
    // Must come before the allocation: a damaged count of 4294967295 would otherwise ask for about
    // 34 GB.
    if (!in || !NStreamRoom::HasRoomFor(in, count, 8))
        return false;
    values.assign(count, 0.0);
    for (double& v : values)
        v = NBinary::GetDouble(in);
    return bool(in);
}

void WriteDoubles(std::ostream& out, const std::vector<double>& values)
{
    NBinary::Put<uint32_t>(out, uint32_t(values.size()));
    for (double v : values)
        NBinary::PutDouble(out, v);
}

// The tab-separated fields of a line, empty fields left out.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream split(line);
    // Leaving out empty fields lets several tabs line up columns, but a blank value does not hold
    // its place: the later ones move up by one.
    while (std::getline(split, field, '\t'))
        if (!field.empty())
            fields.push_back(field);
    return fields;
}

// "%lf" of a field in the C locale; false for a field that does not begin
// with a number.
bool ParseField(const std::string& field, double& value)
{
    // Text after the number is ignored, so "12 x" gives 12. The classic locale keeps the point as
    // decimal sign whatever the user's settings are.
    std::istringstream in(field);
    in.imbue(std::locale::classic());
    in >> value;
    return !in.fail();
}

// Reads one line of at most 255 characters; false at the end of the file
// or for a longer line.
bool ReadDefinitionLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    // The definitions file is opened in binary mode, so the carriage return of a Windows line end
    // is still there. It goes before the length test and does not count towards the 255.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line.size() <= kMaxDefinitionLine;
}
} // namespace

// --- SMassSpecTableEntry ---------------------------------------------------------------

bool SMassSpecTableEntry::IsValid() const
{
    // An entry needs a name, and each intensity other than zero needs a mass other than zero.
    // Positions with both at zero are unused and allowed; a missing mass counts as zero.
    if (name.IsEmpty())
        return false;
    for (size_t i = 0; i < intensities.size(); ++i) {
        const double mass = i < masses.size() ? masses[i] : 0.0;
        if (mass == 0.0 && intensities[i] != 0.0)
            return false;
    }
    return true;
}

// Insertion sort, strongest first, that moves each mass along with its intensity. Intensities 20,
// 100, 50 at masses 14, 28, 16 become 100, 50, 20 at 28, 16, 14. The strict comparison keeps equal
// intensities in their order.
void SMassSpecTableEntry::SortByIntensity()
{
    const size_t n = std::min({Positions, intensities.size(), masses.size()});
    for (size_t i = 1; i < n; ++i)
        for (size_t j = i; j > 0 && intensities[j] > intensities[j - 1]; --j) {
            std::swap(intensities[j], intensities[j - 1]);
            std::swap(masses[j], masses[j - 1]);
        }
}

// The share of one mass in the sum of all intensities up to the first zero. With 100 at mass 28
// and 25 at mass 14, mass 14 gives 25 / 125 = 0.2. An entry with a zero before its last peak must
// be sorted first, or the later peaks are not counted. An unknown mass gives 0.
double SMassSpecTableEntry::GetFraction(double mass) const
{
    if (masses.empty())
        return 0.0;
    double sum = 0.0, found = 0.0;
    for (size_t i = 0; i < intensities.size() && intensities[i] != 0.0 && i < masses.size(); ++i) {
        sum += intensities[i];
        if (std::fabs(masses[i] - mass) < 0.000001)
            found = intensities[i];
    }
    return sum == 0.0 ? 0.0 : found / sum;
}

// Failed lookups return this very object, so a miss can be told by its address, as SyncWithMixture
// does.
const SMassSpecTableEntry& GetEmptyMassSpecEntry()
{
    static const SMassSpecTableEntry empty;
    return empty;
}

// --- CMassSpecList ---------------------------------------------------------------------------

CMassSpecList& CMassSpecList::operator=(const CMassSpecList& other)
{
    CDataContainer::operator=(other);
    m_entries = other.m_entries;
    return *this;
}

void CMassSpecList::PushSnapshot()
{
    // Clearing first keeps earlier snapshots from piling up.
    ClearSnapshots();
    CDataContainer::PushSnapshot();
}

uint32_t CMassSpecList::GetStreamSize() const
{
    uint32_t size = 1 + 2;
    // The last 8 bytes are the two 32-bit counts. With ten numbers in each array, an entry takes
    // its name record plus 8 * 20 + 8 = 168 bytes.
    for (const SEntry& e : m_entries)
        size += uint32_t(e.name.GetStreamSize()) + 8 * uint32_t(e.intensities.size() + e.masses.size()) + 8;
    return size;
}

bool CMassSpecList::ReadBody(std::istream& in)
{
    m_entries.clear();
    const uint16_t count = NBinary::Get<uint16_t>(in);
    // Each entry takes at least its name record and two counts.
    if (!in || !NStreamRoom::HasRoomFor(in, count, 7 + 8))
        return false;
    for (uint16_t i = 0; i < count && in; ++i) {
        SEntry e;
        e.name.Read(in);
        // A failure here returns false but leaves the entries read so far in the list.
        if (!in || !ReadDoubles(in, e.intensities) || !ReadDoubles(in, e.masses))
            return false;
        // An invalid entry is dropped only after it has been read whole, so the stream stands at
        // the next one. The list can thus be shorter than the stored count.
        if (e.IsValid())
            m_entries.push_back(std::move(e));
    }
    return bool(in);
}

bool CMassSpecList::WriteBody(std::ostream& out) const
{
    // The count is stored in 16 bits, so the list must not exceed 65535 entries.
    NBinary::Put<uint16_t>(out, uint16_t(m_entries.size()));
    for (const SEntry& e : m_entries) {
        if (!out)
            break;
        e.name.Write(out);
        WriteDoubles(out, e.intensities);
        WriteDoubles(out, e.masses);
    }
    return bool(out);
}

const SMassSpecTableEntry& CMassSpecList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_entries[size_t(index)] : GetEmptyMassSpecEntry();
}

// Compares names only, so an entry with the same name but another pattern matches. The first match
// counts, or -1 when there is none.
int CMassSpecList::IndexOf(const SEntry& entry) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name.Equals(entry.name))
            return int(i);
    return -1;
}

const SMassSpecTableEntry& CMassSpecList::FindByName(const CStr& name) const
{
    for (const SEntry& e : m_entries)
        if (e.name.Equals(name))
            return e;
    return GetEmptyMassSpecEntry();
}

// Adds at the end, without sorting and without looking for an entry of the same name.
bool CMassSpecList::Append(const SEntry& entry)
{
    if (!entry.IsValid())
        return false;
    m_entries.push_back(entry);
    return true;
}

// Puts a sorted copy at the front. Only a front entry of the same name is replaced; one further
// back stays but is hidden, since lookups search from the front. Adding N2, O2 and N2 again gives
// N2, O2, N2, and FindByName returns the newest.
bool CMassSpecList::AddDefinition(const SEntry& entry)
{
    if (!entry.IsValid())
        return false;
    SEntry sorted = entry;
    sorted.SortByIntensity();
    if (!m_entries.empty() && m_entries.front().name.Equals(entry.name))
        m_entries.front() = std::move(sorted);
    else
        m_entries.insert(m_entries.begin(), std::move(sorted));
    return true;
}

// Removes the first entry with this name; an older one behind it then becomes the one that lookups
// find.
bool CMassSpecList::Remove(const SEntry& entry)
{
    const int index = IndexOf(entry);
    if (index < 0)
        return false;
    m_entries.erase(m_entries.begin() + index);
    return true;
}

void CMassSpecList::AssignFrom(const CMassSpecList& other)
{
    // Needed because Clear would empty the source as well.
    if (this == &other)
        return;
    Clear();
    for (const SEntry& e : other.m_entries)
        if (!Append(e))
            break;
}

// Drops the patterns of gases no longer in the mixture, then adds those of its new gases from the
// table. A pattern already in the list is kept as it is, not refreshed from the table.
void CMassSpecList::SyncWithMixture(const CMassSpecList& mixture, const CMassSpecList& table)
{
    std::erase_if(m_entries, [&](const SEntry& e) { return mixture.IndexOf(e) < 0; });
    for (const SEntry& gas : mixture.m_entries) {
        const SEntry& pattern = table.FindByName(gas.name);
        // Skips gases that the table does not know or whose first intensity is not above zero.
        // AddDefinition sorts strongest first, so for entries added that way a zero there means no
        // peak at all.
        if (&pattern != &GetEmptyMassSpecEntry() && !pattern.intensities.empty() && pattern.intensities[0] > 0 &&
            IndexOf(pattern) < 0)
            AddDefinition(pattern);
    }
}

// Makes a pattern with a single peak of intensity 100. An empty name or a mass of 0 makes the
// entry invalid, and Append then leaves the list unchanged.
void CMassSpecList::Add(const CStr& name, double mass)
{
    SEntry e;
    e.name = name;
    e.masses[0] = mass;
    e.intensities[0] = 100.0;
    Append(e);
}

void CMassSpecList::RegisterMeta()
{
    // Makes repeated calls harmless, so the type is registered once.
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    // Turns the entry vector into report rows, three for each gas; the name row is labelled with
    // the entry's number, counted from 1. Without an object to read, it adds an empty child.
    VisitFunction entries = [](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const auto& list = *static_cast<const std::vector<SEntry>*>(d.address);
        for (size_t i = 0; i < list.size(); ++i) {
            // Name, intensities and masses of each entry, as name/value rows.
            const SEntry& e = list[i];
            auto numbers = [](const std::vector<double>& values) {
                CStr text;
                for (size_t k = 0; k < values.size(); ++k) {
                    if (k)
                        text.Append(CStr(u" "));
                    text.Append(ClassicNumberText(values[k], 6, true));
                }
                return text;
            };
            parent.members.emplace_back(e.name, CStr(CStr(kTextGasName), CStr(u" ")) + e.name,
                                        LabelFunctionFromText(CStr(std::to_string(i + 1))));
            parent.members.emplace_back(numbers(e.intensities), CStr(kTextIntensities),
                                        LabelFunctionFromTextId(kTextIntensities));
            parent.members.emplace_back(numbers(e.masses), CStr(kTextMasses), LabelFunctionFromTextId(kTextMasses));
        }
        return parent;
    };
    RegisterMetaType<CMassSpecList>(LabelFunctionFromTextId(kTextMassSpecList),
                                    {MakeMemberEntry(entries, LabelFunction(),
                                                     OffsetOf<CMassSpecList, std::vector<SEntry>>(&CMassSpecList::m_entries))});
}

// --- CMassSpecTable -------------------------------------------------------------------------------

CMassSpecTable::CMassSpecTable(Hub* hub, const CFileSpec& file, int mode) : CCoordSubset(hub, file, mode, 0)
{
    AttachAndRead();
}

CFileSpec CMassSpecTable::DefinitionsFileFor(const CFileSpec& tableFile)
{
    CFileSpec fspec(tableFile);
    fspec.SetFileName(CStr(u"MS-GAS.DEF"));
    return fspec;
}

// A definitions file that cannot be opened leaves the list empty and reports nothing.
void CMassSpecTable::SetDefaults()
{
    m_list.Clear();
    std::ifstream text(DefinitionsFileFor(GetFileSpec()).GetFullPath().ToUtf8(), std::ios::binary);
    if (text.is_open())
        LoadDefinitions(text, m_list);
}

// A gas takes two lines: its name with the masses, then the intensities. Lines starting with # are
// skipped only where a name line is expected. A blank, short, overlong or unreadable line ends the
// loading, and the gases before it are kept. As AddDefinition inserts at the front, the list runs
// opposite to the file.
void CMassSpecTable::LoadDefinitions(std::istream& text, CMassSpecList& list)
{
    list.Clear();
    std::string line;
    while (ReadDefinitionLine(text, line)) {
        const std::vector<std::string> names = Fields(line);
        if (names.empty())
            return;
        if (names[0][0] == '#')
            continue;
        SMassSpecTableEntry entry;
        entry.name.AssignNarrowString(names[0]);
        // Fields beyond the needed number are ignored, here and on the intensity line.
        if (names.size() < 1 + SMassSpecTableEntry::Positions)
            return;
        for (size_t i = 0; i < SMassSpecTableEntry::Positions; ++i)
            if (!ParseField(names[1 + i], entry.masses[i]))
                return;
        if (!ReadDefinitionLine(text, line))
            return;
        const std::vector<std::string> values = Fields(line);
        if (values.size() < SMassSpecTableEntry::Positions)
            return;
        for (size_t i = 0; i < SMassSpecTableEntry::Positions; ++i)
            if (!ParseField(values[i], entry.intensities[i]))
                return;
        // An entry that fails IsValid, such as one with an intensity at mass 0, is left out and
        // loading goes on with the next gas.
        list.AddDefinition(entry);
    }
}

namespace {
std::unique_ptr<CMassSpecTable>& TableInstance()
{
    static std::unique_ptr<CMassSpecTable> table;
    return table;
}
} // namespace

// Later calls return the kept table without touching the files again.
CMassSpecTable& GetMassSpecTable()
{
    std::unique_ptr<CMassSpecTable>& table = TableInstance();
    if (table)
        return *table;
    CFileSpec file(CDefaults::Get() ? CDefaults::Get()->GetProgramFile() : CFileSpec(CStr::FromUtf8(plat::ProgramPath())));
    file.SetFileName(CStr(u"MS-GAS.DAT"));
    CMassSpecList list;
    if (CFileManager* manager = CFileManager::GetApp()) {
        // The table on its file is read (or built from the definitions),
        // read once more and written back; the process keeps its entries.
        CMassSpecTable onFile(manager, file, 4);
        onFile.ReadFrom(CFileSpec(), 4);
        // A failed write is reported to the user, but the entries are still taken over, so the
        // program goes on with a usable list.
        if (!onFile.WriteTo(CFileSpec()))
            CUserMessage().FileErrorForSpec(onFile.GetFileError() ? onFile.GetFileError() : 13, file);
        list = onFile.GetList();
    } else {
        CMassSpecTable definitions(nullptr, file, 4);
        // Without a file manager the entries come from the definitions text, and nothing is
        // written.
        definitions.SetDefaults();
        list = definitions.GetList();
    }
    // The kept table has no hub and gets a copy of the entries, because the table they came from
    // ended with its block.
    table = std::make_unique<CMassSpecTable>(nullptr, file, 4);
    table->GetList() = list;
    return *table;
}

// References handed out by GetMassSpecTable are invalid after this; the next call builds a new
// table.
void ResetMassSpecTableForTesting() { TableInstance().reset(); }
