#pragma once
// The script editor (form 1350): a script's name (2592) and its text
// (2595) in a fixed-pitch font. OK is usable only while the name holds
// more than blanks.

#include "forms/CMMFormDialog.h"

class CMMTextEditField;

class CUDRScriptEditor : public CMessageFormDlg {
public:
    static constexpr int TemplateId = 1350;
    static constexpr uint32_t NameId = 2592;
    static constexpr uint32_t TextId = 2595;

    // Edits the two texts in place.
    CUDRScriptEditor(plat::Window* parent, CStr& name, CStr& text);

    bool OnInitDialog() override;
    // Both texts are taken when OK closes the dialog.
    bool CanClose() override;
    CMMTextEditField* GetNameField() const { return m_name; }
    CMMTextEditField* GetTextField() const { return m_text; }

private:
    int OnNameChanged(zEvent* event);
    void UpdateOk();

    CMMTextEditField* m_name;
    CMMTextEditField* m_text;
};
