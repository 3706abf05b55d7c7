#pragma once
// The default chemisorption sample: the document whose file (the program's
// default sample file) holds the settings new samples start from. It reads
// its degas conditions whatever the options say, never reads collected
// data, and has its own editor forms.

#include "chemisorption/documents/CChemStatSample.h"

class CFileManager;

class CChemStatDefaultSample : public CChemStatSample {
public:
    CChemStatDefaultSample(Hub* hub, const CFileSpec& file, int mode) : CChemStatSample(hub, file, mode) {}

    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    uint16_t OpenEditor(void* container) override;
    // A window that shows the default sample; the file subsystem keeps the
    // document, the window does not own it.
    plat::Window* OpenWindow() override;
    int GetInfoEditorTemplate() const override { return 13044; }

protected:
    bool IsDefaultDocument() const override { return true; }
};

// The application's default sample: makes the option set of the
// instrument-type name current, then the default sample of the file.
CChemStatDefaultSample* NewChemStatDefaultSample(Hub* hub, const CFileSpec& file, const CStr& instrumentType,
                                                 int mode);
