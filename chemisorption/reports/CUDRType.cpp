/*
 * Runs the scripts of a chemisorption sample's configurations and turns their outputs into
 * sub-reports. One SUDRChemiState, shared with the CUserDefReportType base, holds the
 * configurations, the script library and the result lists. Construction sets up that state before
 * a stored record is read into it. A run goes from InitReport or the report window's RunJob
 * through RunScripts, which has SCreateChemiScript build the jobs; the result lists then serve the
 * counting, naming and generating methods, so those need a run first. The editors change the same
 * state in place.
 */
#include "chemisorption/reports/CUDRType.h"

#include <sstream>

#include <boost/crc.hpp>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemStatReportGen.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "forms/CContainer.h"
#include "forms/CMMBaseView.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTypeData.h"
#include "chemisorption/reports/CChemPyScript.h"
#include "userreports/CPyManager.h"
#include "userreports/CUDREditor.h"
#include "userreports/ScriptOutputItems.h"

namespace NStaticChemi {

namespace {
constexpr int kTextConfigTitle = 13450;
constexpr int kTextUntitled = 3062;
// Takes a configuration number counted from 1, and serves both as the output prefix of an untitled
// configuration and as a row label in the options listing.
constexpr int kTextNumberedTitle = 13457;
constexpr int kTextTitleRow = 13461;
constexpr int kTextScriptRow = 13462;
constexpr int kTextOverlaysRow = 1896;
constexpr int kTextYes = 1480, kTextNo = 1481;
constexpr int kTextDisplayName = 3040;
// The smallest configuration record: version, has script, overlays, id,
// an empty title record (7 bytes) and a range.
constexpr uint64_t kSmallestConfig = 1 + 4 + 2 + 4 + 7 + 1;

// The one opener shared by all report objects, created on first use. It is empty until
// SetInteractiveOpener fills it, so callers test it before calling.
CUDRType::InteractiveOpener& Opener()
{
    static CUDRType::InteractiveOpener opener;
    return opener;
}

// The base class stores this as a plain SUDRState; Construct casts it back to SUDRChemiState,
// which is valid only because both constructors pass the state made here.
std::shared_ptr<SUDRState> MakeState() { return std::make_shared<SUDRChemiState>(); }
} // namespace

// ---- configuration ---------------------------------------------------------------------

SUDRConfig::SUDRConfig() { name = CStr(kTextConfigTitle); }

void SUDRConfig::SetDefaults()
{
    flag = 0;
    option = 0;
    id = 0;
    name = CStr(kTextConfigTitle);
    marker = 0;
    range.SetDefaults();
}

// Must add up to what WriteBody puts out plus the version byte: 11 fixed bytes, then the title
// record and the range. A field added to one has to be added to the other and to ReadBody.
uint32_t SUDRConfig::GetStreamSize() const
{
    return 1 + 4 + 2 + 4 + uint32_t(name.GetStreamSize()) + range.GetStreamSize();
}

bool SUDRConfig::ReadBody(std::istream& in)
{
    // The ten bytes are the fixed fields that follow, 4 + 2 + 4, checked before the first of them
    // is read.
    if (!NStreamRoom::HasRoomFor(in, 1, 10))
        return false;
    flag = NBinary::Get<int32_t>(in);
    option = NBinary::Get<int16_t>(in);
    id = uint32_t(NBinary::Get<int32_t>(in));
    name.Read(in);
    // The title's own result is not used; a failure there shows in the stream state, which is
    // tested before the range is read and again after it.
    return in && range.Read(in) && bool(in);
}

bool SUDRConfig::WriteBody(std::ostream& out) const
{
    NBinary::Put<int32_t>(out, int32_t(flag));
    NBinary::Put<int16_t>(out, option);
    NBinary::Put<int32_t>(out, int32_t(id));
    name.Write(out);
    return range.Write(out) && bool(out);
}

// ---- state -----------------------------------------------------------------------------

SUDRChemiState::SUDRChemiState()
{
    // The library and the configuration objects are created once here. Later code follows these
    // pointers without a null test, so they must never be left empty.
    scripts = std::make_shared<CUDRScripts>(LibraryCapacity);
    for (auto& config : configs)
        config = std::make_shared<SUDRConfig>();
}

void SUDRChemiState::Reset()
{
    // The lists are emptied rather than replaced, so whoever shares one sees it empty too. A
    // configuration without a list yet is passed over.
    for (auto& list : results)
        if (list)
            list->clear();
    // Reset in place, which keeps the pointers handed out by GetConfigs pointing at the live
    // configurations.
    for (auto& config : configs)
        config->SetDefaults();
    scripts->SetDefaults();
}

void SUDRChemiState::GetConfigs(std::shared_ptr<SUDRConfigBase> (&out)[ConfigCount])
{
    // Shares the objects and does not copy them: a change made through the base pointers is a
    // change to this state and goes into the next record written.
    for (int i = 0; i < ConfigCount; ++i)
        out[i] = configs[i];
}

// ---- the report window's face ----------------------------------------------------------

class CUDRType::CScriptReport : public IScriptReportType {
public:
    explicit CScriptReport(CUDRType& type) : m_type(type) {}

    CFileSpec GetFileSpec() const override { return m_type.GetFileSpec(); }
    void ResetJob() override
    {
        // Forgets the last outcome and its messages. Until a run succeeds, the report offers a
        // single result set, the error page.
        m_ran = false;
        m_type.ClearErrors();
    }
    void RunJob() override
    {
        CChemStatSample* sample = m_type.FindSample();
        if (!sample) {
            // This path leaves m_ran as it was, so ResetJob has to come before RunJob for a
            // missing sample to show as the error page.
            m_type.AddErrorNoData();
            return;
        }
        const CChemStatReportGen list(sample, nullptr);
        m_ran = m_type.RunScripts(list, IsPythonAvailable());
    }
    bool JobRan() const override { return m_ran; }
    void SetRunning(bool running) override { m_running = running; }
    // A successful run may answer 0 here, when no script produced an output; the 1 stands for the
    // error page of a failed run.
    int GetResultSetCount() const override { return m_ran ? m_type.GetReportCount() : 1; }
    CStr GetResultSetName(int index) const override
    {
        if (!m_ran)
            return m_type.GetErrorTitle();
        return GetResultNameAndKind(GetResultAt(m_type.m_state->results, size_t(index))).name;
    }
    int GetResultSetKind(int index) const override
    {
        if (!m_ran)
            return UDRError;
        return GetResultNameAndKind(GetResultAt(m_type.m_state->results, size_t(index))).kind;
    }
    CStr GetKindText(int kind) const override { return GetResultKindText(kind); }
    void GenerateResultSet(int index, CReportModel& model, CReportTypeData& report) override
    {
        // The same test as in the count, name and kind methods; the four must agree, or the error
        // page would be looked up as a script result.
        if (!m_ran) {
            m_type.DoError(report, model, nullptr);
            return;
        }
        BuildScriptOutputItems(m_type, GetResultAt(m_type.m_state->results, size_t(index)), model, report, nullptr);
    }
    CStr GetHeaderText() const override
    {
        const CUDRControlSet* set = m_type.GetHeaderControls();
        return set ? set->GetReportTitle() : CStr();
    }
    bool IsHeaderTextShown() const override
    {
        const CUDRControlSet* set = m_type.GetHeaderControls();
        return set && set->ShowTitle();
    }
    CStr GetLogoFile() const override
    {
        const CUDRControlSet* set = m_type.GetHeaderControls();
        return set ? set->GetBitmapFile() : CStr();
    }
    bool IsLogoShown() const override
    {
        const CUDRControlSet* set = m_type.GetHeaderControls();
        return set && set->ShowBitmap();
    }
    double GetLogoWidth() const override
    {
        const CUDRControlSet* set = m_type.GetHeaderControls();
        // Without header controls the width is that of a default control set, so the fallback
        // follows the defaults of CUDRControlSet. The height below works the same way.
        return set ? set->GetBitmapWidth() : CUDRControlSet().GetBitmapWidth();
    }
    double GetLogoHeight() const override
    {
        const CUDRControlSet* set = m_type.GetHeaderControls();
        return set ? set->GetBitmapHeight() : CUDRControlSet().GetBitmapHeight();
    }
    bool IsRunning() const { return m_running; }

private:
    CUDRType& m_type;
    bool m_ran = false;
    bool m_running = false;
};

// ---- the job factory -------------------------------------------------------------------

namespace {
class SCreateChemiScript : public CUserDefReportType::SCreateScript {
public:
    // Keeps references only, so the list and the type must outlive the creator; RunScripts holds
    // it on the stack for the duration of its call.
    SCreateChemiScript(const CADList& list, CUDRType& type) : m_list(list), m_type(type) {}

    std::shared_ptr<CUDRScript> Create(std::shared_ptr<CUDRSubReport> outputs, std::shared_ptr<CUDRScripts> library,
                                       int index) override
    {
        const SUDRConfig& config = m_type.GetConfig(index);
        // The script is looked up by the id stored in the configuration, not by the
        // configuration's index, so several configurations can run the same script. Without a
        // library the job gets an empty text.
        const CStr text = library ? library->GetText(int32_t(config.id)) : CStr();
        return std::make_shared<CPyScript>(std::move(outputs), m_type.GetTitlePrefix(index), text, config.range,
                                           m_list, m_type.GetSampleCount(index, m_list));
    }

private:
    const CADList& m_list;
    CUDRType& m_type;
};
} // namespace

// ---- construction and record -----------------------------------------------------------

CUDRType::CUDRType(CCoordSubset* parent) : CUserDefReportType(MakeState()), CChemStatReportType(parent)
{
    // Must come before AttachAndRead: ReadBody fills the configurations through m_state, which is
    // null until Construct sets it. Without a parent there is no record to read and the defaults
    // stay.
    Construct();
    if (parent)
        AttachAndRead();
}

CUDRType::CUDRType(Hub* hub, const CFileSpec& file, int mode)
    : CUserDefReportType(MakeState()), CChemStatReportType(hub, file, SubsetId, ProgramSwitch, mode)
{
    Construct();
    AttachAndRead();
}

CUDRType::~CUDRType()
{
    // The worker must not meet the sample's data once it is gone.
    CancelRuns();
}

IScriptReportType& CUDRType::GetScriptReport() { return *m_scriptReport; }

void CUDRType::Construct()
{
    // A second, typed pointer to the state the base already owns, not a second state. SetDefaults
    // goes through it, so this assignment has to come first.
    m_state = std::static_pointer_cast<SUDRChemiState>(GetState());
    m_scriptReport = std::make_unique<CScriptReport>(*this);
    SetDefaults();
}

void CUDRType::SetDefaults()
{
    // Besides the settings this drops the results of the last run. The pressure window belongs to
    // the report type and not to the state, hence its own call.
    m_state->Reset();
    GetPressureWindow().SetDefaults();
}

uint32_t CUDRType::GetStreamSize() const
{
    // The first byte is this record's version; each configuration counts its own version byte
    // itself.
    uint32_t size = 1;
    for (const auto& config : m_state->configs)
        size += config->GetStreamSize();
    return size + m_state->scripts->GetStreamSize();
}

bool CUDRType::ReadBody(std::istream& in)
{
    // Nothing is read into the state in this case, so it keeps the values it had, which after
    // construction are the defaults.
    if (ReadsEmptyEarlierRecord(in))
        return true;
    // Version 1 records carry a plot record in front. It has to be skipped, or its bytes would be
    // taken for the first configuration.
    if (GetStoredVersion() < 2)
        SkipLegacyPlotRecord(in);
    // The smallest configuration is 1 + 4 + 2 + 4 + 7 + 1 = 19 bytes, so five of them need at
    // least 95 bytes left in the stream.
    if (!in || !NStreamRoom::HasRoomFor(in, SUDRState::ConfigCount, kSmallestConfig))
        return false;
    // A configuration of a version it does not know takes its defaults.
    for (const auto& config : m_state->configs)
        if (!config->Read(in) && !in)
            return false;
    // As with the configurations, the library's own result is ignored and only a broken stream
    // fails the whole record.
    m_state->scripts->Read(in);
    return bool(in);
}

bool CUDRType::WriteBody(std::ostream& out) const
{
    bool ok = true;
    for (const auto& config : m_state->configs)
        ok = config->Write(out) && ok;
    // Write stands before ok in these expressions so that it still runs after an earlier failure;
    // the other way round, the short circuit would leave parts out of the record.
    ok = m_state->scripts->Write(out) && ok;
    return ok && bool(out);
}

// ---- runs ------------------------------------------------------------------------------

bool CUDRType::IsRunningInteractively() const { return CChemStatReportType::IsInteractive() || CReport::IsInteractive(); }

uint16_t CUDRType::GetSampleCount(int index, const CADList& list) const
{
    if (index < 0 || index >= SUDRState::ConfigCount || m_state->configs[index]->flag == 0)
        return 0;
    const uint16_t count = list.GetCount();
    if (count == 0)
        return 0;
    // An interactive run follows the overlay switch of the report on show, other runs the stored
    // option. With 4 samples in the list the answer is 4 with overlays and 1 without.
    const bool overlays = IsRunningInteractively() ? IsShowingOverlays() : m_state->configs[index]->option != 0;
    return overlays ? count : 1;
}

CStr CUDRType::GetTitlePrefix(int index) const
{
    const CStr& title = m_state->configs[index]->name;
    // A title still equal to the standard untitled text is replaced by the numbered one, index 0
    // giving number 1. A title of the user's such as "Argon" becomes "Argon : ". The index is not
    // checked here and must be that of an existing configuration.
    if (title.Text() == CStr(kTextUntitled).Text())
        return CStr(wformat(CStr(kTextNumberedTitle)) % (index + 1));
    return title + CStr(u" : ");
}

bool CUDRType::RunScripts(const CADList& list, bool available)
{
    SCreateChemiScript creator(list, *this);
    return RunConfigurations(creator, *this, IsRunningInteractively(), GetFileSpec(), available);
}

bool CUDRType::InitReport(const CADList& list)
{
    // Clears messages of an earlier run first, so that those present afterwards come from this
    // one.
    ClearErrors();
    return RunScripts(list, IsPythonAvailable());
}

CStr CUDRType::GetReportItemName(int index)
{
    const CStr title = GetConfigTitle(*m_state, index);
    for (int other = 0; other < SUDRState::ConfigCount; ++other)
        if (other != index && GetConfigTitle(*m_state, other) == title)
            return CStr(wformat(u"%s %d") % title % (index + 1));
    return title;
}

int CUDRType::GetReportCount() const
{
    // Sub-report indexes count through all the lists together: lists of 2, 0 and 3 results give 5
    // reports, with indexes 0 to 4.
    size_t count = 0;
    for (const auto& list : m_state->results)
        count += static_cast<uint16_t>(GetResultCount(list));
    return int(count);
}

CStr CUDRType::GetSubReportName(int index) const
{
    return GetResultDisplayName(m_state->results, size_t(index));
}

CReportDataItemBase* CUDRType::GenerateSubReport(int index, CChemStatSample*, CReportTypeData& report, const CADList&,
                                                 CReportModel& model, CReportDataItemBase* previous)
{
    // The sample and the list passed in are not used; the items come from the results of the last
    // run, so InitReport has to have run before.
    return BuildScriptOutputItems(*this, GetResultAt(m_state->results, size_t(index)), model, report, previous);
}

const CUDRControlSet* CUDRType::GetHeaderControls() const
{
    for (int i = 0; i < SUDRState::ConfigCount; ++i)
        if (const std::shared_ptr<CUDRScript> job = GetLastJob(i))
            if (!job->GetAdditionalControlSet().GetCreationOrder().empty())
                return &job->GetAdditionalControlSet();
    return nullptr;
}

// ---- editors ---------------------------------------------------------------------------

// The options editor's range editing: the pressure range dialog of a
// configuration.
class CUDREditPressures : public CUDREditor::CEditPressures {
public:
    explicit CUDREditPressures(CUDRType& type) : m_type(type) {}
    void EditRange(int index) override;

private:
    CUDRType& m_type;
};

// Replaces the opener for all report objects. An empty function removes it, after which
// InteractiveEdit answers 0 and OpenReportEditor goes to the options editor.
void CUDRType::SetInteractiveOpener(InteractiveOpener opener) { Opener() = std::move(opener); }

bool CUDRType::HasInteractiveOpener() { return bool(Opener()); }

int CUDRType::InteractiveEdit(plat::Window* parent, CChemStatReportType*, std::shared_ptr<CADList> list, int index)
{
    // Answers 0, for nothing opened, on an unknown index or without an opener; unlike
    // OpenReportEditor it does not turn to the options editor.
    if (index < 0 || index >= SUDRState::ConfigCount || !Opener())
        return 0;
    return Opener()(parent, *this, std::move(list), index) ? 1 : 0;
}

uint16_t CUDRType::Edit(void* container)
{
    // Checks that the dialog template can be measured before anything is allocated; if not, 0
    // tells the caller that no editor was opened.
    if (!MeasureDialogTemplate(TemplateId).ok)
        return 0;
    auto* ranges = new CUDREditPressures(*this);
    auto* editor = new CUDREditor(TemplateId, m_state, *this, ranges, static_cast<CContainer*>(container));
    // The two objects need each other: the editor takes the range helper in its constructor, so
    // the helper can learn its view only afterwards. Without this call EditRange would have no
    // view to work on.
    ranges->SetView(editor);
    return 1;
}

uint16_t CUDRType::OpenReportEditor(void* container, int part)
{
    if (part >= 0 && part < SUDRState::ConfigCount && Opener()) {
        CChemStatSample* sample = FindSample();
        // A missing sample ends with 0 here; the options editor is the fallback only for an
        // unknown part or a missing opener.
        if (!sample)
            return 0;
        auto list = std::make_shared<CChemStatReportGen>(sample, nullptr);
        // The untyped pointer must first become the CContainer it was passed as, and only then its
        // Window base, so that the compiler can adjust the address between the two.
        plat::Window* parent = container ? static_cast<plat::Window*>(static_cast<CContainer*>(container)) : nullptr;
        return Opener()(parent, *this, std::move(list), part) ? 1 : 0;
    }
    return Edit(container);
}

void CUDRType::EditRange(int index, CMMBaseView* view)
{
    if (!view || index < 0 || index >= SUDRState::ConfigCount)
        return;
    // The dialog gets the address of the range inside the state, so an accepted change needs no
    // copying back. The cast gives null for a view that is not an Editor.
    EditPressuresOf(dynamic_cast<Editor*>(view), &m_state->configs[index]->range, nullptr);
}

int CUDRType::AddToReport(void* item, void* model, void*, int row)
{
    if (!item || !model)
        return row;
    // Both arguments arrive untyped and are cast unchecked, so callers must pass exactly a
    // CReportTypeData and a CReportModel.
    auto* report = static_cast<CReportTypeData*>(item);
    auto& reportModel = *static_cast<CReportModel*>(model);
    CReportDataItemBase* previous = nullptr;
    CReportParamTable table;
    CReportParamTable::Create(table, true, report, previous, CStr(kTextDisplayName), 75, 775, reportModel);
    for (int i = 0; i < SUDRState::ConfigCount; ++i) {
        const SUDRConfig& config = *m_state->configs[i];
        const bool hasScript = config.flag != 0;
        table.AddRow(CStr(wformat(CStr(kTextNumberedTitle)) % (i + 1)), CStr(hasScript ? kTextYes : kTextNo));
        // A configuration without a script shows only its "no" row; its stored title, script id
        // and overlay option are left out.
        if (hasScript) {
            table.AddRowId(kTextTitleRow, config.name);
            table.AddRowId(kTextScriptRow, m_state->scripts->GetName(int32_t(config.id)));
            table.AddRowId(kTextOverlaysRow, CStr(config.option != 0 ? kTextYes : kTextNo));
        }
        table.AddBlankRow();
    }
    table.Release();
    // The listing is a table of its own in the model, so the caller's row comes back unchanged.
    return row;
}

// ---- the options editor's range editing ------------------------------------------------

void CUDREditPressures::EditRange(int index)
{
    if (m_view)
        m_type.EditRange(index, m_view);
}

// ---- meta descriptions -----------------------------------------------------------------

CStr DescribeScriptEntry(size_t position, const CUDRScripts::SEntry& entry)
{
    // The checksum runs over the text as it is written to a record, not over its characters in
    // memory. It has 16 bits, so two different texts can share a value.
    std::ostringstream record(std::ios::binary);
    entry.text.Write(record);
    const std::string bytes = record.str();
    boost::crc_xmodem_type crc;
    crc.process_bytes(bytes.data(), bytes.size());
    // Position counts from 1 and the checksum is in hexadecimal: the first entry, named "Fit" with
    // checksum 0x1A2B, gives "[1] Fit (1A2B)".
    return CStr(wformat(u"[%d] %s (%X)") % int(position + 1) % entry.name % unsigned(crc.checksum()));
}

void RegisterUDRTypeMetaTypes()
{
    using namespace NMeta;
    // One value per script: an edit of a script's text changes its value.
    VisitFunction scripts = [](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        const auto* library = static_cast<const CUDRScripts*>(d.address);
        if (!library) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const auto& entries = library->GetEntries();
        for (size_t i = 0; i < entries.size(); ++i) {
            const CStr text = DescribeScriptEntry(i, entries[i]);
            // The description serves as both name and value of the child, so a renamed, moved or
            // edited script shows up as a different member.
            parent.members.emplace_back(text, text, LabelFunctionFromTextId(3640));
        }
        return parent;
    };
    RegisterMetaType<CUDRScripts>(EmptyLabel(), {MakeMemberAt(SPlace(0u), scripts, EmptyLabel())});
    SPlace state(0u);
    // The state lies behind a pointer held by the object, so it is reached by a call and not by an
    // offset. What this returns must be the address of a shared_ptr to SUDRState, because the
    // visitor below casts it back to exactly that.
    state.reach = [](const void* object) -> const void* {
        return &static_cast<const CUserDefReportType*>(object)->GetStateRef();
    };
    RegisterMetaType<CUserDefReportType>(
        EmptyLabel(), {MakeMemberAt(state,
                                    [](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
                                        const auto* ptr = static_cast<const std::shared_ptr<SUDRState>*>(d.address);
                                        // An object without a state still yields one empty child,
                                        // so the description keeps its shape.
                                        if (!ptr || !*ptr) {
                                            AddEmptyChildValue(d, parent);
                                            return parent;
                                        }
                                        return FixedTypeObjectVisit<SUDRState>()(SMemberDesc{ptr->get(), d.label}, parent);
                                    },
                                    LabelFunctionFromTextId(3569))});
    // CUDRType is described through its CUserDefReportType part alone. It has two bases, so the
    // member is made as a base part, which hands the visitor the address of that part and not of
    // the whole object.
    RegisterMetaType<CUDRType>(LabelFunctionFromTextId(13452),
                               {MakeBasePartMember<CUDRType, CUserDefReportType>(EmptyLabel())});
}

} // namespace NStaticChemi
