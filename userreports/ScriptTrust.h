#pragma once
// Whether a report script may run. A script imported or edited on this
// computer runs. A script that came inside a sample file from elsewhere can
// run any code as the user, so the user is asked once before its first run,
// with the script's name and the file; the answer is kept in the user's
// settings under a hash of the script text, so that an edited text asks
// again.

#include <functional>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"

enum class EScriptTrust { Unknown, Allowed, Refused };

// A hex digest of the script text (BLAKE2b over its UTF-16 units).
CStr ScriptTextHash(const CStr& text);
EScriptTrust GetScriptTrust(const CStr& text);
void SetScriptTrust(const CStr& text, bool allowed);
// A script made here: runs without asking.
inline void TrustScript(const CStr& text) { SetScriptTrust(text, true); }

// True when the script may run; asks (text 3057) when the user has not
// answered for this text yet and keeps the answer.
bool MayRunScript(const CStr& name, const CStr& text, const CFileSpec& source);
