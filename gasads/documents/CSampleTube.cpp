/*
 * Reads, writes, reports and describes one sample tube. CSampleTube attaches to a parent document
 * or a tube file and holds one CSampleTubeData, which nests one CSampleTubeSystemData; reading and
 * writing pass down that chain. ReadBody turns older record versions into the current members
 * while WriteBody writes the newest layout, so both must keep the same field order. Subset
 * options, reached through the link given to the tube data at construction, steer how old tube
 * types are converted and which report rows appear.
 */
#include "gasads/documents/CSampleTube.h"

#include "services/COptionKeyNotify.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "forms/CMMBaseView.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportParamTable.h"

namespace sample_tube_cpp {
constexpr int kTextUnknown = 3433;
constexpr int kTextVolumeUnit = 1464;
constexpr int kTubeTitleText = 6961;
// The three stem sizes use consecutive text ids, 7592 to 7594, so callers add the stem size to
// this one.
constexpr int kTextStemSmall = 7592;
// The report rows add the seal type to this id, which relies on 7001 to 7003 following the order
// of ESealType.
constexpr int kTextSealNone = 7001;
constexpr int kTextSealFrit = 7002;
constexpr int kTextSealBoth = 7606;
constexpr int kOptionTube7310 = 1025;
constexpr int kOptionSealBoth = 1039;
constexpr int kOptionKeepType0 = 1041;
constexpr int kOptionNonIdeality = 7181;
constexpr int kOptionPortVolume = 7182;
constexpr int kServiceModeSwitch = 6;

CStr VolumeText(const TFormattedNumeric<double>& value) { return FormatValueAndUnit(value, kTextVolumeUnit); }
} // namespace sample_tube_cpp
using namespace sample_tube_cpp;

// A value outside 0 to 2 gives the unknown text instead of running into a neighbouring id: 2 gives
// 7592 + 2 = 7594, 3 gives 3433. The wide parameter lets RegisterSampleTubeMeta use the function
// as a text callback.
CStr StemSizeText(long long value)
{
    return value >= 0 && value <= 2 ? CStr(kTextStemSmall + int(value)) : CStr(kTextUnknown);
}

// --- system data ----------------------------------------------------------------------

void CSampleTubeSystemData::SetDefaults()
{
    commonWarmVolume = DSampleTubeVolume(1.0);
    for (int i = 0; i < StemSizes; ++i)
        warmVolumes[i] = coldVolumes[i] = auxWarmVolumes[i] = auxColdVolumes[i] = DSampleTubeVolume(1.0);
}

void CSampleTubeSystemData::CopyValues(const CSampleTubeSystemData& other)
{
    commonWarmVolume = other.commonWarmVolume;
    for (int i = 0; i < StemSizes; ++i) {
        warmVolumes[i] = other.warmVolumes[i];
        coldVolumes[i] = other.coldVolumes[i];
        auxWarmVolumes[i] = other.auxWarmVolumes[i];
        auxColdVolumes[i] = other.auxColdVolumes[i];
    }
}

bool CSampleTubeSystemData::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    commonWarmVolume = DSampleTubeVolume(NBinary::GetDouble(in));
    // The loop also ends once the stream has failed, so stem sizes not yet reached keep their
    // former volumes.
    for (int i = 0; i < StemSizes && in; ++i) {
        warmVolumes[i] = DSampleTubeVolume(NBinary::GetDouble(in));
        // A version 1 record goes from the warm volume straight to the auxiliary warm one, so
        // nothing may be read here. Its body has 1 + 3 * 3 = 10 doubles, a version 2 body 1 + 3 *
        // 4 = 13.
        coldVolumes[i] = DSampleTubeVolume(version >= 2 ? NBinary::GetDouble(in) : 0.0);
        auxWarmVolumes[i] = DSampleTubeVolume(NBinary::GetDouble(in));
        auxColdVolumes[i] = DSampleTubeVolume(NBinary::GetDouble(in));
    }
    return bool(in);
}

// Writes 13 doubles, 104 bytes; the version byte makes up the 105 that GetStreamSize returns. A
// change to the fields has to be matched there, in ReadBody and in the version number.
bool CSampleTubeSystemData::WriteBody(std::ostream& out) const
{
    NBinary::PutDouble(out, commonWarmVolume.GetValue());
    for (int i = 0; i < StemSizes; ++i) {
        NBinary::PutDouble(out, warmVolumes[i].GetValue());
        NBinary::PutDouble(out, coldVolumes[i].GetValue());
        NBinary::PutDouble(out, auxWarmVolumes[i].GetValue());
        NBinary::PutDouble(out, auxColdVolumes[i].GetValue());
    }
    return bool(out);
}

CReportDataItemBase* CSampleTubeSystemData::AddToReport(CReportTypeData* report, CReportModel& model,
                                                        CReportDataItemBase* previous) const
{
    CReportParamTable common;
    CReportParamTable::Create(common, true, report, previous, CStr(kTubeTitleText), 75, 775, model);
    common.AddRowId(6990, VolumeText(commonWarmVolume));
    common.Release();

    CReportColumnTable table;
    table.CreateTitled(true, report, previous, CStr(u" "), 5, 75, 775, model);
    // The 0 stands for the corner cell, which has no text id and is shown as a blank.
    const int headings[5] = {0, kTextStemSmall, kTextStemSmall + 1, kTextStemSmall + 2, 6973};
    for (int c = 0; c < 5; ++c)
        table.SetHeading(c, headings[c] ? CStr(headings[c]) : CStr(u" "));
    // The rows point into this object's arrays without copying them, so they are valid only while
    // the object lives.
    const struct {
        int label;
        const DSampleTubeVolume* values;
    } rows[] = {{6991, warmVolumes}, {6992, coldVolumes}, {6993, auxWarmVolumes}, {6994, auxColdVolumes}};
    // The label goes to column 0, stem sizes 0 to 2 to columns 1 to 3 and the unit to column 4, in
    // step with the headings.
    for (const auto& row : rows) {
        table.AddText(0, CStr(row.label));
        for (int i = 0; i < StemSizes; ++i)
            table.AddText(1 + i, row.values[i].GetValueText());
        table.AddText(4, CStr(kTextVolumeUnit));
    }
    table.Release();
    return previous;
}

// --- tube data ------------------------------------------------------------------------

CSampleTubeData::CSampleTubeData(CCoordSubset* owner) : CLinkSubsetOptions(owner) { SetDefaults(); }

// The container base is built fresh while the option link is copied, so the copy asks the same
// subset for its options but does not take over the other object's stored version.
CSampleTubeData::CSampleTubeData(const CSampleTubeData& other) : CDataContainer(), CLinkSubsetOptions(other)
{
    CopyValues(other);
}

CSampleTubeData& CSampleTubeData::operator=(const CSampleTubeData& other)
{
    if (this != &other)
        CopyValues(other);
    return *this;
}

// Both the copy constructor and the assignment depend on this list; a new member left out here
// would silently keep its old or default value in copies.
void CSampleTubeData::CopyValues(const CSampleTubeData& other)
{
    name = other.name;
    tubeType = other.tubeType;
    extraOption = other.extraOption;
    omitAuxVolumes = other.omitAuxVolumes;
    stemSize = other.stemSize;
    tubeVolume = other.tubeVolume;
    hasSystemData = other.hasSystemData;
    systemData = other.systemData;
    warmFreeSpace = other.warmFreeSpace;
    coldFreeSpace = other.coldFreeSpace;
    nonIdealityFactor = other.nonIdealityFactor;
    sealType = other.sealType;
}

void CSampleTubeData::SetDefaults()
{
    name = CStr(DefaultNameText);
    tubeType = DefaultTubeType;
    extraOption = omitAuxVolumes = 0;
    stemSize = StemMedium;
    tubeVolume = DSampleTubeVolume(1.0);
    hasSystemData = 0;
    systemData.SetDefaults();
    warmFreeSpace = coldFreeSpace = DFreespaceVolume(1.0);
    nonIdealityFactor = DNonIdeality();
    sealType = SealNone;
}

// The 105 is the system data record. The 45 is the version byte plus 44 bytes of fixed fields: 16
// before the system data (2 + 8 + 2 + 2 + 2) and 28 after it (2 + 3 * 8 + 2).
uint32_t CSampleTubeData::GetStreamSize() const { return uint32_t(name.GetStreamSize()) + 105 + 45; }

bool CSampleTubeData::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    // Both values are saved before the first read, because the reads below overwrite the members
    // and the restore step needs what was held earlier.
    const uint16_t heldFlag = hasSystemData;
    const CSampleTubeSystemData heldSystem = systemData;
    if (version >= 5)
        name.Read(in);
    else
        name.ReadNarrow(in, NarrowNameBytes);
    stemSize = NBinary::Get<uint16_t>(in);
    tubeVolume = DSampleTubeVolume(NBinary::GetDouble(in));
    extraOption = NBinary::Get<uint16_t>(in);
    omitAuxVolumes = NBinary::Get<uint16_t>(in);
    hasSystemData = NBinary::Get<uint16_t>(in);
    // The system data record is present whatever the flag before it says, so it is read in either
    // case; skipping it would shift every later field. A failure inside it is passed to the stream
    // so that the final result reports it.
    if (in && !systemData.Read(in))
        in.setstate(std::ios::failbit);
    if (heldFlag != 0 && hasSystemData == 0) {
        // A record without system data never erases the system data held.
        hasSystemData = heldFlag;
        systemData = heldSystem;
    }
    // Version 1 has no fields left to read here, so the type comes from the options; when neither
    // test applies, the type already held stays.
    if (version < 2) {
        if (IsOptionSet(kOptionPortVolume))
            tubeType = Tube7600;
        else if (IsOptionSet(kOptionTube7310) && !IsOptionSet(CSampleTube::OptionCurrentModel))
            tubeType = Tube7310;
        warmFreeSpace = coldFreeSpace = DFreespaceVolume(1.0);
        nonIdealityFactor = DNonIdeality(6.2e-05);
        sealType = SealNone;
    } else {
        tubeType = NBinary::Get<uint16_t>(in);
        // With both options off, a stored 0 becomes 1. With either one on it stays 0 for now and
        // the later default step makes it 2, so this test has to run first.
        if (tubeType == Tube7600 && !IsOptionSet(kOptionKeepType0) && !IsOptionSet(CSampleTube::OptionCurrentModel))
            tubeType = Tube7310;
        double warm = NBinary::GetDouble(in);
        double cold = NBinary::GetDouble(in);
        if (version == 3) {
            // The port volume is read even when the option is off, since the non-ideality factor
            // follows it in the stream. With the option on, the same offset comes off both free
            // spaces.
            const double port = NBinary::GetDouble(in);
            if (IsOptionSet(kOptionPortVolume)) {
                warm -= PortVolumeOffset(port);
                cold -= PortVolumeOffset(port);
            }
        }
        warmFreeSpace = DFreespaceVolume(warm);
        coldFreeSpace = DFreespaceVolume(cold);
        nonIdealityFactor = DNonIdeality(NBinary::GetDouble(in));
        sealType = NBinary::Get<uint16_t>(in);
    }
    // Covers both version branches, so no tube leaves this method as type 0. SetTubeType can still
    // set that type, which is why the editor and report code handle it.
    if (tubeType == Tube7600 && DefaultTubeType == Tube7640)
        tubeType = Tube7640;
    // The stem size is unsigned, so one comparison is enough. The value is repaired and not
    // rejected: a stored 7 is logged, becomes 0, and the read still succeeds if the stream is
    // good.
    if (stemSize >= CSampleTubeSystemData::StemSizes) {
        // A damaged record: the stem size indexes the system volumes, so it
        // takes the editors' first choice.
        CUserMessage().Log(CStr(wformat(u"Sample tube \"%s\": stored stem size %u is not one of 0 to 2; 0 is used.") %
                                name % unsigned(stemSize)));
        stemSize = StemSmall;
    }
    return bool(in);
}

bool CSampleTubeData::WriteBody(std::ostream& out) const
{
    name.Write(out);
    NBinary::Put<uint16_t>(out, stemSize);
    NBinary::PutDouble(out, tubeVolume.GetValue());
    NBinary::Put<uint16_t>(out, extraOption);
    NBinary::Put<uint16_t>(out, omitAuxVolumes);
    NBinary::Put<uint16_t>(out, hasSystemData);
    // Written even when hasSystemData is 0, so the record length depends on the name alone and
    // ReadBody can rely on the position of the later fields.
    systemData.Write(out);
    NBinary::Put<uint16_t>(out, tubeType);
    NBinary::PutDouble(out, warmFreeSpace.GetValue());
    NBinary::PutDouble(out, coldFreeSpace.GetValue());
    NBinary::PutDouble(out, nonIdealityFactor.GetValue());
    NBinary::Put<uint16_t>(out, sealType);
    return bool(out);
}

double CSampleTubeData::GetColdZoneVolume() const
{
    // StemIndex falls back to 0 for a stem size set out of range after reading, which keeps the
    // array accesses within bounds.
    const uint16_t s = StemIndex();
    // With the default volumes of 1.0 the sum is 1 + 1 + 1 = 3.0, or 2.0 when omitAuxVolumes is
    // set.
    double v = systemData.coldVolumes[s].GetValue() + tubeVolume.GetValue();
    if (omitAuxVolumes == 0)
        v += systemData.auxColdVolumes[s].GetValue();
    return v;
}

double CSampleTubeData::GetWarmZoneVolume() const
{
    const uint16_t s = StemIndex();
    // The common volume is added once whatever the stem size; the tube volume counts only towards
    // the cold zone.
    double v = systemData.warmVolumes[s].GetValue() + systemData.commonWarmVolume.GetValue();
    if (omitAuxVolumes == 0)
        v += systemData.auxWarmVolumes[s].GetValue();
    return v;
}

CStr CSampleTubeData::TubeTypeText(long long value)
{
    switch (value) {
    case Tube7600:
        return CStr(wformat(u"%d") % 7600);
    case Tube7310:
        return CStr(wformat(u"%d") % 7310);
    case Tube7640:
        return CStr(wformat(u"%d") % 7640);
    default:
        return CStr(kTextUnknown);
    }
}

CStr CSampleTubeData::SealTypeText(long long value)
{
    switch (value) {
    case SealNone:
        return CStr(kTextSealNone);
    case SealFrit:
        // Both texts are joined because this static function sees neither the tube type nor the
        // options by which the report rows choose one of them.
        return CStr(kTextSealFrit).Append(CStr(u" / ")).Append(CStr(kTextSealBoth));
    case SealStopper:
        return CStr(kTextSealNone + 2);
    default:
        return CStr(kTextUnknown);
    }
}

CReportDataItemBase* CSampleTubeData::AddToReport(CReportTypeData* report, CReportModel& model,
                                                  CReportDataItemBase* previous, const uint8_t*) const
{
    CReportParamTable table;
    CReportParamTable::Create(table, true, report, previous, CStr(kTubeTitleText), 75, 775, model);
    table.AddRowId(7591, name);
    // Type 0 is described by its stem size and tube volume, the other types by their free spaces
    // and, further down, the seal.
    if (tubeType == Tube7600) {
        table.AddRowId(7590, StemSizeText(stemSize));
        table.AddRowId(7601, VolumeText(tubeVolume));
    } else {
        table.AddRowId(6995, VolumeText(warmFreeSpace));
        table.AddRowId(6996, VolumeText(coldFreeSpace));
        if (IsOptionSet(kOptionNonIdeality))
            table.AddRowId(6999, nonIdealityFactor.GetValueText());
    }
    table.AddYesNoRow(7602, extraOption != 0);
    table.AddYesNoRow(7603, omitAuxVolumes != 0);
    if (tubeType != Tube7600)
        table.AddRowId(7000, tubeType == Tube7640 && sealType == SealFrit ? CStr(kTextSealBoth)
                                                                             : CStr(kTextSealNone + int(sealType)));
    table.Release();
    // The system table is started only after the tube table is released, and its result becomes
    // the return value so that the caller continues from there.
    if (hasSystemData != 0 && COptionKeyNotify::IsOptionSet(kServiceModeSwitch))
        previous = systemData.AddToReport(report, model, previous);
    return previous;
}

// --- the subset -----------------------------------------------------------------------

CSampleTube::CSampleTube(CCoordSubset* parent) : CCoordSubset(parent), m_data(this) { AttachAndRead(); }

// The read starts in the constructor body, when m_data exists and virtual calls reach this class's
// overrides; during the base constructor they would not.
CSampleTube::CSampleTube(Hub* hub, const CFileSpec& file, int mode)
    : CCoordSubset(hub, file, mode, 0), m_data(this)
{
    AttachAndRead();
}

int CSampleTube::WriteToFile(CSubsetFile* file)
{
    const int written = CCoordSubset::WriteToFile(file);
    // Attributes are set only for a root tube that was written; a child lies in its parent's file,
    // so it leaves that file's attributes alone.
    if (!GetParent() && file && written) {
        CFileManager* manager = CFileManager::GetApp();
        file->SetAttributeText(0, manager ? manager->GetTypeName(SubsetId) : CStr());
        file->SetAttributeText(1, CStr(u"V01.00"));
        file->SetAttributeText(2, CStr(u"SampTube"));
        file->SetAttributeText(4, m_data.name);
        file->CommitAttributes();
    }
    return written;
}

int CSampleTube::GetEditorTemplate() const
{
    switch (m_data.tubeType) {
    case CSampleTubeData::Tube7600:
        return 5240;
    case CSampleTubeData::Tube7640:
        return 5320;
    default:
        // Reached for type 1 and also for a type value outside the enumeration.
        return GetSubsetOptions().GetOption(OptionCurrentModel) ? 5322 : 5323;
    }
}

// Differs from the tube data's own report: it never adds the system volumes, and the frit text
// depends on an option, not on the tube type. Seal type 1 gives 7606 with option 1039 set and 7002
// without.
CReportDataItemBase* CSampleTube::AddToReport(CReportTypeData* report, CReportModel& model,
                                              CReportDataItemBase* previous) const
{
    const CSampleTubeData& d = m_data;
    CReportParamTable table;
    CReportParamTable::Create(table, true, report, previous, CStr(), 75, 775, model);
    table.AddRowId(7591, d.name);
    if (d.tubeType == CSampleTubeData::Tube7600) {
        table.AddRowId(7590, StemSizeText(d.stemSize));
        table.AddRowId(7601, FormatValueAndUnit(d.tubeVolume));
        table.AddYesNoRow(7602, d.extraOption != 0);
        table.AddYesNoRow(7603, d.omitAuxVolumes != 0);
    } else {
        table.AddRowId(6995, VolumeText(d.warmFreeSpace));
        table.AddRowId(6996, VolumeText(d.coldFreeSpace));
        if (d.IsOptionSet(kOptionNonIdeality))
            table.AddRowId(6999, d.nonIdealityFactor.GetValueText());
        table.AddYesNoRow(7602, d.extraOption != 0);
        table.AddYesNoRow(7603, d.omitAuxVolumes != 0);
        table.AddRowId(7000, d.IsOptionSet(kOptionSealBoth) && d.sealType == CSampleTubeData::SealFrit
                                 ? CStr(kTextSealBoth)
                                 : CStr(kTextSealNone + int(d.sealType)));
    }
    table.Release();
    return previous;
}

namespace sample_tube_cpp {
CSampleTube::EditorOpener& TheTubeEditorOpener()
{
    // Being local to the function, the opener is constructed on first use, so it can be installed
    // during start-up whatever the order in which source files are initialised.
    static CSampleTube::EditorOpener opener;
    return opener;
}
} // namespace sample_tube_cpp

void CSampleTube::SetEditorOpener(EditorOpener opener) { TheTubeEditorOpener() = std::move(opener); }

uint16_t CSampleTube::Edit(void* container)
{
    const int templateId = GetEditorTemplate();
    if (!MeasureDialogTemplate(templateId).ok)
        return 0;
    // An empty opener is skipped, as calling an empty std::function throws; the answer is still 1,
    // because it depends only on the template.
    if (TheTubeEditorOpener())
        TheTubeEditorOpener()(*this, templateId, container);
    return 1;
}

void* CSampleTube::AddReportSection(void* report, void* model, void* previous)
{
    // Without a report or model nothing is added and the chain is handed back unchanged; the model
    // is dereferenced below, so it must not be null.
    if (!report || !model)
        return previous;
    return AddToReport(static_cast<CReportTypeData*>(report), *static_cast<CReportModel*>(model),
                       static_cast<CReportDataItemBase*>(previous));
}

CCoordSubset* CreateSampleTubeFile(Hub* hub, const CFileSpec& file, int mode)
{
    return new CSampleTube(hub, file, mode);
}

void RegisterSampleTubeMeta()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations, so a nested call would return at once instead of registering
    // twice.
    done = true;
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto volume = FormattedVisit<double>();
    using S = CSampleTubeSystemData;
    // Builds the entry for one array by stem size: the element size is the stride, and the labels
    // count from 1, so index 0 is shown as 1.
    auto volumes = [&](DSampleTubeVolume(S::*member)[S::StemSizes], int label) {
        return MakeMemberEntry(ArrayVisit(S::StemSizes, sizeof(DSampleTubeVolume), volume, OneBasedIndexLabel()),
                               id(label), OffsetOf<S>(member));
    };
    RegisterMetaType<S>(id(3449), {MakeMemberEntry(volume, id(8660), OffsetOf<S>(&S::commonWarmVolume)),
                                   volumes(&S::warmVolumes, 8661), volumes(&S::coldVolumes, 8662),
                                   volumes(&S::auxWarmVolumes, 8663), volumes(&S::auxColdVolumes, 8664)});
    using D = CSampleTubeData;
    // Entries find their members by offset and name the type to visit, so changing a member's type
    // means changing its visitor here too.
    RegisterMetaType<D>(
        id(8650),
        {MakeMemberEntry(StringVisit(), id(3464), OffsetOf<D>(&D::name)),
         MakeMemberEntry(IntegerVisit<uint16_t>(&StemSizeText), id(8653), OffsetOf<D>(&D::stemSize)),
         MakeMemberEntry(volume, id(3525), OffsetOf<D>(&D::tubeVolume)),
         MakeMemberEntry(NumberVisit<uint16_t>(0), id(8654), OffsetOf<D>(&D::extraOption)),
         MakeMemberEntry(NumberVisit<uint16_t>(0), id(8655), OffsetOf<D>(&D::omitAuxVolumes)),
         MakeMemberEntry(NumberVisit<uint16_t>(0), id(8656), OffsetOf<D>(&D::hasSystemData)),
         MakeMemberEntry(NestedVisit<S>(), id(8657), OffsetOf<D>(&D::systemData)),
         MakeMemberEntry(IntegerVisit<uint16_t>(&D::TubeTypeText), id(3465), OffsetOf<D>(&D::tubeType)),
         MakeMemberEntry(volume, id(8701), OffsetOf<D>(&D::warmFreeSpace)),
         MakeMemberEntry(volume, id(8700), OffsetOf<D>(&D::coldFreeSpace)),
         MakeMemberEntry(volume, id(8658), OffsetOf<D>(&D::nonIdealityFactor)),
         MakeMemberEntry(IntegerVisit<uint16_t>(&D::SealTypeText), id(8659), OffsetOf<D>(&D::sealType))});
    // Taking the address of m_data works only because the class names this function as a friend.
    RegisterMetaType<CSampleTube>(
        LabelFunction(), {MakeMemberEntry(NestedVisit<D>(), EmptyLabel(), OffsetOf<CSampleTube>(&CSampleTube::m_data))});
}
