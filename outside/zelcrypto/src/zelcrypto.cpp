/*
 * Keeps six account texts in one file encrypted with libsodium's secretbox. encrypt3 packs the
 * texts as length-prefixed UTF-16, seals them under a key read from a separate key file, and puts
 * the result in place by a rename. decrypt3 checks the header, opens the box with the same key and
 * unpacks into the caller's buffers. Both find the key through LoadKey, but only encrypt3 may
 * create it, so a file can be read only where the key that sealed it is found.
 */
#include "zelcrypto.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr char kMagic[4] = {'Z', 'E', 'L', 'C'};
constexpr uint8_t kFileVersion = 1;
// 4 magic bytes, 1 version byte and the 24-byte nonce make 29; the sealed data starts there.
// decrypt3 uses the offsets 4 and 5 literally, so a magic of another length must change them too.
constexpr size_t kHeaderBytes = sizeof kMagic + 1 + crypto_secretbox_NONCEBYTES;
// PutText cuts at this limit and decrypt3 rejects a longer length, so lowering it makes files with
// longer texts unreadable.
constexpr size_t kMaxTextUnits = 4096;

// A surrogate pair is joined before encoding: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600,
// four bytes. Looking at p[1] stays in bounds because it is at worst the terminator. A null path
// gives an empty string.
std::string Utf8Path(const char16_t* path)
{
    std::string out;
    for (const char16_t* p = path; p && *p; ++p) {
        uint32_t c = *p;
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(p[1]) - 0xDC00);
            ++p;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string KeyFilePath()
{
    if (const char* setting = std::getenv("ZEL_CRYPTO_KEY_FILE"); setting && *setting)
        return setting;
    Dl_info info{};
    // The address of encrypt3 identifies the module holding this code, so the key is looked for
    // beside that module, not in the working directory.
    if (dladdr(reinterpret_cast<void*>(&encrypt3), &info) && info.dli_fname) {
        std::string lib = info.dli_fname;
        const size_t slash = lib.rfind('/');
        return (slash == std::string::npos ? std::string() : lib.substr(0, slash + 1)) + "zel-crypto.key";
    }
    return "zel-crypto.key";
}

// The key; made when create is set and there is none.
bool LoadKey(unsigned char key[crypto_secretbox_KEYBYTES], bool create)
{
    const std::string path = KeyFilePath();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ssize_t n = read(fd, key, crypto_secretbox_KEYBYTES);
        close(fd);
        // A key file of fewer bytes fails even when create is set; an existing key is never
        // replaced, as files sealed with it would no longer open.
        return n == ssize_t(crypto_secretbox_KEYBYTES);
    }
    if (!create)
        return false;
    // O_EXCL makes this fail if another process created the key since the first open, instead of
    // overwriting it.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    crypto_secretbox_keygen(key);
    const bool ok = write(fd, key, crypto_secretbox_KEYBYTES) == ssize_t(crypto_secretbox_KEYBYTES);
    close(fd);
    // A partly written key left behind would make every later call fail at the length check above.
    if (!ok)
        unlink(path.c_str());
    return ok;
}

// Writes the count of UTF-16 units in four bytes, then the units, all low byte first: "AB" becomes
// 02 00 00 00 41 00 42 00. Null is stored like an empty text.
void PutText(std::vector<unsigned char>& out, const char16_t* text)
{
    size_t n = 0;
    while (text && text[n] && n < kMaxTextUnits)
        ++n;
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(uint32_t(n) >> (8 * i)));
    for (size_t i = 0; i < n; ++i) {
        out.push_back(uint8_t(text[i] & 0xFF));
        out.push_back(uint8_t(text[i] >> 8));
    }
}

void SetError(int32_t* error, int32_t code)
{
    if (error)
        *error = code;
}

} // namespace

extern "C" int32_t encrypt3(const char16_t* user, const char16_t* password, const char16_t* domain,
                            const char16_t* developerGroup, const char16_t* analystGroup, const char16_t* folder,
                            const char16_t* path, int32_t* error)
{
    if (sodium_init() < 0) {
        SetError(error, ZELC_LIBRARY);
        return 0;
    }
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!LoadKey(key, true)) {
        SetError(error, ZELC_NO_KEY);
        return 0;
    }
    std::vector<unsigned char> plain;
    // This order is the file format; the targets in decrypt3 must follow it.
    for (const char16_t* text : {user, password, domain, developerGroup, analystGroup, folder})
        PutText(plain, text);
    std::vector<unsigned char> file(kHeaderBytes + crypto_secretbox_MACBYTES + plain.size());
    std::memcpy(file.data(), kMagic, sizeof kMagic);
    file[sizeof kMagic] = kFileVersion;
    unsigned char* nonce = file.data() + sizeof kMagic + 1;
    // The key is shared by all files, so each write needs a fresh nonce.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(file.data() + kHeaderBytes, plain.data(), plain.size(), nonce, key);
    sodium_memzero(plain.data(), plain.size());
    sodium_memzero(key, sizeof key);

    // The account file is written beside its old self and renamed over it:
    // a write that fails leaves the old account file as it was.
    const std::string target = Utf8Path(path);
    // Same directory, hence same file system, which rename requires. mkstemp replaces the X's in
    // this string, so temp then holds the real name.
    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        SetError(error, ZELC_FILE);
        return 0;
    }
    fchmod(fd, 0600);
    size_t done = 0;
    while (done < file.size()) {
        const ssize_t n = write(fd, file.data() + done, file.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    // Data is flushed before the rename, so a crash should not leave the new name on unwritten
    // contents. close comes first in its expression so that it runs even after a failure.
    bool ok = done == file.size() && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    SetError(error, ok ? ZELC_OK : ZELC_FILE);
    return ok ? 1 : 0;
}

// Each non-null buffer must hold the ZELC_ size for its field; a null one is skipped. The outcome
// is told only through error.
extern "C" void decrypt3(const char16_t* path, char16_t** user, char16_t** password, char16_t** domain,
                         char16_t** developerGroup, char16_t** analystGroup, char16_t** folder, int32_t* error)
{
    if (sodium_init() < 0) {
        SetError(error, ZELC_LIBRARY);
        return;
    }
    std::ifstream in(Utf8Path(path), std::ios::binary);
    if (!in) {
        SetError(error, ZELC_FILE);
        return;
    }
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first: it keeps the header reads in bounds and the subtraction for plain
    // from wrapping.
    if (file.size() < kHeaderBytes + crypto_secretbox_MACBYTES || std::memcmp(file.data(), kMagic, 4) != 0 ||
        file[4] != kFileVersion) {
        SetError(error, ZELC_DAMAGED);
        return;
    }
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!LoadKey(key, false)) {
        SetError(error, ZELC_NO_KEY);
        return;
    }
    std::vector<unsigned char> plain(file.size() - kHeaderBytes - crypto_secretbox_MACBYTES);
    // The tag is verified before anything is decrypted; a wrong key and altered data both end as
    // ZELC_DAMAGED.
    const bool opened = crypto_secretbox_open_easy(plain.data(), file.data() + kHeaderBytes,
                                                   file.size() - kHeaderBytes, file.data() + 5, key) == 0;
    sodium_memzero(key, sizeof key);
    if (!opened) {
        SetError(error, ZELC_DAMAGED);
        return;
    }
    char16_t** targets[6] = {user, password, domain, developerGroup, analystGroup, folder};
    const size_t sizes[6] = {ZELC_USER_CHARS, ZELC_PASSWORD_CHARS, ZELC_DOMAIN_CHARS,
                             ZELC_GROUP_CHARS, ZELC_GROUP_CHARS,    ZELC_FOLDER_CHARS};
    size_t pos = 0;
    int32_t result = ZELC_OK;
    for (int i = 0; i < 6; ++i) {
        if (pos + 4 > plain.size()) {
            result = ZELC_DAMAGED;
            break;
        }
        const uint32_t n = uint32_t(plain[pos]) | uint32_t(plain[pos + 1]) << 8 | uint32_t(plain[pos + 2]) << 16 |
                           uint32_t(plain[pos + 3]) << 24;
        pos += 4;
        // pos is at most plain.size() here, so the subtraction cannot wrap.
        if (n > kMaxTextUnits || size_t(n) * 2 > plain.size() - pos) {
            result = ZELC_DAMAGED;
            break;
        }
        char16_t* buffer = targets[i] ? *targets[i] : nullptr;
        if (buffer) {
            // One unit is kept for the terminator. With room for 4 and n = 6, 3 units are copied,
            // yet pos still moves 12 bytes to reach the next length.
            const size_t keep = std::min<size_t>(n, sizes[i] - 1);
            for (size_t k = 0; k < keep; ++k)
                buffer[k] = char16_t(plain[pos + 2 * k] | (plain[pos + 2 * k + 1] << 8));
            buffer[keep] = 0;
        }
        pos += size_t(n) * 2;
    }
    sodium_memzero(plain.data(), plain.size());
    SetError(error, result);
}
