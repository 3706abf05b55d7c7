#pragma once
// The program's file dialog as the selector shows it: open, save or folder
// picker with the selector's types, item filter, event handler, columns
// and places; the OK button carries the kind's label.

#include <vector>

#include "foundation/CStr.h"
#include "platform/filedialog/FileDialog.h"

class CFileSelector;

class CZELFileDialog : public plat::FileDialog {
public:
    explicit CZELFileDialog(CFileSelector& selector);

    // Sets the dialog up for the selector's kind and shows it: 1 for a
    // confirmed choice, 2 for a cancel.
    int Show(plat::Window* parent);
    // The confirmed paths: a name without extension takes the current
    // type's; the folder picker gives the folder (with its separator).
    std::vector<CStr> ChosenFiles() const;

    // Save dialogs: kinds 2 and 14 and above, except the folder picker.
    static bool IsSaveKind(int kind) { return kind == 2 || (kind >= 14); }
    // The item filter serves the open dialogs of kinds 3 to 9 and 11 to 13.
    static bool HasItemFilter(int kind) { return (kind >= 3 && kind <= 9) || (kind >= 11 && kind <= 13); }

private:
    CFileSelector& m_selector;
    const CStr* m_okLabel;
};
