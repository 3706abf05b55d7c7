#pragma once
// The input controls a report script declares, one class per kind. A
// control is a value: its set keeps it in the list of its kind and copies
// it when the list grows; a copy keeps the owner of the control it was made
// from. Shown on a view, a control makes its form fields there and its
// handlers keep its values.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/CStr.h"
#include "numeric/DFTModelChoice.h"
#include "numeric/DoubleMatrix.h"

class CDFTModelSpecEdit;
class CMMBaseView;
class CMMField;
class CUDRControlSet;
struct zEvent;
typedef struct _object PyObject;
namespace plat { class Window; }

class CUDRControl {
public:
    // The kind codes; "type" names map to them through
    // UDRControlTypeFromName.
    enum EKind : int32_t {
        NoKind = 0,
        TextKind = 1,
        SampleKind = 2,
        FileSelectKind = 3,
        GraphBarsKind = 4,
        NumericKind = 5,
        StaticKind = 6,
        SubDialogKind = 7,
        CheckBoxKind = 8,
        ListBoxKind = 9,
        DFTModelKind = 10,
    };

    CUDRControl(CUDRControlSet& owner, int32_t kind, const CStr& id, uint32_t primaryId)
        : m_primaryId(primaryId), m_owner(&owner), m_kind(kind), m_id(id)
    {
    }
    virtual ~CUDRControl() = default;

    // Makes the control's fields on its set's view; answers the main one.
    virtual CMMField* CreateFields() = 0;
    // Puts the control's texts into the fields the view has of it.
    virtual void Refresh(CMMBaseView* /*view*/) {}

    uint32_t GetPrimaryId() const { return m_primaryId; }
    CUDRControlSet& GetOwner() const { return *m_owner; }
    int32_t GetKind() const { return m_kind; }
    const CStr& GetId() const { return m_id; }

private:
    uint32_t m_primaryId;
    CUDRControlSet* m_owner;
    int32_t m_kind;
    CStr m_id;
};

// A control whose value is a text.
class CUDRStringField : public CUDRControl {
public:
    using CUDRControl::CUDRControl;
    CStr value;
};

class CUDRTextField : public CUDRStringField {
public:
    CUDRTextField(CUDRControlSet& owner, const CStr& id, uint32_t editId)
        : CUDRStringField(owner, TextKind, id, editId)
    {
    }
    CMMField* CreateFields() override;
};

class CUDRStaticField : public CUDRStringField {
public:
    CUDRStaticField(CUDRControlSet& owner, const CStr& id, uint32_t staticId)
        : CUDRStringField(owner, StaticKind, id, staticId)
    {
    }
    CMMField* CreateFields() override;
};

// A file chooser; its value is the chosen file's path.
class CUDRFileSelect : public CUDRStringField {
public:
    CUDRFileSelect(CUDRControlSet& owner, const CStr& id, uint32_t buttonId, uint32_t staticId)
        : CUDRStringField(owner, FileSelectKind, id, buttonId), staticId(staticId)
    {
    }
    // The default description while no file is chosen, else the path
    // shortened to at most 54 characters.
    CStr GetDisplayText() const;
    CMMField* CreateFields() override;
    void Refresh(CMMBaseView* view) override;
    // The picture file chooser; true when a file was chosen.
    int OnBrowse(zEvent* event);

    CStr label;
    CStr defaultDescription;
    uint32_t staticId;
};

// Range bars on the x axis of a graph.
class CUDRGraphBars : public CUDRControl {
public:
    enum EMode : int32_t { NoBars = 0, Range = 1, SingleBar = 2 };
    CUDRGraphBars(CUDRControlSet& owner, const CStr& id) : CUDRControl(owner, GraphBarsKind, id, 0) {}
    CMMField* CreateFields() override { return nullptr; }

    double first = 0;
    double second = 0;
    int32_t mode = NoBars;
};

class CUDRNumericField : public CUDRControl {
public:
    CUDRNumericField(CUDRControlSet& owner, const CStr& id, uint32_t editId, uint32_t labelId)
        : CUDRControl(owner, NumericKind, id, editId), labelId(labelId)
    {
    }
    CMMField* CreateFields() override;
    void Refresh(CMMBaseView* view) override;
    // The set's editor refreshes.
    int OnValueCommitted(zEvent* event);

    CStr label;
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    uint32_t labelId;
};

class CUDRCheckBoxField : public CUDRControl {
public:
    CUDRCheckBoxField(CUDRControlSet& owner, const CStr& id, uint32_t checkBoxId)
        : CUDRControl(owner, CheckBoxKind, id, checkBoxId)
    {
    }
    CMMField* CreateFields() override;
    bool checked = false;
};

class CUDRListBox : public CUDRControl {
public:
    struct SItem {
        CStr text;
        bool checked = false;
        bool operator==(const SItem&) const = default;
    };
    CUDRListBox(CUDRControlSet& owner, const CStr& id, uint32_t listBoxId, uint32_t labelId)
        : CUDRControl(owner, ListBoxKind, id, listBoxId), labelId(labelId)
    {
    }
    CMMField* CreateFields() override;
    // The item at the list's current index takes the list's check mark.
    int OnCheckToggled(zEvent* event);
    void ClearItems() { items.clear(); }
    void AddItem(const CStr& text, bool checked) { items.push_back({text, checked}); }

    uint32_t labelId;
    CStr label;
    std::vector<SItem> items;
};

// A button that opens another control set in a dialog.
class CUDRSubDialog : public CUDRControl {
public:
    CUDRSubDialog(CUDRControlSet& owner, const CStr& id, uint32_t buttonId)
        : CUDRControl(owner, SubDialogKind, id, buttonId)
    {
    }
    CMMField* CreateFields() override;
    void Refresh(CMMBaseView* view) override;
    // Shows the set the button opens in a dialog (template 1354) under the
    // parent window; Cancel restores the set as it was.
    int OnClick(zEvent* event);

    CStr label;
    CStr controls; // the set id of the set the button opens
    CUDRControlSet* shownSet = nullptr;
    void* parentWindow = nullptr;
};

// A chooser of a further sample file whose data the script reads.
class CUDRSample : public CUDRControl {
public:
    CUDRSample(CUDRControlSet& owner, const CStr& id, uint32_t buttonId, uint32_t staticId, const CStr& subtype)
        : CUDRControl(owner, SampleKind, id, buttonId), staticId(staticId), subtype(subtype)
    {
    }
    CMMField* CreateFields() override;
    void Refresh(CMMBaseView* view) override;
    // The sample file dialog; true when a file was chosen.
    int OnBrowse(zEvent* event);
    // Takes the numbers, texts and lists of numbers of a script dictionary
    // (entries are added or replaced, never removed); throws after an
    // interpreter error.
    void ReadSampleData(PyObject* dictionary);
    double GetNumber(const std::string& key) const;
    CStr GetText(const std::string& key) const;

    uint32_t staticId;
    CStr subtype;
    CStr label;
    CStr defaultDescription; // shown as the description
    CStr sampleFile;
    std::map<std::string, double> numbers;
    std::map<std::string, CStr> texts;
    std::map<std::string, std::vector<double>> numberLists;
};

// A chooser of a DFT model for the data of a sample chooser.
class CUDRDFTModel : public CUDRControl, public CModelSpecChangeNotify {
public:
    // ids: {0, first DFT id, static id, second DFT id}; the second is the
    // primary one.
    CUDRDFTModel(CUDRControlSet& owner, const CStr& id, uint32_t dftId, uint32_t staticId)
        : CUDRControl(owner, DFTModelKind, id, dftId + 1), ids{0, dftId, staticId, dftId + 1}
    {
    }
    CMMField* CreateFields() override;
    void Refresh(CMMBaseView* view) override;
    // The user chose another model: its data from the list of available
    // models (none when it is not there or its file does not read).
    void OnModelSpecChanged() override;
    // Takes a model's data from a script dictionary when it has "rho min";
    // throws after an interpreter error.
    void ReadModel(PyObject* dictionary);

    CDFTModelSpec model;
    uint32_t ids[4];
    CDFTModelSpecEdit* modelEditor = nullptr; // owned by the view
    CStr sampleId;
    double rhoMin = 0;
    std::vector<double> pressures;
    std::vector<double> widths;
    DoubleMatrix kernel;
};

// The kind code of a declaration's "type" (case-sensitive); 0 for none.
int32_t UDRControlTypeFromName(const CStr& type);
