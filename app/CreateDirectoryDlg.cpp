/*
 * Makes one folder from the two typed texts on OK and shows the outcome by looking at the disk, so
 * a folder that was there already counts as success.
 */
#include "app/CreateDirectoryDlg.h"

#include "services/CDefaults.h"
#include "forms/CMMEditField.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/os/Files.h"

CreateDirectoryDlg::CreateDirectoryDlg(plat::Window* parent) : CMMFormDialog(parent, 1383)
{
    if (CDefaults* d = CDefaults::Get())
        m_parent = d->GetProgramFolder();
    AddField(new CMMTextEditField(10016, &m_parent, 260));
    AddField(new CMMTextEditField(10017, &m_name, MaxNameLength));
}

// No separator is put between the two: "/data/" and "new" give "/data/new/".
CStr CreateDirectoryDlg::NewPath() const { return CStr(wformat(u"%s%s/") % m_parent % m_name); }

bool CreateDirectoryDlg::CanClose()
{
    const CStr path = NewPath();
    const std::string native = path.ToUtf8();
    plat::CreateFolder(native);
    CUserMessage().Error(CStr(wformat(CStr(plat::IsFolder(native) ? 3660 : 3692)) % path));
    return true;
}
