#pragma once
// The basic editor forms of the chemisorption documents, one page each:
// the sample form (13043), the method form (13047) and the default form
// (13045). Each gathers the sample information's first texts, the mass,
// the metals, import and comment buttons, and one-line selectors of the
// degas conditions, the analysis conditions and the report options; the
// sample and method forms also pick a method whose settings the sample
// takes.

#include <cstdint>

#include "forms/Editor.h"

class CChemStatSample;
class CChemStatDefaultSample;
class CMethodCombo;
class CMMBaseView;
class CSubEditor;

// The compact sample panel of the basic forms; the view owns it.
CSubEditor* BuildChemStatSamplePanel(CMMBaseView* view, CChemStatSample& document);

class CChemStatBasicSampleEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 13043;
    static constexpr uint32_t MethodPickerId = 1169;

    CChemStatBasicSampleEditor(int templateId, CChemStatSample& document, CContainer* container);

    void OnDataNotify(const HubKey& key, intptr_t request) override;
    // The method picker's choice: the sample takes the method's settings.
    int OnMethodChosen(zEvent*);

    CMethodCombo* GetMethodPicker() const { return m_methodPicker; }
    uint16_t GetStatus() const { return m_status; }
    CSubEditor* GetPanel() const { return m_panel; }

protected:
    // Sends request 4 about the document: a handled answer is its status,
    // applied as the lock state.
    void AskStatus();

    CChemStatSample& m_document;
    CSubEditor* m_panel = nullptr;
    CMethodCombo* m_methodPicker = nullptr;
    uint16_t m_status = 0;
};

class CChemStatBasicMethodEditor : public CChemStatBasicSampleEditor {
public:
    static constexpr int TemplateId = 13047;
    CChemStatBasicMethodEditor(CChemStatSample& method, CContainer* container);
};

class CChemStatBasicDefaultEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 13045;
    CChemStatBasicDefaultEditor(CChemStatSample& defaults, CContainer* container);
    CSubEditor* GetPanel() const { return m_panel; }

private:
    CSubEditor* m_panel = nullptr;
};
