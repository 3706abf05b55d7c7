#pragma once
// The material database: the document of "GASDATA.MDB" in the program
// folder (subset id 505), whose only child is the active-metal library.
// Made once at start-up; command 1185 opens the library's window.

#include <memory>

#include "chemisorption/MetalSubset.h"
#include "files/CFAttrSubset.h"
#include "foundation/CCoordSubset.h"

struct zEvent;

class CMaterial : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 505;
    static constexpr int OpenCommand = 1185;

    CMaterial(Hub* hub, const CFileSpec& fileSpec, int mode);
    ~CMaterial() override;

    uint16_t GetSubsetId() const override { return SubsetId; }
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    plat::Window* OpenTableWindow();

    MetalSubset& Metals() { return *m_metals; }

private:
    int OnOpenCommand(zEvent* event);
    std::unique_ptr<MetalSubset> m_metals;
};

// Makes the one material database (program folder, "GASDATA.MDB") and
// writes its file when there was none. `label` is the file label attribute.
CMaterial* CreateMaterialDatabase(const FileAttrValue& label);
CMaterial* GetMaterialDatabase();
void DestroyMaterialDatabase();
