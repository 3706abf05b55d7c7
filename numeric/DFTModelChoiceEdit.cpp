/*
 * Runs the combo boxes that edit a CDFTModelSpec in place. A change of type or geometry is written
 * to the choice first, then the model list is refilled from the entries that fit it, and the
 * selected model is copied back and reported to the observer. The list, choice, view and observer
 * are borrowed pointers, and the list and choice must outlive the use of the fields.
 */
#include "numeric/DFTModelChoiceEdit.h"

#include <cmath>

#include "forms/CEventServer.h"
#include "forms/CMMListBoxBase.h"
#include "foundation/CUserMessage.h"
#include "numeric/DFTModelChoice.h"

CDFTModelSpecEdit::CDFTModelSpecEdit(CDFTModelList* list, CDFTModelSpec* choice, CMMBaseView* view, uint32_t typeId,
                                     uint32_t geometryId, uint32_t thirdId, uint32_t modelId,
                                     CModelSpecChangeNotify* observer, bool showTypeChoice, bool onlyKind2)
    : CSubEditor(view), m_list(list), m_choice(choice), m_view(view), m_ids{typeId, geometryId, thirdId, modelId},
      m_onlyKind2(onlyKind2), m_observer(observer)
{
    // Asking for the count also makes the list read its pending folders. An empty list brings a
    // message, but the editor is still built.
    if (m_list->GetCount() == 0)
        CUserMessage().ErrorById(TextIdNoModels);
    if (showTypeChoice) {
        m_typeField = new CMMComboBoxField(typeId);
        AddComboField(m_typeField);
        m_typeField->AddItemWithData(CStr(TextIdTypeDft), CMMListBoxBase::NoData, m_choice->Type == 0);
        m_typeField->AddItemWithData(CStr(TextIdTypeOther), CMMListBoxBase::NoData, m_choice->Type == 1);
        m_typeField->Subscribe(EventSelChange, this, &CDFTModelSpecEdit::OnOptionChanged, 0);
    }
    m_geometryField = new CMMComboBoxField(geometryId);
    AddComboField(m_geometryField);
    m_geometryField->AddItemWithData(CStr(TextIdSlit), CMMListBoxBase::NoData, m_choice->Geometry == 0);
    m_geometryField->AddItemWithData(CStr(TextIdCylinder), CMMListBoxBase::NoData, m_choice->Geometry == 1);
    m_geometryField->Subscribe(EventSelChange, this, &CDFTModelSpecEdit::OnOptionChanged, 0);
    m_modelField = new CMMComboBoxField(modelId);
    AddComboField(m_modelField);
    FillModelList();
    // Subscribed after the first fill, so filling the list during construction cannot reach
    // OnModelSelected and alter the choice.
    m_modelField->Subscribe(EventSelChange, this, &CDFTModelSpecEdit::OnModelSelected, 0);
}

void CDFTModelSpecEdit::AddComboField(CMMComboBoxField* field)
{
    AddField(field);
    // On a view that shows its controls the field takes its control at once,
    // so that items are placed by index.
    if (m_view && m_view->GetWnd())
        field->Attach(m_view);
}

CDFTModelSpecEdit::~CDFTModelSpecEdit()
{
    // A newer editor may have taken over the pointer, and that one must stay registered.
    if (m_choice && m_choice->ActiveEditor == this)
        m_choice->ActiveEditor = nullptr;
    m_gasFilter.Empty();
}

// Gives the last match, where CDFTModelList::Find gives the first; -1 if none.
int CDFTModelSpecEdit::FindCurrentModel() const
{
    int found = -1;
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (m_list->GetAt(i).SameModel(*m_choice))
            found = i;
    return found;
}

void CDFTModelSpecEdit::FillModelList()
{
    m_modelField->ResetContent();
    const int current = FindCurrentModel();
    int offered = 0;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        const CDFTModelSpec& entry = m_list->GetAt(i);
        if (m_onlyKind2 && entry.Kind != 2)
            continue;
        if (!entry.SameKind(*m_choice))
            continue;
        // The initial -1, like any value not above zero, means no temperature filter; an empty gas
        // does the same below.
        if (m_temperatureFilter > 0 && !entry.TemperatureMatches(m_temperatureFilter))
            continue;
        if (!m_gasFilter.IsEmpty() && !entry.GasMatches(m_gasFilter))
            continue;
        m_modelField->AddItemWithData(entry.Identifier, CMMListBoxBase::NoData, i == current);
        ++offered;
    }
    // A placeholder keeps the box from being empty when no kernel passes.
    if (offered == 0)
        m_modelField->AddItemWithData(CStr(TextIdNoModelItem), CMMListBoxBase::NoData, true);
}

int CDFTModelSpecEdit::OnOptionChanged(zEvent*)
{
    // The item index is itself the stored value, so the order in which the constructor adds the
    // items must not change. The type box may not exist, and without a selection the old value
    // stays.
    if (m_typeField && m_typeField->GetCurSel() >= 0)
        m_choice->Type = m_typeField->GetCurSel();
    if (m_geometryField->GetCurSel() >= 0)
        m_choice->Geometry = m_geometryField->GetCurSel();
    FillModelList();
    // The refilled list may have another selection, so the choice is brought into line at once;
    // the observer then receives a null event.
    OnModelSelected(nullptr);
    if (m_view)
        m_view->SetModified(true);
    return 1;
}

int CDFTModelSpecEdit::OnModelSelected(zEvent* e)
{
    const int selection = m_modelField->GetCurSel();
    if (selection < 0) {
        // Only the identifier is cleared; gas and temperature keep their former values.
        m_choice->Identifier.Empty();
    } else {
        const CStr text = m_modelField->GetItemText(selection);
        // Items carry no data, so the entry is found again by its text. The loop does not stop at
        // a match: the last one counts.
        for (int i = 0; i < m_list->GetCount(); ++i) {
            const CDFTModelSpec& entry = m_list->GetAt(i);
            if (entry.SameKind(*m_choice) && entry.Identifier.Equals(text)) {
                m_choice->Identifier = entry.Identifier;
                m_choice->Gas = entry.Gas;
                m_choice->Temperature = entry.Temperature;
            }
        }
    }
    if (m_observer)
        m_observer->HandleModelSpecChanged(e);
    return 1;
}

void CDFTModelSpecEdit::SetFilter(int16_t code, double temperature, const CStr& gas)
{
    // With code 8 a temperature filter set earlier stays in force and the temperature argument is
    // ignored. The list is refilled, but the choice is not rewritten and the observer is not told.
    if (code != FilterCodeGasOnly)
        m_temperatureFilter = temperature;
    m_gasFilter = gas;
    FillModelList();
}
