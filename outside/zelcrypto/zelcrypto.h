#pragma once
// zel-crypto: writes and reads the user-account file. Six wide texts are
// enciphered with libsodium's authenticated secret-key encryption
// (XSalsa20-Poly1305). The key is 32 random bytes in a key file: the file
// named by the environment variable ZEL_CRYPTO_KEY_FILE, else
// "zel-crypto.key" beside the library; encrypt3 makes it (mode 0600) when
// it does not exist. No key is built into the library.
//
// File: "ZELC", u8 version 1, 24-byte nonce, then the sealed payload: for
// each of the six texts a u32 unit count and that many UTF-16LE units.

#include <cstdint>

extern "C" {

// Error codes (the last argument).
enum {
    ZELC_OK = 0,
    ZELC_NO_KEY = 1,       // the key file cannot be read or made
    ZELC_FILE = 2,         // the account file cannot be written or read
    ZELC_DAMAGED = 3,      // the file is not an account file of this key
    ZELC_LIBRARY = 4,      // the cipher library cannot start
};

// The buffer sizes (characters, terminator included) decrypt3 fills.
#define ZELC_USER_CHARS 513
#define ZELC_PASSWORD_CHARS 256
#define ZELC_DOMAIN_CHARS 31
#define ZELC_GROUP_CHARS 100
#define ZELC_FOLDER_CHARS 260

// Writes the account file; answers 1 when it was written, else 0.
__attribute__((visibility("default"))) int32_t encrypt3(const char16_t* user, const char16_t* password,
                                                        const char16_t* domain, const char16_t* developerGroup,
                                                        const char16_t* analystGroup, const char16_t* folder,
                                                        const char16_t* path, int32_t* error);
// Reads it into the six buffers (sizes above; a longer text is cut).
__attribute__((visibility("default"))) void decrypt3(const char16_t* path, char16_t** user, char16_t** password,
                                                     char16_t** domain, char16_t** developerGroup,
                                                     char16_t** analystGroup, char16_t** folder, int32_t* error);
}
