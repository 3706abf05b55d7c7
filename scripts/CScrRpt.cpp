/*
 * Turns stored report descriptions into items of a report model and judges the outcome of a run. A
 * factory makes a report from its stored kind, and the report then reads its own body, which for a
 * data report includes a list of items. To generate, a data report looks up its recording by name,
 * wraps the collected rows and lets the shown items write themselves one after another; a log
 * report leaves the work to the sample log. Most methods that add to a report take the previous
 * item and return the new last one, which the next call links to.
 */
#include "scripts/CScrRpt.h"

#include <sstream>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportFont.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"
#include "samples/CSampleLog.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/CScrRptView.h"
#include "scripts/ScrStatCommon.h"

namespace NScrRptText {
enum : int {
    NoRecording = 2204,
    NothingRecorded = 2210,
    LogName = 3313,
};
constexpr int32_t TitleSize = 18;
constexpr int32_t Left = 75;
constexpr int32_t Right = 775;
constexpr int32_t LinkKind = 6;
// The smallest stored item: its kind and its version byte.
constexpr uint64_t SmallestItem = 3;
} // namespace NScrRptText

namespace {
// The maker is a local static, built on first use, so it can be set from another source file's
// static initialisation whatever the order.
ScrSummaryReportMaker& SummaryMaker()
{
    static ScrSummaryReportMaker maker;
    return maker;
}
} // namespace

CStr ScriptReportErrorText(int textId, const CStr& name)
{
    return CStr(wformat(u"Error:%s :  %s") % CStr(textId) % name);
}

// A null result matters to the caller: CScrRptList::ReadBody then drops its whole list. That
// happens for a kind such as 7, and also for kind 2 while no maker is set.
std::unique_ptr<CScrRpt> MakeScriptReport(uint16_t kind, uint32_t family)
{
    switch (kind) {
    case CScrRpt::LogReport: return std::make_unique<CScrRptLog>();
    case CScrRpt::DataReport: return std::make_unique<CScrRptData>(family);
    case CScrRpt::SummaryReport: return SummaryMaker() ? SummaryMaker()(family) : nullptr;
    default: return nullptr;
    }
}

// Replaces the earlier maker. It has to be set before a list with summary reports is read, or that
// read fails; setting an empty function switches the kind off again.
void SetScriptSummaryReportMaker(ScrSummaryReportMaker maker) { SummaryMaker() = std::move(maker); }

std::unique_ptr<CScrRptView> CScrRpt::CreateView(plat::Window* parent, const plat::Rect& rect,
                                                 const CScrRecordingSets* definitions, CScrCollectedData* data,
                                                 std::weak_ptr<CSampleBase> sample)
{
    // The view gets plain pointers to this report, the definitions and the data, which give it no
    // ownership, so they must live as long as the view uses them. The sample is passed as a weak
    // pointer and is not kept alive.
    return std::make_unique<CScrRptDataView>(this, parent, rect, definitions, data, std::move(sample));
}

// --- the data report ---------------------------------------------------------------------------------

CScrRptData::CScrRptData(uint32_t family) : m_family(family) { SetDefaults(); }

// The items are held by unique_ptr and cannot be copied member by member, so they are written out
// and read back. m_family is set first because ReadBody needs it to make the items. A new field
// has to be added to both WriteBody and ReadBody, or Clone loses it.
CScrRptData::CScrRptData(const CScrRptData& other) : CScrRpt(other), m_family(other.m_family)
{
    SetDefaults();
    std::stringstream bytes(std::ios::in | std::ios::out | std::ios::binary);
    other.Write(bytes);
    Read(bytes);
}

CScrRptData::~CScrRptData() = default;

const CScrRecordingSet* CScrRptData::GetViewRecording(const CScrRecordingSets* definitions) const
{
    return definitions ? definitions->Find(m_recordingName) : nullptr;
}

void CScrRptData::SetDefaults()
{
    // A new report is selected, has no items and refers to a recording called Continuous. The link
    // is by name, so a set of definitions without that name leads to an error text in Generate.
    m_name = CStr(u"Report");
    m_recordingName = CStr(u"Continuous");
    m_selected = 1;
    m_items.clear();
}

uint32_t CScrRptData::GetStreamSize() const
{
    // The 5 is the version byte, the selected flag (2) and the item count (2). Two items of 10 and
    // 20 bytes add 12 and 22, since a 16-bit kind precedes each.
    uint32_t size = 5 + uint32_t(m_name.GetStreamSize() + m_recordingName.GetStreamSize());
    for (const auto& item : m_items)
        size += 2 + item->GetStreamSize();
    return size;
}

bool CScrRptData::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    // Version 1 kept both names in narrow fields of 64 bytes, so 128 bytes come before the flag.
    // From there on the layouts are the same.
    if (v >= 2) {
        m_name.Read(in);
        m_recordingName.Read(in);
    } else {
        m_name = ReadNarrowField(in, 64);
        m_recordingName = ReadNarrowField(in, 64);
    }
    m_selected = NBinary::Get<uint16_t>(in);
    const uint16_t count = NBinary::Get<uint16_t>(in);
    // A count of 200 needs at least 600 bytes. The check precedes the clearing, so a refused count
    // leaves the present items alone, although the names and the flag are already replaced.
    if (!in || !NStreamRoom::HasRoomFor(in, count, NScrRptText::SmallestItem))
        return false;
    m_items.clear();
    for (uint16_t i = 0; i < count; ++i) {
        std::unique_ptr<CScrRptItem> item;
        // One unreadable item fails the report and empties the item list, so a partly read list
        // does not remain.
        if (!ReadScriptReportItem(m_family, in, item)) {
            m_items.clear();
            return false;
        }
        m_items.push_back(std::move(item));
    }
    return bool(in);
}

bool CScrRptData::WriteBody(std::ostream& out) const
{
    // Writes the version 2 layout whatever version was read. The order has to match ReadBody, and
    // the copy constructor depends on it too.
    m_name.Write(out);
    m_recordingName.Write(out);
    NBinary::Put<uint16_t>(out, m_selected);
    NBinary::Put<uint16_t>(out, uint16_t(m_items.size()));
    for (const auto& item : m_items)
        if (!WriteScriptReportItem(out, item.get()))
            return false;
    return bool(out);
}

void CScrRptData::InsertItemAt(std::unique_ptr<CScrRptItem> item, uint16_t index)
{
    // An index equal to the count appends. The limit of 65535 comes from the 16-bit count in the
    // stream.
    if (!item || index > m_items.size() || m_items.size() >= 0xFFFF)
        return;
    m_items.insert(m_items.begin() + index, std::move(item));
}

void CScrRptData::RemoveItemAt(uint16_t index)
{
    if (index < m_items.size())
        m_items.erase(m_items.begin() + index);
}

void CScrRptData::SwapItems(uint16_t a, uint16_t b)
{
    if (a < m_items.size() && b < m_items.size())
        std::swap(m_items[a], m_items[b]);
}

CReportDataItemBase* CScrRptData::Generate(CReportTypeData* report, CReportModel& model,
                                           CReportDataItemBase* previous, const CScrRecordingSets* definitions,
                                           CScrCollectedData& data, std::shared_ptr<CSampleLog> log)
{
    const CScrRecordingSet* definition = definitions ? definitions->Find(m_recordingName) : nullptr;
    // An unknown recording puts an error text into the report and returns it as the last item, so
    // whatever follows links to the text.
    if (!definition) {
        CReportTextData* text = report ? report->AddTextItem() : nullptr;
        if (!text)
            return previous;
        text->SetText(ScriptReportErrorText(NScrRptText::NoRecording, m_recordingName));
        if (previous)
            text->LinkTo(previous, NScrRptText::LinkKind);
        return text;
    }
    // A found definition implies that definitions is not null, so IndexOf can be called. The row
    // source lives on the stack and is valid just until GenerateFromRows returns.
    CScrTableRows rows(data.GetTable(definitions->IndexOf(m_recordingName)));
    return GenerateFromRows(report, model, previous, definition, &rows, &data, std::move(log));
}

CReportDataItemBase* CScrRptData::GenerateFromRows(CReportTypeData* report, CReportModel& model,
                                                   CReportDataItemBase* previous, const CScrRecordingSet* definition,
                                                   CScrRowSource* rows, const CScrCollectedData* data,
                                                   std::shared_ptr<CSampleLog> log)
{
    if (!report)
        return previous;
    // No rows means no title either: the error text takes the place of the whole report.
    if (!rows || rows->GetRowCount() == 0) {
        CReportTextData* text = report->AddTextItem();
        if (!text)
            return previous;
        text->SetText(ScriptReportErrorText(NScrRptText::NothingRecorded, m_recordingName));
        if (previous)
            text->LinkTo(previous, NScrRptText::LinkKind);
        return text;
    }
    CReportTextData* title = report->AddTextItem();
    if (!title)
        return previous;
    title->SetText(m_name);
    CReportFont font = title->GetFont();
    // Starts from the effective style, so settings other than the size stay as they are; Bold is
    // added with an OR to keep the other style bits.
    SReportFontStyle style = font.GetEffective();
    style.size = NScrRptText::TitleSize;
    style.style = uint8_t(style.style | CReportFont::Bold);
    font.m_own = style;
    font.m_shared = 0;
    title->SetFont(font);
    // The title continues the chain, or has its links cleared when it is the first item and has
    // nothing to link to.
    if (previous)
        title->LinkTo(previous, NScrRptText::LinkKind);
    else
        title->ClearLinks();
    title->SetRect(30, 0, NScrRptText::Right, 20, false);
    title->SetCentered();
    // Hidden items are passed over without breaking the chain. With items 0 and 2 shown and 1
    // hidden, item 2 gets what item 0 returned as its previous item.
    CReportDataItemBase* last = title;
    for (const auto& item : m_items)
        if (item->IsShown(data))
            last = item->Generate(report, model, last, definition, *rows, log, m_name);
    return last;
}

bool CScrRptData::HasShownItems(const CScrCollectedData& data) const
{
    for (const auto& item : m_items)
        if (item->IsShown(&data))
            return true;
    return false;
}

// Collects the flags of the shown items. With rows present, items without a flag are left out:
// three shown items of which one raises a flag give one element, and none gives an empty list. An
// unknown recording or one without rows gives a single element instead, named after the recording
// and marked noValue, so missing data differs from a run without flags.
ScrReportOutcome CScrRptData::EvaluateOutcome(const CScrRecordingSets* definitions, CScrCollectedData& data) const
{
    ScrReportOutcome result;
    result.title = m_name;
    const CScrRecordingSet* definition = definitions ? definitions->Find(m_recordingName) : nullptr;
    if (definition) {
        CScrTableRows rows(data.GetTable(definitions->IndexOf(m_recordingName)));
        if (rows.GetRowCount() > 0) {
            for (const auto& item : m_items) {
                if (!item->IsShown(&data))
                    continue;
                // A fresh set for each item keeps the flags of one item out of the next.
                NamedFlagSet flags;
                item->EvaluateOutcome(flags, definition, rows);
                if (flags.HasAnyFlag())
                    result.elements.push_back(flags);
            }
            return result;
        }
    }
    NamedFlagSet noData;
    noData.name = m_recordingName;
    noData.noValue = 1;
    result.elements.push_back(noData);
    return result;
}

CReportDataItemBase* CScrRptData::AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                                      CReportDataItemBase* previous)
{
    if (!parent)
        return previous;
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    // The report's own table comes first, and the items then add their settings below it. Unlike
    // Generate, this loop does not ask IsShown, so hidden items are listed too.
    CreateChainedParamTable(table, parent, last, CStr(), NScrRptText::Left, NScrRptText::Right, model);
    table.SetSplit(0.5);
    table.AddRowId(NScrText::ReportName, m_name);
    table.AddRowId(NScrText::RecordingName, m_recordingName);
    table.AddYesNoRow(NScrText::Selected, m_selected != 0);
    last = table.GetTable();
    table.Release();
    for (const auto& item : m_items)
        last = item->AddSettingsToReport(parent, model, last);
    return last;
}

// --- the log report ----------------------------------------------------------------------------------

void CScrRptLog::SetDefaults()
{
    // The default name comes from the text with id 3313, whereas a data report starts with a fixed
    // name.
    m_name = CStr(NScrRptText::LogName);
    m_selected = 1;
}

bool CScrRptLog::ReadBody(std::istream& in)
{
    // Version 1 held the name in a narrow field of 64 bytes; the flag follows it in both layouts.
    if (GetStoredVersion() >= 2)
        m_name.Read(in);
    else
        m_name = ReadNarrowField(in, 64);
    m_selected = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CScrRptLog::WriteBody(std::ostream& out) const
{
    m_name.Write(out);
    NBinary::Put<uint16_t>(out, m_selected);
    return bool(out);
}

CReportDataItemBase* CScrRptLog::Generate(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                          const CScrRecordingSets*, CScrCollectedData&, std::shared_ptr<CSampleLog> log)
{
    // Without a log the chain is returned unchanged and no error text is added, unlike a data
    // report without rows. Definitions and collected data play no part here.
    if (!report || !log)
        return previous;
    return log->BuildReport(report, model, previous);
}

CReportDataItemBase* CScrRptLog::AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                                     CReportDataItemBase* previous)
{
    if (!parent)
        return previous;
    CReportParamTable table;
    CReportDataItemBase* last = previous;
    // A log report has no items, so this one table is all it adds, and it becomes the item the
    // next report links to.
    CreateChainedParamTable(table, parent, last, CStr(), NScrRptText::Left, NScrRptText::Right, model);
    table.SetSplit(0.5);
    table.AddRowId(NScrText::ReportName, m_name);
    table.AddYesNoRow(NScrText::Selected, m_selected != 0);
    last = table.GetTable();
    table.Release();
    return last;
}
