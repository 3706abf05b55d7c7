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

    // The form view and editor the set is shown with (not owned).
    void* view = nullptr;
    void* editor = nullptr;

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
