#pragma once
// A set of script-declared input controls. Each run hands the set the
// declarations of its script: a new id makes a control (its dialog ids drawn
// from per-kind counters that only grow), a known one has its attributes
// refreshed. Controls are never removed. A few controls with fixed ids are
// the report header's options.

#include <cstdint>
#include <vector>

#include "foundation/CStr.h"
#include "userreports/CUDRControl.h"

typedef struct _object PyObject;
class CMMBaseView;
namespace plat { class Window; }

// The editor a control set is shown with: it refreshes when a control's
// value is committed and gives the parent window of a control's dialogs.
class CUDRControlsEditor {
public:
    virtual ~CUDRControlsEditor() = default;
    virtual void RefreshControls() = 0;
    virtual plat::Window* GetControlsParent() = 0;
};

class CUDRControlSet {
public:
    CUDRControlSet() = default;
    // Holds the same controls and set id (a backup).
    CUDRControlSet(const CUDRControlSet& other);
    // Takes the other's controls and set id; keeps its own id counters and
    // is no longer shown.
    CUDRControlSet& operator=(const CUDRControlSet& other);

    // Creates or refreshes the control of one declaration (a dictionary of
    // the script's "control set" list). False for an unknown type or a value
    // of the wrong kind; an interpreter error (a missing key, a text or
    // truth value of another type) throws. Worker thread, during a run.
    bool ReadUDRControlSet(PyObject* declaration);

    CUDRControl* FindControl(const CStr& id);
    const CUDRControl* FindControl(const CStr& id) const;

    // The report header's options.
    CStr GetReportTitle() const;
    bool ShowTitle() const;
    CStr GetBitmapFile() const;
    bool ShowBitmap() const;
    double GetBitmapWidth() const;
    double GetBitmapHeight() const;

    const CStr& GetSetId() const { return m_setId; }
    void SetSetId(const CStr& id) { m_setId = id; }
    // The ids of the controls in the order they were first declared.
    const std::vector<CStr>& GetCreationOrder() const { return m_creationOrder; }

    std::vector<CUDRSample> samples;
    std::vector<CUDRTextField> textFields;
    std::vector<CUDRNumericField> numericFields;
    std::vector<CUDRStaticField> staticFields;
    std::vector<CUDRFileSelect> fileSelects;
    std::vector<CUDRGraphBars> graphBars;
    std::vector<CUDRSubDialog> subDialogs;
    std::vector<CUDRCheckBoxField> checkBoxes;
    std::vector<CUDRListBox> listBoxes;
    std::vector<CUDRDFTModel> dftModels;

    // Shows the set on a view (a set shown on another view ignores the
    // call) with an editor, each control of the creation order making its
    // fields.
    void Attach(CMMBaseView* onView, CUDRControlsEditor* withEditor);
    // Puts every control's texts into the view's fields.
    void Refresh(CMMBaseView* onView);

    // The set a sub-dialog button of this set opens by its set id (the
    // job's additional set); not owned, not copied.
    CUDRControlSet* additional = nullptr;

    // The form view and editor the set is shown with (not owned).
    CMMBaseView* view = nullptr;
    CUDRControlsEditor* editor = nullptr;

private:
    template <class Control>
    const Control* Find(const std::vector<Control>& list, const CStr& id) const;
    void CopyControls(const CUDRControlSet& other);

    // Dialog id counters, by kind of field.
    int32_t m_nextButton = 2570;
    int32_t m_nextEdit = 2550;
    int32_t m_nextNumericLabel = 2555;
    int32_t m_nextStatic = 2575;
    int32_t m_nextDFT = 2586;
    int32_t m_nextCheckBox = 2580;
    int32_t m_nextListBox = 2585;
    std::vector<CStr> m_creationOrder;
    CStr m_setId;
};
