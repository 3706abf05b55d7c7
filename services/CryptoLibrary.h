#pragma once
// The binding of the account-file cipher library ("zel-crypto.dll", that is
// libzel-crypto.so in the program folder): loaded for one operation, each
// entry point looked up by name at its call, the caller's arguments passed
// through unchanged, then freed. A missing library or entry point is
// reported only through the error out-parameter (and a result of 0).

#include <cstdint>
#include <string>

#include "platform/os/Library.h"

class CryptoLibrary {
public:
    static constexpr const char* ModuleName = "zel-crypto.dll";

    CryptoLibrary() = default;
    ~CryptoLibrary() { Free(); }
    CryptoLibrary(const CryptoLibrary&) = delete;
    CryptoLibrary& operator=(const CryptoLibrary&) = delete;

    // Loads the library from the program folder (or from the given folder).
    void Load(const std::string& folder = std::string());
    int32_t Encrypt(const char16_t* user, const char16_t* password, const char16_t* domain,
                    const char16_t* developerGroup, const char16_t* analystGroup, const char16_t* folder,
                    const char16_t* path, int32_t* error);
    void Decrypt(const char16_t* path, char16_t** user, char16_t** password, char16_t** domain,
                 char16_t** developerGroup, char16_t** analystGroup, char16_t** folder, int32_t* error);
    void Free();
    bool IsLoaded() const { return m_library.IsLoaded(); }

    // The error code stored when the library or an entry point is missing.
    static constexpr int32_t MissingError = 126;

    // Tests: the folder the library is loaded from (empty: the program folder).
    static void SetFolderForTesting(const std::string& folder);

private:
    plat::Library m_library;
};
