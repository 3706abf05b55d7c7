/*
 * Draws the state of a unit in two ways: as a diagram of valves, pipes and readouts built from a
 * text map, and as a table of readings. The diagram's constructor picks a map from service mode,
 * options and unit kind, has it cloned from prototypes, and subscribes last. Each handler then
 * looks up its control by group letter and number, changes it and queues it with AddPending;
 * OnRecordDone draws the queue at the end of a record. A control that the current map lacks is
 * simply not found, so most handlers need no knowledge of the map. The table view instead reads
 * values by byte offset.
 */
#include "operation/CManualViews7310.h"

#include "forms/DialogFont.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/channels/RecordBytes.h"
#include "services/COptionKeyNotify.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMStaticField.h"
#include "adsorptives/InstQuantities.h"
#include "operation/MCQuantities.h"
#include "operation/CMCControls7310.h"

#include <tuple>

namespace manual_view_7310 {
// The maps: 80 characters a row, each an 8 x 8 pixel cell.
const char* const kMap0[] = {
    "                                                                                ",
    "         G0      G1      G2      G3      G4      G5                             ",
    "                                                                                ",
    "                                                                                ",
    "           Vd--    Ve      Vf      Vg      Vh      Vi                           ",
    "           ----                                                                 ",
    "           ----                                                                 ",
    "            er` td` tu` ` ` tu` ` ` tu` ` tdtu` ` ` el                          ",
    "               Vb      D4                Vc                                     ",
    "                             kl                                                 ",
    "                             |                                                  ",
    "  A1            tr~= = ~kl   |    kr~= = ~tl                                    ",
    "              ` tl     V1   Va   V2      V3                                     ",
    "               V0                                                               ",
    "                                                                                ",
    "                        er` ~tu` ~tu` ` tdtu` ` ` ` ` ` kl                      ",
    " T1             |                      V4               |                       ",
    "              ` tl                                      |                       ",
    "                |                                       |                       ",
    " X2             tr` ` ` ` ` ` ` td` ` ` c ` ` ` kl      |                       ",
    "              ` tl             V5      V6      V7      V8                       ",
    "                |                                                               ",
    " X3             | A2                                                            ",
    "              ` tl            ` el      |       er~= = ~tl                      ",
    "                |                       |               |                       ",
    " X4             |                   E1  S              P                        ",
    "              ` tl                                                              ",
    "                |                                                               ",
    "                |       H9                                                      ",
    " X1             |                                                               ",
    "              ` el                                                              ",
    "                                                                                ",
    "                                                                                ",
    nullptr,
};

// Differs from kMap0 in two rows: readout X5 is added, and the pipe below it branches towards X5
// instead of ending in a corner. A change to the shared part of the diagram has to be made in both
// maps.
const char* const kMap0Po[] = {
    "                                                                                ",
    "         G0      G1      G2      G3      G4      G5                             ",
    "                                                                                ",
    "                                                                                ",
    "           Vd--    Ve      Vf      Vg      Vh      Vi                           ",
    "           ----                                                                 ",
    "           ----                                                                 ",
    "            er` td` tu` ` ` tu` ` ` tu` ` tdtu` ` ` el                          ",
    "               Vb      D4                Vc                                     ",
    "                             kl                                                 ",
    "                             |                                                  ",
    "  A1            tr~= = ~kl   |    kr~= = ~tl                                    ",
    "              ` tl     V1   Va   V2      V3                                     ",
    "               V0                                                               ",
    "                                                                                ",
    "                        er` ~tu` ~tu` ` tdtu` ` ` ` ` ` kl                      ",
    " T1             |                      V4               |                       ",
    "              ` tl                                      |                       ",
    "                |                                       |                       ",
    " X2             tr` ` ` ` ` ` ` td` ` ` c ` ` ` kl      |                       ",
    "              ` tl             V5      V6      V7      V8                       ",
    "                |                                                               ",
    " X3             | A2                                          X5                ",
    "              ` tl            ` el      |       er~= =` c ` `                   ",
    "                |                       |               |                       ",
    " X4             |                   E1  S              P                        ",
    "              ` tl                                                              ",
    "                |                                                               ",
    "                |       H9                                                      ",
    " X1             |                                                               ",
    "              ` el                                                              ",
    "                                                                                ",
    "                                                                                ",
    nullptr,
};

// Has no X3 and X4, and X1 stands where kMap0 has X3. SetTransducer finds no control here and
// returns. The blank rows at the end keep the map at 33 rows, the same height as kMap0.
const char* const kMap1[] = {
    "                                                                                ",
    "         G0      G1      G2      G3      G4      G5                             ",
    "                                                                                ",
    "                                                                                ",
    "           Vd--    Ve      Vf      Vg      Vh      Vi                           ",
    "           ----                                                                 ",
    "           ----                                                                 ",
    "            er` td` tu` ` ` tu` ` ` tu` ` tdtu` ` ` el                          ",
    "               Vb      D4                Vc                                     ",
    "                             kl                                                 ",
    "                             |                                                  ",
    "  A1            tr~= = ~kl   |    kr~= = ~tl                                    ",
    "              ` tl     V1   Va   V2      V3                                     ",
    "               V0                                                               ",
    "                                                                                ",
    "                        er` ~tu` ~tu` ` tdtu` ` ` ` ` ` kl                      ",
    " T1             |                      V4               |                       ",
    "              ` tl                                      |                       ",
    "                |                                       |                       ",
    " X2             tr` ` ` ` ` ` ` td` ` ` c ` ` ` kl      |                       ",
    "              ` tl             V5      V6      V7      V8                       ",
    "                |                                                               ",
    " X1             | A2                                                            ",
    "              ` el            ` el      |       er~= = ~tl                      ",
    "                                        |               |                       ",
    "                                    E1 S               P                        ",
    "                                                                                ",
    "                                                                                ",
    "                        H9                                                      ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    nullptr,
};

// Adds the second gas column C0 to C5, the trigger Y1 and the furnace F1 with its readouts T2 to
// T5, and has neither E1 nor A2. In "F1B" the 1 is the number of the F control, and B in the next
// cell is a picture of its own. With 38 rows it is taller than the first three maps.
const char* const kMap2[] = {
    "                                                                                ",
    "                                                                                ",
    "                                                                  Hl    C0      ",
    "         G0      G1      G2      G3      G4      G5             kr    `         ",
    "                                                                |               ",
    "                                                                |               ",
    "           Vd--    Ve      Vf      Vg      Vh      Vi           |               ",
    "           ----                                                 | Hm    C1      ",
    "           ----                                                 tr    `         ",
    "            er` td` tu` ` ` tu` ` ` tu` ` tdtu` ` ` el          |               ",
    "               Vb      D4                Vc                     |               ",
    "                             kl                                 |               ",
    "                             |                     Hk           | Hn    C2      ",
    "  A1            tr~= = ~kl   |    kr~= = ~c ` ` ` ~    ` ` ` ` `c     `         ",
    "              ` tl     V1   Va   V2      V3                     |               ",
    "               V0                                               |               ",
    "                                                                |               ",
    "                        er` ~tu` ~tu` ` tdel  A3          Hj    | Ho    C3      ",
    " T1             |                      V4                     ` c     `         ",
    "              ` tl                                              |               ",
    "                |                          H6                   |               ",
    " X2             tr` ` ` ` ` ` ` ` ` ` ` tu~   ~kl               |               ",
    "              ` tl                             |     Hr         | Hp    C4      ",
    "                |                           F1B    ~~           tr    `         ",
    " X3             |     H9       T2                               |               ",
    "              ` tl                                              |               ",
    "                |                                               |               ",
    " X4             |                                               | Hq    C5      ",
    "              ` tl                                              er    `         ",
    "                |                                                               ",
    "                |              T3                    T4                         ",
    " X1             |                                                               ",
    "              ` el                                                              ",
    "                                                     T5                         ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "      Y1                                                                        ",
    nullptr,
};

// Combines the furnace side of kMap2 with the A2 port and valves V5, V7 and V8. Valve 9 is in
// group V here, while the maps before this one have it as H9; code that looks for a valve by
// number therefore has to try both groups.
const char* const kMap3[] = {
    "                                                                                ",
    "                                                                                ",
    "                                                                  Hl    C0      ",
    "         G0      G1      G2      G3      G4      G5             kr    `         ",
    "                                                                |               ",
    "                                                                |               ",
    "           Vd--    Ve      Vf      Vg      Vh      Vi           |               ",
    "           ----                                                 | Hm    C1      ",
    "           ----                                                 tr    `         ",
    "            er` td` tu` ` ` tu` ` ` tu` ` tdtu` ` ` el          |               ",
    "               Vb      D4                Vc                     |               ",
    "                             kl                                 |               ",
    "                             |                     Hk           | Hn    C2      ",
    "  A1            tr~= = ~kl   |    kr~= = ~c ` ` ` ~    ` ` ` ` `c     `         ",
    "              ` tl     V1   Va   V2      V3                     |               ",
    "               V0                                               |               ",
    "                                                                |               ",
    "                        er` ~tu` ~tu` ` tdel  A3          Hj    | Ho    C3      ",
    " T1             |                      V4                     ` c     `         ",
    "              ` tl                                              |               ",
    "                |                          H6                   |               ",
    " X2             tr` ` ` ` ` ` ` td` ` ` tu~   ~kl               |               ",
    "              ` tl             V5              |     Hr         | Hp    C4      ",
    "                | A2                        F1B    ~~           tr    `         ",
    " X3             | V9                                            |               ",
    "              ` tl            ` el                              |               ",
    "                |               T2                              |               ",
    " X4             |                                               | Hq    C5      ",
    "              ` tl                                              er    `         ",
    "                |               T3                   T4                         ",
    "                |                                                               ",
    " X1             | V7      V8                                                    ",
    "              ` el                                                              ",
    "                                                     T5                         ",
    "                   er~= = ~tl                                                   ",
    "                           |                                                    ",
    "                          P                                                     ",
    "      Y1                                                                        ",
    nullptr,
};

// Differs from kMap3 in two rows: X5 is added on the row of T5, and the pipe below it gets a
// branch to X5. The rest must stay in step with kMap3.
const char* const kMap3Po[] = {
    "                                                                                ",
    "                                                                                ",
    "                                                                  Hl    C0      ",
    "         G0      G1      G2      G3      G4      G5             kr    `         ",
    "                                                                |               ",
    "                                                                |               ",
    "           Vd--    Ve      Vf      Vg      Vh      Vi           |               ",
    "           ----                                                 | Hm    C1      ",
    "           ----                                                 tr    `         ",
    "            er` td` tu` ` ` tu` ` ` tu` ` tdtu` ` ` el          |               ",
    "               Vb      D4                Vc                     |               ",
    "                             kl                                 |               ",
    "                             |                     Hk           | Hn    C2      ",
    "  A1            tr~= = ~kl   |    kr~= = ~c ` ` ` ~    ` ` ` ` `c     `         ",
    "              ` tl     V1   Va   V2      V3                     |               ",
    "               V0                                               |               ",
    "                                                                |               ",
    "                        er` ~tu` ~tu` ` tdel  A3          Hj    | Ho    C3      ",
    " T1             |                      V4                     ` c     `         ",
    "              ` tl                                              |               ",
    "                |                          H6                   |               ",
    " X2             tr` ` ` ` ` ` ` td` ` ` tu~   ~kl               |               ",
    "              ` tl             V5              |     Hr         | Hp    C4      ",
    "                | A2                        F1B    ~~           tr    `         ",
    " X3             | V9                                            |               ",
    "              ` tl            ` el                              |               ",
    "                |               T2                              |               ",
    " X4             |                                               | Hq    C5      ",
    "              ` tl                                              er    `         ",
    "                |               T3                   T4                         ",
    "                |                                                               ",
    " X1             | V7      V8                                                    ",
    "              ` el                                                              ",
    "                               X5                    T5                         ",
    "                   er~= = ~c `                                                  ",
    "                           |                                                    ",
    "                          P                                                     ",
    "      Y1                                                                        ",
    nullptr,
};

} // namespace manual_view_7310

// Turns a map number into its rows. The po argument matters for Map0 and Map3 alone, since the
// other two have no second form; an unknown number gives null, which GetPreferredHeight treats as
// a map of no rows.
const char* const* CManualControlView7310::MapRows(int map, bool po)
{
    using namespace manual_view_7310;
    switch (map) {
    case Map0: return po ? kMap0Po : kMap0;
    case Map1: return kMap1;
    case Map2: return kMap2;
    case Map3: return po ? kMap3Po : kMap3;
    default: return nullptr;
    }
}

// Picks the map by priority. Service mode with the first option gives Map3 whatever the unit kind.
// Outside service mode a unit kind other than 0 gives Map2. What remains falls to the layout
// switch: service mode on, first option off and unit kind 1 gives Map1 with the second layout and
// Map0 without it.
int CManualControlView7310::ChooseMap(bool service, bool firstOption, bool secondLayout, int32_t unitKind)
{
    if (service && firstOption)
        return Map3;
    if (!service && unitKind != 0)
        return Map2;
    return secondLayout ? Map1 : Map0;
}

// The base class receives a copy of config before the member takes it by move, because bases are
// initialized before members; the body must therefore use m_config, as config is empty by then.
// The steps in the body build on each other: prototypes, map choice, cloning, texts, enable state,
// subscription.
CManualControlView7310::CManualControlView7310(CMMViewFrame* frame, CManualSrc* source,
                                               std::shared_ptr<CInstConfig7310> config, const plat::Rect& rect)
    : CManualControlViewGraph(frame, rect), CInstConfigNotify(config), m_config(std::move(config))
{
    // The prototypes, in the order the layout searches them.
    std::vector<std::unique_ptr<CMCControl>> glyphs;
    // Case matters in these letters: 'c', 't' and 'e' are pipe pieces, while 'C', 'T' and 'E' are
    // the control groups created below. A letter that follows a group letter is its number, so the
    // c in "Vc" draws no pipe piece. The '-' in the maps has no prototype in this constructor.
    for (char letter : {'|', '=', '~', '`', 'c', '_', 't', 'k', 'e', 'P', 'S'})
        glyphs.emplace_back(CMCCtrlBitmap::MakeGlyph(letter));
    // Owned by glyphs like the pipe pieces, so it is deleted with them once the map is built. Its
    // letter occurs in the maps with a furnace.
    auto* picture = new CMCCtrlBitmap(2015, 1, 0, 0, 0, 0, 0);
    picture->SetLetter('B');
    glyphs.emplace_back(picture);
    const plat::Size wide{104, 24};
    // V and H are two looks for the same set of valves and share one numbering: valve 6 is V6 in
    // kMap0 and H6 in kMap2. Within one map a number should appear in one of the two groups, since
    // lookups stop at the V control.
    m_V = std::make_unique<CMCCtrlValve7310>(source, 1, 'V');
    m_H = std::make_unique<CMCCtrlValve7310>(source, 0, 'H');
    m_E = std::make_unique<CMCCtrlElevator7310>(m_config, source, 'E');
    m_F = std::make_unique<CMCCtrlFurnace>(source, 'F');
    m_X = std::make_unique<CMCCtrlBorderText>(wide, plat::Point{0, 2}, 2, plat::Align::Right, 'X', plat::Align::SingleLine);
    m_T = std::make_unique<CMCCtrlBorderText>(wide, plat::Point{0, 2}, 2, plat::Align::Right, 'T', plat::Align::SingleLine);
    m_G = std::make_unique<CMCCtrlBorderText>(plat::Size{64, 24}, plat::Point{2, 0}, 1, plat::Align::Center, 'G',
                                              plat::Align::SingleLine);
    m_C = std::make_unique<CMCCtrlBorderText>(plat::Size{64, 24}, plat::Point{0, 0}, 1, plat::Align::Center, 'C',
                                              plat::Align::SingleLine);
    m_A = std::make_unique<CMCCtrlBorderText>(plat::Size{96, 24}, plat::Point{0, 0}, 0, plat::Align::Right, 'A',
                                              plat::Align::SingleLine);
    m_D = std::make_unique<CMCCtrlBorderText>(plat::Size{48, 24}, plat::Point{0, 0}, 0, plat::Align::Right, 'D',
                                              plat::Align::SingleLine);
    m_Y = std::make_unique<CMCExternalTriggerCtrl>(source, 'Y');
    // Holds plain pointers for the duration of Build; ownership stays with glyphs and with the
    // members. The group prototypes are members because Group and FindControl start each later
    // search from them.
    std::vector<CMCControl*> prototypes;
    for (auto& g : glyphs)
        prototypes.push_back(g.get());
    // The explicit element type brings the different control classes to their common base, which a
    // braced list with auto could not deduce.
    for (CMCCtrlBitmap* p : {m_V.get(), m_H.get(), m_E.get(), m_F.get(), m_X.get(), m_T.get(), m_G.get(), m_C.get(),
                             m_A.get(), m_D.get(), m_Y.get()})
        prototypes.push_back(p);

    // Read before the map is chosen, and kept, because handlers such as OnVacuum and SetTransducer
    // use it to decide whether a doubtful value is shown.
    m_service = COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchServiceMode);
    // Without a configuration the options read as off and the unit kind as 0, so the choice is
    // limited to Map0 and Map1.
    m_map = ChooseMap(m_service != 0, HasOption(4), COptionKeyNotify::IsOptionSet(kSwitchSecondLayout) != 0,
                      m_config ? m_config->GetUnitKind() : 0);
    // Remembered along with m_map so that GetPreferredHeight measures the same rows that were
    // built.
    m_poMap = (m_map == Map0 || m_map == Map3) && HasOption(6);
    Build(MapRows(m_map, m_poMap), prototypes);
    // The pipe pieces and pictures are cloned; their prototypes go.
    glyphs.clear();

    // Valves are numbered across both groups, so H is tried where V has no such number. A number
    // that the map lacks leaves a null pointer, which the cast passes on as null, and the name is
    // skipped. Without a configuration the name comes from text number TextFirstValveName + i.
    for (int i = 0; i < SManualStatus::kValves; ++i) {
        CMCCtrlBitmap* valve = FindControl('V', i);
        if (!valve)
            valve = FindControl('H', i);
        if (auto* v = dynamic_cast<CMCCtrlValve*>(valve))
            v->SetName(m_config ? m_config->GetManualItemName(i) : CStr(uint32_t(CManualSrc::TextFirstValveName + i)));
    }
    // The first gas names go to G0 to G5 and the second to C0 to C5. Map0 and Map1 have no C
    // controls, so there the second lookup finds nothing.
    for (int i = 0; i < 6; ++i) {
        if (CMCCtrlBorderText* g = FindText('G', i))
            g->SetText(m_config ? m_config->GetFirstGasName(i) : CStr());
        if (CMCCtrlBorderText* c = FindText('C', i))
            c->SetText(m_config ? m_config->GetSecondGasName(i) : CStr());
    }
    // Fixed captions as group, number and text. The list covers the needs of all maps together: A3
    // exists in Map2 and Map3 alone, and A2 is absent from Map2, so a lookup that finds nothing is
    // normal.
    for (auto [group, number, text] : {std::tuple{'A', 1, CStr(TextPortCaption)}, std::tuple{'A', 3, CStr(TextPortCaption)},
                                       std::tuple{'A', 2, CStr(TextAnalysisPort)}, std::tuple{'D', 4, CStr(u"He")}})
        if (CMCCtrlBorderText* t = FindText(group, number))
            t->SetText(text);
    // Sets the starting state from the configuration; without one, manual control starts switched
    // off.
    OnManualEnable(m_config && m_config->GetManualControl() != 0);
    // Comes last because CManualSrc::Subscribe sends every item at once, and the handlers need the
    // clones, m_map and m_service to be in place.
    CManualSnk::Subscribe(source);
}

// Stops the notifications while the group prototypes still exist, since the handlers search
// through them; the members are destroyed only after this body has run.
CManualControlView7310::~CManualControlView7310()
{
    CManualSnk::Unsubscribe();
}

// A missing configuration counts as every option being off. The numbers 2, 4 and 6 passed in this
// class are the flags named Has100mTorr, FirstOption and HasPo in all_readings_7310 below.
bool CManualControlView7310::HasOption(int flag) const { return m_config && m_config->GetOptionFlag(flag) != 0; }

// Gives the prototype from which the clones of a group are searched. Pipe pieces and the B picture
// have no entry, because their prototypes are gone after construction; a new group needs a case
// here as well as a member.
CMCCtrlBitmap* CManualControlView7310::Group(char letter) const
{
    switch (letter) {
    case 'V': return m_V.get();
    case 'H': return m_H.get();
    case 'E': return m_E.get();
    case 'F': return m_F.get();
    case 'X': return m_X.get();
    case 'T': return m_T.get();
    case 'G': return m_G.get();
    case 'C': return m_C.get();
    case 'A': return m_A.get();
    case 'D': return m_D.get();
    case 'Y': return m_Y.get();
    default: return nullptr;
    }
}

// Finds the clone of a group by number, or null when the current map has none. The range is
// checked before the cast to 16 bits, because 65536 would otherwise wrap to 0 and find the wrong
// control. The search may come back with the prototype itself, which is not part of the diagram,
// so that result also becomes null.
CMCCtrlBitmap* CManualControlView7310::FindControl(char group, int number) const
{
    CMCCtrlBitmap* prototype = Group(group);
    if (!prototype || number < 0 || number > 0xFFFE)
        return nullptr;
    CMCCtrlBitmap* found = prototype->FindByNumber(uint16_t(number));
    return found == prototype ? nullptr : found;
}

// Null means either that the map lacks the control or that it is not a text control, so callers
// test the result once for both cases.
CMCCtrlBorderText* CManualControlView7310::FindText(char group, int number) const
{
    return dynamic_cast<CMCCtrlBorderText*>(FindControl(group, number));
}

// Returns the text as last set on the control, already formatted, and an empty string where the
// map has no such readout.
CStr CManualControlView7310::GetReadout(char group, int number) const
{
    const CMCCtrlBorderText* t = FindText(group, number);
    return t ? t->GetText() : CStr();
}

// Ports 0 to 5 map to G0 to G5 and ports from 6 to the C group, so port 8 reads C2. A port outside
// both groups, or a C port on a map without that column, gives m_noText, which is a member so that
// the returned reference stays valid after the call.
const CStr& CManualControlView7310::GetShownGas(int port) const
{
    const CMCCtrlBorderText* t = port < 6 ? FindText('G', port) : FindText('C', port - 6);
    return t ? t->GetText() : m_noText;
}

// The common path for text values. The control is queued for drawing only if SetText reports true,
// which spares a redraw when a record repeats the same reading. A readout that the map lacks is
// ignored, so callers may report values for all maps. Drawing itself waits for RedrawPending.
void CManualControlView7310::SetReadout(char group, int number, const CStr& text)
{
    CMCCtrlBorderText* t = FindText(group, number);
    if (t && t->SetText(text))
        AddPending(t);
}

// Valve 9, for example, is found as V9 on Map3 and as H9 on the other maps. A valve missing from
// the map is ignored. Unlike SetReadout, this queues the control even if the state is the same as
// before.
void CManualControlView7310::OnValve(uint16_t index, uint8_t open)
{
    CMCCtrlBitmap* valve = FindControl('V', index);
    if (!valve)
        valve = FindControl('H', index);
    if (!valve)
        return;
    valve->SetStateFlag(open != 0);
    AddPending(valve);
}

// Shows or hides H9. The flag is stored before the lookup, so it is kept even on Map3, where valve
// 9 is V9 and nothing is hidden. Service mode shows the valve regardless of the flag, and Refresh,
// called when that mode changes, brings this handler round again.
void CManualControlView7310::OnValveH9Enabled(uint8_t enabled)
{
    m_valveH9Enabled = enabled;
    CMCCtrlBitmap* h9 = FindControl('H', 9);
    if (!h9)
        return;
    if (enabled || m_service) {
        h9->m_visible = 1;
    } else {
        // Done while the valve is still visible, so that the keyboard focus is dealt with before
        // its control disappears. A negative index stands for no control and must not reach
        // GetControl.
        if (GetFocusedIndex() >= 0 && GetControl(GetFocusedIndex()) == h9)
            FocusFirst();
        h9->m_visible = 0;
        // The label of a hidden valve goes with it.
        RedrawAll();
    }
    AddPending(h9);
}

void CManualControlView7310::OnManifoldTemp(float value) { SetReadout('T', 1, DMCManTemp(value).GetValueText()); }

// The level is shown only while it is below 950 and the master pressure below 2, both limits
// excluded: 12 with 0.5 is shown, while 12 with 2.0 clears the readout. Service mode shows the
// value in any case. Clearing sets an empty text and leaves the control itself visible, so the
// next good value appears without further steps.
void CManualControlView7310::OnVacuum(float vacuumLevel, float masterPressure)
{
    const bool shown = (vacuumLevel < 950.0f && masterPressure < 2.0f) || m_service;
    SetReadout('X', 1, shown ? DMCVacLevel(vacuumLevel).GetValueText() : CStr());
}

void CManualControlView7310::OnMasterPressure(float value) { SetReadout('X', 2, DMCMaster(value).GetValueText()); }

// X5 exists only in the two Po maps. With the option set on Map1 or Map2 the lookup finds nothing
// and the value is dropped. The value is formatted like the master pressure.
void CManualControlView7310::OnPoPressure(float value)
{
    if (HasOption(6))
        SetReadout('X', 5, DMCMaster(value).GetValueText());
}

// Serves the readouts X3 and X4. The group argument is not a map letter: '3' selects X3 and
// anything else X4. A transducer that is present but not ok shows an empty text outside service
// mode and its value within it.
void CManualControlView7310::SetTransducer(char group, uint8_t present, uint8_t ok, const CStr& text)
{
    const int number = group == '3' ? 3 : 4;
    CMCCtrlBorderText* t = FindText('X', number);
    if (!t)
        return;
    if (!present) {
        // Checked first so that repeated reports of an absent transducer do not queue a redraw
        // each time.
        if (t->m_visible) {
            t->m_visible = 0;
            AddPending(t);
        }
        return;
    }
    SetReadout('X', number, ok || m_service ? text : CStr());
}

void CManualControlView7310::On10Torr(uint8_t present, uint8_t ok, float value)
{
    SetTransducer('3', present, ok, DMC10Torr(value).GetValueText());
}

// On1Torr and On100mTorr both write X4, and option 2 decides which of them may: with it set this
// handler returns at once, without it the other one does. Both tests must stay opposite, or the
// two values would overwrite each other in the same readout.
void CManualControlView7310::On1Torr(uint8_t present, uint8_t ok, float value)
{
    if (HasOption(2))
        return;
    SetTransducer('4', present, ok, DMC1Torr(value).GetValueText());
}

void CManualControlView7310::On100mTorr(uint8_t present, uint8_t ok, float value)
{
    if (!HasOption(2))
        return;
    SetTransducer('4', present, ok, DMC100mTorr(value).GetValueText());
}

// Shows the elevator as one of five pictures. Movement outranks position, and lowering outranks
// rising: up and lowering both set gives 4, up alone gives 2, down alone gives 0, and nothing set
// gives 1, the state between the ends.
void CManualControlView7310::OnElevator(uint8_t up, uint8_t down, uint8_t rising, uint8_t lowering)
{
    const uint16_t state = lowering ? 4 : rising ? 3 : up ? 2 : down ? 0 : 1;
    // Map2 and Map3 have no E1; there the furnace control F1 shows the elevator state, so the same
    // state numbers must suit both control classes.
    CMCCtrlBitmap* target = m_map == Map2 || m_map == Map3 ? FindControl('F', 1) : FindControl('E', 1);
    if (!target)
        return;
    target->SetState(state);
    AddPending(target);
}

// T2 exists on Map2 and Map3; on the other maps the value goes nowhere.
void CManualControlView7310::OnTemperature2(float value)
{
    SetReadout('T', 2, DMCChemiTempDegC(value).GetValueText());
}

// Fills T3, T4 and T5 and hands the target and rate to the furnace control. The readout takes the
// target as it arrives, while SetCurrent gets it with kMCKelvinOffset added; the target is widened
// to double before the addition, which avoids rounding the sum to float. Map0 and Map1 have none
// of these controls, so the whole call has no effect there.
void CManualControlView7310::OnFurnace(float temp, float target, float rate)
{
    SetReadout('T', 3, DMCChemiTempDegC(temp).GetValueText());
    SetReadout('T', 4, DMCChemiTempDegC(target).GetValueText());
    SetReadout('T', 5, DTaskHeatingRate(rate).GetValueText());
    if (auto* furnace = dynamic_cast<CMCCtrlFurnace*>(FindControl('F', 1)))
        furnace->SetCurrent(double(target) + kMCKelvinOffset, double(rate));
}

// The map test matches the maps themselves, as Y1 is drawn on Map2 and Map3 only. A new map with a
// trigger would have to be added here too.
void CManualControlView7310::OnTrigger(bool on)
{
    if (m_map != Map2 && m_map != Map3)
        return;
    if (CMCCtrlBitmap* y = FindControl('Y', 1)) {
        y->SetStateFlag(on);
        AddPending(y);
    }
}

void CManualControlView7310::OnGasNameA(uint16_t index, const CStr& name)
{
    SetReadout('G', index, name);
    // Drawn at once instead of waiting for OnRecordDone: CManualSrc::SetFirstGasName sends its one
    // item without an end of batch, so nothing else would flush the queue.
    RedrawPending();
}

// The same for the second set of gases, which has controls on Map2 and Map3 only.
void CManualControlView7310::OnGasNameB(uint16_t index, const CStr& name)
{
    SetReadout('C', index, name);
    RedrawPending();
}

// Also called from the constructor with the configured state. The controls are made operable
// before the focus is requested, so the request for control 0 meets the new state. Switching
// affects many controls at once, hence the full redraw in place of the queue.
void CManualControlView7310::OnManualEnable(bool on)
{
    SetActive(on);
    SetOperable(on);
    if (on)
        FocusControlIfAllowed(0);
    RedrawAll();
}

// Ends a batch: the handlers above have only queued their controls, and they are drawn together
// here, so a new record does not draw a control for each value.
void CManualControlView7310::OnRecordDone() { RedrawPending(); }

// Only the service switch matters here. The diagram keeps the map chosen at construction; the
// change affects which values are blanked or hidden. Refresh has the values reported again,
// because the handlers consult m_service only when a value arrives.
void CManualControlView7310::OnOptionChanged(int option, bool on)
{
    if (option != COptionKeyNotify::SwitchServiceMode)
        return;
    m_service = on ? 1 : 0;
    CManualSnk::Refresh();
}

// Readouts store finished text, not numbers, so a change of units shows only after the values have
// been reported and formatted again.
void CManualControlView7310::OnUnitsChanged() { CManualSnk::Refresh(); }

// Every map row is 80 cells wide, which gives 640 pixels. A map with longer rows would need this
// number changed.
int CManualControlView7310::GetPreferredWidth() { return 80 * kCell; }

// Counts the rows up to the closing null pointer and multiplies by the cell size: 33 rows give 264
// pixels for Map0 and Map1, 38 rows give 304 for Map2 and Map3. The null pointer is essential, as
// nothing else stops the count.
int CManualControlView7310::GetPreferredHeight()
{
    int rows = 0;
    for (const char* const* r = MapRows(m_map, m_poMap); r && r[rows]; ++rows) {
    }
    return rows * kCell;
}

namespace all_readings_7310 {
// These values are passed to GetOptionFlag as they are, so they are positions fixed by the
// configuration and must not be renumbered.
enum EOptionFlag { Has10Torr = 0, Has1Torr = 1, Has100mTorr = 2, FirstOption = 4, HasPo = 6 };
// A null configuration reads as the option being absent, which makes ApplyVisibility hide the
// fields that depend on it.
bool Option(const CInstConfig7310* config, int flag) { return config && config->GetOptionFlag(flag) != 0; }
} // namespace all_readings_7310

// The table of readings for this unit, built on the first call and shared afterwards. The fourth
// number of a row is an offset in the status record and agrees with CManualSrc::Dispatch: 32 is
// the value of item 29, 80 that of item 37, and 84, 88 and 92 those of item 38. The first and
// third numbers are the control ids that ApplyVisibility hides in pairs, such as 2708 and 2709. A
// change of the record layout or of the ids must be carried through here.
const std::vector<SAllReadingsRow>& CAllReadingsView7310::UnitRows()
{
    static const std::vector<SAllReadingsRow> rows = {
        {2700, 0, 2701, 32, 0, &GetMCManTempFormatter(), 0},
        {2702, 0, 2703, 36, 0, &GetMCVacLevelFormatter(), 0},
        {2704, 0, 2705, 40, 0, &GetMCMasterFormatter(), 0},
        {2708, 0, 2709, 48, 0, &GetMC10TorrFormatter(), 0},
        {2735, 0, 2736, 52, 0, &GetMC1TorrFormatter(), 0},
        {2710, 0, 2711, 56, 0, &GetMC100mTorrFormatter(), 0},
        {2706, 0, 2707, 44, 0, &GetMCMasterFormatter(), 0},
        {2712, 0, 2713, 80, 0, &GetMCChemiTempDegCFormatter(), 0},
        {2715, 0, 2716, 84, 0, &GetMCChemiTempDegCFormatter(), 0},
        {2718, 0, 2719, 88, 0, &GetMCChemiTempDegCFormatter(), 0},
        {2721, 0, 2722, 92, 0, &GetDTaskHeatingRateFormatter(), 0},
    };
    return rows;
}

// Creates the fields, then sets which of them are visible, then subscribes. ApplyVisibility
// addresses controls by id, so it has to follow BuildRows. Subscribing last means that a record
// arriving at once finds a complete table.
CAllReadingsView7310::CAllReadingsView7310(const std::vector<SAllReadingsRow>& rows, CMMViewFrame* frame,
                                           CManualSrc* source, std::shared_ptr<CInstConfig7310> config)
    : CAllReadingsView(frame, kTemplate), m_table(rows), m_config(std::move(config))
{
    // Each of these captions belongs to one optional reading and is hidden along with it in
    // ApplyVisibility, for instance 2699 with 2706 and 2707.
    for (uint32_t caption : {2699u, 2698u, 2737u, 2697u})
        AddField(new CMMStaticField(caption));
    BuildRows(m_table);
    // Without a source, a default status decides what is visible.
    SManualStatus current;
    if (source)
        current = source->GetStatus();
    ApplyVisibility(current);
    CManualSnk::Subscribe(source);
}

// Ends the record callbacks while the table and the configuration still exist.
CAllReadingsView7310::~CAllReadingsView7310() { CManualSnk::Unsubscribe(); }

// Decides from variant, options, service mode and status which fields are seen. Without a
// configuration the variant is 0 and every option is off, so the extended fields and the four
// optional readings are hidden. OnRecord updates values only and does not call this again.
void CAllReadingsView7310::ApplyVisibility(const SManualStatus& status)
{
    using namespace all_readings_7310;
    const CInstConfig7310* config = m_config.get();
    const bool service = COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchServiceMode) != 0;
    const int32_t variant = config ? config->GetVariant() : 0;
    const bool option = Option(config, FirstOption);
    // Variant 1 has the extended fields in any mode; other variants need both the first option and
    // service mode.
    const bool extended = variant == 1 || (option && service);
    // The status must report extra readings, and outside service mode only variant 0 shows them:
    // variant 1 without service gives false even if the status flag is set.
    const bool extra = status.extraReadings != 0 && (variant == 0 || service);
    for (uint32_t id = 2726; id <= 2734; ++id)
        ShowControl(id, extra);
    // 2723 and 2724 take opposite conditions, so exactly one of the two is asked to show.
    ShowControl(2723, extended || extra);
    ShowControl(2724, !(extended || extra));
    // This range covers the last four rows of UnitRows, the temperatures and the heating rate,
    // along with the ids between them. When the fields are extended they are left as they were
    // created.
    if (!extended) {
        ShowControl(2695, false);
        for (uint32_t id = 2712; id <= 2722; ++id)
            ShowControl(id, false);
    }
    // Only ever hides: a set flag leaves the fields untouched, so it cannot bring back something
    // hidden by an earlier step. Each call names the caption and value of one reading and the
    // separate caption made in the constructor.
    auto hideWithout = [&](int flag, std::initializer_list<uint32_t> ids) {
        if (!Option(config, flag))
            for (uint32_t id : ids)
                ShowControl(id, false);
    };
    hideWithout(HasPo, {2706, 2707, 2699});
    hideWithout(Has100mTorr, {2710, 2711, 2698});
    hideWithout(Has1Torr, {2735, 2736, 2737});
    hideWithout(Has10Torr, {2708, 2709, 2697});
}

// The table finds its values by byte offset, so the status is first written back to its byte form
// and then read through the rows. Bytes and offsets must therefore describe the same layout that
// SManualStatus::Write produces. A null record leaves the shown values as they are.
void CAllReadingsView7310::OnRecord(const SManualStatus* record)
{
    if (!record)
        return;
    uint8_t bytes[SManualStatus::kSize];
    record->Write(bytes);
    UpdateFromRecord(bytes, sizeof bytes, m_table);
}

// Measured in average characters of the dialog font, so the view grows with the font instead of
// having a fixed pixel size like the diagram.
int CAllReadingsView7310::GetPreferredWidth() { return kWidthChars * GetDialogTextMetrics().aveCharWidth; }

// A line counts as the font height plus its external leading, the usual spacing between text
// lines; the height alone would come out too small for fonts with leading.
int CAllReadingsView7310::GetPreferredHeight()
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    return kHeightLines * (tm.height + tm.externalLeading);
}
