#pragma once
// Reading a file the way the Windows C runtime reads it in text mode: a CR
// LF pair arrives as LF, and a byte 0x1A ends the file. Old programs wrote
// binary records through such streams, so their files are read back the
// same way.

#include <optional>
#include <string>

namespace plat {

// The bytes a text-mode stream delivers from the file, up to maxBytes of
// them; nullopt when the file cannot be opened.
std::optional<std::string> ReadFileTextMode(const std::string& path, size_t maxBytes = 1 << 20);

} // namespace plat
