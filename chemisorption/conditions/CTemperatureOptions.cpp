/*
 * Holds the temperature settings of an analysis, stores them as a fixed record, prints them as a
 * report section and edits them on a page. The control mode decides which of the two stored
 * temperatures counts, and the getter, the setter, the report and the page all branch on it. The
 * page's fields get pointers into the options object, so that object must outlive the page.
 * Without the TemperatureMode option the mode is put back to ControlToTemperature on loading and
 * when the page opens.
 */
#include "chemisorption/conditions/CTemperatureOptions.h"

#include "chemisorption/conditions/CTaskBase.h"
#include "chemisorption/ChemiOptionSets.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMStaticField.h"
#include "foundation/BinaryIO.h"
#include "reports/CReportParamTable.h"

CTemperatureOptions::CTemperatureOptions(CCoordSubset* owner) : CLinkSubsetOptions(owner) { SetDefaults(); }

// Copies the container part and the four settings but not the CLinkSubsetOptions part, so the
// target stays linked to its own owner. A new setting has to be added here by hand.
CTemperatureOptions& CTemperatureOptions::operator=(const CTemperatureOptions& other)
{
    if (this == &other)
        return *this;
    CDataContainer::operator=(other);
    m_mode = other.m_mode;
    m_temperature = other.m_temperature;
    m_heatingRate = other.m_heatingRate;
    m_second = other.m_second;
    return *this;
}

void CTemperatureOptions::SetDefaults()
{
    m_mode = ControlToTemperature;
    m_temperature = DTaskTemperature();
    m_heatingRate = DTaskHeatingRate();
    m_second = DTaskTemperature();
}

bool CTemperatureOptions::ReadBody(std::istream& in)
{
    // Same order as in WriteBody: 2 + 3 * 8 = 26 bytes, one less than the 27 that GetStreamSize
    // reports.
    m_mode = NBinary::Get<int16_t>(in);
    m_temperature = DTaskTemperature(NBinary::GetDouble(in));
    m_heatingRate = DTaskHeatingRate(NBinary::GetDouble(in));
    m_second = DTaskTemperature(NBinary::GetDouble(in));
    // Tested after the whole record is read, so the stream ends at the same place with or without
    // the option. A stored mode 1 then becomes 0, while the second temperature read with it is
    // kept.
    if (!IsOptionSet(NChemiOption::TemperatureMode))
        m_mode = ControlToTemperature;
    return bool(in);
}

bool CTemperatureOptions::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, m_mode);
    NBinary::PutDouble(out, m_temperature.GetValue());
    NBinary::PutDouble(out, m_heatingRate.GetValue());
    NBinary::PutDouble(out, m_second.GetValue());
    return bool(out);
}

DTaskTemperature CTemperatureOptions::GetAnalysisTemperature() const
{
    if (m_mode == ControlToTemperature)
        return m_temperature;
    if (m_mode == SecondTemperature)
        return m_second;
    // A mode other than 0 or 1 selects neither temperature and gives 0.0; SetAnalysisTemperature
    // drops its value in that case.
    return DTaskTemperature(0.0);
}

void CTemperatureOptions::SetAnalysisTemperature(const DTaskTemperature& temperature)
{
    if (m_mode == ControlToTemperature)
        m_temperature = temperature;
    else if (m_mode == SecondTemperature)
        m_second = temperature;
}

void* CTemperatureOptions::AddReportSection(void* report, void* model, void* previous)
{
    // Handing back previous unchanged lets the caller go on chaining items when there is nothing
    // to write to.
    if (!report || !model)
        return previous;
    COptionsReportSection section(13484, static_cast<CReportTypeData*>(report), *static_cast<CReportModel*>(model),
                                  static_cast<CReportDataItemBase*>(previous));
    CReportParamTable& table = section.Table();
    if (m_mode == ControlToTemperature) {
        table.AddRowIds(13485, 13486);
        table.AddRowId(13488, FormatValueAndUnit(m_temperature));
        table.AddRowId(13489, FormatValueAndUnit(m_heatingRate));
    } else {
        table.AddRowIds(13485, 13487);
        table.AddRowId(13488, FormatValueAndUnit(m_second));
    }
    return section.Close();
}

// --- CTemperatureEditor --------------------------------------------------------------------

CTemperatureEditor::CTemperatureEditor(CContainer* container, CTemperatureOptions& options, CCoordSubset* document,
                                       double highestTemperature)
    : CMMIEditor(TemplateId, container, &options, document ? document->GetHub() : nullptr,
                 document ? document->GetFileSpec() : CFileSpec()),
      m_options(options), m_lockMask(options.GetEditorLockMask())
{
    options.PushSnapshot();
    // Mode -1 means that the field does not depend on the radio choice; 0 or 1 ties it to that
    // choice through m_shown.
    auto add = [this](CMMField* field, int mode) {
        AddField(field);
        AddLockableField(field, m_lockMask);
        if (mode >= 0)
            m_shown.Add(field, mode);
        return field;
    };
    m_mode = new CMMRadioField(14400, 14401, &options.ControlMode());
    add(m_mode, -1);
    const double lowest = GetDTaskTemperatureFormatter().GetMinValue();
    auto* temperature = new CMMNumericEditField<double>(14403, &options.Temperature(), 14402, 14404);
    temperature->SetRange(lowest, highestTemperature);
    add(temperature, 0);
    add(new CMMNumericEditField<double>(14406, &options.HeatingRate(), 14405, 14407), 0);
    m_note = add(new CMMStaticField(14408), 1);
    auto* second = new CMMNumericEditField<double>(14410, &options.SecondTemperatureValue(), 14409, 14411);
    second->SetRange(lowest, highestTemperature);
    add(second, 1);
    // Must come before UpdateAllFields, so that the first display already works with mode 0.
    if (!options.IsOptionSet(NChemiOption::TemperatureMode))
        options.ControlMode() = CTemperatureOptions::ControlToTemperature;
    AttachFields();
    m_mode->SubscribeClick(this, &CTemperatureEditor::OnModeClicked, 14400, 14401);
    QueryLockMask();
    UpdateAllFields();
}

void CTemperatureEditor::ApplyVisibility()
{
    const bool modes = m_options.IsOptionSet(NChemiOption::TemperatureMode);
    // Apply goes first because it works from the mode alone; the hiding below must have the last
    // word when the option is off.
    m_shown.Apply(m_options.GetControlMode());
    if (!modes) {
        m_mode->Show(false);
        m_note->Show(false);
        if (CMMField* second = FindField(14410))
            second->Show(false);
    }
}

void CTemperatureEditor::UpdateAllFields()
{
    CMMIEditor::UpdateAllFields();
    ApplyVisibility();
}

int CTemperatureEditor::OnModeClicked(zEvent*)
{
    // The choice is read back from the options, so the radio field must have stored it there
    // before this handler runs.
    ApplyVisibility();
    return 1;
}
