#pragma once
// The fluid catalogue from the header lines of the fluid files below the
// start folder, the fluid lists of the selection dialogs and the list of
// predefined mixtures.

#include <cstdint>
#include <string>
#include <vector>

namespace praxol::GeneralCode {

// Rebuilds the fluid-set members, the catalogue and the pseudo-pure list,
// then the fluid lists; ignoreSet 1 lists every fluid whatever set is chosen.
void BuildFluidCatalogue(int16_t ignoreSet);
// Refills the pure-fluid lists from the catalogue by FluidListKey and empties
// the mixture dialog's chosen components.
void FillFluidLists();
// Refills the predefined mixtures from the files in Mixtures/.
void ListPredefinedMixtures();

// Data files (fluid files, fluidset.lst, mixture files) larger than this are
// not read; a line longer than kMaxDataLineLength keeps its start only.
constexpr std::uintmax_t kMaxFluidFileBytes = 4 * 1024 * 1024;
constexpr size_t kMaxDataLineLength = 4096;
// The lines of a data file in the code page, as UTF-8; false (nothing read)
// when the file is no regular file, is too large or holds bytes that are
// not text.
bool ReadDataFileLines(const std::string& path, std::vector<std::string>& lines);
// "fluidset.lst" in the start folder (found without regard to case).
std::string FluidSetFilePath();
// The lines of "fluidset.lst"; false when there is none or it is damaged,
// which is reported once per run by the file's name.
bool ReadFluidSetFile(std::vector<std::string>& lines);
// The text that reports a damaged "fluidset.lst" (with its path).
constexpr int kFluidSetDamagedText = 2390;

} // namespace praxol::GeneralCode
