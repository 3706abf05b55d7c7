/*
 * Keeps two switches and a backfill gas for the end of an analysis, with their record, report
 * section and editor page. The record written here carries the switches; the gas is an object of
 * its own and is left out of it. On the page the TerminationGas option decides whether the gas
 * picker appears, while the backfill switch governs the label beside it and, if the hub's answer
 * allows, whether the picker is enabled.
 */
#include "chemisorption/conditions/CTerminationOptions.h"

#include "chemisorption/conditions/CTaskBase.h"
#include "chemisorption/ChemiOptionSets.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMStaticField.h"
#include "foundation/BinaryIO.h"
#include "adsorptives/CBackfillAdsorptiveData.h"
#include "reports/CReportParamTable.h"
#include "adsorptives/CGasDescriptionComboBox.h"

CTerminationOptions::CTerminationOptions(CCoordSubset* owner)
    : CLinkSubsetOptions(owner), m_gas(std::make_unique<CTermBackfillAdsorptiveData>(owner, CStr(u"H2")))
{
    SetDefaults();
}

// Defined here because unique_ptr needs the complete gas type to delete it, and the header only
// declares that type.
CTerminationOptions::~CTerminationOptions() = default;

// Resets the switches and leaves the gas alone: H2 is given once, at construction, and a later
// call keeps the gas then in place.
void CTerminationOptions::SetDefaults()
{
    m_backfill = 1;
    m_second = 0;
}

bool CTerminationOptions::ReadBody(std::istream& in)
{
    m_backfill = NBinary::Get<int16_t>(in);
    m_second = NBinary::Get<int16_t>(in);
    return bool(in);
}

bool CTerminationOptions::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, m_backfill);
    NBinary::Put<int16_t>(out, m_second);
    return bool(out);
}

void* CTerminationOptions::AddReportSection(void* report, void* model, void* previous)
{
    if (!report || !model)
        return previous;
    COptionsReportSection section(13490, static_cast<CReportTypeData*>(report), *static_cast<CReportModel*>(model),
                                  static_cast<CReportDataItemBase*>(previous));
    CReportParamTable& table = section.Table();
    table.AddYesNoRow(13491, m_backfill != 0);
    // The gas row depends on the option, not on the switch: with m_backfill at 0 the section still
    // names the gas.
    if (IsOptionSet(NChemiOption::TerminationGas))
        table.AddRowId(13492, m_gas->GetName());
    table.AddYesNoRow(13493, m_second != 0);
    return section.Close();
}

// --- CTerminationEditor ---------------------------------------------------------------------

CTerminationEditor::CTerminationEditor(int templateId, CContainer* container, CTerminationOptions& options,
                                       CCoordSubset* document)
    : CMMIEditor(templateId, container, &options, document ? document->GetHub() : nullptr,
                 document ? document->GetFileSpec() : CFileSpec()),
      m_options(options), m_lockMask(options.GetEditorLockMask())
{
    options.PushSnapshot();
    m_backfill = new CMMCheckField(14500, &options.BackfillSwitch());
    m_label = new CMMStaticField(14501);
    m_picker = new CLocalAdsorptiveCombo(12661, &options.GetGas());
    auto* second = new CMMCheckField(14502, &options.SecondSwitch());
    AddField(m_backfill);
    AddField(m_label);
    AddField(m_picker);
    AddField(second);
    AddLockableField(m_backfill, m_lockMask);
    // The label and the picker lock under the fixed mask 7, the two check boxes under the mask
    // taken from the options.
    AddLockableField(m_label, 7);
    AddLockableField(m_picker, 7);
    AddLockableField(second, m_lockMask);
    AttachFields();
    m_backfill->SubscribeClick(this, &CTerminationEditor::OnBackfillClicked, 14500);
    QueryLockMask();
    UpdateAllFields();
}

void CTerminationEditor::ApplyVisibility()
{
    const bool gasShown = m_options.IsOptionSet(NChemiOption::TerminationGas);
    m_label->Show(gasShown && m_options.BackfillSwitch() != 0);
    m_picker->Show(gasShown);
}

void CTerminationEditor::UpdateAllFields()
{
    CMMIEditor::UpdateAllFields();
    ApplyVisibility();
}

int CTerminationEditor::OnBackfillClicked(zEvent*)
{
    ApplyVisibility();
    Hub* hub = Binding().GetHub();
    if (!hub)
        return 1;
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    // The picker follows the switch only if the hub answers 1 and the bit of value 2 is clear. An
    // m_value of 2 or 3 leaves the picker as it is, 0 or 1 lets it follow the switch.
    if (hub->Ask(&Binding(), GetHubKey(), &request) == 1 && (request.m_value & 2) == 0)
        m_picker->Enable(m_options.BackfillSwitch() != 0);
    return 1;
}
