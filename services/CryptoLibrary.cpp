#include "services/CryptoLibrary.h"

#include "platform/os/Files.h"

namespace {
std::string& CryptoFolderForTesting()
{
    static std::string folder;
    return folder;
}
} // namespace

void CryptoLibrary::SetFolderForTesting(const std::string& folder) { CryptoFolderForTesting() = folder; }

void CryptoLibrary::Load(const std::string& folder)
{
    Free();
    std::string from = folder.empty() ? CryptoFolderForTesting() : folder;
    if (from.empty()) {
        m_library.Load(ModuleName);
        return;
    }
    if (from.back() != '/')
        from += '/';
    const std::string path = plat::ResolvePathNoCase(from + "libzel-crypto.so");
    m_library.Load(path);
}

int32_t CryptoLibrary::Encrypt(const char16_t* user, const char16_t* password, const char16_t* domain,
                               const char16_t* developerGroup, const char16_t* analystGroup, const char16_t* folder,
                               const char16_t* path, int32_t* error)
{
    using EncryptEntry = int32_t (*)(const char16_t*, const char16_t*, const char16_t*, const char16_t*,
                                     const char16_t*, const char16_t*, const char16_t*, int32_t*);
    auto entry = m_library.IsLoaded() ? m_library.Entry<EncryptEntry>("encrypt3") : nullptr;
    if (!entry) {
        if (error)
            *error = MissingError;
        return 0;
    }
    return entry(user, password, domain, developerGroup, analystGroup, folder, path, error);
}

void CryptoLibrary::Decrypt(const char16_t* path, char16_t** user, char16_t** password, char16_t** domain,
                            char16_t** developerGroup, char16_t** analystGroup, char16_t** folder, int32_t* error)
{
    using DecryptEntry = void (*)(const char16_t*, char16_t**, char16_t**, char16_t**, char16_t**, char16_t**,
                                  char16_t**, int32_t*);
    auto entry = m_library.IsLoaded() ? m_library.Entry<DecryptEntry>("decrypt3") : nullptr;
    if (!entry) {
        if (error)
            *error = MissingError;
        return;
    }
    entry(path, user, password, domain, developerGroup, analystGroup, folder, error);
}

void CryptoLibrary::Free() { m_library.Free(); }
