#pragma once
// The library manager (command 1101, template 1240): the program's shell
// libraries in a combo box and a button to manage the chosen one. This
// platform has no shell libraries: the list stays empty and Manage does
// nothing (the command is grayed).

#include "forms/CMMFormDialog.h"

class CLibraryManagerDlg : public CMMFormDialog {
public:
    explicit CLibraryManagerDlg(plat::Window* parent);
    int LibraryCount() const { return 0; }
};
