// The Diagrams dialog: its controls, the axis lists, the fill for the
// current substance and axes at every showing, More/Less, the density and
// volume captions, and OK's storing of the entries.
#include "calculator/diagrams/DiagramsDialog.h"

#include <cmath>
#include <memory>

#include "calculator/diagrams/DiagramAxes.h"
#include "calculator/diagrams/DiagramRun.h"
#include "calculator/diagrams/DiagramTables.h"
#include "calculator/shell/AsciiCase.h"
#include "calculator/shell/Banner.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/NumberBoxes.h"
#include "calculator/shell/State.h"
#include "calculator/substance/PropertyCode.h"
#include "platform/os/Text.h"
#include "platform/text/NumberText.h"
#include "platform/window/Controls.h"

namespace praxol {

namespace {

using namespace DiagramIds;
using plat::Rect;
using Diagrams::BoxText;

constexpr int kTwips = 15;  // twips per pixel at 96 dpi
// The dialog font is wider than the one the twips were laid out for: every
// horizontal position and width is widened by this factor.
constexpr double kWiden = 1.25;
// Indexed by frame number 1..4; element 0 is a filler. Neighbouring frames start 1800 twips apart
// and are 1690 wide, which leaves a gap of 110.
constexpr int kFrameLeft[5] = {0, 240, 2040, 3840, 5640};
constexpr int kFrameTop = 240, kFrameWidth = 1690;
constexpr int kAxisHeight = 970, kSpacingHeight = 1215, kLabelsHeight = 1120, kOptionsHeight = 2340;
// Subtracted from a whole dialog height to get the client height that SetDialogSize is given:
// (7695 - 450) / 15 = 483 pixels at load.
constexpr int kButtonHeight = 375, kCaptionTwips = 450;
// Tops of the additional-value rows (elements 3..8 and 9..14).
constexpr int kValueTops[6] = {1800, 2160, 2520, 2880, 3240, 3600};
constexpr int kValueHeight = 280, kLabelAVTop = 1560;

// Turns a twips layout into pixels, widening the horizontal values and leaving the vertical ones
// as they are. Fractions are cut off, not rounded: a frame 1690 wide becomes 1690 * 1.25 / 15 =
// 140 pixels, and a button 375 high becomes 25.
Rect Twips(int left, int top, int width, int height)
{
    const auto x = [](int v) { return static_cast<int>(v * kWiden / kTwips); };
    return Rect::FromSize(x(left), top / kTwips, x(width), height / kTwips);
}

std::u16string U(const std::string& s) { return plat::Utf8ToUtf16(s); }
std::string U8(const std::u16string& s) { return plat::Utf16ToUtf8(s); }

// A number read by the user's locale; false when the whole text is none.
bool ReadNumber(const std::string& text, double& value)
{
    // With FlipCommas set, the separators are exchanged first, so the text reaches the locale
    // parser in the form it reads.
    const std::string s = FlipCommas ? Library::SwapSeparators(text) : text;
    double v = 0;
    // Infinite and NaN results count as no number. On failure the caller's variable keeps its old
    // value.
    if (!plat::ParseLocaleNumber(U(s), v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// A group of controls placed relative to a frame.
struct Placed {
    // Points at a control that is a member of the window and is not owned here. The offsets are
    // twips from the frame's top left corner, so Place can move a frame with its contents by one
    // new corner.
    plat::Window* window;
    int left, top, width, height;
};

// These four live outside the window so that the accessors at the end can return them whether or
// not the dialog is loaded. AssignFrames writes the frames, MoreClick the layout and StoreEntries
// the entries.
DiagramFrameAssignment g_frames;
DiagramLayout g_layout;
DiagramGenerator g_generator;
DiagramEntries g_entries;

// One instance is kept between showings, so text and ticks in its controls survive closing. Each
// activation runs the fill, which decides how much of that to replace; OK checks the entries
// before storing them.
class DiagramsWindow : public plat::Dialog {
public:
    DiagramsWindow() : plat::Dialog(Template) {}

    // Form_Load: the controls and the axis lists.
    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        // Width is (7530 - 120) * 1.25 / 15 = 617 pixels. MoreClick later changes the height but
        // reuses this width from the client rectangle.
        SetDialogSize({static_cast<int>((7530 - 120) * kWiden / kTwips), (7695 - kCaptionTwips) / kTwips});
        for (int n = 1; n <= 4; ++n)
            MakeFamilyFrame(n);
        MakeAxisFrame();
        MakeLowerFrames();
        m_ok.Create(this, plat::ControlKind::DefButton, plat::IDOK, u"&OK", Twips(6120, 4320, 1215, kButtonHeight));
        m_cancel.Create(this, plat::ControlKind::Button, plat::IDCANCEL, u"&Cancel", Twips(6120, 4800, 1215, kButtonHeight));
        m_more.Create(this, plat::ControlKind::Button, MoreButton, u"Mo&re", Twips(6120, 5280, 1215, kButtonHeight));
        m_check[1].SetCheck(1);
        m_course[1].SetCheck(1);
        m_labels[0].SetCheck(1);
        m_labels[1].SetCheck(1);
        // List element 0 is skipped, so combo item i stands for list element i + 1. AxisClick
        // relies on that shift, and the combo order must stay the list order.
        const auto& xs = DiagramAxes::XList();
        for (size_t i = 1; i < xs.size(); ++i)
            m_xProperty.AddString(U(xs[i].name));
        const auto& ys = DiagramAxes::YList();
        for (size_t i = 1; i < ys.size(); ++i)
            m_yProperty.AddString(U(ys[i].name));
        return false;
    }

    void OnActivated() override
    {
        // An activation that arrives while a fill is running is ignored. Otherwise a note shown
        // from within ActivateSteps could start the fill again before it has finished.
        if (!m_activating)
            Activate();
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        // The 60 family boxes have consecutive ids, 15 to a frame. An id of Prop + 17 gives frame
        // 17 / 15 + 1 = 2 and element 17 % 15 = 2, the Step box of the second frame. PropBox must
        // keep numbering them this way.
        if (id >= Prop && id < Prop + 60) {
            const int frame = (id - Prop) / 15 + 1;
            // A change of text ticks the family, so typing a value is enough to select it. Text
            // set by the program can arrive here too, which is why AssignFrames saves the ticks
            // and puts them back.
            if (code == plat::Notify::Change)
                m_check[frame].SetCheck(1);  // Prop1_Change .. Prop4_Change
            else if (code == plat::Notify::SetFocus)
                m_prop[frame][(id - Prop) % 15].SetSel(0, -1);
            return true;
        }
        if (code == plat::Notify::SetFocus) {
            if (id == XRangeFrom || id == XRangeTo || id == YRangeFrom || id == YRangeTo || id == LabelsSkip) {
                static_cast<plat::Edit*>(ctrl)->SetSel(0, -1);
                return true;
            }
        }
        if ((id == XProperty || id == YProperty) && code == plat::Notify::SelChange) {
            AxisClick(id == XProperty);
            return true;
        }
        if (id >= OptionsBox0 && id <= OptionsBox4 && code == plat::Notify::Clicked) {
            OptionsBoxClick(id - OptionsBox0);
            return true;
        }
        if (id == MoreButton && code == plat::Notify::Clicked) {
            MoreClick();
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    void OnOK() override
    {
        // A refused entry leaves the dialog open; CheckEntries has by then shown the message and
        // picked the box to correct.
        if (!StoreEntries())
            return;
        EndDialog(plat::IDOK);
    }

    // ---- Form_Activate: the fill for the current substance and axes (an
    // axis chosen in the dialog finds the substance and units as they were,
    // and offers no defaults anew).
    void Activate(bool offerDefaults = true)
    {
        m_activating = true;
        ActivateSteps(offerDefaults);
        m_activating = false;
    }

    void AxisClick(bool x)
    {
        plat::ComboBox& box = x ? m_xProperty : m_yProperty;
        // A negative index means that nothing is selected, and must not reach the list lookup
        // below.
        const int item = box.GetCurSel();
        if (item < 0)
            return;
        const auto& list = x ? DiagramAxes::XList() : DiagramAxes::YList();
        std::string& code = x ? DiagramXCode : DiagramYCode;
        const auto& entry = list[static_cast<size_t>(item + 1)];
        // Choosing the axis already in use changes nothing, so the ranges typed in the boxes are
        // not written over. The stored code is in lower case by now, since ActivateSteps converts
        // it.
        if (entry.code == code)
            return;
        code = entry.code;
        // Tells ActivateSteps to stop once the axis boxes are filled, before it assigns the family
        // frames. It has to be set before the call.
        m_axisChanged = 1;
        Activate(false);
        // The fill ends with the focus elsewhere, because MoreClick gives it to OK; this returns
        // it to the combo the user was in.
        box.SetFocus();
    }

    // Flips between the short and the long form and lays out everything below the family frames
    // again. ActivateSteps also uses it just to apply the present state, by flipping MoreShown
    // beforehand.
    void MoreClick()
    {
        MoreShown = static_cast<int16_t>(1 - MoreShown);
        m_more.Show(true);
        DiagramLayout& l = g_layout;
        if (MoreShown == 1) {
            m_more.SetText(u"&Less");
            // The long frame is 3600 + 280 + 150 = 4030 twips high and the short one 1560 + 50 =
            // 1610. The positions below all follow from this height.
            l.frameHeight = kValueTops[5] + kValueHeight + 150;
        } else {
            m_more.SetText(u"Mo&re");
            l.frameHeight = kLabelAVTop + 50;
        }
        for (int n = 1; n <= 4; ++n) {
            m_labelAV[n].Show(MoreShown == 1);
            // A frame without a family stays hidden, so its additional boxes must not appear when
            // More is pressed.
            for (int e = 3; e < 15; ++e)
                m_prop[n][e].Show(MoreShown == 1 && m_frameShown[n]);
            m_familyFrame[n].Move(Twips(kFrameLeft[n], kFrameTop, kFrameWidth, l.frameHeight));
        }
        // The frames are stacked, each top being the one above plus its height. In the short form
        // the axis frame is at 240 + 1610 = 1850, the spacing frame at 2820 and the labels frame
        // at 4035. The options frame stands beside the spacing frame and shares its top.
        l.axisTop = kFrameTop + l.frameHeight;
        l.spacingTop = l.axisTop + kAxisHeight;
        l.labelsTop = l.spacingTop + kSpacingHeight;
        Place(m_axisGroup, 240, l.axisTop);
        Place(m_spacingGroup, 240, l.spacingTop);
        Place(m_labelsGroup, 240, l.labelsTop);
        Place(m_optionsGroup, 2640, l.spacingTop);
        l.okTop = kFrameTop + l.frameHeight + 100;
        l.cancelTop = l.okTop + kButtonHeight + 100;
        l.moreTop = l.cancelTop + kButtonHeight + 100;
        m_ok.Move(Twips(6120, l.okTop, 1215, kButtonHeight));
        m_cancel.Move(Twips(6120, l.cancelTop, 1215, kButtonHeight));
        m_more.Move(Twips(6120, l.moreTop, 1215, kButtonHeight));
        // In the short form this is 4035 + 1120 + 600 = 5755 twips, which gives (5755 - 450) / 15
        // = 353 pixels of client height.
        l.dialogHeight = l.labelsTop + kLabelsHeight + 600;
        SetDialogSize({GetClientRect().Width(), (l.dialogHeight - kCaptionTwips) / kTwips});
        m_ok.SetFocus();
    }

    // OptionsBox_Click: element 3 swaps the density and volume captions.
    void OptionsBoxClick(int element)
    {
        if (element != 3)
            return;
        // The caption is the record of which quantity is shown, so a second call undoes the first.
        // The tests look at the start of the text, which keeps them independent of the unit in
        // brackets. The numbers in the boxes are not converted here.
        auto caption = [this](int n) { return U8(m_check[n].GetText()); };
        const std::string volume = "&Volume (" + UnitLabels[4] + ")";
        const std::string density = "&Density (" + UnitLabels[3] + ")";
        if (caption(2).rfind("&Density", 0) == 0)
            m_check[2].SetText(U(volume));
        else if (caption(3).rfind("&Density", 0) == 0)
            m_check[3].SetText(U(volume));
        else if (caption(2).rfind("&Volume", 0) == 0)
            m_check[2].SetText(U(density));
        else if (caption(3).rfind("&Volume", 0) == 0)
            m_check[3].SetText(U(density));
    }

    // Arrays of size 5 are indexed by frame 1..4, with element 0 unused. In m_prop, elements 0..2
    // are From, To and Step, and 3..14 are the additional values.
    plat::Button m_check[5];
    plat::Edit m_prop[5][15];
    plat::Button m_twoPhase[5];
    plat::Edit m_xFrom, m_xTo, m_yFrom, m_yTo, m_skip;
    plat::Static m_xUnits, m_yUnits;
    plat::ComboBox m_xProperty, m_yProperty;
    plat::Button m_course[4], m_labels[2], m_options[5];
    plat::Button m_ok, m_cancel, m_more;
    std::string m_xAxisName, m_yAxisName;
    int16_t m_axisChanged = 0;
    // Set by AssignFrames and read by MoreClick. It starts as true for all four frames because
    // MoreClick runs before the first assignment.
    bool m_frameShown[5] = {false, true, true, true, true};

private:
    // Builds one frame with no caption on its check box; AssignFrames later decides which family
    // it holds and writes the caption and the values.
    void MakeFamilyFrame(int n)
    {
        const int L = kFrameLeft[n];
        m_familyFrame[n].Create(this, plat::ControlKind::Group, FamilyFrame + n, u"", Twips(L, kFrameTop, kFrameWidth, 3970), "");
        m_check[n].Create(this, plat::ControlKind::Check, PropCheck + n, u"", Twips(L + 90, 60, kFrameWidth - 120, 255));
        const char16_t* fields[3] = {u"&From", u"To", u"&Step"};
        for (int f = 0; f < 3; ++f) {
            m_fieldLabel[n][f].Create(this, plat::ControlKind::Static, FieldLabel + 3 * (n - 1) + f, fields[f],
                                      Twips(L + 90, kFrameTop + 270 + 360 * f, 480, 255), "");
            m_prop[n][f].Create(this, plat::ControlKind::Edit, PropBox(n, f), u"", Twips(L + 600, kFrameTop + 240 + 360 * f, 850, 280));
            m_fieldLabel[n][f].SetMnemonicTarget(&m_prop[n][f]);
        }
        // Frame 4 has no 2-phase box, so loops over m_twoPhase must stop at 3.
        if (n <= 3)
            m_twoPhase[n].Create(this, plat::ControlKind::Check, TwoPhase + n, u"Show &2-phase",
                                 Twips(L + 120, kFrameTop + 1320, kFrameWidth - 200, 255));
        m_labelAV[n].Create(this, plat::ControlKind::Static, LabelAV + n, u"Additional &values",
                            Twips(L + 180, kFrameTop + kLabelAVTop, kFrameWidth - 240, 240), "");
        for (int e = 3; e < 15; ++e) {
            // Elements 3..8 fill the left column from the top and 9..14 the right one. Element 10
            // goes to left 900 and row (10 - 3) % 6 = 1, at top 2160.
            const int left = e <= 8 ? 180 : 900;
            const int top = kValueTops[(e - 3) % 6];
            m_prop[n][e].Create(this, plat::ControlKind::Edit, PropBox(n, e), u"", Twips(L + left, kFrameTop + top, 600, kValueHeight));
        }
        m_labelAV[n].SetMnemonicTarget(&m_prop[n][3]);
    }

    void MakeAxisFrame()
    {
        auto& g = m_axisGroup;
        m_axisFrame.Create(this, plat::ControlKind::Group, AxisFrame, u"Axis scaling", Twips(0, 0, 5780, kAxisHeight), "");
        g.frame = &m_axisFrame;
        g.width = 5780, g.height = kAxisHeight;
        struct Row {
            plat::Static* label; plat::Edit* from; plat::Static* to; plat::Edit* end; plat::Static* units; plat::ComboBox* box;
            int labelId, fromId, toId, endId, unitsId, boxId; const char16_t* caption; int top;
        };
        // The two rows differ in their controls, ids, caption and top, so one loop builds both.
        // The tops are relative to the axis frame.
        Row rows[2] = {
            {&m_axisLabel[0], &m_xFrom, &m_toLabel[0], &m_xTo, &m_xUnits, &m_xProperty, XRangeLabel, XRangeFrom,
             XRangeTo_, XRangeTo, XUnits, XProperty, u"&x-Axis Range", 240},
            {&m_axisLabel[1], &m_yFrom, &m_toLabel[1], &m_yTo, &m_yUnits, &m_yProperty, YRangeLabel, YRangeFrom,
             YRangeTo_, YRangeTo, YUnits, YProperty, u"&y-Axis Range", 600},
        };
        for (Row& r : rows) {
            Add(g, r.label, r.labelId, plat::ControlKind::Static, r.caption, 120, r.top + 30, 1150, 255, "");
            Add(g, r.from, r.fromId, plat::ControlKind::Edit, u"", 1290, r.top, 780, 285, "tabstop");
            Add(g, r.to, r.toId, plat::ControlKind::Static, u"to", 2110, r.top + 30, 240, 255, "");
            Add(g, r.end, r.endId, plat::ControlKind::Edit, u"", 2360, r.top, 780, 285, "tabstop");
            Add(g, r.units, r.unitsId, plat::ControlKind::Static, u"", 3200, r.top + 30, 950, 255, "");
            Add(g, r.box, r.boxId, plat::ControlKind::ComboList, u"", 4200, r.top - 30, 1455, 315, "tabstop");
            r.label->SetMnemonicTarget(r.from);
        }
    }

    void MakeLowerFrames()
    {
        // Creates the frame at the origin with its size only; Place gives it a position once its
        // children have been added.
        auto frame = [this](Group& g, plat::Control& f, int id, const char16_t* caption, int w, int h) {
            f.Create(this, plat::ControlKind::Group, id, caption, Twips(0, 0, w, h), "");
            g.frame = &f;
            g.width = w, g.height = h;
        };
        frame(m_spacingGroup, m_spacingFrame, SpacingFrame, u"Point spacing", 2280, kSpacingHeight);
        const char16_t* courses[4] = {u"Co&arse", u"&Medium", u"Fin&e", u"&Very fine"};
        // The first radio button carries the group flag, which marks where the set of four begins.
        // The index k is what StoreEntries keeps as the course.
        for (int k = 0; k < 4; ++k)
            Add(m_spacingGroup, &m_course[k], Course0 + k, plat::ControlKind::Radio, courses[k], 150, 230 + 230 * k, 2000,
                230, k == 0 ? "group tabstop" : "tabstop");
        frame(m_labelsGroup, m_labelsFrame, LabelsFrame, u"Labels", 2280, kLabelsHeight);
        Add(m_labelsGroup, &m_labels[0], LabelsBox0, plat::ControlKind::Check, u"&Include labels", 150, 230, 2000, 240, "tabstop");
        Add(m_labelsGroup, &m_labels[1], LabelsBox1, plat::ControlKind::Check, u"with &units", 150, 480, 2000, 240, "tabstop");
        Add(m_labelsGroup, &m_skip, LabelsSkip, plat::ControlKind::Edit, u"", 150, 740, 375, 285, "tabstop");
        Add(m_labelsGroup, &m_skipLabel, SkipLabel, plat::ControlKind::Static, u"Unla&beled Lines", 600, 770, 1600, 255, "");
        m_skipLabel.SetMnemonicTarget(&m_skip);
        frame(m_optionsGroup, m_optionsFrame, OptionsFrame, u"Options", 3375, kOptionsHeight);
        const char16_t* options[5] = {u"Dra&w saturation lines", u"Draw meltin&g line", u"Connect saturation states",
                                      u"Swap density for specific volume", u"Add s and v lines at saturated temp."};
        for (int k = 0; k < 5; ++k)
            Add(m_optionsGroup, &m_options[k], OptionsBox0 + k, plat::ControlKind::Check, options[k], 150, 280 + 400 * k,
                3150, 255, "tabstop");
        // Starting positions only: MoreClick replaces them when the fill applies the layout.
        Place(m_axisGroup, 240, 4200);
        Place(m_spacingGroup, 240, 5160);
        Place(m_labelsGroup, 240, 6360);
        Place(m_optionsGroup, 2640, 5160);
    }

    struct Group {
        plat::Control* frame = nullptr;
        int width = 0, height = 0;
        std::vector<Placed> children;
    };
    template <class C>
    void Add(Group& g, C* control, int id, plat::ControlKind kind, const char16_t* text, int left, int top, int w, int h,
             const char* flags)
    {
        // Created at the origin in its final size. The offsets are recorded beside it, and the
        // control reaches its place with the next Place of its group.
        control->Create(this, kind, id, text, Twips(0, 0, w, h), flags);
        g.children.push_back({control, left, top, w, h});
    }
    // Adds the offsets in twips before converting, so each child is rounded once from its full
    // position and does not pile up the frame's rounding with its own.
    void Place(Group& g, int left, int top)
    {
        g.frame->Move(Twips(left, top, g.width, g.height));
        for (const Placed& p : g.children)
            p.window->Move(Twips(left + p.left, top + p.top, p.width, p.height));
    }

    void ActivateSteps(bool offerDefaults);
    void AssignFrames();
    // Refuses entries OK cannot draw, with a message naming the box, which
    // then has the focus; every entry stays as typed.
    bool CheckEntries();
    bool Refuse(plat::Edit& box, const std::string& message);
    bool StoreEntries();

    plat::Control m_familyFrame[5];
    plat::Static m_fieldLabel[5][3];
    plat::Static m_labelAV[5];
    plat::Control m_axisFrame, m_spacingFrame, m_labelsFrame, m_optionsFrame;
    plat::Static m_axisLabel[2], m_toLabel[2], m_skipLabel;
    Group m_axisGroup, m_spacingGroup, m_labelsGroup, m_optionsGroup;
    bool m_activating = false;
};

// Runs the numbered steps in order and may stop early: when the defaults cannot be offered, when
// the axes are the ones already shown, when the property has no equation, or after an axis was
// chosen in the dialog. What a step writes before such a stop stays in effect.
void DiagramsWindow::ActivateSteps(bool offerDefaults)
{
    Diagrams::Tables& t = Diagrams::DialogTables();
    // 1. Label and option boxes from the stored options.
    if (IncludeLabels > 1)
        IncludeLabels = 1;
    m_labels[0].SetCheck(IncludeLabels);
    m_labels[1].SetCheck(LabelsWithUnits ? 1 : 0);
    // This order must match the captions in MakeLowerFrames and the pointers in StoreEntries,
    // since the three are tied together by index alone.
    const int16_t options[5] = {DrawSaturationLines, DrawMeltingLine, ConnectSaturationStates, SwapDensityVolume,
                                SaturatedTempLines};
    for (int k = 0; k < 5; ++k)
        m_options[k].SetCheck(options[k] ? 1 : 0);
    if (UnlabeledLines < 0)
        UnlabeledLines = 0;
    m_skip.SetText(U(std::to_string(UnlabeledLines)));
    // 2. The library on the current substance.
    PropertyCode::UseCurrentSubstance();
    // 3, 4. Codes in lower case; composition only for binary mixtures.
    for (std::string* code : {&DiagramXCode, &DiagramYCode})
        *code = Ascii::Lower(*code);
    // Emptied first, so that a code found in neither list leaves a blank name and not the one from
    // the previous showing.
    m_xAxisName.clear();
    m_yAxisName.clear();
    // Falls back to temperature before the names and the combo selection are worked out, so the
    // later steps see an axis that can be drawn. The comparison needs the lower case made just
    // above.
    if (DiagramXCode == "x" && ComponentCount != 2) {
        ShowNote(Message(CompositionRefused));
        DiagramXCode = "t";
    }
    // 5. Names and combo selections (by code the combos notify nothing).
    const int xi = DiagramAxes::XIndex(DiagramXCode), yi = DiagramAxes::YIndex(DiagramYCode);
    const auto& xs = DiagramAxes::XList();
    const auto& ys = DiagramAxes::YList();
    if (xi > 0)
        m_xAxisName = xs[static_cast<size_t>(xi)].name;
    if (yi > 0)
        m_yAxisName = ys[static_cast<size_t>(yi)].name;
    if (int at = m_xProperty.FindStringExact(-1, U(m_xAxisName)); at >= 0 && !m_xAxisName.empty())
        m_xProperty.SetCurSel(at);
    if (int at = m_yProperty.FindStringExact(-1, U(m_yAxisName)); at >= 0 && !m_yAxisName.empty())
        m_yProperty.SetCurSel(at);
    // 6. Caption.
    SetText(U("Setup " + m_yAxisName + " vs. " + m_xAxisName + " Plot"));
    // 7. The current substance's default ranges in every entry the user has
    // not changed (in all of them when they are reset); the user's own in the
    // current units. Anything new is shown in full.
    if (offerDefaults) {
        // On failure the dialog closes as cancelled, and DiagramRangesReset is still set if it
        // was, so the reset is tried again at the next showing.
        bool changed = false;
        if (!Diagrams::OfferDefaults(DiagramRangesReset != 0, changed)) {
            ShowNote(Message(InputsNotRecognized));
            EndDialog(plat::IDCANCEL);
            return;
        }
        // Clearing the remembered codes makes the comparison in step 8 fail, which forces the
        // boxes to be written again even though the axes are the same.
        if (changed) {
            DiagramPresetXCode.clear();
            DiagramPresetYCode.clear();
        }
    }
    // 8. The same axes again: the dialog keeps what it shows.
    DiagramRangesReset = 0;
    // Returning here leaves ranges, family values and ticks as the user last saw them. The options
    // and the caption were already refreshed above.
    if (DiagramXCode == DiagramPresetXCode && DiagramYCode == DiagramPresetYCode)
        return;
    // 9. Family frames enabled (a composition axis uses frame 1 only), and the layout.
    m_check[1].Enable(true);
    const bool composition = DiagramXCode == "x";
    for (int n = 2; n <= 4; ++n) {
        m_check[n].Enable(!composition);
        m_familyFrame[n].Enable(!composition);
        for (plat::Edit& e : m_prop[n])
            e.Enable(!composition);
    }
    for (int n = 1; n <= 3; ++n) {
        m_twoPhase[n].Enable(!composition);
        // The tick is removed as well as the box disabled, because StoreEntries reads the tick
        // without asking whether the box is enabled.
        if (composition)
            m_twoPhase[n].SetCheck(0);
    }
    // MoreClick flips the state itself, so flipping it first cancels out: 1 becomes 0 here and 1
    // again inside. The result is a fresh layout in the form that was already chosen.
    MoreShown = static_cast<int16_t>(1 - MoreShown);
    MoreClick();
    // 10. Axis ranges and units: those typed for this diagram, else its own.
    const auto typed = t.typedAxes.find({DiagramXCode, DiagramYCode});
    // The axes are decided separately. If just the y range was typed, x still takes the current
    // default, although the stored entry holds four numbers.
    const bool ownX = typed != t.typedAxes.end() && typed->second.x;
    const bool ownY = typed != t.typedAxes.end() && typed->second.y;
    if (xi > 0) {
        m_xFrom.SetText(U(BoxText(ownX ? typed->second.range[0] : t.xMin[static_cast<size_t>(xi)])));
        m_xTo.SetText(U(BoxText(ownX ? typed->second.range[1] : t.xMax[static_cast<size_t>(xi)])));
        m_xUnits.SetText(U(UnitLabels[static_cast<size_t>(xs[static_cast<size_t>(xi)].dimension)]));
    }
    if (yi > 0) {
        m_yFrom.SetText(U(BoxText(ownY ? typed->second.range[2] : t.yMin[static_cast<size_t>(yi)])));
        m_yTo.SetText(U(BoxText(ownY ? typed->second.range[3] : t.yMax[static_cast<size_t>(yi)])));
        m_yUnits.SetText(U(UnitLabels[static_cast<size_t>(ys[static_cast<size_t>(yi)].dimension)]));
    }
    // Overwrites what step 10 put there: composition runs from 0 to 1 and has no unit.
    if (composition) {
        m_xFrom.SetText(u"0");
        m_xTo.SetText(u"1");
        m_xUnits.SetText(u"");
    }
    // 11. Properties without an equation for this fluid.
    {
        // The marks are recognised by reading the upper end back from its box. Exact comparison
        // works because BoxText writes a text that reads back to the same double.
        const double end = Library::ParseNumber(U8(m_yTo.GetText()));
        int message = 0;
        if (DiagramYCode == "de") {
            // The absolute value lets the dielectric mark match with either sign, while the
            // transport mark below is compared with its sign.
            if (std::fabs(end) == Diagrams::kNoDielectricEquation)
                message = NoDielectric;
        } else if (end == Diagrams::kNoTransportEquation) {
            if (DiagramYCode == "vis" || DiagramYCode == "kv")
                message = NoViscosity;
            else if (DiagramYCode == "tcx" || DiagramYCode == "td")
                message = NoConductivity;
            else if (DiagramYCode == "pr")
                message = NoTransport;
        }
        if (message != 0) {
            // The mark must not stay visible as if it were a range, so ordinary numbers replace it
            // before the note appears.
            m_yFrom.SetText(u"0");
            m_yTo.SetText(u"10000");
            ShowNote(Message(message));
            DiagramYCode = "p";
            return;
        }
    }
    // 12, 13.
    DiagramPresetXCode = DiagramXCode;
    DiagramPresetYCode = DiagramYCode;
    // For an axis chosen in the dialog the fill ends here, so the family frames keep the families,
    // texts and ticks they have.
    if (m_axisChanged) {
        m_axisChanged = 0;
        return;
    }
    // 14, 15.
    AssignFrames();
    if (m_prop[1][0].IsEnabled() && m_prop[1][0].IsShownFlag())
        m_prop[1][0].SetFocus();
    // AssignFrames has just written a density caption, so a single call turns it into volume.
    // Running this before AssignFrames would have no lasting effect.
    if (SwapDensityVolume)
        OptionsBoxClick(3);
}

// Hands the frames to the families that are not already an axis, in the order of the table. For p
// over h these are temperature in frame 1, density in 2, entropy in 3 and quality in 4. For Cv
// over T quality is not offered, and pressure, density, enthalpy and entropy take the four frames.
void DiagramsWindow::AssignFrames()
{
    Diagrams::Tables& t = Diagrams::DialogTables();
    DiagramFrameAssignment& f = g_frames;
    // Cleared first, so a family that gets no frame this time reads 0 and not its frame from the
    // last diagram.
    f = DiagramFrameAssignment();
    auto either = [](std::initializer_list<const char*> codes) {
        for (const char* c : codes)
            if (DiagramXCode == c || DiagramYCode == c)
                return true;
        return false;
    };
    struct Family {
        // Points at the member of g_frames that receives the frame number. The kind is the index
        // into familyValues and DiagramRanges.
        int16_t* global;
        int16_t kind;
        bool offered;
        std::string caption;
    };
    const std::string& yc = DiagramYCode;
    // The order is the priority. Quality has to stay last, because it may displace a family that
    // was placed before it.
    Family families[6] = {
        {&f.temperature, 1, !either({"t", "-1/t"}), "&Temperature (" + UnitLabels[1] + ")"},
        {&f.pressure, 2, !either({"p"}), "&Pressure (" + UnitLabels[2] + ")"},
        {&f.density, 3, !either({"ex", "d", "v"}), "&Density (" + UnitLabels[3] + ")"},
        {&f.enthalpy, 4, !either({"h"}), "Ent&halpy (" + UnitLabels[6] + ")"},
        {&f.entropy, 5, !either({"s"}), "E&ntropy (" + UnitLabels[7] + ")"},
        {&f.quality, 6, !(yc == "cv" || yc == "cp" || yc == "w" || yc == "vis" || yc == "tcx"), "&Quality"},
    };
    std::string captions[5];
    int n = 0;
    for (Family& fam : families) {
        if (!fam.offered)
            continue;
        // With d2pdd2 over d, temperature, pressure, enthalpy and entropy fill the four frames.
        // Quality then finds n at 4, sets entropy back to 0 and takes over its frame, caption and
        // kind.
        if (n < 4) {
            ++n;
        } else if (fam.kind == 6) {
            // Quality takes frame 4 from the family there.
            for (Family& other : families)
                if (*other.global == 4)
                    *other.global = 0;
        } else {
            continue;
        }
        const int frame = fam.kind == 6 && n == 4 ? 4 : n;
        *fam.global = static_cast<int16_t>(frame);
        captions[frame] = fam.caption;
        f.family[static_cast<size_t>(frame)] = fam.kind;
    }
    for (int k = 1; k <= 4; ++k) {
        m_frameShown[k] = k <= n;
        m_familyFrame[k].Show(k <= n);
        m_check[k].Show(k <= n);
        // From, To and Step follow the frame; the additional values also need the long form.
        for (int e = 0; e < 15; ++e)
            m_prop[k][e].Show(k <= n && (e < 3 || MoreShown == 1));
        for (plat::Static& s : m_fieldLabel[k])
            s.Show(k <= n);
        if (k <= 3)
            m_twoPhase[k].Show(k <= n);
        m_labelAV[k].Show(k <= n && MoreShown == 1);
    }
    // Writing the boxes below raises change notices, and OnCommand answers those by ticking the
    // frame. The ticks are therefore read before the texts are set and restored afterwards.
    int saved[5] = {};
    for (int k = 1; k <= 4; ++k) {
        m_check[k].SetText(U(captions[k]));
        saved[k] = m_check[k].GetCheck();
    }
    // Only From, To and Step come from the tables. The additional values keep what the boxes hold,
    // even when the frame now shows another family.
    for (int field = 0; field < 3; ++field)
        for (int k = 1; k <= 4; ++k)
            if (f.family[static_cast<size_t>(k)] > 0)
                m_prop[k][field].SetText(
                    U(t.familyValues[static_cast<size_t>(f.family[static_cast<size_t>(k)])][static_cast<size_t>(field)]));
    for (int k = 1; k <= 4; ++k)
        m_check[k].SetCheck(saved[k]);
}

// CheckEntries returns this result as its own, so it has to be false for OK to be held back.
bool DiagramsWindow::Refuse(plat::Edit& box, const std::string& message) { return NumberBoxes::Refuse(box, message); }

// Stops at the first entry it refuses, going through the axes, the unlabeled lines and then the
// families. It stores none of the entries, though it may open the long form to show a box.
bool DiagramsWindow::CheckEntries()
{
    // The axis ranges: numbers, two different ends, and above 0 on a
    // logarithmic axis (a pressure or volume axis whose range does not
    // start below 0, and viscosity over temperature).
    struct Axis {
        plat::Edit *from, *to;
        const char* name;
        bool log;
    };
    // Whether an axis is logarithmic is decided from the From text as typed. A pressure axis
    // starting at -1 is linear and passes, while one starting at 0 counts as logarithmic and is
    // refused below.
    const Axis axes[2] = {
        {&m_xFrom, &m_xTo, "x-Axis Range", Diagrams::LogarithmicX(U8(m_xFrom.GetText()))},
        {&m_yFrom, &m_yTo, "y-Axis Range", Diagrams::LogarithmicY(U8(m_yFrom.GetText()))},
    };
    for (const Axis& a : axes) {
        double lo = 0, hi = 0;
        if (!ReadNumber(U8(a.from->GetText()), lo))
            return Refuse(*a.from, Format(Message(NotANumber), a.name));
        if (!ReadNumber(U8(a.to->GetText()), hi))
            return Refuse(*a.to, Format(Message(NotANumber), a.name));
        // Only equal ends are refused; a range that runs from high to low is accepted.
        if (lo == hi)
            return Refuse(*a.to, Format(Message(EmptyRange), a.name));
        // The focus goes to the end at fault: From when it is not above 0, otherwise To.
        if (a.log && !(lo > 0 && hi > 0))
            return Refuse(lo > 0 ? *a.to : *a.from, Format(Message(LogRangeNotPositive), a.name));
    }
    const std::string skip = U8(m_skip.GetText());
    double unused = 0;
    // A text beginning with 1000 or more is let through unread, because StoreEntries does not take
    // it over and the old count stays.
    if (Diagrams::LeadingNumber(skip) < 1000 && !ReadNumber(skip, unused))
        return Refuse(m_skip, Format(Message(NotANumber), "Unlabeled Lines"));
    // Each ticked family: its boxes hold numbers (or nothing), and From, To
    // and Step give lines that end, and not too many of them.
    for (int n = 1; n <= 4; ++n) {
        // An unticked, hidden or disabled family is not checked, so leftover text in it cannot
        // hold back OK.
        if (m_check[n].GetCheck() != 1 || !m_check[n].IsShownFlag() || !m_check[n].IsEnabled())
            continue;
        std::string family = U8(m_check[n].GetText());
        // Removes the mnemonic mark, so that a message names the box as, for example, "Step
        // (Temperature (K))" and not with the ampersand of the caption.
        std::erase(family, '&');
        auto name = [&family](int e) {
            static const char* const fields[3] = {"From", "To", "Step"};
            return std::string(e < 3 ? fields[e] : "Additional values") + " (" + family + ")";
        };
        std::array<std::string, 3> texts;
        for (int e = 0; e < 15; ++e) {
            std::string text = U8(m_prop[n][e].GetText());
            if (e < 3)
                texts[static_cast<size_t>(e)] = text;
            // A leading star marks a factor in place of a step and is not part of the number, so
            // "*2" is tested as "2". The copy in texts keeps the star for ReadFamilySteps.
            if (e == 2 && !text.empty() && text[0] == '*')
                text.erase(0, 1);
            // Empty or blank boxes are allowed and skipped.
            const size_t first = text.find_first_not_of(' ');
            if (first == std::string::npos)
                continue;
            // Trims spaces on both sides: in " 12 " the first other character is at 1 and the last
            // at 2, so 2 + 1 - 1 = 2 characters are kept.
            text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
            double v = 0;
            if (!ReadNumber(text, v)) {
                if (e >= 3 && MoreShown == 0)
                    MoreClick();  // the additional values shown, to be mended
                return Refuse(m_prop[n][e], Format(Message(NotANumber), name(e)));
            }
        }
        // Walks through the lines with a callback that does nothing but go on, to learn how the
        // series ends before anything is drawn.
        const Diagrams::FamilySteps steps = Diagrams::ReadFamilySteps(texts[0], texts[1], texts[2]);
        const auto end = steps.Each(Diagrams::kMaxFamilyLines, [](double) { return true; });
        // The two specific causes are tested before the general message: a factor with a negative
        // From, then a negative plain step. Moving the last test up would hide both.
        if (end == Diagrams::FamilySteps::End::Stuck && steps.multiply && steps.from < 0)
            return Refuse(m_prop[n][0], Format(Message(FactorNeedsPositiveFrom), name(0)));
        if (end == Diagrams::FamilySteps::End::Stuck && !steps.multiply && steps.step < 0)
            return Refuse(m_prop[n][2], Format(Message(StepWrongSign), name(2)));
        if (end == Diagrams::FamilySteps::End::Stuck || end == Diagrams::FamilySteps::End::TooMany)
            return Refuse(m_prop[n][2], Format(Message(TooManyLines), name(2), std::to_string(Diagrams::kMaxFamilyLines)));
    }
    return true;
}

bool DiagramsWindow::StoreEntries()
{
    // Nothing is stored from entries that cannot be drawn.
    if (!CheckEntries())
        return false;
    const std::string skip = U8(m_skip.GetText());
    Diagrams::Tables& t = Diagrams::DialogTables();
    IncludeLabels = static_cast<int16_t>(m_labels[0].GetCheck() == 1);
    LabelsWithUnits = static_cast<int16_t>(m_labels[1].GetCheck() == 1);
    int16_t* options[5] = {&DrawSaturationLines, &DrawMeltingLine, &ConnectSaturationStates, &SwapDensityVolume,
                           &SaturatedTempLines};
    for (int k = 0; k < 5; ++k)
        *options[k] = static_cast<int16_t>(m_options[k].GetCheck() == 1);
    // Rounded to a whole number, so 2.6 is stored as 3. A negative count is raised to 0 at the
    // next fill.
    if (Diagrams::LeadingNumber(skip) < 1000)
        UnlabeledLines = static_cast<int16_t>(std::lround(Library::ParseNumber(skip)));
    // The axis ranges are this diagram's: kept for it when they are not
    // what it offers, forgotten when they are.
    const int xi = DiagramAxes::XIndex(DiagramXCode), yi = DiagramAxes::YIndex(DiagramYCode);
    if (xi > 0 && yi > 0) {
        // Both sides of the comparison are read from text by the same function, so an untouched
        // box compares equal to its default.
        const std::array<double, 4> axes = {
            Library::ParseNumber(U8(m_xFrom.GetText())), Library::ParseNumber(U8(m_xTo.GetText())),
            Library::ParseNumber(U8(m_yFrom.GetText())), Library::ParseNumber(U8(m_yTo.GetText()))};
        const auto x = static_cast<size_t>(xi), y = static_cast<size_t>(yi);
        // (compared as the boxes showed the offered ranges)
        const std::array<double, 4> offered = {
            Library::ParseNumber(BoxText(t.xMin[x])), Library::ParseNumber(BoxText(t.xMax[x])),
            Library::ParseNumber(BoxText(t.yMin[y])), Library::ParseNumber(BoxText(t.yMax[y]))};
        Diagrams::Tables::TypedAxes typed;
        typed.range = axes;
        typed.x = axes[0] != offered[0] || axes[1] != offered[1];
        typed.y = axes[2] != offered[2] || axes[3] != offered[3];
        // One changed axis is enough to keep the entry, and its flags tell the next fill which
        // half to use. Typing the offered numbers back in removes it, and the diagram follows the
        // defaults again.
        if (typed.x || typed.y)
            t.typedAxes[{DiagramXCode, DiagramYCode}] = typed;
        else
            t.typedAxes.erase({DiagramXCode, DiagramYCode});
    }
    // Stored by family kind, not by frame, since the same family can stand in another frame for
    // another diagram. Ticked and unticked families are both kept.
    for (int field = 0; field < 3; ++field)
        for (int n = 1; n <= 4; ++n)
            if (const int16_t kind = g_frames.family[static_cast<size_t>(n)]; kind > 0) {
                // The tables keep the text as typed, including the star of a factor; DiagramRanges
                // takes the number read from it.
                t.familyValues[static_cast<size_t>(kind)][static_cast<size_t>(field)] = U8(m_prop[n][field].GetText());
                DiagramRanges[kind][field] = Library::ParseNumber(U8(m_prop[n][field].GetText()));
            }
    // The entries of this run for the generation.
    DiagramEntries& e = g_entries;
    // A copy of the boxes as text, which the generation can read after the dialog has closed. It
    // is also where the additional values are kept, as the tables have no place for them.
    for (int n = 1; n <= 4; ++n) {
        for (int k = 0; k < 15; ++k)
            e.values[static_cast<size_t>(n)][static_cast<size_t>(k)] = U8(m_prop[n][k].GetText());
        e.ticked[static_cast<size_t>(n)] = m_check[n].GetCheck() == 1;
        if (n <= 3)
            e.twoPhase[static_cast<size_t>(n)] = m_twoPhase[n].GetCheck() == 1;
    }
    // Medium is assumed if no radio button reports a tick.
    e.course = 1;
    for (int k = 0; k < 4; ++k)
        if (m_course[k].GetCheck() == 1)
            e.course = k;
    e.xFrom = U8(m_xFrom.GetText());
    e.xTo = U8(m_xTo.GetText());
    e.yFrom = U8(m_yFrom.GetText());
    e.yTo = U8(m_yTo.GetText());
    return true;
}

std::unique_ptr<DiagramsWindow>& Instance()
{
    static std::unique_ptr<DiagramsWindow> dialog;
    return dialog;
}

// Creates and loads the window on first use and returns the same one afterwards. This is what lets
// entries survive from one showing to the next.
DiagramsWindow& Loaded()
{
    auto& d = Instance();
    if (!d)
        d = std::make_unique<DiagramsWindow>();
    if (!d->IsLoaded())
        d->Load(nullptr);
    return *d;
}

} // namespace

const DiagramFrameAssignment& DiagramFrames() { return g_frames; }
plat::Dialog& DiagramsDialog() { return Loaded(); }
DiagramLayout DiagramsLayout() { return g_layout; }
// Replaces the previous generator. An empty one is allowed: OK then stores the entries and nothing
// is drawn.
void SetDiagramGenerator(DiagramGenerator generator) { g_generator = std::move(generator); }
const DiagramEntries& LastDiagramEntries() { return g_entries; }

int ShowDiagramsDialog()
{
    // The generator runs after the modal loop has ended with OK, when StoreEntries has already
    // filled the entries it reads. The result is returned unchanged whatever the generator does.
    const int result = Loaded().ShowModal();
    if (result == plat::IDOK && g_generator)
        g_generator();
    return result;
}

void ResetDiagramsDialog()
{
    // A loaded window is hidden before it is destroyed. The next use builds a new one, with the
    // tables, frames, layout and entries back at their initial values; the generator stays
    // registered.
    if (auto& d = Instance(); d && d->IsLoaded())
        d->Hide();
    Instance().reset();
    Diagrams::ResetTables();
    g_frames = DiagramFrameAssignment();
    g_layout = DiagramLayout();
    g_entries = DiagramEntries();
}

void ShowDiagramPreset(const std::string& yCode, const std::string& xCode)
{
    // Without a substance there is nothing to take default ranges from, so the codes are left
    // alone and no dialog appears.
    if (ComponentCount == 0) {
        PrintNoFluid();
        return;
    }
    DiagramYCode = yCode;
    DiagramXCode = xCode;
    ShowDiagramsDialog();
}

void ShowOtherDiagrams()
{
    if (ComponentCount == 0) {
        PrintNoFluid();
        return;
    }
    GeneralCode::ShowNoticeOnce(AxisNoticeOff, Message(NoticeCaption), Message(OtherDiagramsNotice));
    // Only missing codes are filled in, so the axes of the last diagram come up again. The capital
    // letter does no harm, as the fill converts codes to lower case.
    if (DiagramXCode.empty())
        DiagramXCode = "T";
    if (DiagramYCode.empty())
        DiagramYCode = "jt";
    ShowDiagramsDialog();
}

void RegisterDiagramCommands()
{
    // Menu order from PlotFirstDiagram: (y code, x code).
    static const char* const presets[][2] = {
        {"T", "s"}, {"T", "h"}, {"T", "d"}, {"p", "h"}, {"p", "d"}, {"p", "v"}, {"p", "T"}, {"Z", "p"}, {"h", "s"},
        {"Cv", "T"}, {"Cp", "T"}, {"w", "T"}, {"Ex", "h"}, {"(Z-1)/rho", "d"}, {"Vis", "T"}, {"Tcx", "T"},
        {"T", "x"}, {"p", "x"},
    };
    // Ids are handed out by position, so the table must follow the menu: p over h is the fourth
    // row and gets PlotFirstDiagram + 3. A row inserted in the middle shifts the commands after
    // it.
    int id = MenuId::PlotFirstDiagram;
    for (const auto& p : presets) {
        const std::string y = p[0], x = p[1];
        // The codes are captured by value because the strings end with each turn of the loop,
        // while the command runs much later.
        MainWindowPlacement::SetCommand(id++, [y, x] { ShowDiagramPreset(y, x); });
    }
    MainWindowPlacement::SetCommand(MenuId::PlotOtherDiagrams, [] { ShowOtherDiagrams(); });
    // The hidden diagram of the second pressure derivative over density.
    MainWindowPlacement::SetCommand(MenuId::PlotD2pDd2Diagram, [] { ShowDiagramPreset("d2pdd2", "d"); });
    SetDiagramGenerator(&Diagrams::GenerateDiagram);
}

} // namespace praxol
