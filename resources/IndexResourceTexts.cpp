// index_resource_texts <out.cpp> <root> <file>...
// Writes a C++ source that answers plat::res::EmbeddedTextIndex(): the
// statements of the ".rc" files among the given ones (names relative to
// root, as they are embedded) and the resource each defines, found by the
// scan the program would otherwise run at its first look-up.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/res/ResourceIndex.h"

namespace {

// Makes a C++ string literal. Only the backslash and the double quote are escaped, so a name such
// as a\b.rc is written with its backslash doubled.
std::string Quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv)
{
    // The file list may be empty: with only the output and the root given, the source for an empty
    // index is written.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <out.cpp> <root> <file>...\n", argv[0]);
        return 2;
    }
    std::vector<std::string> names;
    for (int i = 3; i < argc; ++i)
        if (std::string_view(argv[i]).ends_with(".rc")) names.emplace_back(argv[i]);
    // Sorting makes the output independent of the order of the arguments.
    std::sort(names.begin(), names.end());

    std::vector<std::string> bodies;
    std::vector<plat::res::TextPiece> pieces;
    std::vector<plat::res::PieceKey> keys;
    std::vector<uint32_t> firstPieces;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::ifstream in(std::string(argv[2]) + "/" + names[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "index_resource_texts: cannot read %s\n", names[i].c_str());
            return 1;
        }
        bodies.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Taken before the scan appends to pieces, so it is the index of this file's first piece:
        // if the first file gives 10 pieces, the second starts at 10. The index i passed below
        // refers to the sorted names, the same order in which texts is written.
        firstPieces.push_back(static_cast<uint32_t>(pieces.size()));
        plat::res::ScanPieces(bodies.back(), static_cast<uint32_t>(i), pieces, keys);
    }
    // Sorted once after the last file, because the keys of all files form one table.
    plat::res::SortKeys(keys);

    std::ostringstream out;
    out << "// Generated at build time: the statements of the embedded resource texts.\n"
           "#include \"platform/res/ResourceIndex.h\"\n\n";
    // C++ has no arrays of length zero, so without names no table is written and the function
    // returns an empty index. The keys table is left out for the same reason.
    if (names.empty()) {
        out << "plat::res::TextIndex plat::res::EmbeddedTextIndex()\n{\n    return {};\n}\n";
    } else {
        out << "namespace {\nconst plat::res::IndexedText texts[] = {\n";
        for (std::size_t i = 0; i < names.size(); ++i)
            out << "    {" << Quoted(names[i]) << ", " << firstPieces[i] << "},\n";
        out << "};\nconst plat::res::TextPiece pieces[] = {\n";
        for (const auto& p : pieces)
            out << "    {" << p.text << ", " << p.offset << ", " << p.size << ", " << p.firstLine << "},\n";
        out << "};\n";
        if (!keys.empty()) {
            out << "const plat::res::PieceKey keys[] = {\n";
            // The suffix keeps a large key an unsigned 64-bit literal.
            for (const auto& k : keys) out << "    {" << k.key << "ULL, " << k.piece << "},\n";
            out << "};\n";
        }
        out << "} // namespace\n\nplat::res::TextIndex plat::res::EmbeddedTextIndex()\n{\n    return {texts, pieces, "
            << (keys.empty() ? "{}" : "keys") << "};\n}\n";
    }
    // Opened only after every input was read, so an unreadable one leaves the previous output as
    // it was.
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out.str();
    // Closing flushes the buffer, so a late failure such as a full disk still shows in the test
    // below.
    file.close();
    if (!file) {
        std::fprintf(stderr, "index_resource_texts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
