#pragma once
// The material database: the document of "GASDATA.MDB" in the program
// folder (subset id 505), whose only child is the active-metal library.
// Start-up names it; it is made when first asked for (command 1185, which
// opens the library's window, or GetMaterialDatabase).

#include <memory>

#include "chemisorption/documents/MetalSubset.h"
#include "files/CFAttrSubset.h"
#include "files/CCoordSubset.h"

struct zEvent;
class zMenu;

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
    std::unique_ptr<MetalSubset> m_metals;
};

// Makes the one material database (program folder, "GASDATA.MDB") and
// writes its file when there was none. `label` is the file label attribute.
CMaterial* CreateMaterialDatabase(const FileAttrValue& label);
// Names the database the program uses (start-up) and routes command 1185 of
// the menu to it; the database is made (read, or written when its file is
// missing) the first time GetMaterialDatabase asks for it.
void UseMaterialDatabase(const FileAttrValue& label, zMenu* menu);
// The database; made on first call after UseMaterialDatabase. nullptr when
// none was made or named.
CMaterial* GetMaterialDatabase();
// Drops the database, and the name given to UseMaterialDatabase.
void DestroyMaterialDatabase();
