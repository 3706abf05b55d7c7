/*
 * Keeps the report options of a chemisorption sample: their defaults, their binary record with its
 * older layouts, and the attribute texts of a file whose root they are. Both constructors of the
 * base class end in Construct, which puts in the defaults and then reads what is stored. The
 * derived class adds the parts that need a user interface, with the editor reached through a
 * function registered at run time. A factory at the end makes options that have no parent.
 */
#include "chemisorption/reports/CChemStatReportOptions.h"

#include "services/IMainFrame.h"
#include "chemisorption/conditions/CChemStatPressureTable.h"
#include "chemisorption/reports/CChemStatReportType.h"
#include "chemisorption/documents/Metal.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "forms/CMMBaseView.h"
#include "foundation/BinaryIO.h"
#include "foundation/ParamXml.h"
#include "reports/CReportParamTable.h"

namespace report_options_cpp {
constexpr uint16_t kReportGroup = 501;
constexpr uint32_t kGroupMaskWithoutFrame = 7;
constexpr int16_t kOldKindOffset = 880;

// The static local gives the factory a list to refer to when no chemisorption report list exists;
// it lives until the program ends, so the reference stays valid.
const CReportListBase& EmptyReportList()
{
    static CReportListBase list;
    return list;
}
} // namespace report_options_cpp
using namespace report_options_cpp;

CChemStatROSubset::CChemStatROSubset(const CReportListBase& reportList, CCoordSubset* parent)
    : CReportOptionsBase(parent)
{
    Construct(reportList);
}

CChemStatROSubset::CChemStatROSubset(Hub* hub, const CFileSpec& file, int mode, const CReportListBase& reportList)
    : CReportOptionsBase(hub, file, mode, 0)
{
    Construct(reportList);
}

CChemStatROSubset::~CChemStatROSubset() = default;

// The order matters: the report list must be filled and the defaults set before AttachAndRead, or
// the defaults would overwrite what was read. As this runs inside a constructor, virtual calls
// reach the versions of this class, not overrides in a derived one.
void CChemStatROSubset::Construct(const CReportListBase& reportList)
{
    InitReportList(reportList, this);
    SetDefaults();
    AttachAndRead();
    IMainFrame* frame = IMainFrame::Get();
    // Bit 8 is added whatever the frame reports; without a frame the mask is 7 | 8 = 15.
    const uint32_t group = frame ? frame->GetGroupStatusMask(kReportGroup) : kGroupMaskWithoutFrame;
    GetOverlayList().SetSelectorMode(1, int32_t(group | 8));
}

void CChemStatROSubset::SetDefaults()
{
    m_useFillerRod = 1;
    m_diameter = DInsideDiameterOfFillerRod();
    CReportOptionsBase::SetDefaults();
    // Attributes are touched only when these options are the root of their file and the file is in
    // state 4.
    if (!GetParent() && GetFileState() == 4)
        if (CSubsetFile* file = GetRootFile()) {
            // An existing type name is kept here, whereas WriteToFile replaces it.
            if (file->GetAttributeText(0).IsEmpty()) {
                CFileManager* manager = CFileManager::GetApp();
                file->SetAttributeText(0, manager ? manager->GetTypeName(SubsetId) : CStr());
            }
            file->SetAttributeText(1, CStr(u"V01.00"));
            file->SetAttributeText(2, CStr(u"ROpts"));
            file->SetAttributeText(4, GetDescription());
        }
}

bool CChemStatROSubset::ReadBody(std::istream& in)
{
    // The stored version decides what follows the common body. Version 4 has a metal table, then
    // flag 0 and the default diameter; version 6 has table, flag and diameter; version 7 has flag
    // and diameter without a table.
    const uint8_t version = GetStoredVersion();
    if (!CReportOptionsBase::ReadBody(in))
        return false;
    if (version <= 6) {
        auto metals = std::make_unique<MetalTable>();
        if (!metals->Read(in))
            return false;
        // Taken over only after a complete read, so a failed read leaves no half-filled table
        // behind.
        m_legacyMetals = std::move(metals);
    }
    m_useFillerRod = version >= 5 ? NBinary::Get<int16_t>(in) : 0;
    m_diameter = version >= 6 ? DInsideDiameterOfFillerRod(NBinary::GetDouble(in)) : DInsideDiameterOfFillerRod();
    return bool(in);
}

bool CChemStatROSubset::WriteBody(std::ostream& out) const
{
    CReportOptionsBase::WriteBody(out);
    // Order and types must match ReadBody. The flag takes 2 bytes and the diameter 8, the 10 that
    // GetStreamSize adds to the common size.
    NBinary::Put<int16_t>(out, m_useFillerRod);
    NBinary::PutDouble(out, m_diameter.GetValue());
    return bool(out);
}

void CChemStatROSubset::OnUpgrade()
{
    // Only ids from records below version 4 are shifted; later records already use the present
    // numbering.
    if (GetStoredVersion() < 4)
        OffsetSelectedIds(kOldKindOffset);
}

int CChemStatROSubset::WriteToFile(CSubsetFile* file)
{
    const int written = CReportOptionsBase::WriteToFile(file);
    // Attributes are set and committed only after the body was written, and only for options
    // without a parent.
    if (written && !GetParent() && file) {
        CFileManager* manager = CFileManager::GetApp();
        file->SetAttributeText(0, manager ? manager->GetTypeName(SubsetId) : CStr());
        file->SetAttributeText(1, CStr(u"V01.00"));
        file->SetAttributeText(2, CStr(u"ROpts"));
        file->SetAttributeText(4, GetDescription());
        file->CommitAttributes();
    }
    return written;
}

void CChemStatROSubset::WriteReportOptionsXml(pugi::xml_node parent, int context)
{
    // Kinds are written in this fixed order; one that is not in the list, or is of another class,
    // is skipped.
    for (uint16_t kind : {uint16_t(1000), uint16_t(1001)})
        if (auto* type = dynamic_cast<CChemStatReportType*>(GetReportList().FindById(kind)))
            type->WriteOptionsXml(parent, context);
}

void CChemStatROSubset::WriteOptionXml(pugi::xml_node parent, const char* name, int16_t value)
{
    pugi::xml_node n = AddXmlTypedElement(parent, name, "int");
    n.append_child("value").text().set(int(value));
}

// ---- the live class ----------------------------------------------------------------

CChemStatReportOptions::CChemStatReportOptions(const CReportListBase& reportList, CCoordSubset* parent)
    : CChemStatROSubset(reportList, parent)
{
}

CChemStatReportOptions::CChemStatReportOptions(Hub* hub, const CFileSpec& file, int mode,
                                               const CReportListBase& reportList)
    : CChemStatROSubset(hub, file, mode, reportList)
{
}

CChemStatReportOptions::EditorOpener& CChemStatReportOptions::Opener()
{
    // A static local is built on first use, so an opener can be registered during static
    // initialisation in another source file.
    static EditorOpener opener;
    return opener;
}

uint16_t CChemStatReportOptions::Edit(void* parent)
{
    // The opener must be tested first, because calling an empty std::function throws.
    if (!MeasureDialogTemplate(EditorTemplateId).ok || !Opener())
        return 0;
    return Opener()(*this, parent) ? 1 : 0;
}

void CChemStatReportOptions::AddOptionRows(CReportParamTable& table)
{
    table.AddYesNoRow(13402, UsesFillerRod());
    // The diameter row appears only when the rod is in use.
    if (UsesFillerRod())
        table.AddValueWithUnitsRow(CStr(13403), GetFillerRodDiameter());
}

// The caller owns the returned object. Without a file subsystem the hub is null.
CCoordSubset* CreateChemStatReportOptions(const CFileSpec& file, int mode)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    Hub* hub = files ? &files->GetFileManager() : nullptr;
    const CReportListBase* list = ChemisorptionReportList();
    return new CChemStatReportOptions(hub, file, mode, list ? *list : EmptyReportList());
}
