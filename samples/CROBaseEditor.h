#pragma once
// The base form of every report-options editor: the combo of the
// report-options files (1171), the check list of the report types (1221) with their options editor (1220), the title (1174,
// 1175), the header picture (1176 to 1179, 1210, 1213) and the overlay
// files (1217). Controls marked optional are bound only when the template
// has them; derived editors of the sample kinds add their own fields.

#include <cstdint>
#include <functional>

#include "forms/CMMFormDialog.h"
#include "files/CFileSubsystem.h"
#include "foundation/CFileSpec.h"

#include "samples/FormLockMasks.h"

class CReportOptionsBase;
class CReportTypeBase;
class CMMCheckListBoxField;
class CFileSelectComboField;
class CMMCheckField;
class CMMTextEditField;
template <class T> class CMMNumericEditField;

class CROBaseEditor : public CMMFormDialog {
public:
    enum EControl : uint32_t {
        FileCombo = 1171, TitleCheck = 1174, TitleEdit = 1175, GraphicCheck = 1176, GraphicEdit = 1177,
        GraphicBrowse = 1178, HeightEdit = 1179, HeightLabel = 1180, HeightUnits = 1200, WidthEdit = 1210,
        WidthLabel = 1211, WidthUnits = 1212, GraphicExtra = 1213, OverlayButton = 1217, EditButton = 1220,
        ReportList = 1221
    };

    // Where a report type's options are edited (the editor container shows
    // or opens the child that holds its template); answers whether it opened.
    using ReportTypeEditor = std::function<bool(CReportTypeBase& type, int templateId)>;
    // The picture-file chooser ("*.EMF"); an empty file name when cancelled.
    using PictureChooser = std::function<CFileSpec()>;
    static void SetReportTypeEditor(ReportTypeEditor editor);
    static void SetPictureChooser(PictureChooser chooser);

    CROBaseEditor(int templateId, CReportOptionsBase* options, plat::Window* parent);
    ~CROBaseEditor() override;

    bool OnInitDialog() override;
    void UpdateAllFields() override;

    // The options read from a report-options file; false (file error
    // reported) when it cannot be read.
    bool LoadOptionsFrom(const CFileSpec& file);
    // After a lock-mask notification: the title and picture controls follow their flags.
    void ApplyFlagStates();
    // Fills the check list again (report types whose switch is off get no item).
    void FillReportList();

    // Lockable fields (derived editors register theirs) and the lock mask
    // of the options' holders, applied once the fields are attached and
    // again when the holders tell a new one.
    void AddLockableField(CMMField* field, uint16_t mask) override { m_locks.Add(field, mask); }
    int ApplyLockMask(uint16_t mask, bool leaveOthers);
    const CFormLockMasks& GetLockMasks() const { return m_locks; }

    CMMCheckListBoxField* GetReportListField() const { return m_list; }
    CFileSelectComboField* GetFileCombo() const { return m_fileCombo; }
    CReportOptionsBase* GetOptions() const { return m_options; }

    int OnFileChosen(zEvent* event);
    int OnCheckToggled(zEvent* event);
    int OnListSelectionChanged(zEvent* event);
    int OnEdit(zEvent* event);
    int OnPicture(zEvent* event);
    int OnOverlays(zEvent* event);

protected:
    // The current lock mask of the options' holders; false when none answered.
    virtual bool QueryLockMask(uint16_t& mask);
    // The folder record whose browse folder the file combo lists.
    virtual SDirectoryInfo GetOptionsFolderRecord() const;

private:
    CReportTypeBase* CurrentReportType();
    bool HasControl(uint32_t id);

    CReportOptionsBase* m_options;
    CMMCheckListBoxField* m_list = nullptr;
    CFileSelectComboField* m_fileCombo = nullptr;
    CMMCheckField* m_titleCheck = nullptr;
    CMMCheckField* m_graphicCheck = nullptr;
    CMMTextEditField* m_graphicEdit = nullptr;
    CFormLockMasks m_locks;
};
