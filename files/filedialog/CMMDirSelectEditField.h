#pragma once
// A form field for a folder: an edit bound to a folder text that shows a
// folder that does not exist in red at once (error kind 8, text 1709), is
// never in error while disabled, and takes a folder picked with the
// program's folder picker (selector kind 13).

#include <functional>

#include "forms/CMMEditField.h"

class CMMDirSelectEditField : public CMMTextEditField {
public:
    static constexpr int FolderErrorKind = 8;

    CMMDirSelectEditField(uint32_t controlId, CStr* folder);

    // Attaches as a text field and gives the edit its browse button.
    bool Attach(CMMBaseView* view) override;
    int Validate() override;
    void UpdateControl() override;
    void Enable(bool on) override;

    // Takes a folder: the bound text, the control and the field's state.
    void SetFolder(const CStr& text);
    // The folder picker; false when cancelled. It is given the bound folder.
    using FolderPicker = std::function<bool(const CStr& start, CStr& chosen)>;
    static void SetFolderPicker(FolderPicker picker);
    // Runs the picker; a choice is taken and committed (value-committed
    // event once).
    void Browse();

private:
    void AfterUpdate();
    CStr* m_folder;
};
