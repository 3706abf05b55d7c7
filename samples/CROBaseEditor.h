#pragma once
// The base page of every report-options editor, in the editor frame of
// its sample or options file: the combo of the report-options files
// (1171), the check list of the report types (1221) with their options
// editor (1220), the title (1174, 1175), the header picture (1176 to 1179,
// 1210, 1213) and the overlay files (1217). Controls marked optional are
// bound only when the template has them; derived editors of the sample
// kinds add their own fields after the base has built its own.

#include <cstdint>
#include <functional>

#include "forms/Editor.h"
#include "files/CFileSubsystem.h"
#include "foundation/FilePath.h"

class CReportOptionsBase;
class CReportTypeBase;
class CMMCheckListBoxField;
class CFileSelectComboField;
class CMMCheckField;
class CMMTextEditField;
template <class T> class CMMNumericEditField;

class CROBaseEditor : public CMMIEditor {
public:
    enum EControl : uint32_t {
        FileCombo = 1171, TitleCheck = 1174, TitleEdit = 1175, GraphicCheck = 1176, GraphicEdit = 1177,
        GraphicBrowse = 1178, HeightEdit = 1179, HeightLabel = 1180, HeightUnits = 1200, WidthEdit = 1210,
        WidthLabel = 1211, WidthUnits = 1212, GraphicExtra = 1213, OverlayButton = 1217, EditButton = 1220,
        ReportList = 1221
    };

    // The picture-file chooser ("*.EMF"); an empty file name when cancelled.
    using PictureChooser = std::function<CFileSpec()>;
    static void SetPictureChooser(PictureChooser chooser);

    // A page of the container, on the options of its document (the
    // options' holders answer the lock mask through the options' hub).
    CROBaseEditor(int templateId, CReportOptionsBase* options, CContainer* container);
    ~CROBaseEditor() override;

    void UpdateAllFields() override;
    // After a status change of the options' file: the lock mask, then the
    // title and picture controls follow their flags.
    void OnDataNotify(const HubKey& key, intptr_t request) override;

    // The options read from a report-options file; false (file error
    // reported) when it cannot be read.
    bool LoadOptionsFrom(const CFileSpec& file);
    // After a lock-mask notification: the title and picture controls follow their flags.
    void ApplyFlagStates();
    // Fills the check list again (report types whose switch is off get no item).
    void FillReportList();

    // The lock mask of the options' holders on the lockable fields (derived
    // editors register theirs and apply it again once they are built); the
    // title and picture controls then follow their flags.
    int ApplyLockMask(uint16_t mask, bool leaveOthers);

    CMMCheckListBoxField* GetReportListField() const { return m_list; }
    CFileSelectComboField* GetFileCombo() const { return m_fileCombo; }
    CReportOptionsBase* GetOptions() const { return m_options; }

    int OnFileChosen(zEvent* event);
    int OnCheckToggled(zEvent* event);
    int OnListSelectionChanged(zEvent* event);
    int OnEdit(zEvent* event);
    int OnPicture(zEvent* event);
    int OnOverlays(zEvent* event);

private:
    CReportTypeBase* CurrentReportType();
    bool HasControl(uint32_t id);
    void BuildFields();

    CReportOptionsBase* m_options;
    CMMCheckListBoxField* m_list = nullptr;
    CFileSelectComboField* m_fileCombo = nullptr;
    CMMCheckField* m_titleCheck = nullptr;
    CMMCheckField* m_graphicCheck = nullptr;
    CMMTextEditField* m_graphicEdit = nullptr;
};
