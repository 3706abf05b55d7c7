#include "platform/os/TextModeFile.h"

#include <fstream>

namespace plat {

std::optional<std::string> ReadFileTextMode(const std::string& path, size_t maxBytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return std::nullopt;
    std::string out;
    char c = 0;
    bool pendingCr = false;
    while (out.size() < maxBytes && in.get(c)) {
        if (c == '\x1A')
            break;
        if (pendingCr) {
            pendingCr = false;
            if (c == '\n') {
                out.push_back('\n');
                continue;
            }
            out.push_back('\r');
            if (out.size() >= maxBytes)
                break;
        }
        if (c == '\r') {
            pendingCr = true;
            continue;
        }
        out.push_back(c);
    }
    // A CR at the end of the data stays a CR.
    if (pendingCr && out.size() < maxBytes)
        out.push_back('\r');
    return out;
}

} // namespace plat
