#include "app/CMaterial.h"

#include "app/CBaseApp.h"
#include "services/CDefaults.h"
#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "forms/CEventServer.h"
#include "platform/os/Process.h"

#include <optional>

namespace {
std::unique_ptr<CMaterial>& MaterialInstance()
{
    static std::unique_ptr<CMaterial> instance;
    return instance;
}

// The label of the database the program named at start-up, until it is made.
std::optional<FileAttrValue>& NamedDatabase()
{
    static std::optional<FileAttrValue> label;
    return label;
}

int OnOpenMaterialDatabase(zEvent*)
{
    if (CMaterial* material = GetMaterialDatabase(); material && material->IsOpen())
        material->OpenTableWindow();
    return 1;
}
} // namespace

CMaterial::CMaterial(Hub* hub, const CFileSpec& fileSpec, int mode) : CCoordSubset(hub, fileSpec, mode, 1)
{
    m_metals = std::make_unique<MetalSubset>(this);
    AttachAndRead();
    // The library is a subset of the same file: attached, it is read from
    // the file and written to it with the database.
    m_metals->AttachAndRead();
}

CMaterial::~CMaterial() { m_metals.reset(); }

uint16_t CMaterial::ReadFromFile(CSubsetFile* file)
{
    return CCoordSubset::ReadFromFile(file) && m_metals->ReadFromFile(file) ? 1 : 0;
}

int CMaterial::WriteToFile(CSubsetFile* file)
{
    // A save is all of it or nothing.
    return CCoordSubset::WriteToFile(file) && m_metals->WriteToFile(file) ? 1 : 0;
}

void CMaterial::SetDefaults()
{
    if (m_metals)
        m_metals->SetDefaults();
}

plat::Window* CMaterial::OpenTableWindow() { return m_metals->OpenWindow(); }


CMaterial* CreateMaterialDatabase(const FileAttrValue& label)
{
    CFileSpec fileSpec(CDefaults::Get() ? CDefaults::Get()->GetProgramFile() : CFileSpec(CStr::FromUtf8(plat::ProgramPath())));
    fileSpec.SetFileName(CStr(u"GASDATA.MDB"));
    const bool existed = fileSpec.FileExists();
    MaterialInstance() = std::make_unique<CMaterial>(CFileManager::GetApp(), fileSpec, 4);
    CMaterial* material = MaterialInstance().get();
    if (CSubsetFile* file = material->GetRootFile())
        file->SetAttributeText(label.id, label.text);
    if (!existed) {
        material->WriteTo(CFileSpec());
        if (CSubsetFile* file = material->GetRootFile())
            file->CommitAttributes();
    }
    return material;
}

void UseMaterialDatabase(const FileAttrValue& label, zMenu* menu)
{
    NamedDatabase() = label;
    if (menu) {
        static char owner;
        menu->RemoveHandler(&owner, CEventServer::Handler(), EventMenuCommand, CMaterial::OpenCommand);
        menu->Subscribe(EventMenuCommand, &owner, &OnOpenMaterialDatabase, CMaterial::OpenCommand);
    }
}

CMaterial* GetMaterialDatabase()
{
    if (!MaterialInstance() && NamedDatabase()) {
        const FileAttrValue label = *NamedDatabase();
        NamedDatabase().reset();
        CreateMaterialDatabase(label);
    }
    return MaterialInstance().get();
}

void DestroyMaterialDatabase()
{
    NamedDatabase().reset();
    MaterialInstance().reset();
}
