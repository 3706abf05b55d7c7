#pragma once
// Puts the program's file dialog behind the places that ask for a file or
// a folder: the Browse entry of the file combos, the file list selector and
// the folder fields. The program installs them at start and removes them
// at exit.

#include "foundation/FilePath.h"

void InstallProgramFileDialogs();
void RemoveProgramFileDialogs();

// Lets the user pick a picture ("*.EMF" pictures are read by content):
// an empty fspec when cancelled.
CFileSpec BrowseForPictureFile(const CFileSpec& fspec);
