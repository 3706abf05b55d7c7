/*
 * Keeps a yes or no per script text in the current user's key store, under the text's hash, and
 * asks the user when nothing is kept. MayRunScript reads the kept answer first, and a new answer
 * is stored before it is returned. The script's name and file only appear in the question, so the
 * same text under another name is not asked about again.
 */
#include "userreports/ScriptTrust.h"

#include <sodium.h>

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/os/KeyStore.h"

namespace script_trust_cpp {
constexpr char16_t kTrustKey[] = u"ScriptReports\\Trust";
constexpr int kTextAskToRun = 3057;
} // namespace script_trust_cpp
using namespace script_trust_cpp;

CStr ScriptTextHash(const CStr& text)
{
    std::string bytes;
    bytes.reserve(text.Text().size() * 2);
    // The low byte goes first on any machine, so a text has one digest: unit 0x2082 gives the
    // bytes 82 20.
    for (char16_t unit : text.Text()) {
        bytes.push_back(char(unit & 0xFF));
        bytes.push_back(char(unit >> 8));
    }
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       nullptr, 0);
    char hex[2 * sizeof digest + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return CStr::FromUtf8(hex);
}

EScriptTrust GetScriptTrust(const CStr& text)
{
    const auto kept = plat::keystore::ReadString(plat::keystore::Root::CurrentUser, kTrustKey,
                                                 ScriptTextHash(text).Text(), 8);
    if (!kept)
        return EScriptTrust::Unknown;
    // Any kept value other than "1" counts as a refusal.
    return *kept == u"1" ? EScriptTrust::Allowed : EScriptTrust::Refused;
}

void SetScriptTrust(const CStr& text, bool allowed)
{
    plat::keystore::WriteString(plat::keystore::Root::CurrentUser, kTrustKey, ScriptTextHash(text).Text(),
                                allowed ? u"1" : u"0");
}

bool MayRunScript(const CStr& name, const CStr& text, const CFileSpec& source)
{
    switch (GetScriptTrust(text)) {
    case EScriptTrust::Allowed: return true;
    case EScriptTrust::Refused: return false;
    case EScriptTrust::Unknown: break;
    }
    CUserMessage question;
    question.AskYesNo(CStr(wformat(CStr(kTextAskToRun)) % name % source.GetFullPath()));
    const bool allowed = question.IsYes();
    SetScriptTrust(text, allowed);
    return allowed;
}
