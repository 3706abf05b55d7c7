#pragma once
// A file's size as the user reads it, and as the file manager shows it:
// bytes below 1000 ("0 bytes", "1 byte", "999 bytes"), then kB, MB, GB and
// larger units of 1000 each with one decimal ("1.5 kB", "200.0 MB" for
// 200 041 475 bytes). A size that rounds to 1000 of a unit is said in the
// next one (999 960 bytes are "1.0 MB"). The decimal point is a point
// whatever the locale.

#include <cstdint>
#include <string>

namespace plat {

std::string SizeText(uint64_t bytes);

} // namespace plat
