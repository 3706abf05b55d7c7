// OK in the Diagrams dialog with entries that cannot be drawn: the dialog
// refuses them with a message that names the box, stays open with what was
// typed and starts no run; entries that can be drawn run to their end.
#include <set>

#include "platform/os/Files.h"
#include "calculator/diagrams/DiagramRun.h"
#include "calculator/diagrams/tests/DiagramsFixture.h"
#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/Messages.h"
#include "calculator/substance/CalcRun.h"
#include "platform/app/Application.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Navigation.h"

namespace diagram_entries_test {

using namespace praxol;
using namespace praxol::DiagramIds;
using diagrams_fixture::DiagramsTest;

struct DiagramEntriesTest : DiagramsTest {
    int runs = 0;

    void SetUp() override
    {
        DiagramsTest::SetUp();
        SetDiagramGenerator([this] { ++runs; });
    }
    void TearDown() override
    {
        SetDiagramGenerator(nullptr);
        DiagramsTest::TearDown();
    }
    // A fresh dialog for the next case: nothing typed before is kept.
    void Fresh()
    {
        ResetDiagramsDialog();
        DiagramPresetXCode.clear();
        DiagramPresetYCode.clear();
        MoreShown = 0;
        boxes.clear();
        runs = 0;
    }
    // The first family of the p-T diagram as its boxes name it.
    static std::string Family(plat::Dialog& d)
    {
        std::string caption = Caption(d, 1);
        std::erase(caption, '&');
        return caption;
    }
};

// Every refused entry: the boxes typed into (id, text), the box the message
// names and the focus goes to, and the message with "{f}" for the first
// family's caption.
struct Refusal {
    std::vector<std::pair<int, std::string>> typed;
    int box;
    std::string message;
};

std::string WithFamily(std::string text, const std::string& family)
{
    if (const size_t at = text.find("{f}"); at != std::string::npos)
        text.replace(at, 3, family);
    return text;
}

TEST_F(DiagramEntriesTest, EntriesThatCannotBeDrawnAreRefusedNamingTheirBox)
{
    const int from = PropBox(1, 0), to = PropBox(1, 1), step = PropBox(1, 2);
    const std::string wrongSign = "The value in the box Step ({f}) must be greater than 0: the lines go from From up to To.";
    const std::string tooMany =
        "The value in the box Step ({f}) gives more than 1000 lines. Please enter a larger step or a shorter range.";
    const std::string logScale = "is on a logarithmic scale: both of its ends must be greater than 0 (a range that "
                                 "starts below 0 gives a linear scale).";
    const Refusal cases[] = {
        // Axis ranges: blank, no number, one value twice, 0 on a logarithmic axis.
        {{{XRangeFrom, ""}}, XRangeFrom, "Please enter a number in the box x-Axis Range."},
        {{{XRangeTo, "abc"}}, XRangeTo, "Please enter a number in the box x-Axis Range."},
        {{{YRangeFrom, "  "}}, YRangeFrom, "Please enter a number in the box y-Axis Range."},
        {{{XRangeFrom, "300"}, {XRangeTo, "300"}}, XRangeTo, "The x-Axis Range must not begin and end at the same value."},
        {{{YRangeFrom, "0"}}, YRangeFrom, "The y-Axis Range " + logScale},
        {{{YRangeFrom, "10"}, {YRangeTo, "-5"}}, YRangeTo, "The y-Axis Range " + logScale},
        {{{LabelsSkip, ""}}, LabelsSkip, "Please enter a number in the box Unlabeled Lines."},
        // A family's boxes that hold no number.
        {{{from, "abc"}}, from, "Please enter a number in the box From ({f})."},
        {{{to, "1,,2"}}, to, "Please enter a number in the box To ({f})."},
        {{{step, "abc"}}, step, "Please enter a number in the box Step ({f})."},
        {{{step, "*x"}}, step, "Please enter a number in the box Step ({f})."},
        {{{PropBox(1, 5), "7k"}}, PropBox(1, 5), "Please enter a number in the box Additional values ({f})."},
        // Steps that never reach To (endless before), or only after too many lines.
        {{{from, "1"}, {to, "10"}, {step, "-5"}}, step, wrongSign},
        {{{from, "10"}, {to, "10"}, {step, "-5"}}, step, wrongSign},
        {{{from, "-5"}, {to, "100"}, {step, "*10"}}, from,
         "A step of the form *factor needs a value of 0 or more in the box From ({f})."},
        {{{from, "0"}, {to, "1000000"}, {step, "0"}}, step, tooMany},
        {{{from, "1"}, {to, "2"}, {step, "1e-9"}}, step, tooMany},
        {{{from, "1e20"}, {to, "2e20"}, {step, "1"}}, step, tooMany},  // the step moves nothing
        {{{from, "1"}, {to, "1e6"}, {step, "*1.000001"}}, step, tooMany},
        {{{from, "0"}, {to, "1000"}, {step, "1"}}, step, tooMany},  // 1001 lines
    };
    for (const Refusal& c : cases) {
        Fresh();
        const std::string where = c.typed.front().second + " in " + std::to_string(c.typed.front().first);
        Open("p", "T", [&](plat::Dialog& d) {
            plat::ActivateTopLevel(&d);
            for (const auto& [id, text] : c.typed)
                SetText(d, id, text);
            d.OnOK();
            EXPECT_EQ(d.Result(), 0) << where;  // still open
            ASSERT_EQ(boxes.size(), 1u) << where;
            EXPECT_EQ(boxes[0], WithFamily(c.message, Family(d))) << where;
            EXPECT_TRUE(d.GetDlgItem(c.box)->HasFocus()) << where;
            EXPECT_TRUE(d.GetDlgItem(c.box)->IsShownFlag()) << where;
            for (const auto& [id, text] : c.typed)
                EXPECT_EQ(Text(d, id), text) << where;
        });
        EXPECT_EQ(runs, 0) << where;
    }
    // The last refusal's entries mended: OK draws.
    Fresh();
    Open("p", "T", [&](plat::Dialog& d) {
        SetText(d, PropBox(1, 0), "0");
        SetText(d, PropBox(1, 1), "1000");
        SetText(d, PropBox(1, 2), "1");
        d.OnOK();
        EXPECT_EQ(boxes.size(), 1u);
        SetText(d, PropBox(1, 2), "10");
        d.OnOK();
        EXPECT_EQ(d.Result(), plat::IDOK);
    });
    EXPECT_EQ(runs, 1);
}

// The picture of a refusal: the real message box, and the dialog still open
// with what was typed. (The pictures are kept beside the tests for people to
// look at.)
TEST_F(DiagramEntriesTest, TheRefusalsPicture)
{
    struct Presser : plat::Window {
        bool saved = false;
        int pressed = 0;
        void OnTimer(int) override
        {
            if (!plat::IsMessageBoxShowing())
                return;
            saved = plat::SaveActiveModalScreenshot(plat::TempFolder() + "diagrams_refused_message.png");
            ++pressed;
            plat::SendKeyToActiveModal(plat::Key::Return);
        }
    } presser;
    ASSERT_TRUE(presser.CreateTopLevel(u"presser", {0, 0, 10, 10}));
    presser.SetTimer(1, 30);
    plat::SetMessageBoxHook(nullptr);
    Open("p", "T", [&](plat::Dialog& d) {
        plat::ActivateTopLevel(&d);
        SetText(d, PropBox(1, 0), "1");
        SetText(d, PropBox(1, 1), "10");
        SetText(d, PropBox(1, 2), "-5");
        d.OnOK();
        EXPECT_EQ(d.Result(), 0);
        EXPECT_EQ(Text(d, PropBox(1, 2)), "-5");
        ASSERT_TRUE(plat::SaveScreenshot(d, plat::TempFolder() + "diagrams_refused.png"));
    });
    presser.Destroy();
    EXPECT_TRUE(presser.saved);
    EXPECT_EQ(presser.pressed, 1);
    plat::Image shot;
    ASSERT_TRUE(shot.LoadFromFile(plat::TempFolder() + "diagrams_refused_message.png"));
    EXPECT_GT(shot.Width(), 200);
    EXPECT_EQ(runs, 0);
}

// Entries that can be drawn, however odd, run to their end: a reversed
// range is drawn from its smaller end, From above To draws From, a blank From
// draws the additional values, a Step of 0 is 1 and a lone "*" doubles.
TEST_F(DiagramEntriesTest, OddEntriesThatCanBeDrawnRunToTheirEnd)
{
    SetDiagramGenerator(&Diagrams::GenerateDiagram);
    fake->SetAnswer("PxPressure", [](const PxCall& c) { c.SetReal(3, c.args[1].d * 8.314 * c.args[0].d); });
    using V = std::vector<double>;
    struct Drawn {
        std::vector<std::pair<int, std::string>> typed;
        V isochores;  // the densities of the first family's lines (mol/dm3)
    };
    const int from = PropBox(1, 0), to = PropBox(1, 1), step = PropBox(1, 2);
    const Drawn cases[] = {
        {{{YRangeFrom, "100000"}, {YRangeTo, "100"}, {from, "10"}, {to, "20"}, {step, "10"}}, {10, 20}},
        {{{from, "20"}, {to, "10"}, {step, "5"}}, {20}},
        {{{from, ""}, {to, "10"}, {step, "5"}, {PropBox(1, 4), "3"}}, {3}},
        {{{from, "1"}, {to, "3"}, {step, "0"}}, {1, 2, 3}},
        {{{from, "1"}, {to, "8"}, {step, "*"}}, {1, 2, 4, 8}},
        {{{from, "1"}, {to, "1000"}, {step, "*10"}}, {1, 10, 100, 1000}},
    };
    DrawSaturationLines = 0;
    for (const Drawn& c : cases) {
        Fresh();
        const std::string where = c.typed.front().second + " in " + std::to_string(c.typed.front().first);
        Open("p", "T", [&](plat::Dialog& d) {
            EXPECT_EQ(DiagramFrames().density, 1);
            for (int n = 1; n <= 4; ++n)
                Box(d, PropCheck + n).SetCheck(0);
            for (const auto& [id, text] : c.typed)
                SetText(d, id, text);
            fake->ClearCalls();
            d.OnOK();
            EXPECT_EQ(d.Result(), plat::IDOK) << where;
        });
        EXPECT_TRUE(boxes.empty()) << where << ": " << (boxes.empty() ? "" : boxes[0]);
        EXPECT_FALSE(CalcRun::Active()) << where;
        ASSERT_EQ(PlotSlotCount, 1) << where;
        EXPECT_LT(PlotYMin[1], PlotYMax[1]) << where;
        V isochores;
        for (const PxCall* call : fake->CallsOf("PxSaturationD"))
            isochores.push_back(call->args[0].d);
        EXPECT_EQ(isochores, c.isochores) << where;
        Graphics::CloseSessionPlots();
    }
    SetDiagramGenerator(nullptr);
}

} // namespace diagram_entries_test
