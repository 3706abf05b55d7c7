#include "app/CDefaults.h"
#include "foundation/CUserMessage.h"

namespace {
constexpr int kTextProfileMissing = 1563;
std::unique_ptr<CDefaults>& Instance()
{
    static std::unique_ptr<CDefaults> instance;
    return instance;
}
} // namespace

CDefaults::CDefaults(const CFileSpec& programFile)
    : m_programFolder(programFile.GetFolderPath()), m_programFile(programFile), m_profileSpec(programFile)
{
    m_profileSpec.SetExtension(CStr(u"INI"));
    if (!m_profileSpec.FileExists()) {
        CUserMessage().ErrorById(kTextProfileMissing);
        return;
    }
    m_profile = std::make_unique<CIniFile>(m_profileSpec);
    m_valid = 1;
}

CDefaults::~CDefaults() = default;

CDefaults* CDefaults::Get() { return Instance().get(); }

CDefaults* CDefaults::Create(const CFileSpec& programFile)
{
    Instance() = std::make_unique<CDefaults>(programFile);
    return Instance().get();
}

void CDefaults::Destroy() { Instance().reset(); }
