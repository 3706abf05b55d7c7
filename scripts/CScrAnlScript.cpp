/*
 * Keeps an ordered, owned array of steps together with the registry of their recording sets, and
 * stores, loads, describes and compiles that list. Loading clones a family prototype for each
 * stored kind and lets the clone read its own body. Removing a step also takes it out of the
 * registry, but InsertStep does not register one, so whoever inserts a step sees to that. Event
 * numbers run through the whole list, and Compile and GetEventText must count them alike.
 */
#include "scripts/CScrAnlScript.h"

#include <algorithm>
#include <cstring>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportTableData.h"
#include "scripts/CScrAnlStep.h"
#include "scripts/CScrFamily.h"
#include "instrument/CScrScriptBase.h"

namespace {
// Bytes left in a seekable stream; -1 when the stream cannot tell.
int64_t Remaining(std::istream& in)
{
    auto here = in.tellg();
    if (here < 0)
        return -1;
    in.seekg(0, std::ios::end);
    auto end = in.tellg();
    // Measuring moves the read position, so it is put back for the reads that follow.
    in.seekg(here);
    return end < 0 ? -1 : int64_t(end - here);
}
} // namespace

CScrAnlScript::CScrAnlScript(uint32_t family)
    : m_family(family), m_sets(std::make_unique<CScrRecordingSets>(family))
{
}

CScrAnlScript::~CScrAnlScript()
{
    // The steps unregister from m_sets as they go, so this has to run in the destructor body,
    // while that member still exists.
    RemoveAll();
    delete[] m_steps;
}

bool CScrAnlScript::Grow(uint32_t capacity)
{
    // Count and capacity are 16-bit members, and a larger value would be cut off when stored in
    // m_capacity.
    if (capacity > 0xFFFF)
        return false;
    auto* steps = new CScrAnlStep*[capacity];
    if (m_count)
        std::copy(m_steps, m_steps + m_count, steps);
    delete[] m_steps;
    m_steps = steps;
    m_capacity = uint16_t(capacity);
    return true;
}

void CScrAnlScript::InsertStep(std::unique_ptr<CScrAnlStep> step, uint16_t index)
{
    // On a refusal here or below, the unique_ptr still owns the step and deletes it on return.
    if (!step || index > m_count)
        return;
    if (m_count == m_capacity && !Grow(uint32_t(m_capacity) + 10))
        return;
    // The ranges overlap, so the move starts from the end. With five steps and index 2, steps 2 to
    // 4 go to places 3 to 5 and place 2 becomes free.
    std::move_backward(m_steps + index, m_steps + m_count, m_steps + m_count + 1);
    m_steps[index] = step.release();
    ++m_count;
}

void CScrAnlScript::RemoveStep(uint16_t index)
{
    if (index >= m_count)
        return;
    // Unregistering needs the living step, so it comes before the delete.
    m_steps[index]->UnregisterRecording(*m_sets);
    delete m_steps[index];
    std::move(m_steps + index + 1, m_steps + m_count, m_steps + index);
    --m_count;
}

void CScrAnlScript::SwapSteps(uint16_t a, uint16_t b)
{
    if (a < m_count && b < m_count)
        std::swap(m_steps[a], m_steps[b]);
}

void CScrAnlScript::RemoveAll()
{
    for (uint16_t i = 0; i < m_count; ++i) {
        m_steps[i]->UnregisterRecording(*m_sets);
        delete m_steps[i];
    }
    m_count = 0;
}

uint32_t CScrAnlScript::GetStreamSize() const
{
    // The 5 covers the version byte, the 16-bit family revision and the 16-bit step count. The 2
    // added per step below is its kind number, which WriteBody puts before the step.
    uint32_t size = uint32_t(GetScriptFamily(m_family).GetName().GetStreamSize()) + 5;
    for (uint16_t i = 0; i < m_count; ++i)
        size += 2 + m_steps[i]->GetStreamSize();
    return size;
}

bool CScrAnlScript::Read(std::istream& in)
{
    char byte = 0;
    in.read(&byte, 1);
    m_version = uint8_t(byte);
    // A refusal here happens before the list is touched. ReadBody depends on m_version being set,
    // since the name format differs between versions.
    if (!in || m_version == 0 || m_version > GetVersion())
        return false;
    return ReadBody(in);
}

bool CScrAnlScript::ReadBody(std::istream& in)
{
    const CScrFamily& family = GetScriptFamily(m_family);
    CStr name;
    if (m_version == 1)
        name.ReadNarrow(in, 32);
    else
        name.Read(in);
    uint16_t revision = NBinary::Get<uint16_t>(in);
    uint16_t count = NBinary::Get<uint16_t>(in);
    // An older revision is accepted, a newer one is not, because its steps may have kinds this
    // family lacks. The test stands before RemoveAll so that a refusal keeps the present steps.
    if (!in || name.Text() != family.GetName().Text() || revision > family.GetRevision())
        return false;
    // Each stored step takes at least its kind and its version byte.
    int64_t left = Remaining(in);
    // This stops a damaged count from causing a large allocation: a count of 100 needs at least
    // 300 bytes. The product is formed in 64 bits and cannot overflow, and a stream of unknown
    // length (-1) skips the test.
    if (left >= 0 && int64_t(count) * 3 > left) {
        RemoveAll();
        return false;
    }
    RemoveAll();
    if (count > m_capacity)
        Grow(count);
    uint16_t read = 0;
    bool ok = true;
    for (; read < count; ++read) {
        uint16_t kind = NBinary::Get<uint16_t>(in);
        // After a failed read the kind is meaningless, so it is not looked up. A kind without a
        // prototype ends the load, as the length of its body is unknown.
        const CScrAnlStep* prototype = in ? family.GetPrototype(kind) : nullptr;
        if (!prototype) {
            ok = false;
            break;
        }
        std::unique_ptr<CScrAnlStep> step = prototype->Clone();
        if (!step->Read(in)) {
            ok = false;
            break;
        }
        step->RegisterRecording(*m_sets);
        m_steps[read] = step.release();
        // The count grows with each finished step, so RemoveAll after a failure unregisters and
        // deletes just the steps stored so far.
        m_count = uint16_t(read + 1);
    }
    if (!ok) {
        RemoveAll();
        return false;
    }
    m_count = count;
    return bool(in);
}

bool CScrAnlScript::WriteBody(std::ostream& out) const
{
    const CScrFamily& family = GetScriptFamily(m_family);
    family.GetName().Write(out);
    NBinary::Put<uint16_t>(out, family.GetRevision());
    NBinary::Put<uint16_t>(out, m_count);
    for (uint16_t i = 0; i < m_count && out; ++i) {
        NBinary::Put<uint16_t>(out, m_steps[i]->GetStepKind());
        if (!m_steps[i]->Write(out))
            break;
    }
    return bool(out);
}

const CStr& CScrAnlScript::GetNumberedStepText(uint16_t index) const
{
    // One string serves all calls, so the next call overwrites the text an earlier one returned.
    static CStr text;
    const CScrAnlStep* step = GetStep(index);
    text = CStr(wformat(u"%d. %s") % (int(index) + 1) % (step ? step->GetDescription() : GetScrEmptyText()));
    return text;
}

const CStr& CScrAnlScript::GetEventText(uint16_t event) const
{
    uint16_t s = 0;
    for (uint16_t i = 0; i < m_count; ++i) {
        uint16_t n = m_steps[i]->CountEvents();
        // With steps of 2, 0 and 3 events, event 3 belongs to the third step: s is 2 by then, and
        // the step is asked for its own event 1.
        if (uint32_t(event) < uint32_t(s) + n)
            return m_steps[i]->GetEventText(uint16_t(event - s));
        s = uint16_t(s + n);
    }
    return GetScrEmptyText();
}

const CStr& CScrAnlScript::GetDataPromptText(uint16_t index, uint16_t parameter) const
{
    const CScrAnlStep* step = GetStep(index);
    return step ? step->GetDataPromptText(parameter) : GetScrEmptyText();
}

std::shared_ptr<CScrDataPrompt> CScrAnlScript::CreateDataPrompt(uint16_t index, const SScrDataPromptParams& params)
{
    CScrAnlStep* step = GetStep(index);
    return step ? step->CreateDataPrompt(params) : nullptr;
}

bool CScrAnlScript::HasWaitTime(uint16_t index) const
{
    const CScrAnlStep* step = GetStep(index);
    if (!step)
        return false;
    double seconds = 0, minutes = 0;
    bool bySeconds = step->GetWaitSeconds(seconds);
    bool byMinutes = step->GetWaitMinutes(minutes);
    // A step may give its wait in either unit. Both start at zero, so a step that answers but has
    // no time set counts as not waiting.
    return (bySeconds || byMinutes) && (seconds > 0 || minutes > 0);
}

uint16_t CScrAnlScript::Compile(CScrScriptBase& program)
{
    program.BeginProgram();
    uint16_t event = 0;
    for (uint16_t i = 0; i < m_count; ++i) {
        program.MarkStep(i);
        // Each step is told the number of its first event, which is the sum of the event counts
        // before it. With counts 2, 0 and 3 the steps get 0, 2 and 2.
        m_steps[i]->EmitProgram(program, event, *m_sets);
        event = uint16_t(event + m_steps[i]->CountEvents());
    }
    uint16_t sets = m_sets->GetCount();
    if (sets > 128)
        program.SetTooManySets(1);
    return sets;
}

SScrStepTable CScrAnlScript::GetStepTable() const
{
    SScrStepTable table;
    for (uint16_t i = 0; i < m_count; ++i)
        table.rows.emplace_back(CStr(wformat(u"%d") % (int(i) + 1)), m_steps[i]->GetReportText());
    // An empty script still yields one blank row, so the table is not left without rows.
    if (table.rows.empty())
        table.rows.emplace_back(CStr(), CStr());
    return table;
}

CReportDataItemBase* CScrAnlScript::AddStepTable(CReportTypeData* report, CReportModel& model,
                                                 CReportDataItemBase* previous) const
{
    const SScrStepTable steps = GetStepTable();
    CReportColumnTable stepTable;
    stepTable.CreateTitled(false, report, previous, CStr(), 2, 75, 775, model);
    for (int i = 0; i < 2; ++i) {
        stepTable.SetHeading(i, CStr(steps.headerIds[i]));
        if (STableColumnInfo* info = stepTable.GetColumnInfo(i))
            info->columnWidth = steps.widths[i];
    }
    for (const auto& [number, text] : steps.rows) {
        stepTable.AddText(0, number);
        stepTable.AddText(1, text);
    }
    CReportDataItemBase* last = stepTable.GetTable();
    stepTable.Release();
    return last;
}
