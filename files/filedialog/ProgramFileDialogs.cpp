/*
 * Connects the file combos, the file list selector and the folder fields to the program's file
 * dialog. Installing hands each of these classes a function to run, and removing sets those
 * pointers back to null. The browse functions here follow one path: prepare settings and a
 * starting path, run a CFileSelector, and take its first selected file.
 */
#include "files/filedialog/ProgramFileDialogs.h"

#include "services/CDefaults.h"
#include "files/CFileListSelector.h"
#include "files/CFileSelector.h"
#include "files/filedialog/CMMDirSelectEditField.h"
#include "files/CComboAddBrowseCtrl.h"

namespace program_file_dialogs {

// On cancel `chosen` keeps its old value. After a confirmed run it is overwritten even if the
// selection is empty, and the result is then still false.
bool BrowseForComboFile(const SComboBrowseRequest& request, CStr& chosen)
{
    FileSelectorSettings settings = request.settings;
    settings.mustExist = request.mustExist ? 1 : 0;
    CFileSelector selector(settings, request.initialFile.GetFullPath(), nullptr, 0);
    selector.AddFileTypeFor(request.pattern);
    if (request.producers)
        for (const FileAttrValue& v : request.producers->GetExcludedValues())
            selector.AddExcludedValue(v);
    if (!selector.Run())
        return false;
    chosen = selector.GetFirstSelectedFile();
    return !chosen.IsEmpty();
}

// Unlike the combo's runner, this returns true after a confirmed run without testing the selection
// for emptiness.
bool PickFolder(const CStr& start, CStr& chosen)
{
    // The pattern stands in as file name, so one path gives the selector both the start folder and
    // "*.*".
    CFileSpec initial;
    initial.SetFolder(start);
    initial.SetFileName(CStr(u"*.*"));
    CFileSelector selector(GetFileSelectorSettings(13), initial.GetFullPath(), nullptr, 0);
    if (!selector.Run())
        return false;
    chosen = selector.GetFirstSelectedFile();
    return true;
}

} // namespace program_file_dialogs

void InstallProgramFileDialogs()
{
    CComboAddBrowseCtrl::SetBrowseRunner(&program_file_dialogs::BrowseForComboFile);
    CFileListSelector::SetRunner(&CFileListSelector::RunForm);
    CMMDirSelectEditField::SetFolderPicker(&program_file_dialogs::PickFolder);
}

// Must mirror the install function: a runner set there but not cleared here would stay registered
// after removal.
void RemoveProgramFileDialogs()
{
    CComboAddBrowseCtrl::SetBrowseRunner(nullptr);
    CFileListSelector::SetRunner(nullptr);
    CMMDirSelectEditField::SetFolderPicker(nullptr);
}

CFileSpec BrowseForPictureFile(const CFileSpec& fspec)
{
    (void)fspec;
    FileSelectorSettings settings = GetFileSelectorSettings(1);
    settings.title = CStr(2655);
    settings.okLabel = CStr(2432);
    CFileSpec initial;
    // Without a defaults object the folder stays unset and the starting path is made from the
    // pattern alone.
    if (CDefaults* defaults = CDefaults::Get())
        initial.SetFolder(defaults->GetProgramFolder());
    initial.SetFileName(CStr(u"*.EMF"));
    CFileSelector selector(settings, initial.GetFullPath(), nullptr, 0);
    selector.SetFileTypes({29, 30}, CStr(1353));
    if (!selector.Run())
        return CFileSpec();
    return CFileSpec(selector.GetFirstSelectedFile());
}
