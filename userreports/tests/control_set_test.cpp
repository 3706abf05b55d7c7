// Script-declared controls: their kinds, dialog ids, attributes, refused
// declarations and the report header options, read from real runs.

#include "userreports/PythonApi.h"

#include <gtest/gtest.h>

#include <string>

#include "userreports/CUDRControlSet.h"
#include "userreports/CUDRScript.h"

namespace control_set_test {

// Adds no parameters, so the declarations are the whole of a script. The test's own namespace
// keeps the type apart from the one of the same name in control_forms_test.
struct DeclaringScript : CUDRScript {
    explicit DeclaringScript(const std::string& script)
        : CUDRScript(std::make_shared<CUDRSubReport>(), CStr(), CStr::FromUtf8(script))
    {
    }
    CStr GetDataType() override { return CStr(u"MultiType"); }
    bool FillParameters(PyObject*) override { return true; }
};

// Runs a script that declares one set of controls, given as a Python list
// expression; the script's own error text comes back in error.
CUDRControlSet Declare(const std::string& declarations, std::string* error = nullptr)
{
    auto job = std::make_shared<DeclaringScript>("_control.append({'set id': 'main', 'control set': " +
                                                 declarations + "})\n");
    // True also for a script that raised: the tests of refused declarations pass here and find the
    // exception in the error text.
    EXPECT_TRUE(SubmitAndWait(job));
    // Without a place for the error the script is expected to succeed, so a test that forgets to
    // ask for it fails instead of passing with an empty set.
    if (error)
        *error = job->GetErrorText().ToUtf8();
    else
        EXPECT_EQ(job->GetErrorText().ToUtf8(), "");
    // Returned by value, as the job ends with this function.
    return job->GetMainControlSet();
}

std::string Numeric(const std::string& id, const std::string& value, const std::string& limits = "'min': None, "
                                                                                               "'max': None")
{
    // The value and the limits go in as Python source: "5" is a number, "'7'" a string and "None"
    // is None. The label is the id with an L before it, so "a" gives "La".
    return "{'type': 'numeric', 'id': '" + id + "', 'label': 'L" + id + "', 'value': " + value + ", " + limits + "}";
}

std::vector<CStr> Ids(std::initializer_list<const char16_t*> ids)
{
    std::vector<CStr> out;
    for (auto id : ids)
        out.emplace_back(id);
    return out;
}

TEST(ScriptControls, TypeNamesAreComparedCaseSensitively)
{
    // Zero stands for a name that is no control type; a capital letter or an underscore in place
    // of the blank is enough for that.
    const std::vector<std::pair<std::u16string, int32_t>> table = {
        {u"static", 6}, {u"numeric", 5},   {u"text", 1},       {u"file select", 3}, {u"xbar", 4},
        {u"sample", 2}, {u"subdialog", 7}, {u"checkbox", 8},   {u"listbox", 9},     {u"dft model", 10},
        {u"Text", 0},   {u"file_select", 0}, {u"", 0},
    };
    for (const auto& [name, kind] : table)
        EXPECT_EQ(UDRControlTypeFromName(CStr(name)), kind);
    // An unknown type is passed over without an error: Declare has checked that the error text is
    // empty, and no control is made.
    CUDRControlSet set = Declare("[{'type': 'Text', 'id': 't', 'value': 'x'}]");
    EXPECT_TRUE(set.GetCreationOrder().empty());
    EXPECT_EQ(set.FindControl(CStr(u"t")), nullptr);
}

// The declarations mix the kinds on purpose, so that an id shows which counter it came from and
// how many controls had used that counter before.
TEST(ScriptControls, DialogIdsComeFromCountersPerKind)
{
    CUDRControlSet set = Declare(
        "[" + Numeric("n1", "1") + ", {'type': 'text', 'id': 't', 'value': 'x'}, " + Numeric("n2", "2") +
        ", {'type': 'file select', 'id': 'f', 'value': '', 'label': 'Browse', 'default description': 'none'}"
        ", {'type': 'sample', 'id': 's', 'subtype': 'physisorption', 'value': {}, 'label': 'S', "
        "'default description': 'd'}"
        ", {'type': 'dft model', 'id': 'd1', 'value': {}, 'sample id': 's'}"
        ", {'type': 'dft model', 'id': 'd2', 'value': {}, 'sample id': 's'}"
        ", {'type': 'checkbox', 'id': 'c', 'value': 1}"
        ", {'type': 'listbox', 'id': 'l', 'value': [], 'label': 'Pick'}"
        ", {'type': 'subdialog', 'id': 'b', 'label': 'More', 'controls': 'extra'}]");
    EXPECT_EQ(set.GetCreationOrder(), Ids({u"n1", u"t", u"n2", u"f", u"s", u"d1", u"d2", u"c", u"l", u"b"}));
    ASSERT_EQ(set.numericFields.size(), 2u);
    // Numeric and text fields share one counter from 2550 in the order declared: n1, t and n2 get
    // 2550, 2551 and 2552. Only the numeric fields take a label id, 2555 and 2556.
    EXPECT_EQ(set.numericFields[0].GetPrimaryId(), 2550u);
    EXPECT_EQ(set.numericFields[0].labelId, 2555u);
    EXPECT_EQ(set.textFields.at(0).GetPrimaryId(), 2551u);
    EXPECT_EQ(set.numericFields[1].GetPrimaryId(), 2552u);
    EXPECT_EQ(set.numericFields[1].labelId, 2556u);
    EXPECT_EQ(set.fileSelects.at(0).GetPrimaryId(), 2570u);
    EXPECT_EQ(set.fileSelects[0].staticId, 2575u);
    EXPECT_EQ(set.samples.at(0).GetPrimaryId(), 2571u);
    EXPECT_EQ(set.samples[0].staticId, 2576u);
    EXPECT_EQ(set.samples[0].subtype, CStr(u"physisorption"));
    ASSERT_EQ(set.dftModels.size(), 2u);
    // Slot 0 stays 0. Slots 1 and 3 take two ids in a row from 2586 on, and slot 2 takes the next
    // id of the range from 2575 that the file select and the sample have used twice already. So
    // the first model gets 2586, 2577 and 2587, and the second 2588, 2578 and 2589.
    EXPECT_EQ(std::vector<uint32_t>(set.dftModels[0].ids, set.dftModels[0].ids + 4),
              (std::vector<uint32_t>{0, 2586, 2577, 2587}));
    EXPECT_EQ(std::vector<uint32_t>(set.dftModels[1].ids, set.dftModels[1].ids + 4),
              (std::vector<uint32_t>{0, 2588, 2578, 2589}));
    // The last of the four slots is the primary id.
    EXPECT_EQ(set.dftModels[1].GetPrimaryId(), 2589u);
    EXPECT_EQ(set.dftModels[1].sampleId, CStr(u"s"));
    EXPECT_EQ(set.checkBoxes.at(0).GetPrimaryId(), 2580u);
    // The value was the number 1 and not True; a number other than zero checks the box.
    EXPECT_TRUE(set.checkBoxes[0].checked);
    // Still 2585, although the models declared before it have taken 2586 to 2589: the list box
    // does not share their counter. Its label does come after theirs, at 2579.
    EXPECT_EQ(set.listBoxes.at(0).GetPrimaryId(), 2585u);
    EXPECT_EQ(set.listBoxes[0].labelId, 2579u);
    // The third button, after those of the file select and the sample.
    EXPECT_EQ(set.subDialogs.at(0).GetPrimaryId(), 2572u);
    EXPECT_EQ(set.subDialogs[0].controls, CStr(u"extra"));
    const auto* file = dynamic_cast<const CUDRFileSelect*>(set.FindControl(CStr(u"f")));
    ASSERT_TRUE(file);
    // With an empty value the default description is what shows.
    EXPECT_EQ(file->GetDisplayText(), CStr(u"none"));
}

TEST(ScriptControls, RangeBarValues)
{
    struct Case {
        std::string value;
        int32_t mode;
        double first, second;
    };
    // Two numbers are put in order, so (3.0, 1.0) gives 1.0 and 3.0. A second value that is no
    // number leaves a single bar. A first value that is no number leaves none, and the 4.0 after
    // it is dropped.
    const std::vector<Case> cases = {
        {"(3.0, 1.0)", CUDRGraphBars::Range, 1.0, 3.0},
        {"(2.5, None)", CUDRGraphBars::SingleBar, 2.5, 0.0},
        {"(2, 'x')", CUDRGraphBars::SingleBar, 2.0, 0.0},
        {"(None, 4.0)", CUDRGraphBars::NoBars, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        CUDRControlSet set = Declare("[{'type': 'xbar', 'id': 'x', 'value': " + c.value + "}]");
        ASSERT_EQ(set.graphBars.size(), 1u) << c.value;
        EXPECT_EQ(set.graphBars[0].mode, c.mode) << c.value;
        EXPECT_EQ(set.graphBars[0].first, c.first) << c.value;
        EXPECT_EQ(set.graphBars[0].second, c.second) << c.value;
    }
    std::string error;
    // The pair has to be a tuple: a list of two good numbers raises a TypeError in the script.
    Declare("[{'type': 'xbar', 'id': 'x', 'value': [1, 2]}]", &error);
    EXPECT_NE(error.find("TypeError"), std::string::npos) << error;
}

TEST(ScriptControls, NumericValuesAndLimits)
{
    CUDRControlSet set = Declare("[" + Numeric("a", "5", "'min': 0, 'max': None") + ", " +
                                 Numeric("b", "2.5", "'min': -1, 'max': 9") + ", " + Numeric("c", "None") + ", " +
                                 Numeric("d", "'7'") + "]");
    // All four are made, but only a and b reach the creation order checked below.
    ASSERT_EQ(set.numericFields.size(), 4u);
    // Field a gave a minimum of 0 and None as maximum. One limit without a number is enough to
    // drop both, and the range becomes -1000 to 1000.
    EXPECT_EQ(set.numericFields[0].minimum, -1000.0);
    EXPECT_EQ(set.numericFields[0].maximum, 1000.0);
    EXPECT_EQ(set.numericFields[0].label, CStr(u"La"));
    EXPECT_EQ(set.numericFields[1].value, 2.5);
    EXPECT_EQ(set.numericFields[1].minimum, -1.0);
    EXPECT_EQ(set.numericFields[1].maximum, 9.0);
    // A value that is no number refuses the declaration: the control made
    // for it stays, found but not shown.
    EXPECT_EQ(set.GetCreationOrder(), Ids({u"a", u"b"}));
    EXPECT_NE(set.FindControl(CStr(u"c")), nullptr);
    std::string error;
    // A limit may be None but its key has to be there; without "max" the script gets a KeyError.
    Declare("[{'type': 'numeric', 'id': 'n', 'label': '', 'value': 1, 'min': 0}]", &error);
    EXPECT_NE(error.find("KeyError"), std::string::npos) << error;
}

TEST(ScriptControls, ADeclaredIdAgainRefreshesOnlyAControlOfItsKind)
{
    CUDRControlSet set = Declare("[{'type': 'text', 'id': 'v', 'value': 'one'}, "
                                 "{'type': 'text', 'id': 'v', 'value': 'two'}, "
                                 "{'type': 'static', 'id': 'v', 'value': 'three'}, "
                                 "{'type': 'checkbox', 'id': 'k', 'value': None}]");
    // The second and third declaration of "v" add no entry: the text field keeps its place in the
    // order.
    EXPECT_EQ(set.GetCreationOrder(), Ids({u"v", u"k"}));
    ASSERT_EQ(set.textFields.size(), 1u);
    // The later text replaces the value in place. The static text of the same id is of another
    // kind, so it neither changes the field nor makes a control.
    EXPECT_EQ(set.textFields[0].value, CStr(u"two"));
    EXPECT_TRUE(set.staticFields.empty());
    // None unchecks the box without an error, while a string, as in the next declaration, raises a
    // TypeError.
    EXPECT_FALSE(set.checkBoxes.at(0).checked);
    std::string error;
    Declare("[{'type': 'checkbox', 'id': 'k', 'value': 'yes'}]", &error);
    EXPECT_NE(error.find("TypeError"), std::string::npos) << error;
}

TEST(ScriptControls, ListBoxItemsAreTheTuplesOfTheList)
{
    CUDRControlSet set = Declare("[{'type': 'listbox', 'id': 'l', 'label': 'Reports', "
                                 "'value': [('BET', True), 'plain', ('Langmuir', 0), ['list', 1]]}, "
                                 "{'type': 'listbox', 'id': 'm', 'label': 'x', 'value': ('a', 1)}]");
    ASSERT_EQ(set.listBoxes.size(), 2u);
    // The bare string and the inner list are skipped without an error, so two of the four entries
    // are left. The number 0 counts as unchecked.
    EXPECT_EQ(set.listBoxes[0].items,
              (std::vector<CUDRListBox::SItem>{{CStr(u"BET"), true}, {CStr(u"Langmuir"), false}}));
    EXPECT_EQ(set.listBoxes[0].label, CStr(u"Reports"));
    // A value that is no list refuses the declaration.
    EXPECT_EQ(set.GetCreationOrder(), Ids({u"l"}));
    std::string error;
    // Here the entry is a tuple, but its name is no string; that is a TypeError and not a skipped
    // entry.
    Declare("[{'type': 'listbox', 'id': 'l', 'label': '', 'value': [(1, True)]}]", &error);
    EXPECT_NE(error.find("TypeError"), std::string::npos) << error;
}

TEST(ScriptControls, ReportHeaderOptions)
{
    // Controls of other kinds under the header ids count as none.
    CUDRControlSet none = Declare("[{'type': 'checkbox', 'id': 'bitmap width', 'value': True}, "
                                  "{'type': 'static', 'id': 'report title', 'value': 'S'}, "
                                  "{'type': 'text', 'id': 'show title', 'value': 'yes'}]");
    // The check box under "bitmap width" gives no number, so the width stays at its default of
    // 2.0, like the height, which was not declared at all.
    EXPECT_EQ(none.GetBitmapWidth(), 2.0);
    EXPECT_EQ(none.GetBitmapHeight(), 0.25);
    EXPECT_EQ(none.GetReportTitle(), CStr()); // a static text is not the title
    // Only a check box can turn the title on; a text field that says "yes" does not.
    EXPECT_FALSE(none.ShowTitle());
    EXPECT_FALSE(none.ShowBitmap());
    EXPECT_EQ(none.GetBitmapFile(), CStr());
    CUDRControlSet set = Declare(
        "[{'type': 'text', 'id': 'report title', 'value': 'Metal dispersion'}, "
        "{'type': 'checkbox', 'id': 'show title', 'value': True}, "
        "{'type': 'checkbox', 'id': 'show bitmap', 'value': False}, " +
        Numeric("bitmap width", "3") + ", " + Numeric("bitmap height", "0.5") +
        ", {'type': 'file select', 'id': 'bitmap button', 'value': 'logo.png', 'label': '', "
        "'default description': ''}]");
    EXPECT_EQ(set.GetReportTitle(), CStr(u"Metal dispersion"));
    EXPECT_TRUE(set.ShowTitle());
    EXPECT_FALSE(set.ShowBitmap());
    EXPECT_EQ(set.GetBitmapWidth(), 3.0);
    EXPECT_EQ(set.GetBitmapHeight(), 0.5);
    // A file that is not there is looked for in the program's folder.
    EXPECT_TRUE(set.GetBitmapFile().Text().ends_with(u"/logo.png"));
    // The ending alone would also fit a path given with its folder; this check shows that the bare
    // name was not handed back.
    EXPECT_NE(set.GetBitmapFile(), CStr(u"logo.png"));
}

TEST(ScriptControls, AnAssignedSetTakesTheControlsAndIsNoLongerShown)
{
    CUDRControlSet source = Declare("[" + Numeric("a", "1") + ", " + Numeric("b", "2") + "]");
    CUDRControlSet target;
    target = source;
    EXPECT_EQ(target.GetSetId(), CStr(u"main"));
    EXPECT_EQ(target.GetCreationOrder(), Ids({u"a", u"b"}));
    ASSERT_EQ(target.numericFields.size(), 2u);
    // The dialog ids come along unchanged: b was the second field declared and keeps 2551.
    EXPECT_EQ(target.numericFields[1].GetPrimaryId(), 2551u);
    target.view = reinterpret_cast<CMMBaseView*>(&target); // only its being set counts
    // Assigned a second time with a view in place, since the first assignment could not show that
    // the view is cleared.
    target = source;
    EXPECT_EQ(target.view, nullptr);
}

} // namespace control_set_test
