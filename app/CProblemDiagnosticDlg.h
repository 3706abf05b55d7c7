#pragma once
// The dialog of the problem-diagnostic package: the contact details of a
// unit, a problem description and the sample files to send, and the
// button that writes the package.

#include <vector>

#include "instrument/CProblemDiagnosticData.h"
#include "forms/CMMFormDialog.h"

class CMMListBoxField;

// What the dialog needs of the unit: its serial number and the files the
// package takes (the chosen files, fields and description are the
// dialog's).
struct SProblemDiagnosticUnit {
    CStr serial;
    SProblemPackage files;
};

class CProblemDiagnosticDlg : public CMMFormDialog {
public:
    enum { ControlList = 2505, ControlAdd = 2510, ControlRemove = 2507, ControlRemoveAll = 2509,
           ControlWrite = 2504, ControlDescription = 2508 };
    static constexpr int TemplateId = 1340;

    CProblemDiagnosticDlg(CProblemDiagnosticData& data, const SProblemDiagnosticUnit& unit,
                          plat::Window* parent = nullptr);

    bool AttachFields() override;

    // The buttons.
    void AddFiles();
    void RemoveSelected();
    void RemoveAll();
    // Asks for the archive and writes it; false when nothing was written.
    bool WritePackage();

    const std::vector<CFileSpec>& ChosenFiles() const { return m_files; }
    CStr& Description() { return m_description; }
    CMMListBoxField* GetList() const { return m_list; }
    // The line selected in the list (-1 for none).
    int SelectedLine() const;
    void SelectLine(int line);
    // The archive name proposed today.
    CStr ProposedName() const;

private:
    void Refill(int selectLine);
    void UpdateButtons();

    CProblemDiagnosticData& m_data;
    SProblemDiagnosticUnit m_unit;
    std::vector<CFileSpec> m_files;
    CStr m_description;
    CMMListBoxField* m_list = nullptr;
};

// Runs the dialog modally: 1 when it was closed with OK.
int RunProblemDiagnosticDlg(CProblemDiagnosticData& data, const SProblemDiagnosticUnit& unit);

// Runs the dialog on the contact details kept in a unit's file: read from it
// before, written back to it on OK (the file made by the first OK), a
// Cancel discarding the edits. 1 when closed with OK and the details kept.
int EditProblemDiagnosticFile(Hub* hub, const CFileSpec& dataFile, const SProblemDiagnosticUnit& unit);
