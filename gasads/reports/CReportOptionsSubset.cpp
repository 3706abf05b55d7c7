/*
 * Keeps the report options of gas-adsorption samples: construction, the versioned binary record,
 * the root file's attributes, the XML output and the import of older sample formats. Both
 * constructors end in Construct, which sets defaults first and then lets the stored record replace
 * them. ReadBody and WriteBody must keep the same field order, and GetStreamSize must agree with
 * what WriteBody puts out. The imports fill an existing object: they clear the report selection
 * and rebuild it from the flags of the old record.
 */
#include "gasads/reports/CReportOptionsSubset.h"

#include "services/IMainFrame.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "foundation/ParamXml.h"
#include "gasads/documents/HIshFileData.h"
#include "reportdescriptions/GasAdsReportTypes.h"
#include "reports/CReportTypeBase.h"

namespace report_options_subset_cpp {
constexpr uint32_t kGroupMaskWithoutFrame = 7;
constexpr int kOldDescriptionBytes = 41;
constexpr int kOldTitleBytes = 51;
constexpr int kOldOverlayNameBytes = 80;
// The description at the start of an SI, SK or SM block ends where its
// first flag begins.
constexpr size_t kLegacyDescriptionBytes = 25;

// Picks the list the options are built from: the caller's, else the file subsystem's list for the
// sample file type, else a shared empty one. The result is a reference, so callers need no null
// test even when no subsystem is running.
const CReportListBase& SampleReports(const CReportListBase* given)
{
    static CReportListBase empty;
    if (given)
        return *given;
    CFileSubsystem* files = CFileSubsystem::Get();
    const CReportListBase* list = files ? files->GetReportList(CReportOptionsSubset::SampleFileType) : nullptr;
    return list ? *list : empty;
}

// Reads one overlay name and drops it. The name is either a string record or a fixed narrow field
// of 80 bytes, and taking the wrong form would leave the stream at the wrong place for what
// follows.
void SkipOldOverlayText(std::istream& in)
{
    CStr ignored;
    if (IsStringRecord(in))
        ignored.Read(in);
    else
        ignored.ReadNarrow(in, kOldOverlayNameBytes);
}
} // namespace report_options_subset_cpp
using namespace report_options_subset_cpp;

CReportOptionsSubset::CReportOptionsSubset(const CReportListBase* reports, CCoordSubset* parent)
    : CReportOptionsBase(parent)
{
    Construct(reports);
}

CReportOptionsSubset::CReportOptionsSubset(Hub* hub, const CFileSpec& file, int mode, const CReportListBase* reports)
    : CReportOptionsBase(hub, file, mode, 0)
{
    Construct(reports);
}

CReportOptionsSubset::~CReportOptionsSubset() = default;

// Runs inside the constructors, so virtual calls made here reach the versions of this class at
// most; an override in a derived class is not in effect yet.
void CReportOptionsSubset::Construct(const CReportListBase* reports)
{
    insideDiameterOfTube = DefaultInsideDiameter;
    useThermTransCorrection = 0;
    InitReportList(SampleReports(reports), this);
    // Defaults must come before AttachAndRead; in the other order they would overwrite the values
    // just read from the file.
    SetDefaults();
    AttachAndRead();
    IMainFrame* frame = IMainFrame::Get();
    const uint32_t group = frame ? frame->GetGroupStatusMask(SampleFileType) : kGroupMaskWithoutFrame;
    // Bit 8 is added whatever the frame reports. Without a frame the mask is 7, so the selector
    // gets 7 | 8 = 15.
    GetOverlayList().SetSelectorMode(2, int32_t(group | 8));
}

void CReportOptionsSubset::SetRootAttributes(CSubsetFile* file) const
{
    CFileManager* manager = CFileManager::GetApp();
    file->SetAttributeText(0, manager ? manager->GetTypeName(SubsetId) : CStr());
    file->SetAttributeText(1, CStr(u"V01.00"));
    file->SetAttributeText(2, CStr(u"ROpts"));
    file->SetAttributeText(4, GetDescription());
}

void CReportOptionsSubset::SetDefaults()
{
    CReportOptionsBase::SetDefaults();
    insideDiameterOfTube = DefaultInsideDiameter;
    useThermTransCorrection = 0;
    // Root attributes belong to a file of its own, so options held by a sample or method (those
    // with a parent) skip this. An existing type name in attribute 0 is kept, while the version
    // and record name are set again.
    if (!GetParent() && GetFileState() == 4)
        if (CSubsetFile* file = GetRootFile()) {
            if (file->GetAttributeText(0).IsEmpty()) {
                CFileManager* manager = CFileManager::GetApp();
                file->SetAttributeText(0, manager ? manager->GetTypeName(SubsetId) : CStr());
            }
            file->SetAttributeText(1, CStr(u"V01.00"));
            file->SetAttributeText(2, CStr(u"ROpts"));
        }
}

int CReportOptionsSubset::WriteToFile(CSubsetFile* file)
{
    const int written = CReportOptionsBase::WriteToFile(file);
    // The attributes follow a successful body write and need their own commit. A child has no root
    // file to label and leaves them to its parent's file.
    if (written && !GetParent() && file) {
        SetRootAttributes(file);
        file->CommitAttributes();
    }
    return written;
}

uint32_t CReportOptionsSubset::GetStreamSize() const
{
    // The 10 bytes are the diameter (8) and the switch (2). A field added to WriteBody has to be
    // counted here too.
    return CReportOptionsBase::GetStreamSize() + importedPoreDistributions.GetStreamSize() + 10;
}

// Version 1 has a layout of its own and goes to ReadLegacy. Versions 2 and 3 stop after the
// switch, so their imported distributions stay as they were; from version 4 on they are read as
// well.
bool CReportOptionsSubset::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    if (version == 1)
        return ReadLegacy(in);
    if (!CReportOptionsBase::ReadBody(in))
        return false;
    insideDiameterOfTube = NBinary::GetDouble(in);
    useThermTransCorrection = NBinary::Get<int16_t>(in);
    if (version >= 4 && in && !importedPoreDistributions.Read(in))
        return false;
    return bool(in);
}

bool CReportOptionsSubset::ReadLegacy(std::istream& in)
{
    ClearSelection();
    const uint16_t count = NBinary::Get<uint16_t>(in);
    uint16_t ids[LegacyIds];
    // The id table has a fixed width, so its 30 slots are read whatever the count says. With a
    // count of 3 the stream still moves on by 60 bytes and the first 3 ids are selected.
    for (uint16_t& id : ids)
        id = NBinary::Get<uint16_t>(in);
    if (!in)
        return false;
    // The record has room for 30 ids; a larger count selects those 30.
    for (uint16_t i = 0; i < count && i < LegacyIds; ++i)
        SelectReport(ids[i]);
    CStr text;
    text.ReadNarrow(in, kOldDescriptionBytes);
    SetDescription(text);
    text.ReadNarrow(in, kOldTitleBytes);
    SetTitleText(text);
    insideDiameterOfTube = NBinary::GetDouble(in);
    useThermTransCorrection = NBinary::Get<int16_t>(in);
    // Two stored values that have no use here; they are read to bring the stream to the overlay
    // list.
    NBinary::Get<uint16_t>(in);
    NBinary::Get<uint16_t>(in);
    // A failed list read is turned into a stream failure, which skips the overlay block below and
    // makes the final result false.
    if (in && !GetOverlayList().Read(in))
        in.setstate(std::ios::failbit);
    if (in) {
        NBinary::Get<uint8_t>(in);
        const uint16_t n = NBinary::Get<uint16_t>(in);
        NBinary::Get<uint16_t>(in);
        // One name precedes the n counted ones, so n = 2 drops three names. The loop also tests
        // the stream, so a damaged count cannot keep it running past the end of the data.
        if (in)
            SkipOldOverlayText(in);
        for (uint16_t i = 0; i < n && in; ++i)
            SkipOldOverlayText(in);
    }
    // The old record stores neither a title switch nor a picture, so the title is shown and the
    // default graphic is used.
    SetTitleShown(1);
    SetGraphic(0, DBitmapWidth(), DBitmapHeight(), GetDefaultGraphicFile());
    return bool(in);
}

bool CReportOptionsSubset::WriteBody(std::ostream& out) const
{
    if (CReportOptionsBase::WriteBody(out)) {
        NBinary::PutDouble(out, insideDiameterOfTube);
        NBinary::Put<int16_t>(out, useThermTransCorrection);
    }
    // The distributions come last, matching the order in which ReadBody takes them for version 4.
    importedPoreDistributions.Write(out);
    return bool(out);
}

int CReportOptionsSubset::SetInsideDiameterOfTube(double diameter)
{
    // The test is written as a negated range so that NaN is refused too. 1 and 12 are accepted;
    // 12.5 answers 0 and leaves the old diameter in place.
    if (!(diameter >= 1 && diameter <= 12))
        return 0;
    insideDiameterOfTube = diameter;
    return 1;
}

void CReportOptionsSubset::RefreshFromAdsorptive(const CAdsorptiveDataSubset&)
{
    // The report types that keep settings per adsorptive (the pore-size and
    // summary reports) are not made by this program, so nothing changes.
}

void CReportOptionsSubset::WriteXml(pugi::xml_document& document, int) const
{
    // The node may stand at the top of the document or directly under its root element. When
    // neither place has it, nothing is written; the node is not created here.
    pugi::xml_node info = document.child("sampleInformation");
    if (!info)
        info = document.document_element().child("sampleInformation");
    if (!info)
        return;
    AddXmlBoolParam(info, "useThermTransCorrection", useThermTransCorrection != 0);
    WriteXmlTypedDouble(info, "insideDiameterOfTube", insideDiameterOfTube);
}

// --- legacy imports -------------------------------------------------------------------

void CReportOptionsSubset::ImportMgd(const CLegacyRecordView& r)
{
    // Reports 102 and 100 are selected for every such record; the others depend on flags. Byte
    // 8372 is read as bits once flag 8349 is set: a value of 3 selects both 106 and 107, a value
    // of 2 just 107.
    ClearSelection();
    SelectReport(102);
    if (r.Flag(8296))
        SelectReport(103);
    if (r.Flag(8297))
        SelectReport(104);
    if (r.Flag(8299))
        SelectReport(105);
    if (r.Flag(8349) && (r.Byte(8372) & 1))
        SelectReport(106);
    if (r.Flag(8349) && (r.Byte(8372) & 2))
        SelectReport(107);
    SelectReport(100);
}

void CReportOptionsSubset::ImportSm(const CLegacyRecordView& r, const CStr& title)
{
    ClearSelection();
    SetDescription(CStr(wformat(u"%s") % r.Text(0, kLegacyDescriptionBytes)));
    SetTitleText(title);
    useThermTransCorrection = r.Flag(25) ? 1 : 0;
    // Goes through the range check, so a stored diameter outside 1 to 12 leaves the present one
    // unchanged.
    SetInsideDiameterOfTube(r.F32(26));
    if (r.Flag(36) || r.Flag(37))
        SelectReport(102);
    // Flag 38 is a common gate for reports 103 and 104, and each also needs one of its own two
    // flags. With 38 and 88 set but 66 and 68 clear, 104 is selected and 103 is not.
    if (r.Flag(38) && (r.Flag(66) || r.Flag(68)))
        SelectReport(103);
    if (r.Flag(38) && (r.Flag(88) || r.Flag(90)))
        SelectReport(104);
    // Pairs of flag offset and report id for reports that hang on a single flag: a set flag at 40
    // selects report 108.
    const std::pair<size_t, uint16_t> singles[] = {{39, 105}, {40, 108}, {41, 109}, {42, 110}, {43, 100}};
    for (auto [offset, id] : singles)
        if (r.Flag(offset))
            SelectReport(id);
}

void CReportOptionsSubset::ImportSiSk(const CLegacyRecordView& r, const CStr& title)
{
    ClearSelection();
    SetDescription(CStr(wformat(u"%s") % r.Text(0, kLegacyDescriptionBytes)));
    SetTitleText(title);
    // The switch is cleared for these records and the tube diameter is left as it was.
    useThermTransCorrection = 0;
    if (r.Flag(25) || r.Flag(26))
        SelectReport(102);
    if (r.Flag(27) && (r.Flag(52) || r.Flag(53)))
        SelectReport(103);
    if (r.Flag(27) && (r.Flag(70) || r.Flag(71)))
        SelectReport(104);
    // The offsets are not continuous: 28 to 30 are followed by 33, which selects report 100.
    const std::pair<size_t, uint16_t> singles[] = {{28, 105}, {29, 106}, {30, 107}, {33, 100}};
    for (auto [offset, id] : singles)
        if (r.Flag(offset))
            SelectReport(id);
}

void CReportOptionsSubset::ImportHiHe(const HIshFileData& data)
{
    ClearSelection();
    SelectReport(102);
    if (data.poFromLibrary)
        SelectReport(103);
    // Selected without a condition, unlike 103, which needs the saturation pressure to come from
    // the library.
    SelectReport(104);
    // A Langmuir report type of the list takes the file's pressure range.
    if (CReportTypeBase* type = GetReportList().FindById(104))
        if (auto* langmuir = dynamic_cast<CLangmuirReportType*>(type)) {
            langmuir->lowPressure.SetValue(0.0);
            langmuir->highPressure.SetValue(data.GetMaxPressure());
        }
}

void CReportOptionsSubset::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    CReportOptionsBase::RegisterMeta();
    using namespace NMeta;
    using R = CReportOptionsSubset;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    // The entries reach the fields by offset, so a visitor's type has to match its member: the
    // switch is an int16_t and is visited as one, though it is shown as a yes-or-no value.
    RegisterMetaType<R>(
        LabelFunction(),
        {MakeMemberEntry(NestedVisit<CReportOptionsBase>(), LabelFunction(), 0),
         MakeMemberEntry(NumberVisit<double>(6), MakeLabelParenthesized(id(8650), id(3527)),
                         OffsetOf<R>(&R::insideDiameterOfTube)),
         MakeMemberEntry(BoolVisit<int16_t>(), id(8766), OffsetOf<R>(&R::useThermTransCorrection)),
         MakeMemberEntry(NestedVisit<CImportedPoreDataSetList>(), id(8767),
                         OffsetOf<R>(&R::importedPoreDistributions))});
}
