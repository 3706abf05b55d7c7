/*
 * Implements the part common to all pretreatment tasks, the list that numbers, stores and reads
 * them, and the helpers for their list rows and report sections. To read a task, the list takes a
 * kind code, finds the prototype of that kind in its catalogue, clones it and lets the clone read
 * its own record. The catalogue is itself a task list, shared by the whole process, and must be
 * filled before a list is read. Numbers come from a counter in each list, which is stored with the
 * tasks so that numbering goes on after a reload.
 */
#include "chemisorption/conditions/CTaskBase.h"

#include <cmath>
#include <limits>
#include <map>

#include "forms/CMMListBoxBase.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"

namespace {
constexpr int kTextRestrictedGas = 13140;
constexpr int kTextRestrictedGas1 = 13149;
constexpr int kTextRestrictedGas2 = 13150;
constexpr int kTextTaskHeading = 13126;
// The fewest bytes a stored list entry takes: its kind code and a version byte.
constexpr uint64_t kMinEntryBytes = 3;
} // namespace

// --- CTaskBase -----------------------------------------------------------------------

CTaskBase::CTaskBase(CCoordSubset* owner) : CLinkSubsetOptions(owner) {}

// Takes the values and the number of the other task but links to the given owner, so a copy can
// belong to another subset.
CTaskBase::CTaskBase(const CTaskBase& other, CCoordSubset* owner)
    : CDataContainer(other), CLinkSubsetOptions(owner), m_gas(other.m_gas), m_temperature(other.m_temperature),
      m_heatingRate(other.m_heatingRate), m_number(other.m_number)
{
}

CTaskBase::~CTaskBase() = default;

void CTaskBase::SetDefaults()
{
    m_gas.SetDefaults();
    m_temperature = DTaskTemperature();
    m_heatingRate = DTaskHeatingRate();
    m_number = 0;
}

void CTaskBase::SetBaseDefaults(int descriptionTextId, int nameTextId)
{
    // The qualified call keeps to the base part; a virtual call would reach the kind's own
    // override and recurse if that uses this method.
    CTaskBase::SetDefaults();
    m_gas.SetDescription(CStr(descriptionTextId));
    m_gas.SetMnemonic(CStr(nameTextId));
}

// The 19 bytes are the version byte, two f64 and the i16 number.
uint32_t CTaskBase::GetStreamSize() const { return m_gas.GetStreamSize() + 19; }

// Accepts older layouts by the stored version. Below 6 an extra i16 stands before the temperature
// and must be read to keep the later fields in place; version 1 has the temperature as a whole
// i16, later ones as f64. The number exists from version 7 on and is 0 before.
bool CTaskBase::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    if (m_gas.Read(in)) {
        if (version < 6)
            NBinary::Get<int16_t>(in);
        if (version == 1)
            m_temperature = DTaskTemperature(double(NBinary::Get<int16_t>(in)));
        else
            m_temperature = DTaskTemperature(NBinary::GetDouble(in));
        m_heatingRate = DTaskHeatingRate(NBinary::GetDouble(in));
    }
    m_number = version >= 7 ? NBinary::Get<int16_t>(in) : int16_t(0);
    return bool(in);
}

bool CTaskBase::WriteBody(std::ostream& out) const
{
    m_gas.Write(out);
    NBinary::PutDouble(out, m_temperature.GetValue());
    NBinary::PutDouble(out, m_heatingRate.GetValue());
    NBinary::Put<int16_t>(out, m_number);
    return bool(out);
}

void CTaskBase::FormatListRow(CMMListBoxBase& list, int index) const
{
    // The row's number under the list's "No." heading, then the task's columns.
    list.InsertString(index, CStr(wformat(u"%d\t%s") % (index + 1) % GetListRowText()));
}

bool CTaskBase::IsGasAcceptable(const CStr&) const { return true; }

// The stored value is in internal units; the quantity's own formatter converts it.
double CTaskBase::ToDisplay(const TFormattedNumeric<double>& value)
{
    return value.GetFormatter()->FromInternal(value.GetValue());
}

void CTaskBase::FillBaseTableRow(STaskTableRow& row, const CStr& gasText) const
{
    // NaN marks a cell as unused, which a 0 could not do, as 0 is a possible value. Kinds with
    // more columns overwrite cells 5 to 7 afterwards.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    row.texts[2] = gasText;
    row.numbers[2] = nan;
    row.numbers[3] = ToDisplay(m_temperature);
    row.numbers[4] = ToDisplay(m_heatingRate);
    row.numbers[5] = row.numbers[6] = row.numbers[7] = nan;
}

// --- CTaskList -------------------------------------------------------------------------

CTaskList::CTaskList(bool owning, CTaskList* catalogue, CCoordSubset* owner)
    : m_owning(owning), m_catalogue(catalogue), m_owner(owner)
{
}

CTaskList::~CTaskList() { Clear(); }

// Deletes the tasks only in an owning list and leaves the number counter alone; SetDefaults resets
// that as well.
void CTaskList::Clear()
{
    if (m_owning)
        for (CTaskBase* task : m_tasks)
            delete task;
    m_tasks.clear();
}

void CTaskList::SetDefaults()
{
    m_nextNumber = FirstNumber;
    Clear();
}

uint32_t CTaskList::GetStreamSize() const
{
    // The fixed 7 bytes are the version byte, the u16 count and the u32 next number; each task
    // adds 2 for its kind code. Two tasks of 60 and 80 bytes give 7 + 62 + 82 = 151.
    uint32_t size = 7;
    for (const CTaskBase* task : m_tasks)
        size += task->GetStreamSize() + 2;
    return size;
}

CTaskBase* CTaskList::FindByKind(uint16_t kind) const
{
    for (CTaskBase* task : m_tasks)
        if (task->GetTaskKind() == kind)
            return task;
    return nullptr;
}

// Hands out 20, 21 and so on up to 65521, where the counter stops, so that further tasks share
// this last number.
void CTaskList::Number(CTaskBase* task)
{
    if (!task)
        return;
    // Numbers above 32767 turn negative in the i16 field: 40000 is kept as -25536. Cast to
    // uint16_t to get the number back.
    task->SetTaskNumber(int16_t(uint16_t(m_nextNumber)));
    if (m_nextNumber < LastNumber)
        ++m_nextNumber;
}

// The list takes the pointer as it is; an owning list deletes it later, so the caller must not.
bool CTaskList::Append(CTaskBase* task)
{
    Number(task);
    m_tasks.push_back(task);
    return true;
}

bool CTaskList::InsertFront(CTaskBase* task)
{
    Number(task);
    m_tasks.insert(m_tasks.begin(), task);
    return true;
}

bool CTaskList::InsertAt(CTaskBase* task, uint16_t index)
{
    Number(task);
    if (index > m_tasks.size())
        return false;
    m_tasks.insert(m_tasks.begin() + index, task);
    return true;
}

// In an owning list the task is deleted, so pointers got from GetAt for this index become invalid;
// the tasks behind it move down by one.
bool CTaskList::RemoveAt(uint16_t index)
{
    if (index >= m_tasks.size())
        return false;
    if (m_owning)
        delete m_tasks[index];
    m_tasks.erase(m_tasks.begin() + index);
    return true;
}

// Gives the tasks new numbers from 20 in their present order; numbers remembered elsewhere no
// longer match.
void CTaskList::Renumber()
{
    m_nextNumber = FirstNumber;
    for (CTaskBase* task : m_tasks)
        Number(task);
}

// Replaces the content of the destination with clones. The counter is copied and the clones bypass
// Append, so no new numbers are handed out and later additions continue the source's sequence.
void CTaskList::CopyTo(CTaskList& destination) const
{
    // Copying a list to itself would clear the tasks before they could be cloned.
    if (&destination == this)
        return;
    destination.Clear();
    destination.m_nextNumber = m_nextNumber;
    for (const CTaskBase* task : m_tasks)
        destination.m_tasks.push_back(task->Clone(m_owner));
}

// Fails at once without a catalogue, before the present tasks are cleared. After that point a
// failure leaves the list empty or with the tasks read so far.
bool CTaskList::ReadBody(std::istream& in)
{
    if (!m_catalogue)
        return false;
    Clear();
    const uint16_t count = NBinary::Get<uint16_t>(in);
    // A count the record cannot hold marks it damaged: nothing is made.
    if (!in || !NStreamRoom::HasRoomFor(in, count, kMinEntryBytes))
        return false;
    for (uint16_t i = 0; i < count && in; ++i) {
        const uint16_t kind = NBinary::Get<uint16_t>(in);
        if (!in)
            return false;
        const CTaskBase* prototype = m_catalogue->FindByKind(kind);
        // An unknown kind ends the read: the entry holds no length by which it could be skipped.
        if (!prototype)
            return false;
        CTaskBase* task = prototype->Clone(m_owner);
        if (task->Read(in))
            m_tasks.push_back(task);
        else
            delete task;
    }
    // Version 1 has no stored counter, so numbering starts again at 20.
    m_nextNumber = GetStoredVersion() >= 2 ? NBinary::Get<uint32_t>(in) : FirstNumber;
    return bool(in);
}

bool CTaskList::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, GetCount());
    for (const CTaskBase* task : m_tasks) {
        NBinary::Put<uint16_t>(out, task->GetTaskKind());
        task->Write(out);
    }
    NBinary::Put<uint32_t>(out, m_nextNumber);
    return bool(out);
}

// --- shared functions ----------------------------------------------------------------------

CTaskList& GetTaskCatalogue()
{
    // Made at the first call and destroyed at program end, when the list deletes its prototypes.
    static CTaskList catalogue(true, nullptr, nullptr);
    return catalogue;
}

CStr GetTaskAbbreviationByKind(uint16_t kind)
{
    CStr text;
    if (const CTaskBase* task = GetTaskCatalogue().FindByKind(kind))
        task->GetTaskAbbreviation(text);
    return text;
}

// Shows the error itself on a match, so call it only where a message to the user is wanted.
bool IsRestrictedGas(const CStr& gasText)
{
    if (gasText.CompareNoCase(CStr(kTextRestrictedGas1)) != 0 && gasText.CompareNoCase(CStr(kTextRestrictedGas2)) != 0)
        return false;
    CUserMessage().ErrorById(kTextRestrictedGas);
    return true;
}

// The reference stays valid for later use, since a std::map does not move its entries when others
// are added.
const CStr& CachedTaskText(int textId)
{
    static std::map<int, CStr> texts;
    auto it = texts.find(textId);
    if (it == texts.end())
        it = texts.emplace(textId, CStr(textId)).first;
    return it->second;
}

// A blank stands in the gas column, so that the temperature and heating rate fall under the same
// tabs as in the rows with a gas.
CStr FormatLeakRow(const CStr& abbreviation, const CStr& temperature, const CStr& heatingRate)
{
    return CStr(wformat(u"%4s\t%-3s\t%6s\t%5s") % abbreviation % CStr(u" ") % temperature % heatingRate);
}

// The widths only pad: a shorter text is filled with blanks, a longer one is not cut.
CStr FormatTimedRow(const CStr& abbreviation, const CStr& gasName, const CStr& temperature, const CStr& heatingRate,
                    const CStr& duration)
{
    return CStr(wformat(u"%-4s\t%-3s\t%6s\t%5s\t%6s") % abbreviation % gasName % temperature % heatingRate % duration);
}

CStr FormatSoakRow(const CStr& abbreviation, const CStr& gasName, const CStr& temperature, const CStr& heatingRate,
                   const CStr& duration, const CStr& pressure)
{
    return CStr(wformat(u"%-4s\t%-3s\t%6s\t%5s\t%6s\t%s") % abbreviation % gasName % temperature % heatingRate %
                duration % pressure);
}

// --- report sections -------------------------------------------------------------------------

CTaskReportSection::CTaskReportSection(const CTaskBase& task, int index, CReportTypeData* report,
                                       CReportModel& model, CReportDataItemBase* previous)
    : m_table(std::make_unique<CReportParamTable>()), m_item(previous)
{
    CStr name;
    task.GetTaskName(name);
    // Text 13126 serves as the format string and must take the index first and the name second.
    const CStr title(wformat(CStr(kTextTaskHeading)) % index % name);
    CreateChainedParamTable(*m_table, report, m_item, title, 75, 775, model);
}

CTaskReportSection::~CTaskReportSection() { Close(); }

// Answers the table's item, or the previous item when no table was made, so the chain is not
// broken. The destructor calls it again after an explicit call.
CReportDataItemBase* CTaskReportSection::Close()
{
    if (m_table && m_table->GetTable())
        m_item = m_table->GetTable();
    if (m_table)
        m_table->Release();
    return m_item;
}

COptionsReportSection::COptionsReportSection(int titleId, CReportTypeData* report, CReportModel& model,
                                             CReportDataItemBase* previous)
    : m_table(std::make_unique<CReportParamTable>()), m_item(previous)
{
    CreateChainedParamTable(*m_table, report, m_item, CStr(titleId), 75, 775, model);
}

COptionsReportSection::~COptionsReportSection() { Close(); }

// Works as in the task section: callers chain their next item below the answer.
CReportDataItemBase* COptionsReportSection::Close()
{
    if (m_table && m_table->GetTable())
        m_item = m_table->GetTable();
    if (m_table)
        m_table->Release();
    return m_item;
}
