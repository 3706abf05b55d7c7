/*
 * Offers the user one button per candidate type and keeps the type whose button was clicked.
 * Position in m_candidates is the link between the two: candidate i owns control id FirstButton +
 * i, so OnInitDialog and OnCommand must count from the same base. GetChosenType gives 0 until a
 * click has picked a candidate.
 */
#include "app/CNewSampleTypeChoice.h"

#include "foundation/CLogger.h"
#include "platform/window/Controls.h"

CNewSampleTypeChoice::CNewSampleTypeChoice(int openMode, std::vector<uint16_t> candidates)
    : CMMFormDialog(CLogger::MainWindow(), 1371), m_openMode(openMode),
      m_candidates(std::move(candidates))
{
}

int CNewSampleTypeChoice::PictureFor(uint16_t type)
{
    switch (type) {
    case 300: return 201;
    case 501: return 202;
    case 625: return 210;
    case 901: return 219;
    default: return 0;
    }
}

int CNewSampleTypeChoice::CaptionFor(uint16_t type)
{
    switch (type) {
    case 300: return 3104;
    case 501: return 3105;
    case 625: return 3106;
    case 901: return 3107;
    default: return 0;
    }
}

bool CNewSampleTypeChoice::OnInitDialog()
{
    const int count = int(m_candidates.size());
    plat::Rect last{};
    for (int i = 0; i < count; ++i) {
        const int id = FirstButton + i;
        plat::Window* button = GetDlgItem(id);
        if (!button) {
            // A candidate beyond the template's own buttons gets one made here, as large as the
            // previous button and 4 below it. A previous button from top 20 to bottom 60 puts the
            // new one at 64 to 104.
            auto made = std::make_unique<plat::Control>();
            plat::Rect r{last.left, last.bottom + 4, last.right, last.bottom + 4 + last.Height()};
            if (made->Create(this, plat::ControlKind::Button, id, u"", r, "tabstop"))
                button = made.get();
            // Moving the pointer leaves the control where it is, so `button` stays valid while
            // m_made owns it.
            m_made.push_back(std::move(made));
        }
        if (!button)
            continue;
        const int caption = CaptionFor(m_candidates[size_t(i)]);
        button->SetText(caption ? CStr(caption).Text() : std::u16string());
        button->Show(true);
        last = button->GetRect();
    }
    for (int id = FirstButton + count; id < FirstButton + TemplateButtons; ++id)
        if (plat::Window* unused = GetDlgItem(id))
            unused->Show(false);
    if (count > TemplateButtons) {
        const plat::Rect client = GetClientRect();
        // One button row is a quarter of the client height less 4. With a client height of 204 a
        // row is 50, so six candidates lengthen the dialog by 6 * 50 - 200 = 100.
        const int q = (client.Height() - 4) / 4;
        plat::Rect r = GetRect();
        r.bottom = r.bottom + count * q - (client.Height() - 4);
        Move(r);
    }
    const bool answer = CMMFormDialog::OnInitDialog();
    if (m_openMode)
        SetText(CStr(2923).Text());
    return answer;
}

bool CNewSampleTypeChoice::OnCommand(int id, int code, plat::Window* ctrl)
{
    const int index = id - FirstButton;
    if (code == plat::Notify::Clicked && id >= FirstButton && id < FirstButton + 64) {
        // Id 102 gives index 2, the third candidate. An index past the list leaves m_chosen
        // unchanged.
        if (index >= 0 && index < int(m_candidates.size()))
            m_chosen = m_candidates[size_t(index)];
        EndDialog(1);
        return true;
    }
    return CMMFormDialog::OnCommand(id, code, ctrl);
}
