#pragma once
// The program's document libraries by document kind and the places of its
// file dialog. This desktop has no shell libraries: a library is never
// available, browsing uses the folder records, and the places are the
// program's data folders.

#include <vector>

#include "files/CFileSelectorInfo.h"
#include "foundation/CStr.h"

namespace plat { class FileDialog; }

// The library name of a document kind 0 to 8 (empty for another kind).
CStr LibraryNameForKind(int kind);
// Registers the libraries once per run: the kinds in `kinds` (include
// true) or the others (include false) are looked for.
void RegisterDocumentLibraries(const std::vector<int>& kinds, bool include);
void RegisterLibraryRecord(int kind, const CFileSelectorInfo& record);
bool HasRegisteredLibrary(int kind);
const CFileSelectorInfo& LibraryRecordForKind(int kind);
CStr LibraryPathForKind(int kind);
bool LibraryExistsForKind(int kind);
// The desktop offers libraries (never here) and the kind's file exists.
bool IsLibraryAvailable(int kind);
bool AnyLibraryAvailable();
// The first kind whose library file has this name (ignoring case); 9 when
// none.
int LibraryKindForName(const CStr& name);
// The library file of a kind: the libraries folder (directory kind 9),
// the library's name, ".library-ms".
CStr LibraryFileForKind(int kind);
// The places of the file dialog: the program folder, the account data
// folder with user accounts in force, and the folders of the sample, report
// and export records that exist.
std::vector<CStr> DialogPlaces();
void AddPlaces(plat::FileDialog& dialog);
// Tests: forgets the registration.
void ResetDocumentLibrariesForTesting();
// The names looked for and missing at registration.
const std::vector<CStr>& MissingLibraryNames();
