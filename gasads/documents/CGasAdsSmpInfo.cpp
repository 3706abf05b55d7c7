/*
 * Holds the descriptions, mass and user parameters of a gas-adsorption sample: it stores and
 * reloads them, fills them from imported records, exports them as XML and opens their editors.
 * Defaults, size, reading and writing each call the common base first and then add the user
 * parameters, so the size, read and write methods have to change together. The importers take raw
 * bytes through two bounds-checked readers and set the mass through one shared method. The type's
 * description for the meta system is registered once, by a call queued while the program loads.
 */
#include "gasads/documents/CGasAdsSmpInfo.h"

#include <cmath>
#include <cstring>
#include <string>

#include "forms/CMMEditField.h"
#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"
#include "foundation/ParamXml.h"
#include "gasads/editors/CGasAdsDefSmpInfoEditor.h"
#include "gasads/editors/CGasAdsSmpInfoEditor.h"
#include "gasads/documents/CSampleTube.h"
#include "platform/window/Window.h"
#include "samples/CMassFieldsSubEditor.h"
#include "samples/CSampleLog.h"
#include "samples/SmpInfoEditorBase.h"

namespace {
constexpr int kSiTypeText = 3435;
constexpr int kSiUserParametersText = 8652;

// The NUL-terminated narrow text at an offset of a record; empty beyond it.
CStr SiNarrowAt(const uint8_t* record, size_t size, size_t offset)
{
    CStr text;
    if (!record || offset >= size)
        return text;
    // The search for the terminator stops at the end of the record. Without a NUL the rest of the
    // record is the text: offset 98 in a record of 100 bytes gives at most two characters.
    const char* start = reinterpret_cast<const char*>(record + offset);
    const void* end = std::memchr(start, 0, size - offset);
    const size_t n = end ? size_t(static_cast<const char*>(end) - start) : size - offset;
    text.AssignNarrowCount(start, int(n));
    return text;
}

// The little-endian f32 at an offset; 0 beyond the record.
double SiFloatAt(const uint8_t* record, size_t size, size_t offset)
{
    // The size is tested first because it is unsigned: with a size of 2, size - 4 would wrap to a
    // huge number and let every offset through. In a record of 200 bytes, 196 is the last offset
    // that is read and 197 gives 0.
    if (!record || size < 4 || offset > size - 4)
        return 0;
    const uint32_t bits = uint32_t(record[offset]) | uint32_t(record[offset + 1]) << 8 |
                          uint32_t(record[offset + 2]) << 16 | uint32_t(record[offset + 3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return double(value);
}
} // namespace

CGasAdsSmpInfo::CGasAdsSmpInfo(CCoordSubset* parent) : CSampleInformationBase(parent)
{
    // Defaults come first, so that the members have values whatever the read finds. Both calls
    // belong in this constructor: during the base constructor, virtual calls would not yet reach
    // this class's overrides.
    SetDefaults();
    AttachAndRead();
}

CGasAdsSmpInfo::~CGasAdsSmpInfo() = default;

void CGasAdsSmpInfo::SetDefaults()
{
    CSampleInformationBase::SetDefaults();
    m_userParameters.SetDefaults();
}

uint32_t CGasAdsSmpInfo::GetStreamSize() const
{
    // The 1 is the marker byte that WriteBody puts between the common body and the list.
    return CSampleInformationBase::GetStreamSize() + m_userParameters.GetStreamSize() + 1;
}

bool CGasAdsSmpInfo::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    CSampleInformationBase::ReadBody(in);
    // Stays 1 for versions below 13, which store no marker, so they take the branch without a mass
    // tail further down.
    uint8_t marker = 1;
    if (version < 13) {
        m_userParameters.SetDefaults();
    } else {
        marker = NBinary::Get<uint8_t>(in);
        if (!m_userParameters.Read(in))
            in.setstate(std::ios::failbit);
    }
    // From version 18 on, the mass is left as the common body read it. Versions 13 to 17 with a
    // marker of 2 or more have a tail of 2 + 3 * 8 = 26 bytes; older records, or a smaller marker,
    // have tare and total reset instead. In both cases the mass counts as entered directly.
    if (version < 18) {
        CSampleMass& mass = GetSampleMass();
        if (marker >= 2) {
            // Read only to step over it; the three doubles follow.
            NBinary::Get<uint16_t>(in);
            const double first = NBinary::GetDouble(in);
            const double second = NBinary::GetDouble(in);
            const double third = NBinary::GetDouble(in);
            // The values are assigned only once all three have been read, so a tail that is cut
            // off does not overwrite the mass with partial data.
            if (in) {
                mass.mass = DSampleMass(first);
                mass.tare = DSampleMass(second);
                mass.total = DSampleMass(third);
            }
        } else {
            mass.tare = DSampleMass();
            mass.total = DSampleMass();
        }
        mass.massType = CSampleMass::MassDirect;
    }
    return bool(in);
}

bool CGasAdsSmpInfo::WriteBody(std::ostream& out) const
{
    const bool base = CSampleInformationBase::WriteBody(out);
    // The marker is 2, the value that announces a mass tail in versions 13 to 17. No tail is
    // written now, and ReadBody does not look for one from version 18 on.
    NBinary::Put<uint8_t>(out, Marker);
    if (base && out)
        m_userParameters.Write(out);
    return bool(out);
}

void CGasAdsSmpInfo::WriteXml(pugi::xml_node root) const
{
    pugi::xml_node info = root.child("sampleInformation");
    if (!info)
        return;
    for (int n = 1; n <= 4; ++n) {
        // A prompt that is off leaves a gap in the numbering: with prompt 2 off, the entries are
        // prompt1, prompt3 and prompt4.
        if (IsPromptOff(n))
            continue;
        const std::string suffix = std::to_string(n);
        AddXmlStringParam(info, ("prompt" + suffix).c_str(), GetPrompt(n));
        AddXmlStringParam(info, ("description" + suffix).c_str(), GetDescriptionAt(n));
    }
    AddXmlStringParam(info, "comment", GetComment());
    WriteXmlTypedDouble(info, "mass", GetSampleMass().mass.GetValue());
    WriteXmlTypedDouble(info, "density", GetSampleMass().density.GetValue());
    if (m_pTube) {
        WriteXmlTypedDouble(info, "blankAmbientFreeSpace", m_pTube->GetData().warmFreeSpace.GetValue());
        WriteXmlTypedDouble(info, "blankAnalysisFreeSpace", m_pTube->GetData().coldFreeSpace.GetValue());
    }
}

// Sets the mass and marks it as direct; tare and total keep their values.
void CGasAdsSmpInfo::SetImportedMass(double mass)
{
    CSampleMass& record = GetSampleMass();
    record.mass = DSampleMass(mass);
    record.massType = CSampleMass::MassDirect;
}

void CGasAdsSmpInfo::FillFromMgdRecord(const uint8_t* record, size_t size)
{
    SetDescriptionAt(1, SiNarrowAt(record, size, MgdDescription1));
    SetDescriptionAt(2, SiNarrowAt(record, size, MgdDescription2));
    CStr third = GetDescriptionAt(3);
    third.ReplaceAllChar(u'\\', u'/');
    DescriptionRef(3) = third;
    SetCollectedDataType(0);
    // Through single precision, as the record holds it.
    SetImportedMass(double(std::fabs(float(SiFloatAt(record, size, MgdMass)))));
}

void CGasAdsSmpInfo::FillFromHishRecord(const CStr& description1, const CStr& description2, const CStr& comment,
                                        double mass)
{
    SetDescriptionAt(1, description1);
    SetDescriptionAt(2, description2);
    SetComment(comment);
    SetCollectedDataType(1);
    SetImportedMass(mass);
}

void CGasAdsSmpInfo::FillFromLegacy(const uint8_t* record, size_t size, bool absoluteMass)
{
    SetDescriptionAt(1, SiNarrowAt(record, size, LegacyDescription1));
    SetDescriptionAt(2, SiNarrowAt(record, size, LegacyDescription2));
    SetDescriptionAt(3, SiNarrowAt(record, size, LegacyDescription3));
    // Type 1 goes with record kind 4, which ImportLegacy gives the status for data entered by
    // hand; the .HIsh import pairs the two in the same way.
    SetCollectedDataType(record && size > 0 && record[0] == 4 ? 1 : 0);
    const double mass = SiFloatAt(record, size, LegacyMass);
    SetImportedMass(absoluteMass ? double(std::fabs(float(mass))) : mass);
}

void CGasAdsSmpInfo::FillFromSiRecord(const uint8_t* record, size_t size) { FillFromLegacy(record, size, false); }

void CGasAdsSmpInfo::FillFromSkRecord(const uint8_t* record, size_t size) { FillFromLegacy(record, size, true); }

void CGasAdsSmpInfo::FillFromSmRecord(const uint8_t* record, size_t size)
{
    // Resets what the record does not supply, such as the user parameters.
    SetDefaults();
    FillFromLegacy(record, size, true);
}

void CGasAdsSmpInfo::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterSampleInformationMeta();
    CUserParameter::RegisterMeta();
    using namespace NMeta;
    // The three parameters as one table; each parameter's entries carry its
    // number in front of their names.
    VisitFunction parameters = [](const SMemberDesc& d, STypeValue& parent) -> STypeValue& {
        // Without an object there is no list to walk, so an empty entry stands in for the table.
        if (!d.address) {
            AddEmptyChildValue(d, parent);
            return parent;
        }
        const auto& list = *static_cast<const CUserParameterList*>(d.address);
        STypeValue table(CStr(), CStr(), d.label);
        for (uint16_t k = 0; k < list.GetCount(); ++k) {
            const STypeValue item = DescribeObject(&list.ItemAt(k));
            const CStr prefix(std::to_string(k + 1u) + " ");
            // Each member is copied, because its label gets the number in front: the first
            // parameter's labels start with "1 ", the second's with "2 ".
            for (STypeValue member : item.members) {
                member.label = CStr(prefix).Append(member.label);
                table.members.push_back(std::move(member));
            }
        }
        parent.members.push_back(std::move(table));
        return parent;
    };
    RegisterMetaType<CGasAdsSmpInfo>(
        LabelFunctionFromTextId(kSiTypeText),
        {MakeMemberEntry(NestedVisit<CSampleInformationBase>(), LabelFunction(), 0),
         MakeMemberEntry(parameters, LabelFunctionFromTextId(kSiUserParametersText),
                         OffsetOf<CGasAdsSmpInfo, CUserParameterList>(&CGasAdsSmpInfo::m_userParameters))});
}

namespace {
// The order in which static objects of different source files are built is not fixed, so the
// registration is only queued here. The comma expression gives the constant its value, true.
const bool gasAdsSmpInfoMetaRegistered = (NMeta::DeferMetaTypeRegistration(&CGasAdsSmpInfo::RegisterMeta), true);
} // namespace

// --- editors ------------------------------------------------------------------------------

bool CGasAdsSmpInfo::OpenInfoEditor(CContainer* container, CSampleBase* document)
{
    if (!MeasureDialogTemplate(CGasAdsSmpInfoEditor::TemplateId).ok)
        return false;
    new CGasAdsSmpInfoEditor(CGasAdsSmpInfoEditor::TemplateId, this, container, document); // the frame owns it
    return true;
}

bool CGasAdsSmpInfo::EditDefaults(CContainer* container, CSampleBase* method, NewSampleIDControl* idTemplate)
{
    // The page needs the sample-ID template, so a null one is refused before any window is made.
    if (!idTemplate || !MeasureDialogTemplate(CGasAdsDefSmpInfoEditor::TemplateId).ok)
        return false;
    new CGasAdsDefSmpInfoEditor(CGasAdsDefSmpInfoEditor::TemplateId, this, idTemplate, container, method, true);
    return true;
}

CSubEditor* CGasAdsSmpInfo::BuildInfoSubEditor(CMMBaseView* view)
{
    constexpr int kAnswerLimit = 51;
    auto* descriptions = new CSubEditor(view); // the view owns it
    descriptions->AddField(new CMMTextEditField(1012, &DescriptionRef(1), kAnswerLimit));
    descriptions->AddField(new CMMTextEditField(1043, &DescriptionRef(2), kAnswerLimit));
    // Without a view or its window the captions are left alone, but the fields are still built.
    if (plat::Window* dialog = view ? view->GetWnd() : nullptr)
        for (const auto& [control, prompt] : {std::pair<int, int>{1000, 1}, std::pair<int, int>{1031, 2}})
            if (plat::Window* caption = dialog->GetDlgItem(control))
                caption->SetText(GetPrompt(prompt).Text());
    AddPromptCaptionFields(this, descriptions);
    // This editor is given the view and is not returned; the caller gets only the descriptions.
    new CMassFieldsSubEditor(view, &GetSampleMass());
    return descriptions;
}
