#pragma once
// The fluid catalogue's cache: the header texts of the fluid files of a
// fluids folder, each with the size and the time of its file, kept in the
// user's settings folder so that a start reads only the files that changed
// since the last one. The cache is a help, never the truth: a cache of
// another folder, a damaged or unreadable one counts as none, and an entry
// whose file's size or time differs is read from the file again.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace praxol::GeneralCode {

// What the catalogue takes from the head of a fluid file.
struct FluidHeader {
    bool fluid = false;  // the file is a text file (else it is left out of the catalogue)
    std::string shortName, casNumber, fullName, formula, sortFormula, synonym, unNumber;
};

// A file of the fluids folder as the cache knows it.
struct CachedFluid {
    std::string name;
    uint64_t size = 0;
    int64_t timeNs = 0;
    FluidHeader header;
};

// "<settings>/praxol/fluids.cache": $XDG_CONFIG_HOME when it is an absolute
// path, else ~/.config; empty without either.
std::string FluidCatalogueCachePath();

// The entries of the cache at `path` for `folder`, by file name; false (and
// nothing) when there is no cache, it belongs to another folder or any of
// it is damaged.
bool ReadFluidCatalogueCache(const std::string& path, const std::string& folder,
                             std::map<std::string, CachedFluid>& entries);

// Writes the cache for `folder` in place of the old one (a new file beside
// it, renamed over it); false when it could not be written, the old one
// then left as it was.
bool WriteFluidCatalogueCache(const std::string& path, const std::string& folder,
                              const std::vector<CachedFluid>& entries);

} // namespace praxol::GeneralCode
