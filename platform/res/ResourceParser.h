#pragma once
// Reads the resource text format (documented in resources/README.md) into
// plain records. It knows nothing of the store: Resources.cpp checks ids
// against what is already loaded and resolves the picture files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/res/Resources.h"

namespace plat::res {

class ResourceParser {
public:
    // Where a resource was written: "palisor/app.rc", line 12. The file is
    // the name given to Parse, not a copy: it must outlive the Origin.
    struct Origin {
        std::string_view file;
        int line = 0;
    };
    template <class T>
    struct Item {
        int id = 0;
        T value;
        Origin where;
    };
    struct Picture {
        std::string path;   // as written, relative to the file's folder
        bool icon = false;  // "icon" (true) or "image"
        bool cursor = false; // "cursor": a mouse pointer picture (hot spot in its centre)
    };
    struct Result {
        std::vector<Item<std::string>> strings;
        std::vector<Item<Menu>> menus;
        std::vector<Item<DialogTemplate>> dialogs;
        std::vector<Item<Picture>> pictures;
        std::vector<std::string> errors; // "file:line: reason"
    };

    // Parses a whole text. A broken statement is reported and skipped; a
    // broken menu or dialog is reported and left out as a whole, and parsing
    // goes on after its "end". firstLine numbers the text's first line (a
    // piece of a longer text keeps the line numbers of its file).
    static Result Parse(std::string_view text, std::string_view fileName, int firstLine = 1);

    // Whether a statement keyword only stands at the top level ("string",
    // "menu", "dialog", "image", "icon", "cursor"): a line it opens ends any
    // statement before it, so a text parses the same piece by piece, each
    // piece from one such line to the next.
    static bool IsTopLevelKeyword(std::string_view word);

    // A number as the format writes it, without its sign: decimal or
    // 0x-hexadecimal; nullopt for a word that is no such number.
    static std::optional<unsigned long long> ReadUnsigned(std::string_view word);

    // The control kinds a dialog template may hold.
    static bool IsControlKind(std::string_view kind);
};

} // namespace plat::res
