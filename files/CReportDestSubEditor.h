#pragma once
// The form fields of a report destination (report mode: controls 1360 ...)
// or of an export destination (export mode: 1470 ...), and the dialogs
// built from them: CReportDestDlg (templates 1253, 1262, 1264) and
// CExportDestDlg (1266). Fields write into the destination as they commit;
// Cancel puts back the copies kept when the dialog was built.

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/CMMBaseView.h"
#include "forms/CMMFormDialog.h"
#include "files/CReportDest.h"

class CMMRadioField;
class CMMCheckField;
class CMMTextEditField;
class CMMStaticField;
template <class T> class CMMSpinButtonField;
template <class T> class CMMComboBoxTypedField;

class CReportDestSubEditor : public CSubEditor {
public:
    struct SIds {
        uint32_t firstRadio, folder, spin, spinEdit, fileType, printLabel, fileLabel;
    };
    static constexpr uint32_t OutputCheckId = 1460;
    static constexpr uint32_t ExportCheckId = 1461;
    static constexpr uint32_t ExportChoiceId = 1449;
    static constexpr uint32_t FileNameId = 1430;

    CReportDestSubEditor(CMMBaseView* view, CReportDest* dest, bool reportMode);

    // The refresh: the check box, the folder text and its field.
    void Update() override;
    // Only the destination radio group.
    void EnableAll() override;

    void AddOutputCheck();
    void AddFileNameField(bool nameDisabled);

    void OnPathChanged();
    void OnFileTypeChanged();
    // Enables the fields by the check box, the kind and the file button.
    void ApplyEnableStates();

    CReportDest* GetDest() const { return m_dest; }
    CMMTextEditField* GetFolderField() const { return m_folderField; }
    CMMTextEditField* GetNameField() const { return m_nameField; }
    CMMComboBoxTypedField<uint16_t>* GetFileTypeField() const { return m_typeField; }
    CMMSpinButtonField<unsigned short>* GetCopiesField() const { return m_copiesField; }
    CMMRadioField* GetKindField() const { return m_kindField; }
    CStr& FolderText() { return m_folderText; }
    CStr& NameText() { return m_nameText; }

    // Whether the PDF library lies in the program folder (tests may set it).
    static bool IsPdfLibraryPresent();
    static void SetPdfLibraryFolder(const CStr& folder);

protected:
    void AddCheck(uint32_t id, int16_t* flag);
    int OnFolderCommitted(zEvent* event);
    int OnTypeSelected(zEvent* event);
    int OnNameCommitted(zEvent* event);
    int OnStateClicked(zEvent* event);

    CReportDest* m_dest;
    CStr m_folderText;
    CStr m_nameText;
    bool m_reportMode;
    bool m_nameDisabled = false;
    SIds m_ids;
    CMMRadioField* m_kindField = nullptr;
    CMMTextEditField* m_folderField = nullptr;
    CMMSpinButtonField<unsigned short>* m_copiesField = nullptr;
    CMMComboBoxTypedField<uint16_t>* m_typeField = nullptr;
    CMMStaticField* m_printLabel = nullptr;
    CMMStaticField* m_fileLabel = nullptr;
    CMMCheckField* m_check = nullptr;
    CMMTextEditField* m_nameField = nullptr;
};

// A report-mode sub-editor of a destination in a view.
CReportDestSubEditor* CreateReportDestSubEditor(CReportDest* dest, CMMBaseView* view);

class CExportDestSubEditor : public CReportDestSubEditor {
public:
    CExportDestSubEditor(CMMBaseView* view, CReportDest* dest);
    virtual void AddExportCheck();
    CMMComboBoxTypedField<int16_t>* GetExportChoiceField() const { return m_choiceField; }

private:
    CMMComboBoxTypedField<int16_t>* m_choiceField = nullptr;
};

class CReportDestDlg : public CMMFormDialog {
public:
    // Two destinations (template 1253).
    CReportDestDlg(plat::Window* parent, CReportDest* dest, CReportDest* exportDest);
    // One destination (1262 with the output check, 1264 with the name field).
    CReportDestDlg(plat::Window* parent, CReportDest* dest, bool withOutputCheck, bool nameDisabled);

    bool OnInitDialog() override;
    bool CanClose() override;
    bool CanCancel() override;
    CMMComboBoxTypedField<int16_t>* GetExportChoiceField() const;
    CReportDestSubEditor* GetSubEditor(int n) const { return n == 0 ? m_first : m_second; }

private:
    CReportDest* m_dest;
    CReportDest* m_exportDest = nullptr;
    CReportDest m_keptDest;
    CReportDest m_keptExport;
    bool m_withOutputCheck = false;
    bool m_nameDisabled = false;
    CReportDestSubEditor* m_first = nullptr;
    CExportDestSubEditor* m_second = nullptr;
};

class CExportDestDlg : public CMMFormDialog {
public:
    CExportDestDlg(plat::Window* parent, CReportDest* dest, bool nameDisabled);
    bool OnInitDialog() override;
    bool CanClose() override;
    bool CanCancel() override;
    CMMComboBoxTypedField<int16_t>* GetExportChoiceField() const;
    CExportDestSubEditor* GetSubEditor() const { return m_editor; }

private:
    CReportDest* m_dest;
    CReportDest m_kept;
    bool m_nameDisabled;
    CExportDestSubEditor* m_editor = nullptr;
};
