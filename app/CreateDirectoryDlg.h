#pragma once
// The create-folder dialog (command 1294, template 1383): a parent folder
// (starting as the program folder) and a new folder name of at most 20
// characters; OK creates "<parent><name>/" and tells whether it exists.

#include "forms/CMMFormDialog.h"

class CreateDirectoryDlg : public CMMFormDialog {
public:
    static constexpr int MaxNameLength = 20;
    explicit CreateDirectoryDlg(plat::Window* parent);
    bool CanClose() override;

    CStr& ParentFolder() { return m_parent; }
    CStr& Name() { return m_name; }
    // The folder OK makes: "%s%s/".
    CStr NewPath() const;

private:
    CStr m_parent;
    CStr m_name;
};
