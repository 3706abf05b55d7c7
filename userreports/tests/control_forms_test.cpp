// Script-declared controls with data (sample and DFT model choosers) read
// from real runs, and control sets shown as form fields offscreen, with the
// sub-dialog button opening the job's additional set.

#include "userreports/PythonApi.h"

#include <gtest/gtest.h>

#include <string>

#include "chemisorption/tests/ChemiSampleSupport.h"
#include "files/CSubsetFile.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMListBoxBase.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CLogger.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/window/Dialog.h"
#include "userreports/CUDRControlSet.h"
#include "userreports/CUDRScript.h"

namespace control_forms_test {

// The least a run needs to get at its controls: a data type, and parameters to which nothing is
// added. What the scripts here declare is all that the tests look at.
struct DeclaringScript : CUDRScript {
    explicit DeclaringScript(const std::string& script)
        : CUDRScript(std::make_shared<CUDRSubReport>(), CStr(), CStr::FromUtf8(script))
    {
    }
    CStr GetDataType() override { return CStr(u"MultiType"); }
    bool FillParameters(PyObject*) override { return true; }
};

// Runs a script declaring sets (a Python list of (set id, declarations)).
std::shared_ptr<DeclaringScript> Declare(const std::string& sets)
{
    // The loop appends one dictionary per pair, in the order of the list. "[('main', [...]),
    // ('extra', [...])]" declares the main set and one additional set in a single run.
    auto job = std::make_shared<DeclaringScript>("for _id, _set in " + sets +
                                                 ":\n    _control.append({'set id': _id, 'control set': _set})\n");
    EXPECT_TRUE(SubmitAndWait(job));
    // Checked apart from SubmitAndWait, because a script's own error is reported in this text; a
    // mistake in a declaration then shows up here with Python's message.
    EXPECT_EQ(job->GetErrorText().ToUtf8(), "");
    return job;
}

// A chooser declaration around a value given as Python source. The id is the same in each call, so
// several of them in one set speak to the same control.
std::string Sample(const std::string& value)
{
    return "{'type': 'sample', 'id': 's', 'subtype': 'physisorption', 'label': 'Pick', "
           "'default description': 'none chosen', 'value': " +
           value + "}";
}

TEST(ScriptControlData, ASampleChoosersDataIsOnlyAddedToOrReplaced)
{
    // Three declarations of the chooser "s". The first gives a description, a mass and three
    // numbers; the second empties the description, replaces the numbers by [4] and adds the gas;
    // the third has no data and changes nothing. The mass of 0.5 is still there at the end, as no
    // later declaration names it.
    auto job = Declare("[('main', [" + Sample("{'sample description': 'first', 'mass': 0.5, 'p': [1, 2, 3]}") + ", " +
                       Sample("{'sample description': '', 'p': [4], 'analysis gas': 'N2'}") + ", " + Sample("{}") +
                       "])]");
    const CUDRControlSet& set = job->GetMainControlSet();
    ASSERT_EQ(set.samples.size(), 1u);
    const CUDRSample& sample = set.samples[0];
    // Each declaration shows its default description; an empty "sample
    // description" keeps it, the texts map has the empty text.
    EXPECT_EQ(sample.defaultDescription, CStr(u"none chosen"));
    EXPECT_EQ(sample.GetText("sample description"), CStr());
    EXPECT_EQ(sample.GetNumber("mass"), 0.5);
    EXPECT_EQ(sample.numberLists.at("p"), (std::vector<double>{4}));
    EXPECT_EQ(sample.GetText("analysis gas"), CStr(u"N2"));
    // Only the texts map holds "analysis gas".
    EXPECT_EQ(sample.GetNumber("analysis gas"), 0.0);
    // A name that no declaration gave reads as 0.0 and is no error, so a caller can't tell it from
    // a stored zero by this method.
    EXPECT_EQ(sample.GetNumber("missing"), 0.0);
    // A description given replaces the default one.
    auto described = Declare("[('main', [" + Sample("{'sample description': 'first'}") + "])]");
    EXPECT_EQ(described->GetMainControlSet().samples.at(0).defaultDescription, CStr(u"first"));
}

TEST(ScriptControlData, ADFTModelTakesItsDataOnlyWithRhoMin)
{
    // Three widths, two pressures and a kernel of three rows with two values each: the sizes
    // differ so that swapped rows and columns would be noticed.
    const std::string model = "{'rho min': 0.25, 'type': 'nldft', 'geometry': 'cylinder', 'bath temperature': 77.3, "
                              "'gas': 'N2', 'identifier': 'K1', 'pressures': [0.1, 0.2], 'widths': [1, 2, 3], "
                              "'kernel': [[1, 2], [3, 4], [5, 6]]}";
    auto job = Declare("[('main', [{'type': 'dft model', 'id': 'd', 'sample id': 's', 'value': " + model +
                       "}, {'type': 'dft model', 'id': 'd', 'sample id': 's', 'value': {'kernel': [[9]]}}])]");
    const CUDRControlSet& set = job->GetMainControlSet();
    // Both declarations use the id "d", so the second one reaches the model the first one made.
    ASSERT_EQ(set.dftModels.size(), 1u);
    const CUDRDFTModel& dft = set.dftModels[0];
    EXPECT_EQ(dft.rhoMin, 0.25);
    EXPECT_EQ(dft.pressures, (std::vector<double>{0.1, 0.2}));
    EXPECT_EQ(dft.widths, (std::vector<double>{1, 2, 3}));
    // The second declaration had no "rho min": the kernel stayed.
    ASSERT_EQ(dft.kernel.GetRows(), 3u);
    ASSERT_EQ(dft.kernel.GetColumns(), 2u);
    // Indexes count from zero, row first: row 2 is [5, 6] and its column 1 holds 6.
    EXPECT_EQ(dft.kernel.At(2, 1), 6);
    // The type and the geometry are kept as numbers: "nldft" and "cylinder" are 1 each, and "dft"
    // and "slit", read further down, are 0 each.
    EXPECT_EQ(dft.model.Type, 1);
    EXPECT_EQ(dft.model.Geometry, 1);
    EXPECT_EQ(dft.model.Gas, CStr(u"N2"));
    EXPECT_EQ(dft.model.Temperature, 77.3);

    // The other name of each pair, with empty lists for the data; an empty kernel has no rows.
    auto typed = Declare("[('main', [{'type': 'dft model', 'id': 'd', 'sample id': '', 'value': {'rho min': 0, "
                         "'type': 'dft', 'geometry': 'slit', 'bath temperature': 87, 'gas': 'Ar', 'identifier': 'x', "
                         "'pressures': [], 'widths': [], 'kernel': []}}])]");
    const CUDRDFTModel& slit = typed->GetMainControlSet().dftModels.at(0);
    EXPECT_EQ(slit.model.Type, 0);
    EXPECT_EQ(slit.model.Geometry, 0);
    EXPECT_EQ(slit.kernel.GetRows(), 0u);
}

// ---- shown on a form -------------------------------------------------------------------

struct ShownControls : ::testing::Test {
    void SetUp() override
    {
        CLogger::Get().Reset();
        formstest::MainFrame();
    }
    // The hook holds references to locals of the test. It is removed here because this also runs
    // when an ASSERT has left the test early.
    void TearDown() override { plat::Dialog::SetModalHook(nullptr); }
};

// The editor of a shown set: counts its refreshes.
struct Editor : CUDRControlsEditor {
    int refreshes = 0;
    plat::Window* parent = nullptr;
    void RefreshControls() override { ++refreshes; }
    plat::Window* GetControlsParent() override { return parent; }
};

// The modal hook plays the user. It is called for the form by RunModal and, while that call is
// still going on, a second time for the sub-dialog that the button opens.
TEST_F(ShownControls, ASetShowsItsControlsAsFieldsAndASubDialogButtonOpensTheAdditionalSet)
{
    auto job = Declare(
        "[('main', [{'type': 'text', 'id': 't', 'value': 'hello'}, "
        "{'type': 'numeric', 'id': 'n', 'label': 'Width', 'value': 2.5, 'min': 0, 'max': 10}, "
        "{'type': 'checkbox', 'id': 'c', 'value': True}, "
        "{'type': 'listbox', 'id': 'l', 'label': 'Curves', 'value': [('a', True), ('b', False)]}, "
        "{'type': 'file select', 'id': 'f', 'value': '', 'label': 'Picture', 'default description': 'no picture'}, "
        "{'type': 'subdialog', 'id': 'b', 'label': 'More...', 'controls': 'extra'}]), "
        "('extra', [{'type': 'text', 'id': 'x', 'value': 'inner'}])]");
    // (a script that failed declared nothing: its message is the failure)
    ASSERT_EQ(job->GetErrorText().ToUtf8(), "");
    CUDRControlSet& set = job->MainControls();
    bool subDialogShown = false;
    Editor editor;
    editor.parent = &formstest::MainFrame();
    CMessageFormDlg form(&formstest::MainFrame(), 1354, false, CStr());
    set.Attach(&form, &editor);
    plat::Dialog::SetModalHook([&](plat::Dialog& dialog) {
        // The same hook serves both dialogs and tells them apart by address; whatever is not the
        // form is the sub-dialog.
        if (&dialog != &form) {
            // The sub-dialog: the additional set's text, changed, then
            // cancelled.
            auto* inner = dynamic_cast<CMMEditField*>(dynamic_cast<CMMFormDialog&>(dialog).FindField(2550));
            // The id 2550 belongs to the main set's text field too: each set counts its ids from
            // the start, and each is shown in a dialog of its own.
            ASSERT_NE(inner, nullptr);
            EXPECT_EQ(inner->GetText(), CStr(u"inner"));
            // Set only after the checks above, as a failed ASSERT leaves just the hook and not the
            // test; the test looks at this flag once the form has closed.
            subDialogShown = true;
            // A value the dialog's field stored, then Cancel.
            static_cast<CUDRTextField*>(job->AdditionalControls().FindControl(CStr(u"x")))->value = CStr(u"changed");
            dynamic_cast<CMMFormDialog&>(dialog).OnCancel();
            return;
        }
        set.Refresh(&form);
        // Closed whatever it shows: a field missing is a failure, not a
        // wait for the watchdog.
        struct Closing {
            CMessageFormDlg& form;
            // The ASSERT macros below return from the hook when they fail, and the destructor
            // still cancels the form on that way out.
            ~Closing() { form.OnCancel(); }
        } closing{form};
        // A field that is not there gives a text that matches none of the expected ones, so the
        // check fails with a readable message instead of using a null pointer.
        const auto text = [&](int id) {
            CMMField* field = form.FindField(id);
            return field ? field->GetText() : CStr(u"(no field)");
        };
        // The ids follow the order of declaration within each kind. The list box comes before the
        // file select, so its label has 2575 and the file select's text 2576; the file select's
        // button has 2570 and the sub-dialog's button 2571.
        EXPECT_EQ(text(2550), CStr(u"hello"));
        ASSERT_NE(form.GetDlgItem(2555), nullptr);
        EXPECT_EQ(static_cast<plat::Window*>(form.GetDlgItem(2555))->GetText(), u"Width");
        auto* check = dynamic_cast<CMMCheckField*>(form.FindField(2580));
        ASSERT_NE(check, nullptr);
        // The qualified name reads the state of the button itself, not a member of the same name
        // that the field may have.
        EXPECT_TRUE(check->plat::Button::GetCheck() == 1);
        auto* list = dynamic_cast<CMMCheckListBoxField*>(form.FindField(2585));
        ASSERT_NE(list, nullptr);
        // An ASSERT, since the two item checks after it need both items to exist.
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_TRUE(list->IsItemChecked(0));
        EXPECT_FALSE(list->IsItemChecked(1));
        EXPECT_EQ(text(2575), CStr(u"Curves"));
        EXPECT_EQ(text(2576), CStr(u"no picture"));
        EXPECT_EQ(text(2570), CStr(u"Picture"));
        EXPECT_EQ(text(2571), CStr(u"More..."));
        // The sub-dialog button: its set comes back as it was on Cancel.
        auto* more = dynamic_cast<CMMButtonField*>(form.FindField(2571));
        ASSERT_NE(more, nullptr);
        // Returns only after the sub-dialog has closed: the hook's other branch has run by the
        // next line, which checks that the additional set has no view any more.
        more->FireEvent(more, EventClick, 2571);
        EXPECT_EQ(job->GetAdditionalControlSet().view, nullptr);
    });
    form.RunModal();
    EXPECT_TRUE(subDialogShown);
    // The hook had stored "changed" in this field before the cancel, so "inner" means that the old
    // set was put back and not merely that nothing was edited.
    EXPECT_EQ(static_cast<const CUDRTextField*>(job->GetAdditionalControlSet().FindControl(CStr(u"x")))->value,
              CStr(u"inner"));
    // The form is destroyed before the job that holds the set, so the set must not keep its view
    // beyond this point.
    set.view = nullptr;
}

// ---- the sample chooser's file dialog -------------------------------------------------------

struct SampleChooserDialog : chemitest::SampleFiles {
    void SetUp() override
    {
        // The base comes first, as the steps below use its files and its manager.
        SampleFiles::SetUp();
        formstest::MainFrame();
        Manager().SetFamilyList(
            {{0, CStr(u"ChemiFamily"), 1}, {0, CStr(u"GasFamily"), 2}, {0, CStr(u"PoroFamily"), 5}});
        // The test types bare file names and expects full paths in the test's own folder, so
        // directory 1 is pointed there.
        files->FindDirectoryInfo(1)->folder = FileAt("x.SMP");
        // Writes one file per family, named after it: GasFamily.SMP carries "GasFamily" as its
        // attribute text 0.
        for (const char* family : {"ChemiFamily", "GasFamily", "PoroFamily"}) {
            Hub quiet;
            CSubsetFile file(&quiet, FileAt(std::string(family) + ".SMP"), HubKey(), 2);
            file.SetAttributeText(0, CStr::FromUtf8(family));
            // A fatal failure in SetUp keeps the test body from running, so a file that was not
            // written can't pass for a refused one.
            ASSERT_EQ(file.WriteSubset(file.GetAttributes()), 1);
        }
    }
    void TearDown() override
    {
        // The hook refers to a name local to the test's loop, so it has to go before anything else
        // could show a file dialog.
        plat::FileDialog::SetShowHook(nullptr);
        SampleFiles::TearDown();
    }
};

TEST_F(SampleChooserDialog, APhysisorptionOrMercuryChooserTakesOnlySamplesOfItsFamily)
{
    struct Case {
        const char16_t* subtype;
        const char* family;
        bool taken;
    };
    const Case cases[] = {
        {u"physisorption", "GasFamily", true},  {u"physisorption", "ChemiFamily", false},
        {u"physisorption", "PoroFamily", false}, {u"mercury", "PoroFamily", true},
        {u"mercury", "GasFamily", false},        {u"mercury", "ChemiFamily", false},
        // Any other subtype leaves the dialog's families as they are.
        {u"other", "ChemiFamily", true},         {u"other", "GasFamily", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStr(c.subtype).ToUtf8() + " " + c.family);
        // A new set and chooser for each case: an empty path after a refusal is then not hidden by
        // the path of the case before.
        CUDRControlSet set;
        CUDRSample chooser(set, CStr(u"s"), 2570, 2575, CStr(c.subtype));
        const std::string name = std::string(c.family) + ".SMP";
        // Set anew in each round because it refers to this round's name, which ends with the
        // round.
        plat::FileDialog::SetShowHook([&](plat::FileDialog& dialog) {
            dialog.TypeFileName(CStr::FromUtf8(name).Text());
            dialog.PressOk();
        });
        // The answer and the stored path are checked together: 1 comes with the full path of the
        // file, 0 leaves the path empty.
        EXPECT_EQ(chooser.OnBrowse(nullptr), c.taken ? 1 : 0);
        EXPECT_EQ(chooser.sampleFile.ToUtf8(), c.taken ? FileAt(name).GetFullPath().ToUtf8() : "");
    }
}

} // namespace control_forms_test
