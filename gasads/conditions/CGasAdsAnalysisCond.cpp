/*
 * Keeps a set of analysis conditions in step with its stream, its file, its report and its editor.
 * Construction sets the defaults and then reads, so stored values land on a complete object, and a
 * failed read goes back to the defaults. The parts are written in one fixed order that reading
 * depends on, while the four adsorptives follow the record as separate subsets. The document's
 * options choose the editor template, some of the report sections and the source of the header
 * figures.
 */
#include "gasads/conditions/CGasAdsAnalysisCond.h"

#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "forms/CMMBaseView.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "reports/CReportParamTable.h"

namespace {
constexpr int kCondTextDescription = 2628;
// The report type of the sample whose report list the target rows use.
constexpr uint16_t kCondSampleType = 300;
// Options of the document's option table.
constexpr int32_t kCondOptHighPressure = 1025;
constexpr int32_t kCondOptAuxiliary = 1026;
constexpr int32_t kCondOptBackfill = 1027;
constexpr int32_t kCondOptCollectType = 1028;
constexpr int32_t kCondOptTemplate1032 = 1041;
// Read in several places: it picks template 5459, drops the equilibration rows from the report,
// and lets GetDoseAmount and GetEquilibrationIntervalRange look at the rows of the pressure table.
constexpr int32_t kCondOptTargetRows = 1047;
constexpr int32_t kCondOptPressureOptions = 7177;

// Gives null while there is no file subsystem; both constructors hand the result straight to the
// pressure table.
const CReportListBase* SampleReportList()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    return files ? files->GetReportList(kCondSampleType) : nullptr;
}

// The opener lives in a function-local static, so it exists from the first call on, even if
// SetEditorOpener runs during static initialization. Until then it is an empty function, which
// Edit tests for.
CGasAdsAnalysisCond::EditorOpener& TheEditorOpener()
{
    static CGasAdsAnalysisCond::EditorOpener opener;
    return opener;
}
} // namespace

// The adsorptives are declared before the parts in the class, and C++ initializes members in
// declaration order. That is why preparation, backfill and poAndT can take raw pointers to them
// here. Moving the unique_ptr members below the parts would hand over pointers that are not set
// yet. Destruction runs the other way round, so the parts go before the adsorptives they point to.
CGasAdsAnalysisCond::CGasAdsAnalysisCond(CCoordSubset* owner)
    : CCoordSubset(owner), adsorptive(std::make_unique<CAnalysisCondAdsorptiveData>(this, CStr(u"N2"))),
      prepBackfillAdsorptive(std::make_unique<CPrepBackfillAdsorptiveData>(this, CStr(u"N2"))),
      psatAdsorptive(std::make_unique<CPsatAdsorptiveData>(this)),
      termBackfillAdsorptive(std::make_unique<CTermBackfillAdsorptiveData>(this, CStr(u"N2"))), pressureOptions(this),
      doseOptions(this), preparation(this, prepBackfillAdsorptive.get()), freeSpace(this), equilibration(this),
      backfill(this, termBackfillAdsorptive.get()), pressureTable(SampleReportList()),
      poAndT(this, psatAdsorptive.get())
{
    Construct();
}

// Must stay in step with the constructor above: the same gases and the same wiring between parts
// and adsorptives, but attached to a hub and a file instead of an owner.
CGasAdsAnalysisCond::CGasAdsAnalysisCond(Hub* hub, const CFileSpec& file, int mode)
    : CCoordSubset(hub, file, mode, 0), adsorptive(std::make_unique<CAnalysisCondAdsorptiveData>(this, CStr(u"N2"))),
      prepBackfillAdsorptive(std::make_unique<CPrepBackfillAdsorptiveData>(this, CStr(u"N2"))),
      psatAdsorptive(std::make_unique<CPsatAdsorptiveData>(this)),
      termBackfillAdsorptive(std::make_unique<CTermBackfillAdsorptiveData>(this, CStr(u"N2"))), pressureOptions(this),
      doseOptions(this), preparation(this, prepBackfillAdsorptive.get()), freeSpace(this), equilibration(this),
      backfill(this, termBackfillAdsorptive.get()), pressureTable(SampleReportList()),
      poAndT(this, psatAdsorptive.get())
{
    Construct();
}

void CGasAdsAnalysisCond::Construct()
{
    highPressure = 0;
    auxiliaryFlag = 0;
    // Has to come before AttachAndRead, since the defaults would otherwise wipe what was read.
    // Called from a constructor, it resolves to this class's SetDefaults even if a class derives
    // from this one.
    SetDefaults();
    AttachAndRead();
}

CGasAdsAnalysisCond::~CGasAdsAnalysisCond() = default;

// Also the fallback of Read after a failure and the first step of ImportFromMgd, so each stored
// setting needs its default here. It makes no call on the four adsorptives itself.
void CGasAdsAnalysisCond::SetDefaults()
{
    description = CStr(kCondTextDescription);
    isoCollectType = CollectByTable;
    preparation.SetDefaults();
    freeSpace.SetDefaults();
    equilibration.SetDefaults();
    backfill.SetDefaults();
    pressureTable.SetDefaults();
    pressureOptions.SetDefaults();
    doseOptions.SetDefaults();
    poAndT.SetDefaults();
    highPressure = 0;
    auxiliaryFlag = 0;
    pressureTable.SetBaseFlag(0);
    // Only the root of an open file carries these attributes; conditions inside a sample or method
    // have a parent and leave the file's attributes alone.
    if (!GetParent() && IsOpen()) {
        if (CSubsetFile* file = GetRootFile()) {
            // Attribute 0 is filled only when empty, so a file that already names its model keeps
            // that name. RejectOlderModelFile compares this text.
            CFileManager* manager = CFileManager::GetApp();
            if (file->GetAttributeText(0).IsEmpty() && manager)
                file->SetAttributeText(0, manager->GetTypeName(SubsetId));
            file->SetAttributeText(1, CStr(u"V01.00"));
            file->SetAttributeText(2, CStr(u"AnlCond"));
        }
    }
}

uint32_t CGasAdsAnalysisCond::GetStreamSize() const
{
    // The 7 is the version byte plus three 16-bit fields: isoCollectType, highPressure and
    // auxiliaryFlag (1 + 3 * 2). A field added to WriteBody must be added here too.
    return 7 + uint32_t(description.GetStreamSize()) + preparation.GetStreamSize() + freeSpace.GetStreamSize() +
           equilibration.GetStreamSize() + backfill.GetStreamSize() + pressureTable.GetStreamSize() +
           pressureOptions.GetStreamSize() + doseOptions.GetStreamSize() + poAndT.GetStreamSize();
}

bool CGasAdsAnalysisCond::Read(std::istream& in)
{
    // Version 0 is a version of this record too.
    char byte = 0;
    in.read(&byte, 1);
    // Stored before ReadBody runs, because ReadBody and later ReadFromFile choose their layout by
    // GetStoredVersion.
    m_version = static_cast<uint8_t>(byte);
    if (in && m_version <= CurrentVersion && ReadBody(in))
        return true;
    // A failed read may have filled some parts already, so everything the record covers is reset
    // rather than left half old and half new.
    SetDefaults();
    return false;
}

bool CGasAdsAnalysisCond::ReadBody(std::istream& in)
{
    // The description has three forms: 60 narrow bytes in versions 0 and 1, 41 in versions 2 to 8,
    // and a string record from 9 on. Taking the wrong width would shift every later field.
    const uint8_t version = GetStoredVersion();
    if (version <= 1)
        description.ReadNarrow(in, OldDescriptionBytes);
    else if (version <= 8)
        description.ReadNarrow(in, NarrowDescriptionBytes);
    else
        description.Read(in);
    // Versions below 8 do not store this flag, so it is cleared first and set again further down
    // only if the record has it.
    highPressure = 0;
    if (!in)
        return false;
    if (version <= 4) {
        if (!ReadFlatLayout(in, version))
            return false;
    } else {
        // From version 5 on the record is a chain of self-describing parts. The order of the array
        // below is the order in WriteBody and must not change.
        isoCollectType = NBinary::Get<int16_t>(in);
        // A part that refuses its record leaves the stream out of step with
        // the fields after it: the conditions fail with it.
        CDataContainer* parts[] = {&preparation, &freeSpace,       &equilibration, &backfill,
                                   &pressureTable, &pressureOptions, &doseOptions,   &poAndT};
        for (CDataContainer* part : parts)
            if (!in || !part->Read(in))
                return false;
        // The tail grew over the versions: a version 7 record ends after the parts, 8 to 10 add
        // highPressure, and 11 adds auxiliaryFlag, which is 0 for the others.
        if (version >= 8)
            highPressure = NBinary::Get<int16_t>(in);
        auxiliaryFlag = version >= 11 ? NBinary::Get<int16_t>(in) : int16_t(0);
    }
    // Versions 0 to 6 keep three settings that the parts hold now.
    if (version <= 6) {
        // Values for versions 0 to 5, which store none of the three; version 6 replaces them from
        // the stream.
        int16_t method = 0;
        double rate = 300.0;
        int16_t value = 10;
        if (version == 6) {
            method = NBinary::Get<int16_t>(in);
            rate = NBinary::GetDouble(in);
            value = NBinary::Get<int16_t>(in);
            // Read and dropped: version 6 has a fourth field here that has no place in the parts.
            NBinary::Get<int16_t>(in);
        }
        // Assigned after the parts were read, so for versions 5 and 6 these values replace
        // whatever the part records left in the same fields.
        equilibration.analysisMethod = uint16_t(method);
        equilibration.methodValue = uint16_t(value);
        preparation.evacRatePerMinute = rate;
    }
    pressureTable.SetBaseFlag(0);
    // Catches a stream that ran out in the trailing fields, which are read without a check of
    // their own.
    return bool(in);
}

// Reads versions 0 to 4, where the settings of several parts lie in one run of plain fields
// followed by four part records. The fields go into locals first and are handed out only after
// those records were read.
bool CGasAdsAnalysisCond::ReadFlatLayout(std::istream& in, uint8_t version)
{
    // One statement for each field keeps the stream order fixed; as arguments of a single call the
    // reads could be evaluated in another order.
    const int16_t a = NBinary::Get<int16_t>(in);
    const int16_t b = NBinary::Get<int16_t>(in);
    const double c = NBinary::GetDouble(in);
    const double d = NBinary::GetDouble(in);
    const double e = NBinary::GetDouble(in);
    const int16_t f = NBinary::Get<int16_t>(in);
    const int16_t g = NBinary::Get<int16_t>(in);
    const double h = NBinary::GetDouble(in);
    const int16_t i = NBinary::Get<int16_t>(in);
    const int16_t j = NBinary::Get<int16_t>(in);
    const double k = NBinary::GetDouble(in);
    // Version 3 added an extra byte here, which is skipped, and the two fields after l. Versions 0
    // to 2 have neither, so reading them there would eat into the pressure table's record.
    if (version >= 3)
        NBinary::Get<uint8_t>(in);
    const int16_t l = NBinary::Get<int16_t>(in);
    const int16_t m = version >= 3 ? NBinary::Get<int16_t>(in) : int16_t(0);
    const int16_t n = version >= 3 ? NBinary::Get<int16_t>(in) : int16_t(0);
    if (!in)
        return false;
    // The order differs from that of the newer layout: the pressure table comes first, and
    // preparation, equilibration, backfill and dosing have no record at all.
    CDataContainer* parts[] = {&pressureTable, &freeSpace, &pressureOptions, &poAndT};
    for (CDataContainer* part : parts)
        if (!in || !part->Read(in))
            return false;
    // Must follow the loop above: pressureOptions is one of the parts just read, and its Read
    // would overwrite the four values set here.
    equilibration.SetSingleInterval(uint16_t(a));
    pressureOptions.useMaxVolumeInc = b;
    pressureOptions.maxVolumeInc = c;
    pressureOptions.relPressTolerance = d;
    pressureOptions.absPressTolerance = e;
    equilibration.SetHighPressureDelay(uint16_t(f));
    preparation.unrestrictedEvacuation = uint16_t(g);
    preparation.evacPressure = h;
    preparation.timedStepOn = uint16_t(i);
    preparation.timedStepDuration = uint16_t(j);
    preparation.evacTime = k;
    // The old field is a number, not a name: 0 becomes He and any other value N2.
    backfill.backfillGasName = CStr(l != 0 ? u"N2" : u"He");
    // For versions 0 to 2 the two switches keep the values they had before the read.
    if (version >= 3) {
        backfill.terminationFlag = uint16_t(m);
        backfill.backfillOn = uint16_t(n);
    }
    isoCollectType = CollectByTable;
    return true;
}

// Writes the current layout only. The sequence has to match the branch of ReadBody for versions
// above 4; a new field belongs at the end, with a higher CurrentVersion and a version test in
// ReadBody.
bool CGasAdsAnalysisCond::WriteBody(std::ostream& out) const
{
    description.Write(out);
    NBinary::Put<int16_t>(out, isoCollectType);
    preparation.Write(out);
    freeSpace.Write(out);
    equilibration.Write(out);
    backfill.Write(out);
    pressureTable.Write(out);
    pressureOptions.Write(out);
    doseOptions.Write(out);
    poAndT.Write(out);
    NBinary::Put<int16_t>(out, highPressure);
    NBinary::Put<int16_t>(out, auxiliaryFlag);
    return bool(out);
}

uint16_t CGasAdsAnalysisCond::ReadFromFile(CSubsetFile* file)
{
    const uint16_t read = CCoordSubset::ReadFromFile(file);
    // Before version 10 no adsorptive subsets are read after the record, so the adsorptives stay
    // as they are and the result is that of the record alone.
    if (GetStoredVersion() < 10)
        return read;
    bool children = true;
    for (CCoordSubset* child : {static_cast<CCoordSubset*>(prepBackfillAdsorptive.get()),
                                static_cast<CCoordSubset*>(psatAdsorptive.get()),
                                static_cast<CCoordSubset*>(termBackfillAdsorptive.get()),
                                static_cast<CCoordSubset*>(adsorptive.get())})
        children = child->ReadFromFile(file) != 0 && children;
    return read && children ? 1 : 0;
}

int CGasAdsAnalysisCond::WriteToFile(CSubsetFile* file)
{
    // The conditions' own record goes first, then the adsorptives in the order in which
    // ReadFromFile fetches them. The first failure ends the loop, and the result is then 0.
    int written = CCoordSubset::WriteToFile(file);
    for (CCoordSubset* child : {static_cast<CCoordSubset*>(prepBackfillAdsorptive.get()),
                                static_cast<CCoordSubset*>(psatAdsorptive.get()),
                                static_cast<CCoordSubset*>(termBackfillAdsorptive.get()),
                                static_cast<CCoordSubset*>(adsorptive.get())}) {
        if (!written)
            break;
        written = child->WriteToFile(file) != 0;
    }
    // A root file repeats its type name, format tags and description as attributes. Unlike
    // SetDefaults, this replaces attribute 0 even when it already has text.
    if (!GetParent() && file) {
        CFileManager* manager = CFileManager::GetApp();
        file->SetAttributeText(0, manager ? manager->GetTypeName(SubsetId) : CStr());
        file->SetAttributeText(1, CStr(u"V01.00"));
        file->SetAttributeText(2, CStr(u"AnlCond"));
        file->SetAttributeText(4, description);
        file->CommitAttributes();
    }
    return written ? 1 : 0;
}

int CGasAdsAnalysisCond::GetEditorTemplateId() const
{
    // The tests are ranked: with options 1028 and 1047 both set, the result is 5180, not 5459.
    if (IsOptionSet(kCondOptCollectType))
        return 5180;
    if (IsOptionSet(kCondOptTargetRows))
        return 5459;
    return IsOptionSet(kCondOptTemplate1032) ? 5032 : 5466;
}

void CGasAdsAnalysisCond::SetEditorOpener(EditorOpener opener) { TheEditorOpener() = std::move(opener); }

uint16_t CGasAdsAnalysisCond::Edit(void* container)
{
    // The template is measured before the opener is called, so a template that cannot be measured
    // gives 0 and opens nothing. Without an opener the result is still 1.
    const int templateId = GetEditorTemplateId();
    if (!MeasureDialogTemplate(templateId).ok)
        return 0;
    if (TheEditorOpener())
        TheEditorOpener()(*this, templateId, container);
    return 1;
}

void* CGasAdsAnalysisCond::AddReportSection(void* report, void* model, void* previous)
{
    // With no report or model to add to, the chain is returned unchanged. Otherwise the whole
    // section is added, with titles and target table, as the null export options ask for.
    if (!report || !model)
        return previous;
    return AddToReport(static_cast<CReportTypeData*>(report), *static_cast<CReportModel*>(model), nullptr,
                       static_cast<CReportDataItemBase*>(previous), true);
}

CReportDataItemBase* CGasAdsAnalysisCond::AddToReport(CReportTypeData* report, CReportModel& model,
                                                      const uint8_t* exportOptions, CReportDataItemBase* previous,
                                                      bool full) const
{
    // The option bytes may be null, which counts as both shown; otherwise any nonzero byte
    // switches its item on.
    const bool titles = !exportOptions || exportOptions[ExportOptionTitles] != 0;
    const bool targetTable = !exportOptions || exportOptions[ExportOptionTable] != 0;
    {
        // The table has a scope of its own and is released before the next section is added.
        CReportParamTable table;
        CReportParamTable::Create(table, titles, report, previous, CStr(), 75, 775, model);
        if (full) {
            table.AddRowId(3322, description);
            if (IsOptionSet(kCondOptCollectType))
                table.AddRowIds(6795, isoCollectType == CollectByTable ? 6796 : 6797);
            if (IsOptionSet(kCondOptHighPressure))
                table.AddYesNoRow(6805, highPressure != 0);
            if (IsOptionSet(kCondOptAuxiliary))
                table.AddYesNoRow(6807, auxiliaryFlag != 0);
        } else {
            table.AddRowId(6802, CStr());
        }
        table.Release();
    }
    const bool targetRows = IsOptionSet(kCondOptTargetRows);
    // The target table appears only for collection by table; dosing has no target rows to show.
    // Each section takes the last item of the chain and returns the new one, so these calls also
    // fix the order in the report.
    if (targetTable && isoCollectType == CollectByTable)
        previous = pressureTable.AddTargetTableToReport(report, model, previous, highPressure != 0, targetRows);
    previous = preparation.AddReportRows(report, model, previous, titles);
    previous = freeSpace.AddToReport(report, model, previous, titles);
    previous = poAndT.AddReportTable(model, report, previous, titles);
    // One option covers both ways of collecting: it shows the pressure options for collection by
    // table and the dose options otherwise.
    if (IsOptionSet(kCondOptPressureOptions)) {
        if (isoCollectType == CollectByTable)
            previous = pressureOptions.AddReportTable(report, model, previous, highPressure != 0, titles);
        else
            previous = doseOptions.AddToReport(report, model, previous);
    }
    if (!targetRows)
        previous = equilibration.AddReportRows(report, model, previous, highPressure != 0, titles);
    if (IsOptionSet(kCondOptBackfill))
        previous = backfill.AddReportRows(report, model, previous, titles);
    return previous;
}

double CGasAdsAnalysisCond::GetDoseAmount() const
{
    // The first source that applies wins: the alternative dose, then the low-pressure dose, then
    // the increment of the first table row if option 1047 is set. With none of them the amount is
    // 0.
    if (pressureOptions.useAltDose)
        return pressureOptions.altDose;
    if (pressureOptions.useLowPressDose)
        return pressureOptions.lowPressDose;
    if (IsOptionSet(kCondOptTargetRows) && pressureTable.GetCount() > 0)
        return pressureTable.GetAt(0).m_doseIncrement.GetValue();
    return 0;
}

void CGasAdsAnalysisCond::GetEquilibrationIntervalRange(uint16_t& minimum, uint16_t& maximum) const
{
    // The general interval serves as both ends when the rows carry no say, that is without option
    // 1047 or with an empty table.
    minimum = maximum = equilibration.intervals[0].interval;
    if (!IsOptionSet(kCondOptTargetRows) || pressureTable.GetCount() == 0)
        return;
    // Starts from row 0 rather than from the general interval, which would otherwise widen the
    // range. Rows of 10, 30 and 20 give 10 and 30.
    minimum = maximum = pressureTable.GetAt(0).m_interval.GetValue();
    for (uint16_t i = 1; i < pressureTable.GetCount(); ++i) {
        const uint16_t interval = pressureTable.GetAt(i).m_interval.GetValue();
        minimum = std::min(minimum, interval);
        maximum = std::max(maximum, interval);
    }
}

CStr CGasAdsAnalysisCond::GetPropertyLibraryName() { return CStr(u"Fendrel Praxol 8.0"); }

namespace {
CStr IsoCollectTypeText(long long value)
{
    // A stored value outside the enum still gets a text, the one for unknown values.
    return value == 0 ? CStr(8706) : value == 1 ? CStr(8707) : NMeta::GetUnknownValueText();
}
} // namespace

void CGasAdsAnalysisCond::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations below, so a second call, even one made from inside them,
    // returns at once.
    done = true;
    CGasAdsAnalysisPrep::RegisterMeta();
    CGasAdsFreespace::RegisterMeta();
    CGasAdsAnalysisEquil::RegisterMeta();
    CGasAdsAnalysisBackf::RegisterMeta();
    CPressureTable::RegisterMeta();
    CGasAdsPressureOpt::RegisterMeta();
    CGasAdsDoseOpt::RegisterMeta();
    PoAndTDC::RegisterMeta();
    CGasAdsAdsorptiveData::RegisterMeta();
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    // The adsorptives are held by pointer, unlike the parts, so their entries go through
    // PointerVisit.
    auto adsorptiveVisit = PointerVisit(NestedVisit<CGasAdsAdsorptiveData>());
    // Describes an adsorptive type by the data of its CGasAdsAdsorptiveData part, taken at offset
    // 0 of the object and shown without a label of its own.
    auto oneAdsorptive = [] {
        return std::vector<SMemberEntry>{MakeMemberEntry(NestedVisit<CGasAdsAdsorptiveData>(), EmptyLabel(), 0)};
    };
    RegisterMetaType<CAnalysisCondAdsorptiveData>(id(3468), oneAdsorptive());
    RegisterMetaType<CPrepBackfillAdsorptiveData>(id(8683), oneAdsorptive());
    RegisterMetaType<CTermBackfillAdsorptiveData>(id(8685), oneAdsorptive());
    using C = CGasAdsAnalysisCond;
    RegisterMetaType<C>(
        id(3436),
        {MakeMemberEntry(StringVisit(), id(3464), OffsetOf<C>(&C::description)),
         MakeMemberEntry(IntegerVisit<int16_t>(&IsoCollectTypeText), id(8679), OffsetOf<C>(&C::isoCollectType)),
         MakeMemberEntry(NestedVisit<CGasAdsAnalysisPrep>(), id(8691), OffsetOf<C>(&C::preparation)),
         MakeMemberEntry(NestedVisit<CGasAdsFreespace>(), id(8692), OffsetOf<C>(&C::freeSpace)),
         MakeMemberEntry(NestedVisit<CGasAdsAnalysisEquil>(), id(8693), OffsetOf<C>(&C::equilibration)),
         MakeMemberEntry(NestedVisit<CGasAdsAnalysisBackf>(), id(8694), OffsetOf<C>(&C::backfill)),
         MakeMemberEntry(NestedVisit<CPressureTable>(), id(8695), OffsetOf<C>(&C::pressureTable)),
         MakeMemberEntry(NestedVisit<CGasAdsPressureOpt>(), id(8696), OffsetOf<C>(&C::pressureOptions)),
         MakeMemberEntry(NestedVisit<CGasAdsDoseOpt>(), id(8697), OffsetOf<C>(&C::doseOptions)),
         MakeMemberEntry(NestedVisit<PoAndTDC>(), id(8680), OffsetOf<C>(&C::poAndT)),
         MakeMemberEntry(BoolVisit<int16_t>(), id(8681), OffsetOf<C>(&C::highPressure)),
         MakeMemberEntry(BoolVisit<int16_t>(), id(8682), OffsetOf<C>(&C::auxiliaryFlag)),
         MakeMemberEntry(adsorptiveVisit, id(3468), OffsetOf<C>(&C::adsorptive)),
         MakeMemberEntry(adsorptiveVisit, id(8683), OffsetOf<C>(&C::prepBackfillAdsorptive)),
         MakeMemberEntry(adsorptiveVisit, id(8684), OffsetOf<C>(&C::psatAdsorptive)),
         MakeMemberEntry(adsorptiveVisit, id(8685), OffsetOf<C>(&C::termBackfillAdsorptive))});
}

// ---- the model check ----------------------------------------------------------------------

bool RejectOlderModelFile(const CGasAdsAnalysisCond& conditions)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    // The current model is taken from the default document, found through the file subsystem or,
    // without one, through the static hook. If either file is missing there is nothing to compare,
    // and the answer is false.
    CCoordSubset* defaults = files                               ? files->GetDefaultDocument(0)
                             : CCoordSubset::s_defaultDocument ? CCoordSubset::s_defaultDocument(0)
                                                               : nullptr;
    CSubsetFile* currentFile = defaults ? defaults->GetRootFile() : nullptr;
    CSubsetFile* ownFile = conditions.GetRootFile();
    if (!currentFile || !ownFile)
        return false;
    const CStr current = currentFile->GetAttributeText(0);
    const CStr own = ownFile->GetAttributeText(0);
    const bool newer = current.Text() == u"7640" || current.Text() == u"7470";
    const bool older = own.Text() == u"7310" || own.Text() == u"7180";
    // Both conditions must hold: a 7310 file under a current 7640 is rejected with the message,
    // while a 7640 file, or a 7310 file under a current 7310, passes.
    if (!newer || !older)
        return false;
    CUserMessage().Error(CStr(wformat(CStr(1400)) % current));
    return true;
}

// ---- start-up ----------------------------------------------------------------------------

void RegisterGasAdsConditions()
{
    // The member descriptions are only queued here; RegisterMeta itself is called later.
    NMeta::DeferMetaTypeRegistration(&CGasAdsAnalysisCond::RegisterMeta);
    RegisterSubsetType(CGasAdsAnalysisCond::SubsetId,
                       [](const CFileSpec& file, int mode) -> CCoordSubset* {
                           // Looked up inside the creator, so the hub is the one in force when a
                           // file is opened, not the one at start-up.
                           CFileSubsystem* files = CFileSubsystem::Get();
                           Hub* hub = files ? &files->GetFileManager() : CFileManager::GetApp();
                           return new CGasAdsAnalysisCond(hub, file, mode);
                       },
                       2);
}
