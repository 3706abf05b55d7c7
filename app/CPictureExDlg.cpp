/*
 * Runs the splash as a modal dialog around a CPictureEx and closes it through a single posted
 * message. A missing file, a failed load and the picture's notification all post
 * kSplashCloseMessage, and its handler stops the animation before it closes the dialog.
 */
#include "app/CPictureExDlg.h"

#include "foundation/FilePath.h"

namespace {
constexpr unsigned kSplashCloseMessage = 0x8102;
} // namespace

CPictureExDlg::CPictureExDlg(const CStr& programFolder, plat::Window* owner)
    : CMMFormDialog(owner, TemplateId), m_picture(std::make_unique<CPictureEx>(programFolder))
{
}

CPictureExDlg::~CPictureExDlg()
{
    // Joins the animation thread while the dialog is still whole, since that thread can call
    // OnPictureDone on it.
    if (m_picture)
        m_picture->Stop();
}

int CPictureExDlg::RunModal()
{
    ++s_runs;
    return CMMFormDialog::RunModal() ? 1 : 0;
}

bool CPictureExDlg::OnInitDialog()
{
    const CFileSpec picture(m_picture->GetPicturePath()), sound(m_picture->GetSoundPath());
    if (!picture.FileExists() || !sound.FileExists()) {
        m_closedAtOnce = true;
        Post(kSplashCloseMessage);
        return true;
    }
    const bool result = CMMFormDialog::OnInitDialog();
    plat::Rect place{0, 0, 10, 10};
    if (plat::Window* placeholder = GetDlgItem(PictureControl)) {
        // The template's placeholder gives the position and is destroyed first, as the picture
        // takes over its control id.
        place = placeholder->GetRect();
        placeholder->Destroy();
    }
    m_picture->CreateChild(this, PictureControl, place);
    if (m_picture->Load(m_picture->GetPicturePath())) {
        // Registered before Draw, because the animation thread may finish and notify at any moment
        // after it starts.
        m_picture->AddListener(this);
        m_picture->Draw();
    } else {
        // A picture that does not load would leave nothing to close the splash.
        m_closedAtOnce = true;
        Post(kSplashCloseMessage);
    }
    const plat::Rect r = GetRect();
    Move({r.left, r.top, r.left + m_picture->GetWidth(), r.top + m_picture->GetHeight()});
    return result;
}

// May run on the animation thread, so it only posts; calling Stop here would make that thread join
// itself.
void CPictureExDlg::OnPictureDone() { Post(kSplashCloseMessage); }

intptr_t CPictureExDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == kSplashCloseMessage) {
        if (m_picture)
            m_picture->Stop();
        CloseWith(plat::IDCANCEL);
        return 0;
    }
    return CMMFormDialog::OnMessage(msg, wParam, lParam);
}
