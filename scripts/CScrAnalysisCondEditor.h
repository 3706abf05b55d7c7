#pragma once
// The editors of the script analysis conditions: the full editor (the name,
// import and save-as of conditions files, the step list) that a conditions
// document or a script sample shows in its editor container, and the novice
// sub-editor of the simple script sample editor, which only picks a
// conditions file and shows its steps read-only.
//
// Both lock what would change a sample that holds data: they ask the hub
// for the status of the edited file's document and lock the fields whose
// mask shares a bit with it (status 1, 2 or 4); the step list may change only
// for a sample without data (status 8).

#include <cstdint>
#include <functional>

#include "forms/Editor.h"

namespace plat { class Window; }
class CContainer;
class CFileSelector;
class CFileSelectComboField;
class CMMButtonField;
class CMMTextEditField;
class CScrAnalysisCond;
class CScrAnlScriptSubedit;
struct zEvent;

// The file dialog of the script editors: runs the dialog the selector
// describes and leaves the chosen files in its SelectedFiles; false when the
// user cancelled. Installed by the file dialog's owner; without one every
// dialog counts as cancelled.
using ScrEditorFileDialog = std::function<bool(CFileSelector& selector, plat::Window* parent)>;
void SetScrEditorFileDialog(ScrEditorFileDialog runner);
// Runs the installed dialog; the first chosen file, or false.
bool RunScrEditorFileDialog(CFileSelector& selector, plat::Window* parent, CFileSpec& chosen);

// Asks the hub for the status of the document of the editor's file (a
// status query under the editor's key); true when a holder answered 1.
bool AskScrDocumentStatus(CMMIEditor& editor, uint16_t& status);

// What the two script editors show as lockable: the bits of a document
// status that lock a field.
namespace NScrEditorLocks {
constexpr uint16_t ImportMask = 7; // complete, under analysis, entered by hand
constexpr uint16_t NameMask = 3;   // complete, under analysis
constexpr uint16_t NoDataStatus = 8;
} // namespace NScrEditorLocks

class CScrAnalysisCondEditor : public CMMIEditor {
public:
    static constexpr uint32_t NameId = 1500, ImportId = 1661, SaveAsId = 1663;
    static constexpr int NameLimit = 41;
    static constexpr int ImportTitleId = 2082, SaveAsTitleId = 2088, ChooseLabelId = 2429, SaveLabelId = 2422,
                         SaveFailedId = 2062;

    CScrAnalysisCondEditor(int templateId, CScrAnalysisCond* conditions, CContainer* container);
    ~CScrAnalysisCondEditor() override;

    // Reads the conditions from a conditions or script sample file; on
    // success the step list is shown again and the editor is modified. A
    // failed read is reported and leaves the conditions as they were.
    bool ImportFrom(const CFileSpec& file);
    // Writes the conditions as the root of another file; a failure shows
    // text 2062 and keeps the editor modified.
    bool SaveAsFile(const CFileSpec& file);

    CScrAnalysisCond* GetConditions() const { return m_conditions; }
    CScrAnlScriptSubedit* GetStepEditor() const { return m_steps; }
    CMMTextEditField* GetNameField() const { return m_name; }
    CMMButtonField* GetImportButton() const { return m_import; }
    CMMButtonField* GetSaveAsButton() const { return m_saveAs; }
    // Whether the step list may be changed (decided when the editor is made).
    bool StepsMayChange() const { return m_stepsMayChange; }

private:
    int OnImport(zEvent* event);
    int OnSaveAs(zEvent* event);
    // OK saves through the editor container, Cancel closes it (asking about
    // unsaved changes), as the container's own Save and Close do.
    int OnOkButton(zEvent* event);
    int OnCancelButton(zEvent* event);

    CScrAnalysisCond* m_conditions;
    CMMTextEditField* m_name = nullptr;
    CMMButtonField* m_import = nullptr;
    CMMButtonField* m_saveAs = nullptr;
    CScrAnlScriptSubedit* m_steps = nullptr;
    bool m_stepsMayChange = false;
};

class CScrAnalysisCondNoviceSubEditor : public CSubEditor {
public:
    static constexpr uint32_t FileComboId = 1501;

    CScrAnalysisCondNoviceSubEditor(CMMBaseView* view, CScrAnalysisCond* conditions);
    ~CScrAnalysisCondNoviceSubEditor() override;

    // Reads the conditions from the chosen file; on success the host view's
    // fields are refreshed and it is marked modified; a failed read is
    // reported and leaves the conditions as they were.
    bool LoadFrom(const CFileSpec& file);
    // Shows the conditions again: the combo and the steps.
    void Update() override;

    CFileSelectComboField* GetFileCombo() const { return m_combo; }
    CScrAnlScriptSubedit* GetStepEditor() const { return m_steps; }
    CScrAnalysisCond* GetConditions() const { return m_conditions; }

private:
    int OnFileChosen(zEvent* event);

    CScrAnalysisCond* m_conditions;
    CFileSelectComboField* m_combo = nullptr;
    CScrAnlScriptSubedit* m_steps = nullptr;
};
