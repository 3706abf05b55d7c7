#pragma once
// What the analysis pages take of the main window and the file dialog: new
// sample documents, sample documents for chosen file names, the choice of
// sample files and the family group of a file. Installed at start-up.

#include <cstdint>
#include <memory>

#include "foundation/FilePath.h"

class CContainer;
class CSampleBase;

// A new sample document of the kind, made by the main window and opened in
// its window; the window (null when none was made).
CContainer* NewSampleDocument(uint16_t kind);
// A new sample document for a file name that does not exist yet, with the
// default settings of its kind (the family group of the name decides the
// kind); null when none can be made.
std::unique_ptr<CSampleBase> CreateSampleDocumentFor(const CFileSpec& file);

void InstallAnalysisSampleServices();
void RemoveAnalysisSampleServices();
