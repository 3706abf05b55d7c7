/*
 * Fills the About box from the version resource of the running program. The title and the text
 * lines are prepared in the constructor, while the icon waits for OnInitDialog, when the dialog's
 * controls can be looked up.
 */
#include "app/CAboutDlg.h"

#include "forms/CMMStaticField.h"
#include "platform/window/Controls.h"
#include "platform/window/Frame.h"
#include "foundation/CFileVersionInfo.h"
#include "foundation/Format.h"

namespace {
constexpr int kTextAboutTitle = 2565;

CStr VersionString(const CFileVersionInfo& info, const char16_t* key)
{
    char16_t buffer[256] = {};
    // A string the resource lacks becomes an empty text, so its line stays blank and the dialog
    // still opens.
    if (!info.GetString(key, buffer, 256))
        return CStr();
    return CStr(buffer);
}

CStr AboutTitle()
{
    // Read separately from the constructor's own copy, because the title is needed for the base
    // class before the constructor body runs.
    CFileVersionInfo info;
    info.ReadModule(CFileVersionInfo::ProgramModule().Text().c_str());
    return CStr(wformat(CStr(kTextAboutTitle)) % VersionString(info, u"ProductName"));
}
} // namespace

CStr CAboutDlg::VersionLine(const CStr& productVersion)
{
    // With a product version of 2.0 the line reads 2.0, two spaces, then the build identifier in
    // parentheses.
    return CStr(wformat(u"%s  (%s)") % productVersion % CStr(BuildIdentifier));
}

CAboutDlg::CAboutDlg(plat::Window* parent) : CMMFormDialog(parent, 999, AboutTitle())
{
    CFileVersionInfo info;
    info.ReadModule(CFileVersionInfo::ProgramModule().Text().c_str());
    struct Line { uint32_t id; CStr text; };
    const Line lines[] = {
        {102, VersionString(info, u"ProductName")},
        {101, VersionString(info, u"CompanyName")},
        {103, VersionLine(VersionString(info, u"ProductVersion"))},
        {104, VersionString(info, u"LegalCopyright")},
        {105, VersionString(info, u"LegalTrademarks")},
    };
    for (const Line& l : lines) {
        auto* field = new CMMStaticField(l.id);
        field->SetText(l.text);
        AddField(field);
    }
}

bool CAboutDlg::OnInitDialog()
{
    // Control 106: the main window's large icon.
    if (auto* frame = dynamic_cast<plat::MainFrame*>(m_parent))
        if (auto* icon = GetDlgItemAs<plat::Static>(106))
            icon->SetImage(frame->FrameIcon());
    return CMMFormDialog::OnInitDialog();
}
