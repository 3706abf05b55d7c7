/*
 * Turns the selector's settings into one showing of the platform dialog, and the dialog's results
 * back into file names. Show derives mode, filter, types and starting folder from the settings,
 * runs the dialog and then unhooks the callbacks, because the objects behind them end with the
 * call. ChosenFiles reads the results the dialog holds, so it belongs after Show.
 */
#include "files/filedialog/CZELFileDialog.h"

#include "services/COptionKeyNotify.h"
#include "files/CFileManager.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/filedialog/CDialogEventHandler.h"
#include "files/filedialog/CMMFileFilter.h"
#include "files/filedialog/DocumentLibraries.h"
#include "foundation/FilePath.h"

// The label is kept by address: the selector must outlive the dialog, and a label changed before
// Show is the one used.
CZELFileDialog::CZELFileDialog(CFileSelector& selector)
    : m_selector(selector), m_okLabel(&selector.Settings().okLabel)
{
}

int CZELFileDialog::Show(plat::Window* parent)
{
    const FileSelectorSettings& settings = m_selector.Settings();
    const int kind = settings.kind;
    const bool folderPicker = kind == 13;
    const bool save = !folderPicker && IsSaveKind(kind);
    SetMode(folderPicker ? Mode::Folder : save ? Mode::Save : Mode::Open);
    SetMultiSelect(!save && !folderPicker && settings.multiSelect);
    SetMustExist(settings.mustExist);
    // Save kinds take text 2422, whatever label the settings hold.
    SetOkLabel(save ? CStr(2422).Text() : m_okLabel->Text());
    if (!settings.title.IsEmpty())
        SetTitle(settings.title.Text());
    AddPlaces(*this);

    // The item filter (the dialog holds the only reference).
    CMMFileFilter* filter = nullptr;
    if (!save && HasItemFilter(kind)) {
        filter = new CMMFileFilter(&m_selector, m_selector.GetStatusMask(), CFileSubsystem::AppFileManager());
        // The count goes from 1 to 2 here and back to 1 at the Release below; the last one is
        // given up after Run. The callback captures a bare pointer and holds no count itself.
        filter->AddRef();
        SetItemFilter([filter](const std::u16string& path, bool isFolder) {
            return filter->IncludeItem(CStr(path), isFolder);
        });
        filter->Release();
    }
    // The import (kind 10) offers the types of the files it reads.
    if (save || kind == 1 || (kind >= 3 && kind <= 10)) {
        // Kinds 11 and 12 get the item filter but no type list; kinds 1 and 10 get the reverse.
        std::vector<Type> types;
        const CFileTypeList& list = m_selector.GetTypeList();
        for (size_t i = 0; i < list.Count(); ++i)
            types.push_back({list.At(i).name.Text(), list.At(i).mask.Text()});
        SetTypes(types);
    }
    CDialogEventHandler handler(m_selector);
    handler.Attach(*this);
    SetFolder(m_selector.GetFolder().Text());
    if (!folderPicker) {
        // The type list filters the entries; a wildcard name ("*.SMP") is
        // not offered in the name box, where typing would run on from it.
        const CFileSpec proposed(m_selector.FileName());
        SetFileName(proposed.HasWildcards() ? std::u16string() : m_selector.FileName().Text());
        // Passed one lower, so 1 becomes 0, the position of the first type pushed above.
        SetTypeIndex(m_selector.GetTypeList().IndexOfCurrentType() - 1);
    }
    const int result = Run(parent);
    // The handler lives for this showing only.
    SetOkCheck(nullptr);
    SetFolderCheck(nullptr);
    SetFolderChanged(nullptr);
    SetTypeChanged(nullptr);
    SetFolderRelisting(nullptr);
    SetOverwriteCheck(nullptr);
    SetChangeCheck(nullptr);
    // Has to come before the filter's last Release, or the callback would be left with a pointer
    // to a deleted object.
    SetItemFilter(nullptr);
    if (filter)
        filter->Release();
    return result;
}

std::vector<CStr> CZELFileDialog::ChosenFiles() const
{
    std::vector<CStr> files;
    const bool folderPicker = m_selector.Settings().kind == 13;
    for (const std::u16string& path : Results()) {
        if (path.empty())
            continue;
        if (folderPicker) {
            CFileSpec fspec;
            // Set as a folder, so that the last part of the path is not taken for a file name.
            fspec.SetFolder(CStr(path));
            files.push_back(fspec.GetFolderPath());
        } else {
            files.push_back(m_selector.CompleteExtension(CStr(path)));
        }
    }
    return files;
}
