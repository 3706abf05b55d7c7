/*
 * Stores the sample information as a versioned binary record and turns it into a report table, an
 * editor field and a list of meta members. Writing has a single layout, while reading branches on
 * the stored version into that layout, a form with counted texts, or a form with fixed-width
 * texts. The size sum, the writer and the newest reading branch must agree field by field.
 * Descriptions, prompts and off flags belong together by position, and the flag array begins at
 * prompt 2 because prompt 1 has no flag.
 */
#include "samples/CSampleInformationBase.h"

#include "files/CSubsetFile.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMBaseView.h"
#include "foundation/BinaryIO.h"
#include "foundation/CTimeStamp.h"
#include "foundation/NMeta.h"
#include "reports/CReportDataItemBase.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"

namespace {
// First of four consecutive text IDs: SetDefaults adds 0 to 3, so 1678 to 1681 must stay the
// captions of prompts 1 to 4 in that order.
constexpr int kTextPrompt1 = 1678;
constexpr int kTextMethodNone = 1833;
constexpr int kTextInfoTitle = 3435;
constexpr int kTextMethodLabel = 3090;
constexpr int kTextDataKindLabel = 1824;
constexpr int kTextDataFromAnalysis = 1825;
constexpr int kTextDataByHand = 1828;
constexpr int kTextTypeNameLabel = 1831;
// A file an import made says so in attribute 12 (its kind and where it came from).
constexpr uint16_t kAttrImportedKind = 12;
constexpr int kTextDataImported = 1826;
constexpr int kTextTypeLabelLabel = 1832;
constexpr int kTextCommentLabel = 1829;
// Version 15 to 18 records carry 680 texts and a time stamp that are read
// and dropped; versions 9 to 14 up to 680 texts.
constexpr int kDroppedTextsCounted = 680;
constexpr int kDroppedTextsFrom9 = 676;

// The getters give references, so an index out of range needs an object that outlives the call;
// the static one serves them all.
const CStr& SharedEmptyInfoText()
{
    static const CStr empty;
    return empty;
}

void SkipStringRecords(std::istream& in, int count)
{
    CStr dropped;
    // The stream test ends the loop at the first failed read, so a cut-off record does not run
    // through hundreds of further attempts.
    for (int i = 0; i < count && in; ++i)
        dropped.Read(in);
}

void SkipTimeStampRecord(std::istream& in)
{
    CTimeStamp dropped;
    dropped.Read(in);
}

CStr CollectedDataTypeText(long long type)
{
    if (type == 0)
        return CStr(3454);
    if (type == 1)
        return CStr(3455);
    // Any 16-bit value can come from a stored record, so values beyond 0 and 1 need a text too.
    return NMeta::GetUnknownValueText();
}
} // namespace

CSampleInformationBase::CSampleInformationBase(CCoordSubset* parent) : CCoordSubset(parent) {}

CSampleInformationBase::~CSampleInformationBase() = default;

const CStr& CSampleInformationBase::GetDescriptionAt(int index) const
{
    return index >= 1 && index <= 4 ? m_description[index - 1] : SharedEmptyInfoText();
}

int CSampleInformationBase::SetDescriptionAt(int index, const CStr& text)
{
    // A refused index never gives 0, since 3 itself is accepted: index 4 gives 1 and index 0 gives
    // -3.
    if (index < 1 || index > 3)
        return index - 3;
    m_description[index - 1] = text;
    return 0;
}

const CStr& CSampleInformationBase::GetPrompt(int index) const
{
    return index >= 1 && index <= 4 ? m_prompt[index - 1] : SharedEmptyInfoText();
}

void CSampleInformationBase::SetPrompt(int index, const CStr& text)
{
    if (index >= 1 && index <= 4)
        m_prompt[index - 1] = text;
}

uint16_t CSampleInformationBase::IsPromptOff(int index) const
{
    if (index == 1)
        return 0;
    // Prompt 2 uses slot 0 and prompt 4 slot 2.
    if (index >= 2 && index <= 4)
        return m_promptOff[index - 2];
    return 1;
}

void CSampleInformationBase::SetPromptOff(int index, bool off)
{
    // Prompt 1 is ignored here and so cannot be switched off.
    if (index >= 2 && index <= 4)
        m_promptOff[index - 2] = off ? 1 : 0;
}

int CSampleInformationBase::ReplaceIdPlaceholder(int index, const CStr& id)
{
    if (index < 1 || index > 3)
        return index - 3;
    // The placeholder is used up by this: once "$" has become an ID, a later call with another ID
    // finds nothing to replace, unless the first ID held a "$" itself.
    m_description[index - 1].ReplaceFrom(CStr(u"$"), id, 0);
    return 0;
}

void CSampleInformationBase::SetDefaults()
{
    m_collectedDataType = 0;
    for (int i = 0; i < 4; ++i)
        m_prompt[i] = CStr(kTextPrompt1 + i);
    m_promptOff[0] = 0;
    m_promptOff[1] = 0;
    m_promptOff[2] = 1;
    // The name starts as the bare placeholder, so ReplaceIdPlaceholder(1, id) makes the ID the
    // whole name.
    m_description[0] = CStr(u"$");
    for (int i = 1; i < 4; ++i)
        m_description[i].Empty();
    m_mass.SetDefaults();
    m_optionWord = 0;
    m_comment.Empty();
    m_shortCode.Empty();
    m_methodText = CStr(kTextMethodNone);
}

uint32_t CSampleInformationBase::GetStreamSize() const
{
    // The 11 bytes are the version byte, the data type (2), three off flags (6) and the option
    // word (2). A new fixed-size field has to be added here as well as in WriteBody.
    uint32_t size = 11 + CSampleMass::RecordBytes;
    for (const CStr& t : m_description)
        size += uint32_t(t.GetStreamSize());
    for (const CStr& t : m_prompt)
        size += uint32_t(t.GetStreamSize());
    size += uint32_t(m_comment.GetStreamSize() + m_shortCode.GetStreamSize() + m_methodText.GetStreamSize());
    return size;
}

// The order of these writes is the stored format and mirrors the branch for version 19 in
// ReadBody. A field added or moved here needs a new version number, or existing records would be
// read shifted.
bool CSampleInformationBase::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, m_collectedDataType);
    for (const CStr& t : m_description)
        t.Write(out);
    for (uint16_t off : m_promptOff)
        NBinary::Put<uint16_t>(out, off);
    for (const CStr& t : m_prompt)
        t.Write(out);
    m_comment.Write(out);
    m_mass.Write(out);
    NBinary::Put<uint16_t>(out, m_optionWord);
    m_shortCode.Write(out);
    m_methodText.Write(out);
    // A stream that failed once stays failed, so this one test covers all the writes above.
    return bool(out);
}

// The first byte is only looked at, so CDataContainer::Read still finds it in the stream. An empty
// stream peeks as end of file, not 0, and takes that path too.
bool CSampleInformationBase::Read(std::istream& in)
{
    // Version 0 is a stored form of its own.
    if (in.peek() != 0)
        return CDataContainer::Read(in);
    in.get();
    // Has to be set before ReadBody, which picks its branch from the stored version.
    m_version = 0;
    if (ReadBody(in))
        return true;
    // Members filled before the failure are reset, so no half-read record remains.
    SetDefaults();
    return false;
}

bool CSampleInformationBase::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    if (version >= 19) {
        m_collectedDataType = NBinary::Get<uint16_t>(in);
        for (CStr& t : m_description)
            t.Read(in);
        for (uint16_t& off : m_promptOff)
            off = NBinary::Get<uint16_t>(in);
        for (CStr& t : m_prompt)
            t.Read(in);
        m_comment.Read(in);
        // The mass record reports failure by its return value. Setting the fail bit makes the
        // result at the end count it and stops the reads that follow from taking data at a wrong
        // position.
        if (!m_mass.Read(in))
            in.setstate(std::ios::failbit);
        m_optionWord = NBinary::Get<uint16_t>(in);
        m_shortCode.Read(in);
        m_methodText.Read(in);
    } else if (version >= 15) {
        ReadCountedTextForm(in, version);
    } else {
        ReadNarrowForm(in, version);
    }
    return bool(in);
}

// Versions 15 to 18. (Version 18 is read like 15 to 17: the mass and the
// density as separate doubles, no mass record.)
void CSampleInformationBase::ReadCountedTextForm(std::istream& in, uint8_t version)
{
    m_mass.mass = DSampleMass(NBinary::GetDouble(in));
    m_collectedDataType = NBinary::Get<uint16_t>(in);
    for (CStr& t : m_description)
        t.Read(in);
    for (uint16_t& off : m_promptOff)
        off = NBinary::Get<uint16_t>(in);
    for (CStr& t : m_prompt)
        t.Read(in);
    m_comment.Read(in);
    m_mass.density = DSampleDensity(NBinary::GetDouble(in));
    m_optionWord = NBinary::Get<uint16_t>(in);
    // These records lie between the option word and the short code and must be consumed, otherwise
    // the short code would be taken from the first dropped text.
    SkipStringRecords(in, kDroppedTextsCounted);
    SkipTimeStampRecord(in);
    m_shortCode.Read(in);
    // The method text exists from version 17 on; for 15 and 16 it is emptied so that an earlier
    // value of this object does not survive the read.
    if (version >= 17)
        m_methodText.Read(in);
    else
        m_methodText.Empty();
}

// Reads versions 0 to 14. The tests follow the order of the stream, not the versions. Version 10,
// for example, has a comment of width 512, density and option word, then 676 + 2 = 678 dropped
// texts, no time stamp, no prompt 4 and no short code.
void CSampleInformationBase::ReadNarrowForm(std::istream& in, uint8_t version)
{
    m_mass.mass = DSampleMass(NBinary::GetDouble(in));
    m_collectedDataType = NBinary::Get<uint16_t>(in);
    if (version <= 1) {
        for (int i = 0; i < 3; ++i)
            m_description[i].ReadNarrow(in, 40);
        m_promptOff[0] = NBinary::Get<uint16_t>(in);
        m_promptOff[1] = NBinary::Get<uint16_t>(in);
        for (int i = 0; i < 3; ++i)
            m_prompt[i].ReadNarrow(in, 40);
    } else {
        // The widths are part of the format: a wrong one would shift every field after it.
        m_description[0].ReadNarrow(in, 51);
        m_description[1].ReadNarrow(in, 41);
        m_description[2].ReadNarrow(in, 41);
        m_promptOff[0] = NBinary::Get<uint16_t>(in);
        m_promptOff[1] = NBinary::Get<uint16_t>(in);
        for (int i = 0; i < 3; ++i)
            m_prompt[i].ReadNarrow(in, 21);
        // Versions 2 and 3 have no comment, version 4 one of width 255, versions 5 to 14 one of
        // width 512.
        if (version <= 3)
            m_comment.Empty();
        else
            m_comment.ReadNarrow(in, version == 4 ? 255 : 512);
    }
    if (version >= 6) {
        const double density = NBinary::GetDouble(in);
        // Densities from 0.001 to 500, bounds included, are kept. Anything else gets the default
        // density, also a NaN, which fails both comparisons.
        m_mass.density = density >= 0.001 && density <= 500 ? DSampleDensity(density) : DSampleDensity();
        m_optionWord = NBinary::Get<uint16_t>(in);
    } else {
        m_mass.density = DSampleDensity();
        m_optionWord = 0;
    }
    // The three tests add up: version 9 drops 676 texts, version 10 drops 678, and versions 11 to
    // 14 drop 680 and a time stamp.
    if (version >= 9)
        SkipStringRecords(in, kDroppedTextsFrom9);
    if (version >= 10)
        SkipStringRecords(in, 2);
    if (version >= 11) {
        SkipStringRecords(in, 2);
        SkipTimeStampRecord(in);
    }
    // Prompt 4 is stored from version 12 on. Older records get it switched off and without texts,
    // so the report leaves its row out.
    if (version <= 11) {
        m_promptOff[2] = 1;
        m_description[3].Empty();
        m_prompt[3].Empty();
    } else {
        m_promptOff[2] = NBinary::Get<uint16_t>(in);
        m_description[3].ReadNarrow(in, 41);
        m_prompt[3].ReadNarrow(in, 21);
    }
    if (version <= 13)
        m_shortCode.Empty();
    else
        m_shortCode.ReadNarrow(in, 3);
}

void* CSampleInformationBase::AddReportSection(void* context, void* model, void* previous)
{
    // Without a report or a model nothing is added, and the previous item goes back so that the
    // next section still has something to follow. The casts below are unchecked and rely on the
    // caller passing exactly these types.
    if (!context || !model)
        return previous;
    return AddInfoReport(static_cast<CReportTypeData*>(context), *static_cast<CReportModel*>(model), true,
                         static_cast<CReportDataItemBase*>(previous));
}

CReportDataItemBase* CSampleInformationBase::AddInfoReport(CReportTypeData* report, CReportModel& model,
                                                           bool titleShown, CReportDataItemBase* previous)
{
    CReportParamTable table;
    CReportParamTable::Create(table, titleShown, report, previous, CStr(kTextInfoTitle), 75, 775, model);
    // After SetDefaults this text is the caption for no method, so the row is left out only when
    // the text is really empty.
    if (!m_methodText.IsEmpty())
        table.AddRowId(kTextMethodLabel, m_methodText);
    table.AddRow(m_prompt[0], m_description[0]);
    // Row i has its flag in slot i - 1. With the default flags 0, 0, 1 the table shows prompts 1,
    // 2 and 3.
    for (int i = 1; i < 4; ++i)
        if (m_promptOff[i - 1] == 0)
            table.AddRow(m_prompt[i], m_description[i]);
    m_mass.AddReportRows(table);
    CSubsetFile* file = GetRootFile();
    const CStr importedKind = file ? file->GetAttributeText(kAttrImportedKind) : CStr();
    // An import outranks the stored data type. Otherwise every value but 0 counts as entered by
    // hand, including values CollectedDataTypeText shows as unknown.
    table.AddRowIds(kTextDataKindLabel, !importedKind.IsEmpty() ? kTextDataImported
                                        : m_collectedDataType != 0 ? kTextDataByHand
                                                                   : kTextDataFromAnalysis);
    // This row is added even without a file, then with an empty text; the label row below needs a
    // text.
    table.AddRowId(kTextTypeNameLabel, !importedKind.IsEmpty() ? importedKind
                                       : file ? file->GetAttributeText(0)
                                              : CStr());
    const CStr typeLabel = file ? file->GetAttributeText(8) : CStr();
    if (!typeLabel.IsEmpty())
        table.AddRowId(kTextTypeLabelLabel, typeLabel);
    table.AddRowId(kTextCommentLabel, m_comment);
    // Fetched while the local table object still exists; the caller passes it on as the item the
    // next part follows.
    CReportDataItemBase* last = table.GetTable();
    table.Release();
    return last;
}

void RegisterSampleInformationMeta()
{
    using namespace NMeta;
    RegisterSampleMassMeta();
    using C = CSampleInformationBase;
    std::vector<SMemberEntry> members;
    members.push_back(MakeMemberEntry(IntegerVisit<uint16_t>(CollectedDataTypeText), LabelFunctionFromTextId(3441),
                                      OffsetOf(&C::m_collectedDataType)));
    // Each array element gets an entry of its own, at the array's offset plus its index times the
    // element size. The labels count from 1.
    const uint32_t descriptions = OffsetOf(&C::m_description);
    for (int i = 0; i < 4; ++i)
        members.push_back(MakeMemberEntry(StringVisit(), LabelFunctionFromFormat(3458, i + 1),
                                          descriptions + uint32_t(i * sizeof(CStr))));
    const uint32_t offFlags = OffsetOf(&C::m_promptOff);
    // The labels start at 2 because slot 0 is the flag of prompt 2.
    for (int i = 0; i < 3; ++i)
        members.push_back(MakeMemberEntry(BoolVisit<uint16_t>(), LabelFunctionFromFormat(3453, i + 2),
                                          offFlags + uint32_t(i * sizeof(uint16_t))));
    const uint32_t prompts = OffsetOf(&C::m_prompt);
    for (int i = 0; i < 4; ++i)
        members.push_back(MakeMemberEntry(StringVisit(), LabelFunctionFromFormat(3459, i + 1),
                                          prompts + uint32_t(i * sizeof(CStr))));
    members.push_back(MakeMemberEntry(StringVisit(), LabelFunctionFromTextId(3442), OffsetOf(&C::m_comment)));
    members.push_back(MakeMemberEntry(NestedVisit<CSampleMass>(), LabelFunctionFromTextId(3440), OffsetOf(&C::m_mass)));
    members.push_back(MakeMemberEntry(NumberVisit<uint16_t>(0), LabelFunctionFromTextId(3444), OffsetOf(&C::m_optionWord)));
    members.push_back(MakeMemberEntry(StringVisit(), LabelFunctionFromTextId(3445), OffsetOf(&C::m_methodText)));
    members.push_back(MakeMemberEntry(StringVisit(), LabelFunction(), OffsetOf(&C::m_shortCode)));
    RegisterMetaType<C>(LabelFunctionFromTextId(3435), members);
}

CMethodCombo* CSampleInformationBase::AddMethodCombo(CMMBaseView* view, uint32_t controlId, uint16_t fileType,
                                                     const CStr& typeName)
{
    // The combo works directly on the address of the method text, so this object has to stay in
    // place while the editor's field is in use.
    auto* combo = new CMethodCombo(controlId, &m_methodText, fileType, typeName);
    view->AddField(combo);
    view->SetFieldOption(combo, MethodPickerFieldOption);
    return combo;
}
