/*
 * Cuts resource texts into pieces at each line that starts with a top-level keyword, and notes
 * which piece holds which resource key, without parsing the bodies. ScanPieces appends to the same
 * two lists for one text after another; SortKeys then puts the collected keys in order and drops
 * duplicates.
 */
#include "platform/res/ResourceIndex.h"

#include <algorithm>
#include <cstring>

#include "platform/res/ResourceParser.h"

namespace plat::res {

// Offsets and sizes are kept in 32 bits, so a text must stay below 4 GiB.
void ScanPieces(std::string_view text, uint32_t textIndex, std::vector<TextPiece>& pieces,
                std::vector<PieceKey>& keys)
{
    const auto word = [](std::string_view line, std::size_t& i) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t b = i;
        // Stopping at '\r' lets a keyword at the end of a CRLF line match.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#' && line[i] != '"'
               && line[i] != '\r')
            ++i;
        return line.substr(b, i - b);
    };
    const std::size_t first = pieces.size();
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    int lineNo = 0;
    const auto open = [&](std::size_t offset, int line) {
        // Closes the piece before, but never one that belongs to an earlier text.
        if (pieces.size() > first) pieces.back().size = static_cast<uint32_t>(offset - pieces.back().offset);
        pieces.push_back({textIndex, static_cast<uint32_t>(offset), 0, line});
    };
    // Every text gets a piece from offset 0, byte order mark included, so back() below is valid
    // even for an empty text.
    open(0, 1);
    while (at < text.size()) {
        ++lineNo;
        const void* end = std::memchr(text.data() + at, '\n', text.size() - at);
        const std::size_t nl = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text.data())
                                   : std::string_view::npos;
        const std::string_view line = text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        const std::size_t lineStart = at;
        at = nl == std::string_view::npos ? text.size() : nl + 1;
        std::size_t i = 0;
        const std::string_view kw = word(line, i);
        // The letter range is a cheap filter ahead of the keyword lookup; a keyword starting
        // outside c to s would be missed.
        if (kw.empty() || kw[0] < 'c' || kw[0] > 's' || !ResourceParser::IsTopLevelKeyword(kw))
            continue;
        if (lineNo > 1) open(lineStart, lineNo);
        const ResourceKind kind = kw == "string" ? ResourceKind::String
            : kw == "menu"                       ? ResourceKind::Menu
            : kw == "dialog"                     ? ResourceKind::Dialog
            : kw == "image"                      ? ResourceKind::Image
            : kw == "icon"                       ? ResourceKind::Icon
                                                 : ResourceKind::Cursor;
        const auto id = ResourceParser::ReadUnsigned(word(line, i));
        // An id that is unreadable or too large for an int gets no key, though its piece remains.
        if (id && *id <= 0x7fffffffULL)
            keys.push_back({ResourceKey(kind, static_cast<int>(*id)), static_cast<uint32_t>(pieces.size() - 1)});
    }
    pieces.back().size = static_cast<uint32_t>(text.size() - pieces.back().offset);
}

void SortKeys(std::vector<PieceKey>& keys)
{
    // Ordering equal keys by piece makes unique keep the earliest: pieces 4 and 2 under one key
    // leave 2.
    std::sort(keys.begin(), keys.end(),
              [](const PieceKey& a, const PieceKey& b) { return a.key != b.key ? a.key < b.key : a.piece < b.piece; });
    keys.erase(std::unique(keys.begin(), keys.end(), [](const PieceKey& a, const PieceKey& b) { return a.key == b.key; }),
               keys.end());
}

} // namespace plat::res
