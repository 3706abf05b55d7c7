#pragma once
// Tests: the mnemonic of a menu or control text, as Alt and a letter reaches it.

#include <string>

#include "platform/os/AsciiCase.h"

// The letter after the first single '&' ("Sample &analysis": 'a'), lower
// case; "&&" is a shown '&'; 0 for none.
inline char MnemonicOf(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return plat::AsciiLower(text[i + 1]);
    }
    return 0;
}
