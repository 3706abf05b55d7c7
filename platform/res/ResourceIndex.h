#pragma once
// The statements of resource texts, found without parsing them: each piece
// of a text runs from a line that a top-level keyword opens ("string 1000
// ...", "dialog 0x3e8 ...") to the next such line (the lines before the
// first make a piece of their own), and parses alone as it does within its
// text. A piece whose id reads as the parser reads ids is one resource, known
// by its key (kind, id); one whose id does not is parsed with the rest of its
// text. The build makes this index of the embedded texts (see
// EmbeddedTextIndex), so that a program finds a resource's statement without
// reading its texts first.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace plat::res {

enum class ResourceKind : uint64_t { String, Menu, Dialog, Image, Icon, Cursor };

inline uint64_t ResourceKey(ResourceKind kind, int id) { return (uint64_t(kind) << 32) | uint32_t(id); }

struct TextPiece {
    uint32_t text = 0;   // index of its text
    uint32_t offset = 0; // where it starts in its text
    uint32_t size = 0;
    int32_t firstLine = 1;
};

struct PieceKey {
    uint64_t key = 0;    // ResourceKey
    uint32_t piece = 0;  // the first piece that defines it
};

struct IndexedText {
    const char* name;    // "palisor/app.rc"
    uint32_t firstPiece;
};

struct TextIndex {
    std::span<const IndexedText> texts;  // by name
    std::span<const TextPiece> pieces;   // in text and line order
    std::span<const PieceKey> keys;      // by key, one each
};

// Appends the pieces of one text, and the keys of those that define one
// resource each.
void ScanPieces(std::string_view text, uint32_t textIndex, std::vector<TextPiece>& pieces,
                std::vector<PieceKey>& keys);

// Orders the keys and keeps the first piece of a key defined twice.
void SortKeys(std::vector<PieceKey>& keys);

// The index of the program's embedded ".rc" texts, in name order; defined by
// the resource library each program links (generated at build time, beside
// EmbeddedFiles).
TextIndex EmbeddedTextIndex();

} // namespace plat::res
