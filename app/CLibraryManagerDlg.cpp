/*
 * Lays a combo box field and a button field into the form.
 */
#include "app/CLibraryManagerDlg.h"

#include "forms/CMMListBoxBase.h"

CLibraryManagerDlg::CLibraryManagerDlg(plat::Window* parent) : CMMFormDialog(parent, 1240, CStr(2921))
{
    AddField(new CMMComboBoxField(2195));
    AddField(new CMMButtonField(2194));
}
