#include "files/CFileSubsystem.h"

#include "app/CBaseApp.h"
#include "app/CDefaults.h"
#include "app/CMainFrameBase.h"
#include "files/CSubsetFile.h"
#include "forms/CEventServer.h"
#include "foundation/CIniFile.h"

namespace {
CFileSubsystem* g_subsystem = nullptr;
const CStr kPrivate(u"private");
} // namespace

CFileSubsystem::CFileSubsystem(const CStr& family) : m_family(family), m_manager(family, 1) {}

CFileSubsystem::~CFileSubsystem()
{
    if (m_menu && m_menu == GetAppMenu()) {
        m_menu->RemoveHandler(this, &CFileSubsystem::OnMenuInit, EventMenuInit, 0);
        m_menu->RemoveHandler(this, &CFileSubsystem::OnFileCommand, EventMenuCommand, 0);
    }
    m_defaults.clear();
    if (CFileManager::GetApp() == &m_manager)
        CFileManager::SetApp(nullptr);
    if (g_subsystem == this)
        g_subsystem = nullptr;
}

CFileSubsystem* CFileSubsystem::Get() { return g_subsystem; }

void CFileSubsystem::Set(CFileSubsystem* subsystem)
{
    g_subsystem = subsystem;
    if (subsystem)
        CFileManager::SetApp(&subsystem->m_manager);
}

void CFileSubsystem::InitDirectories()
{
    CStr folder = CDefaults::Get() ? CDefaults::Get()->GetProgramFolder() : CStr();
    for (int kind : {0, 1, 3, 7, 10, 15})
        m_folders[kind] = folder;
    if (CDefaults* d = CDefaults::Get(); d && d->GetProfile()) {
        int v = 0;
        d->GetProfile()->GetInt(kPrivate, CStr(u"UserType"), v, 0);
        m_userType = v;
        d->GetProfile()->GetInt(kPrivate, CStr(u"RestrictUser"), v, 0);
        m_restrictUser = v != 0;
        d->GetProfile()->GetInt(kPrivate, CStr(u"AlwaysOpenEditView"), v, 0);
        m_alwaysOpenEditView = v != 0;
    }
    m_valid = 1;
}

void CFileSubsystem::InitMenus(zMenu& menu)
{
    m_menu = &menu;
    for (uint32_t id : {1092u, 1093u, 1094u, 1095u, 1096u, 1102u, 1183u, 1184u})
        menu.SubscribeMenuCommand(this, &CFileSubsystem::OnFileCommand, id);
    menu.SubscribeMenuInit(this, &CFileSubsystem::OnMenuInit);
}

int CFileSubsystem::OnMenuInit(zEvent*)
{
    if (CMainFrameBase* frame = CMainFrameBase::Get())
        frame->UpdateDocumentItems(false);
    return 0;
}

// The file commands belong to the file dialogs and folder records of the
// file subsystem; they are not offered yet.
int CFileSubsystem::OnFileCommand(zEvent*) { return 0; }

bool CFileSubsystem::LoadDefaults(CBaseApp& app)
{
    CFileSpec fileSpec = CDefaults::Get() ? CDefaults::Get()->GetDefaultSamplePath() : CFileSpec();
    bool ok = true;
    auto take = [&](CCoordSubset* doc) {
        if (!doc->IsOpen())
            ok = false;
        else if (!doc->GetFileSpec().FileExists())
            ok = doc->WriteTo(CFileSpec()) && ok;
        m_manager.SetDefaultFile(doc->GetFileSpec(), doc->GetSubsetId());
        m_defaults.emplace_back(doc);
    };
    CCoordSubset* first = app.CreateDefaultSample(&m_manager, fileSpec, 4);
    if (!first)
        return false;
    take(first);
    while (CCoordSubset* more = app.CreateExtraDefaultDocument(&m_manager, fileSpec, 4))
        take(more);
    return ok;
}

bool CFileSubsystem::IsSplashEnabled() const
{
    int v = 0;
    if (CDefaults* d = CDefaults::Get(); d && d->GetProfile())
        d->GetProfile()->GetInt(kPrivate, CStr(u"ShowSplash"), v, 0);
    return v == 1;
}

CCoordSubset* CFileSubsystem::GetDefaultDocument(uint16_t type) const
{
    for (const auto& d : m_defaults)
        if (d->GetSubsetId() == type)
            return d.get();
    return m_defaults.empty() ? nullptr : m_defaults.front().get();
}

uint16_t CFileSubsystem::FindDefaultDocumentType(const CFileSpec& file) const
{
    for (const auto& d : m_defaults)
        if (d->GetFileSpec().GetFullPath().CompareNoCase(file.GetFullPath()) == 0)
            return d->GetSubsetId();
    return 0;
}

CStr CFileSubsystem::GetDirectoryForDocKind(int kind) const
{
    auto it = m_folders.find(kind);
    return it == m_folders.end() ? CStr() : it->second;
}
