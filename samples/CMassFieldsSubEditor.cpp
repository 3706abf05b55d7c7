#include "samples/CMassFieldsSubEditor.h"

#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "platform/window/Window.h"

CMassFieldsSubEditor::CMassFieldsSubEditor(CMMBaseView* view, CSampleMass* mass)
    : CMassFieldsSubEditor(view, mass, 241, 1126, 244, 247, 250, 251)
{
}

bool CMassFieldsSubEditor::Has(uint32_t id) const
{
    plat::Window* w = m_view ? m_view->GetWnd() : nullptr;
    return id != 0 && (!w || w->GetDlgItem(int(id)));
}

CMassFieldsSubEditor::CMassFieldsSubEditor(CMMBaseView* view, CSampleMass* mass, uint32_t massId,
                                           uint32_t densityId, uint32_t tareId, uint32_t totalId, uint32_t displayId,
                                           uint32_t typeId)
    : CSubEditor(view), m_mass(mass)
{
    auto number = [](uint32_t id, TFormattedNumeric<double>* bound) {
        return new CMMNumericEditField<double>(id, bound);
    };
    if (Has(typeId)) {
        m_typeField = new CMMRadioField(int(typeId), int(typeId + 1), &m_mass->massType);
        AddField(m_typeField);
    }
    if (Has(massId)) {
        m_massField = number(massId, &m_mass->mass);
        AddField(m_massField);
        m_massField->SubscribeCommit(this, &CMassFieldsSubEditor::OnMassCommitted, massId);
        if (m_typeField)
            m_typeField->EnableWhenSelected(m_massField, int(typeId));
    }
    if (Has(tareId)) {
        m_tareField = number(tareId, &m_mass->tare);
        AddField(m_tareField);
        m_tareField->SubscribeCommit(this, &CMassFieldsSubEditor::OnTareOrTotalCommitted, tareId);
        if (m_typeField)
            m_typeField->EnableWhenSelected(m_tareField, int(typeId + 1));
    }
    if (Has(totalId)) {
        m_totalField = number(totalId, &m_mass->total);
        AddField(m_totalField);
        m_totalField->SubscribeCommit(this, &CMassFieldsSubEditor::OnTareOrTotalCommitted, totalId);
        if (m_typeField)
            m_typeField->EnableWhenSelected(m_totalField, int(typeId + 1));
    }
    if (Has(displayId)) {
        m_displayField = number(displayId, &m_displayMass);
        AddField(m_displayField);
        m_displayField->Disable();
    }
    if (Has(densityId)) {
        m_densityField = number(densityId, &m_mass->density);
        AddField(m_densityField);
        m_densityField->SubscribeCommit(this, &CMassFieldsSubEditor::OnMassCommitted, densityId);
    }
    m_mass->total.SetValue(m_mass->tare + m_mass->mass);
    if (m_totalField)
        m_totalField->UpdateControl();
    m_displayMass = m_mass->mass;
    m_displayDensity = m_mass->density;
}

int CMassFieldsSubEditor::OnMassCommitted(zEvent*)
{
    m_mass->total.SetValue(m_mass->tare + m_mass->mass);
    if (m_totalField)
        m_totalField->UpdateControl();
    SyncDisplay();
    return 0;
}

int CMassFieldsSubEditor::OnTareOrTotalCommitted(zEvent*)
{
    m_mass->mass.SetValue(m_mass->total - m_mass->tare);
    for (CMMNumericEditField<double>* f : {m_tareField, m_totalField})
        if (f)
            f->UpdateControl();
    SyncDisplay();
    return 0;
}

void CMassFieldsSubEditor::SyncDisplay()
{
    if (m_displayMass.GetFieldText().Text() == m_mass->mass.GetFieldText().Text() &&
        m_displayDensity.GetFieldText().Text() == m_mass->density.GetFieldText().Text())
        return;
    ++m_displayRefreshes;
    if (m_massField)
        m_massField->UpdateControl();
    m_displayMass = m_mass->mass;
    if (m_displayField)
        m_displayField->UpdateControl();
    m_displayDensity = m_mass->density;
}

void CMassFieldsSubEditor::Update()
{
    m_mass->total.SetValue(m_mass->tare + m_mass->mass);
    for (CMMField* f : {static_cast<CMMField*>(m_massField), static_cast<CMMField*>(m_tareField),
                        static_cast<CMMField*>(m_totalField), static_cast<CMMField*>(m_displayField),
                        static_cast<CMMField*>(m_densityField)})
        if (f)
            f->UpdateControl();
    SyncDisplay();
}

void CMassFieldsSubEditor::CommitAll()
{
    for (CMMNumericEditField<double>* f : {m_massField, m_tareField, m_totalField, m_densityField})
        if (f && f->IsModified() && !f->HasError())
            f->CommitChange();
}

void CMassFieldsSubEditor::EnableFields(bool on)
{
    for (CMMNumericEditField<double>* f : {m_massField, m_tareField, m_totalField, m_densityField})
        if (f)
            f->Enable(on);
}

void CMassFieldsSubEditor::ShowFields(bool on)
{
    for (CMMNumericEditField<double>* f : {m_massField, m_tareField, m_totalField, m_densityField})
        if (f)
            f->Show(on);
    EnableFields(on);
}
