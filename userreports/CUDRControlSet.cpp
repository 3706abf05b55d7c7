#include "userreports/PythonApi.h"

#include "userreports/CUDRControlSet.h"

#include <algorithm>

#include "foundation/FilePath.h"
#include "platform/os/Process.h"
#include "userreports/PyValues.h"

using namespace pyvalues;

namespace {

constexpr double kDefaultMinimum = -1000.0;
constexpr double kDefaultMaximum = 1000.0;
constexpr double kDefaultBitmapWidth = 2.0;
constexpr double kDefaultBitmapHeight = 0.25;
constexpr int kDisplayPathLength = 54;

CStr ReadTextKey(PyObject* declaration, const char* key) { return ReadText(Key(declaration, key)); }

// Rebuilds the items of a list box from a script list of (text, checked)
// tuples; other elements are skipped. Throws after an interpreter error.
void SetItemsFromScript(CUDRListBox& listBox, PyObject* list)
{
    listBox.ClearItems();
    Py_ssize_t n = Length(list);
    for (Py_ssize_t k = 0; k < n; ++k) {
        Ref element(PySequence_GetItem(list, k));
        Check(element);
        if (!PyTuple_Check(element.get()))
            continue;
        if (PyTuple_Size(element.get()) < 2)
            Raise(PyExc_IndexError, "a (text, checked) pair was expected");
        CStr text = ReadText(PyTuple_GetItem(element.get(), 0));
        bool checked = ReadTruth(PyTuple_GetItem(element.get(), 1));
        listBox.AddItem(text, checked);
    }
}

} // namespace

int32_t UDRControlTypeFromName(const CStr& type)
{
    static const std::pair<const char16_t*, int32_t> names[] = {
        {u"static", CUDRControl::StaticKind},   {u"numeric", CUDRControl::NumericKind},
        {u"text", CUDRControl::TextKind},       {u"file select", CUDRControl::FileSelectKind},
        {u"xbar", CUDRControl::GraphBarsKind},  {u"sample", CUDRControl::SampleKind},
        {u"subdialog", CUDRControl::SubDialogKind}, {u"checkbox", CUDRControl::CheckBoxKind},
        {u"listbox", CUDRControl::ListBoxKind}, {u"dft model", CUDRControl::DFTModelKind},
    };
    for (const auto& [name, kind] : names)
        if (type.Text() == name)
            return kind;
    return CUDRControl::NoKind;
}

CStr CUDRFileSelect::GetDisplayText() const
{
    if (value.IsEmpty())
        return defaultDescription;
    return CFileSpec(value).GetCompactPath(kDisplayPathLength);
}

CUDRControlSet::CUDRControlSet(const CUDRControlSet& other)
    : m_nextButton(other.m_nextButton), m_nextEdit(other.m_nextEdit), m_nextNumericLabel(other.m_nextNumericLabel),
      m_nextStatic(other.m_nextStatic), m_nextDFT(other.m_nextDFT), m_nextCheckBox(other.m_nextCheckBox),
      m_nextListBox(other.m_nextListBox)
{
    CopyControls(other);
}

CUDRControlSet& CUDRControlSet::operator=(const CUDRControlSet& other)
{
    if (this != &other)
        CopyControls(other);
    view = nullptr;
    editor = nullptr;
    return *this;
}

void CUDRControlSet::CopyControls(const CUDRControlSet& other)
{
    m_creationOrder = other.m_creationOrder;
    samples = other.samples;
    textFields = other.textFields;
    numericFields = other.numericFields;
    staticFields = other.staticFields;
    fileSelects = other.fileSelects;
    graphBars = other.graphBars;
    subDialogs = other.subDialogs;
    checkBoxes = other.checkBoxes;
    listBoxes = other.listBoxes;
    dftModels = other.dftModels;
    m_setId = other.m_setId;
}

template <class Control>
const Control* CUDRControlSet::Find(const std::vector<Control>& list, const CStr& id) const
{
    for (const Control& control : list)
        if (control.GetId() == id)
            return &control;
    return nullptr;
}

const CUDRControl* CUDRControlSet::FindControl(const CStr& id) const
{
    const CUDRControl* found = nullptr;
    (found = Find(graphBars, id)) || (found = Find(staticFields, id)) || (found = Find(fileSelects, id)) ||
        (found = Find(samples, id)) || (found = Find(numericFields, id)) || (found = Find(subDialogs, id)) ||
        (found = Find(checkBoxes, id)) || (found = Find(listBoxes, id)) || (found = Find(textFields, id)) ||
        (found = Find(dftModels, id));
    return found;
}

void CUDRControlSet::Attach(CMMBaseView* onView, CUDRControlsEditor* withEditor)
{
    if (onView) {
        if (view && view != onView)
            return;
        view = onView;
    }
    if (withEditor)
        editor = withEditor;
    for (const CStr& id : m_creationOrder)
        if (CUDRControl* control = FindControl(id))
            control->CreateFields();
}

void CUDRControlSet::Refresh(CMMBaseView* onView)
{
    for (const CStr& id : m_creationOrder)
        if (CUDRControl* control = FindControl(id))
            control->Refresh(onView);
}

CUDRControl* CUDRControlSet::FindControl(const CStr& id)
{
    return const_cast<CUDRControl*>(static_cast<const CUDRControlSet&>(*this).FindControl(id));
}

bool CUDRControlSet::ReadUDRControlSet(PyObject* declaration)
{
    const int32_t kind = UDRControlTypeFromName(ReadTextKey(declaration, "type"));
    if (kind == CUDRControl::NoKind)
        return false;
    const CStr id = ReadTextKey(declaration, "id");
    CUDRControl* found = FindControl(id);
    const bool created = found == nullptr;
    // A control is made before its attributes are read; the list of its kind
    // may move, so the control is looked up again afterwards.
    auto make = [&](auto& list, auto&& control) {
        list.push_back(std::move(control));
        return &list.back();
    };
    bool accepted = true;
    switch (kind) {
    case CUDRControl::TextKind: {
        if (created)
            found = make(textFields, CUDRTextField(*this, id, m_nextEdit++));
        CStr value = ReadTextKey(declaration, "value");
        if (found->GetKind() == kind)
            static_cast<CUDRTextField*>(found)->value = value;
        break;
    }
    case CUDRControl::StaticKind: {
        if (created)
            found = make(staticFields, CUDRStaticField(*this, id, m_nextStatic++));
        CStr value = ReadTextKey(declaration, "value");
        if (found->GetKind() == kind)
            static_cast<CUDRStaticField*>(found)->value = value;
        break;
    }
    case CUDRControl::FileSelectKind: {
        if (created) {
            uint32_t button = m_nextButton++;
            found = make(fileSelects, CUDRFileSelect(*this, id, button, m_nextStatic++));
        }
        CStr value = ReadTextKey(declaration, "value");
        CStr label = ReadTextKey(declaration, "label");
        CStr description = ReadTextKey(declaration, "default description");
        if (found->GetKind() == kind) {
            auto* file = static_cast<CUDRFileSelect*>(found);
            file->value = value;
            file->label = label;
            file->defaultDescription = description;
        }
        break;
    }
    case CUDRControl::SampleKind: {
        CStr subtype = ReadTextKey(declaration, "subtype");
        if (created) {
            uint32_t button = m_nextButton++;
            found = make(samples, CUDRSample(*this, id, button, m_nextStatic++, subtype));
        }
        PyObject* value = Key(declaration, "value");
        if (!PyDict_Check(value)) {
            accepted = false;
            break;
        }
        CStr label = ReadTextKey(declaration, "label");
        CStr description = ReadTextKey(declaration, "default description");
        if (found->GetKind() == kind) {
            auto* sample = static_cast<CUDRSample*>(found);
            sample->sampleFile = CStr();
            sample->label = label;
            sample->defaultDescription = description;
            sample->ReadSampleData(value);
        }
        break;
    }
    case CUDRControl::GraphBarsKind: {
        if (created)
            found = make(graphBars, CUDRGraphBars(*this, id));
        PyObject* value = Key(declaration, "value");
        if (!PyTuple_Check(value))
            Raise(PyExc_TypeError, "the bars' value must be a tuple");
        double first = 0, second = 0;
        bool hasFirst = PyTuple_Size(value) > 0 && ReadNumber(PyTuple_GetItem(value, 0), first);
        bool hasSecond = PyTuple_Size(value) > 1 && ReadNumber(PyTuple_GetItem(value, 1), second);
        if (found->GetKind() == kind && hasFirst) {
            auto* bars = static_cast<CUDRGraphBars*>(found);
            if (hasSecond) {
                bars->first = std::min(first, second);
                bars->second = std::max(first, second);
                bars->mode = CUDRGraphBars::Range;
            } else {
                bars->first = first;
                bars->mode = CUDRGraphBars::SingleBar;
            }
        }
        break;
    }
    case CUDRControl::NumericKind: {
        if (created) {
            uint32_t edit = m_nextEdit++;
            found = make(numericFields, CUDRNumericField(*this, id, edit, m_nextNumericLabel++));
        }
        double value = 0;
        if (!ReadNumber(Key(declaration, "value"), value)) {
            accepted = false;
            break;
        }
        double minimum = kDefaultMinimum, maximum = kDefaultMaximum;
        double low = 0, high = 0;
        bool hasLow = ReadNumber(Key(declaration, "min"), low);
        bool hasHigh = ReadNumber(Key(declaration, "max"), high);
        if (hasLow && hasHigh) {
            minimum = low;
            maximum = high;
        }
        CStr label = ReadTextKey(declaration, "label");
        if (found->GetKind() == kind) {
            auto* numeric = static_cast<CUDRNumericField*>(found);
            numeric->label = label;
            numeric->value = value;
            numeric->minimum = minimum;
            numeric->maximum = maximum;
        }
        break;
    }
    case CUDRControl::SubDialogKind: {
        if (created)
            found = make(subDialogs, CUDRSubDialog(*this, id, m_nextButton++));
        CStr label = ReadTextKey(declaration, "label");
        CStr controls = ReadTextKey(declaration, "controls");
        if (found->GetKind() == kind) {
            auto* button = static_cast<CUDRSubDialog*>(found);
            button->label = label;
            button->controls = controls;
        }
        break;
    }
    case CUDRControl::CheckBoxKind: {
        if (created)
            found = make(checkBoxes, CUDRCheckBoxField(*this, id, m_nextCheckBox++));
        bool checked = ReadTruth(Key(declaration, "value"));
        if (found->GetKind() == kind)
            static_cast<CUDRCheckBoxField*>(found)->checked = checked;
        break;
    }
    case CUDRControl::ListBoxKind: {
        if (created) {
            uint32_t list = m_nextListBox++;
            found = make(listBoxes, CUDRListBox(*this, id, list, m_nextStatic++));
        }
        PyObject* value = Key(declaration, "value");
        if (!PyList_Check(value)) {
            accepted = false;
            break;
        }
        CStr label = ReadTextKey(declaration, "label");
        if (found->GetKind() == kind) {
            auto* list = static_cast<CUDRListBox*>(found);
            list->label = label;
            SetItemsFromScript(*list, value);
        }
        break;
    }
    case CUDRControl::DFTModelKind: {
        if (created) {
            uint32_t dft = m_nextDFT;
            m_nextDFT += 2;
            found = make(dftModels, CUDRDFTModel(*this, id, dft, m_nextStatic++));
        }
        PyObject* value = Key(declaration, "value");
        if (!PyDict_Check(value)) {
            accepted = false;
            break;
        }
        if (found->GetKind() == kind) {
            auto* dft = static_cast<CUDRDFTModel*>(found);
            dft->ReadModel(value);
            dft->sampleId = ReadTextKey(declaration, "sample id");
        }
        break;
    }
    default:
        return false;
    }
    if (!accepted)
        return false;
    if (created)
        m_creationOrder.push_back(id);
    return true;
}

CStr CUDRControlSet::GetReportTitle() const
{
    const CUDRControl* found = FindControl(CStr(u"report title"));
    return found && found->GetKind() == CUDRControl::TextKind ? static_cast<const CUDRTextField*>(found)->value
                                                              : CStr();
}

bool CUDRControlSet::ShowTitle() const
{
    const CUDRControl* found = FindControl(CStr(u"show title"));
    return found && found->GetKind() == CUDRControl::CheckBoxKind &&
           static_cast<const CUDRCheckBoxField*>(found)->checked;
}

CStr CUDRControlSet::GetBitmapFile() const
{
    const CUDRControl* found = FindControl(CStr(u"bitmap button"));
    if (!found || found->GetKind() != CUDRControl::FileSelectKind)
        return CStr();
    const CStr& file = static_cast<const CUDRFileSelect*>(found)->value;
    if (CFileSpec(file).FileExists())
        return file;
    return CStr(CStr::FromUtf8(plat::ProgramFolder()), file);
}

bool CUDRControlSet::ShowBitmap() const
{
    const CUDRControl* found = FindControl(CStr(u"show bitmap"));
    return found && found->GetKind() == CUDRControl::CheckBoxKind &&
           static_cast<const CUDRCheckBoxField*>(found)->checked;
}

double CUDRControlSet::GetBitmapWidth() const
{
    const CUDRControl* found = FindControl(CStr(u"bitmap width"));
    return found && found->GetKind() == CUDRControl::NumericKind ? static_cast<const CUDRNumericField*>(found)->value
                                                                 : kDefaultBitmapWidth;
}

double CUDRControlSet::GetBitmapHeight() const
{
    const CUDRControl* found = FindControl(CStr(u"bitmap height"));
    return found && found->GetKind() == CUDRControl::NumericKind ? static_cast<const CUDRNumericField*>(found)->value
                                                                 : kDefaultBitmapHeight;
}

// ---- data of the sample and DFT model choosers ----------------------------------------

void CUDRSample::ReadSampleData(PyObject* dictionary)
{
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    Py_ssize_t at = 0;
    while (PyDict_Next(dictionary, &at, &key, &value)) {
        if (!PyUnicode_Check(key))
            Raise(PyExc_TypeError, "a sample data key must be a text");
        const std::string name = ReadText(key).ToUtf8();
        double number = 0;
        if (PyUnicode_Check(value)) {
            const CStr text = ReadText(value);
            texts[name] = text;
            if (name == "sample description" && !text.IsEmpty())
                defaultDescription = text;
        } else if (ReadNumber(value, number)) {
            numbers[name] = number;
        } else if (PyList_Check(value)) {
            std::vector<double>& list = numberLists[name];
            list.clear();
            ReadPyFloatList(value, list);
        }
    }
}

double CUDRSample::GetNumber(const std::string& key) const
{
    const auto found = numbers.find(key);
    return found == numbers.end() ? 0.0 : found->second;
}

CStr CUDRSample::GetText(const std::string& key) const
{
    const auto found = texts.find(key);
    return found == texts.end() ? CStr() : found->second;
}

void CUDRDFTModel::ReadModel(PyObject* dictionary)
{
    if (!PyDict_GetItemString(dictionary, "rho min"))
        return;
    const CStr type = ReadTextKey(dictionary, "type");
    const CStr geometry = ReadTextKey(dictionary, "geometry");
    double temperature = 0, rho = 0;
    if (!ReadNumber(Key(dictionary, "bath temperature"), temperature) || !ReadNumber(Key(dictionary, "rho min"), rho))
        Raise(PyExc_TypeError, "a DFT model's temperature and rho min must be numbers");
    const CStr gas = ReadTextKey(dictionary, "gas");
    const CStr identifier = ReadTextKey(dictionary, "identifier");
    model.Clear();
    model.Set(0, type.Text() == u"dft" ? 0 : 1, geometry.Text() == u"slit" ? 0 : 1, temperature, gas, identifier);
    rhoMin = rho;
    ReadPyFloatList(Key(dictionary, "pressures"), pressures);
    ReadPyFloatList(Key(dictionary, "widths"), widths);
    PyObject* rows = Key(dictionary, "kernel");
    const Py_ssize_t count = PySequence_Size(rows);
    if (count < 0)
        Raise(PyExc_TypeError, "a DFT kernel must be a list of lists");
    if (count == 0)
        return;
    std::vector<std::vector<double>> read(static_cast<size_t>(count));
    size_t columns = 0;
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject* row = PySequence_GetItem(rows, i);
        if (!row)
            Raise(PyExc_TypeError, "a DFT kernel row is missing");
        try {
            ReadPyFloatList(row, read[size_t(i)]);
        } catch (...) {
            Py_DECREF(row);
            throw;
        }
        Py_DECREF(row);
        if (i == 0)
            columns = read[0].size();
        else if (read[size_t(i)].size() < columns)
            Raise(PyExc_IndexError, "a DFT kernel row is shorter than the first");
    }
    kernel.Resize(uint32_t(count), uint32_t(columns));
    for (size_t i = 0; i < read.size(); ++i)
        for (size_t j = 0; j < columns; ++j)
            kernel.At(uint32_t(i), uint32_t(j)) = read[i][j];
}
