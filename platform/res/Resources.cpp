#include "platform/res/Resources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/os/Text.h"
#include "platform/res/ResourceIndex.h"
#include "platform/res/ResourceParser.h"

namespace plat::res {

namespace {

using Origin = ResourceParser::Origin;
using Result = ResourceParser::Result;

std::string Where(const Origin& o)
{
    return std::string(o.file) + ":" + std::to_string(o.line);
}

template <class T>
struct Entry {
    T value;
    Origin where;
};

// A picture keeps a view of its file; the vector the look-up answers is made
// on first use, so that pictures nobody shows cost no copy.
struct Picture {
    const EmbeddedFile* file = nullptr;
    Origin where;
    mutable std::unique_ptr<std::vector<unsigned char>> bytes;

    const std::vector<unsigned char>* Bytes() const
    {
        if (!bytes) bytes = std::make_unique<std::vector<unsigned char>>(file->data, file->data + file->size);
        return bytes.get();
    }
};

// "palisor" + "images/../x.png" -> "palisor/x.png"; empty when the path
// leaves the top or is absolute.
std::string JoinPath(std::string_view folder, std::string_view path)
{
    if (path.starts_with('/')) return {};
    std::vector<std::string_view> parts;
    auto add = [&](std::string_view s) {
        while (!s.empty()) {
            auto slash = s.find('/');
            auto part = s.substr(0, slash);
            s.remove_prefix(slash == std::string_view::npos ? s.size() : slash + 1);
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                if (parts.empty()) return false;
                parts.pop_back();
            } else {
                parts.push_back(part);
            }
        }
        return true;
    };
    if (!add(folder) || !add(path) || parts.empty()) return {};
    std::string out;
    for (auto p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return out;
}

// Everything loaded, by id. The maps are node-based, so the records the
// look-ups answer never move.
class Store {
public:
    static Store& Get()
    {
        // The embedded files are read on first use, once. The store is never
        // destroyed: what it answered stays valid for destructors run at the
        // exit, and the exit does not take it apart record by record.
        static Store& store = *new Store;
        return store;
    }

    std::unordered_map<int, Entry<std::string>> strings;
    std::unordered_map<int, Entry<Menu>> menus;
    std::unordered_map<int, Entry<DialogTemplate>> dialogs;
    std::unordered_map<int, Picture> images, icons, cursors;
    std::unordered_map<std::string_view, EmbeddedFile> files;
    std::vector<std::string> loadErrors;

    bool AddFile(const std::string& name, std::vector<unsigned char> bytes)
    {
        if (files.contains(name)) return false;
        auto& f = added_.emplace_back(name, std::move(bytes));
        files.emplace(f.first, EmbeddedFile{f.first.c_str(), f.second.data(), f.second.size()});
        return true;
    }

    // Adds what a text defined. allOrNothing: any problem refuses the whole
    // text; otherwise each resource that checks out is added and the others
    // are reported. Answers the problems, parse errors first.
    std::vector<std::string> Add(Result r, std::string_view folder, bool allOrNothing)
    {
        std::vector<std::string> problems = std::move(r.errors);
        Accept(r.strings, strings, "string", problems);
        Accept(r.menus, menus, "menu", problems);
        Accept(r.dialogs, dialogs, "dialog", problems);

        std::vector<std::pair<const ResourceParser::Item<ResourceParser::Picture>*, const EmbeddedFile*>> pics;
        if (!r.pictures.empty()) AcceptPictures(r.pictures, folder, pics, problems);

        if (allOrNothing && !problems.empty()) return problems;
        for (auto& s : r.strings) strings.emplace(s.id, Entry<std::string>{std::move(s.value), s.where});
        for (auto& m : r.menus) menus.emplace(m.id, Entry<Menu>{std::move(m.value), m.where});
        for (auto& d : r.dialogs) dialogs.emplace(d.id, Entry<DialogTemplate>{std::move(d.value), d.where});
        for (auto [p, f] : pics)
            (p->value.cursor ? cursors : p->value.icon ? icons : images).emplace(p->id, Picture{f, p->where, nullptr});
        return problems;
    }

private:
    // Keeps in pics the pictures whose id is new and whose file is there, and
    // reports the others.
    void AcceptPictures(const std::vector<ResourceParser::Item<ResourceParser::Picture>>& pictures,
                        std::string_view folder,
                        std::vector<std::pair<const ResourceParser::Item<ResourceParser::Picture>*, const EmbeddedFile*>>& pics,
                        std::vector<std::string>& problems)
    {
        std::unordered_map<int, const Origin*> seenImage, seenIcon, seenCursor;
        const bool several = pictures.size() > 1;
        for (const auto& p : pictures) {
            auto& map = p.value.cursor ? cursors : p.value.icon ? icons : images;
            auto& seen = p.value.cursor ? seenCursor : p.value.icon ? seenIcon : seenImage;
            const char* kind = p.value.cursor ? "cursor" : p.value.icon ? "icon" : "image";
            if (!CheckId(p.id, p.where, map, several ? &seen : nullptr, kind, problems)) continue;
            const std::string path = JoinPath(folder, p.value.path);
            auto f = path.empty() ? files.end() : files.find(path);
            if (f == files.end()) {
                problems.push_back(Where(p.where) + ": " + kind + " " + std::to_string(p.id) + ": no embedded file \""
                                   + (path.empty() ? p.value.path : path) + "\"");
                continue;
            }
            pics.emplace_back(&p, &f->second);
        }
    }

    // The embedded files are registered, and their texts' statements (see
    // ResourceIndex.h) taken from the index the build made of them (or, for
    // texts it does not describe, found by a scan); a statement is parsed
    // when its id is first looked up (a program's first window needs few of
    // its texts' statements). An id defined twice is looked up in the first
    // in name order, and the others are reported when their statements are
    // parsed, as when all texts are parsed at once.
    Store()
    {
        std::vector<std::string_view> rcFiles;
        for (auto& p : Register(EmbeddedFiles(), rcFiles)) Report(std::move(p));
        const TextIndex built = EmbeddedTextIndex();
        bool useBuilt = built.texts.size() == rcFiles.size();
        for (std::size_t i = 0; useBuilt && i < rcFiles.size(); ++i)
            useBuilt = rcFiles[i] == built.texts[i].name;
        if (useBuilt) {
            for (std::size_t i = 0; i < rcFiles.size(); ++i)
                texts_.push_back({rcFiles[i], &files.at(rcFiles[i]), built.texts[i].firstPiece});
            pieces_ = built.pieces;
            index_ = built.keys;
        } else {
            for (std::size_t i = 0; i < rcFiles.size(); ++i) {
                const auto& f = files.at(rcFiles[i]);
                texts_.push_back({rcFiles[i], &f, scannedPieces_.size()});
                ScanPieces(std::string_view(reinterpret_cast<const char*>(f.data), f.size), static_cast<uint32_t>(i),
                           scannedPieces_, scannedKeys_);
            }
            SortKeys(scannedKeys_);
            pieces_ = scannedPieces_;
            index_ = scannedKeys_;
        }
        parsed_.assign(pieces_.size(), false);
    }

    struct Text {
        std::string_view name;
        const EmbeddedFile* file = nullptr; // the maps' nodes never move
        std::size_t firstPiece = 0;
    };
    std::vector<Text> texts_;               // the embedded texts, in name order
    std::span<const TextPiece> pieces_;     // their statements, in text and line order
    std::span<const PieceKey> index_;       // (kind, id) -> the first piece defining it, by key
    std::vector<bool> parsed_;              // by piece
    std::vector<TextPiece> scannedPieces_;  // pieces_ and index_ when the texts were scanned here
    std::vector<PieceKey> scannedKeys_;

    std::size_t PiecesOf(std::size_t text) const
    {
        return (text + 1 < texts_.size() ? texts_[text + 1].firstPiece : pieces_.size()) - texts_[text].firstPiece;
    }

    void ParsePiece(std::size_t i)
    {
        if (parsed_[i]) return;
        parsed_[i] = true;
        const TextPiece& piece = pieces_[i];
        const std::string_view name = texts_[piece.text].name;
        const EmbeddedFile& f = *texts_[piece.text].file;
        const std::string_view text(reinterpret_cast<const char*>(f.data) + piece.offset, piece.size);
        for (auto& p : Add(ResourceParser::Parse(text, name, piece.firstLine), FolderOf(name), false))
            Report(std::move(p));
    }

    static std::string_view FolderOf(std::string_view name)
    {
        const auto slash = name.rfind('/');
        return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
    }

    void Report(std::string problem)
    {
        std::fprintf(stderr, "resources: %s\n", problem.c_str());
        loadErrors.push_back(std::move(problem));
    }

    std::vector<std::string> Register(std::span<const EmbeddedFile> list, std::vector<std::string_view>& rcFiles)
    {
        std::vector<std::string> problems;
        files.reserve(files.size() + list.size());
        for (const auto& f : list) {
            if (!f.name) continue;
            if (!files.emplace(f.name, f).second) {
                problems.push_back(std::string(f.name) + ": a file of this name is already there; the first is kept");
                continue;
            }
            if (std::string_view(f.name).ends_with(".rc")) rcFiles.push_back(f.name);
        }
        std::sort(rcFiles.begin(), rcFiles.end());
        return problems;
    }

    std::vector<std::string> ParseFile(std::string_view name)
    {
        const auto& f = files.at(name);
        std::string_view text(reinterpret_cast<const char*>(f.data), f.size);
        return Add(ResourceParser::Parse(text, name), FolderOf(name), false);
    }

public:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    // Makes sure the statement that defines the id has been parsed.
    void Need(ResourceKind kind, int id)
    {
        const uint64_t key = ResourceKey(kind, id);
        const auto it = std::lower_bound(index_.begin(), index_.end(), key,
                                         [](const PieceKey& entry, uint64_t k) { return entry.key < k; });
        if (it != index_.end() && it->key == key) ParsePiece(it->piece);
    }

    // Parses every embedded statement not parsed yet (in name and line order).
    void ParseAll()
    {
        for (std::size_t i = 0; i < pieces_.size(); ++i) ParsePiece(i);
    }

    TextParsing Parsing(std::string_view name) const
    {
        for (std::size_t t = 0; t < texts_.size(); ++t) {
            if (texts_[t].name != name) continue;
            TextParsing out;
            out.statements = PiecesOf(t);
            for (std::size_t i = 0; i < out.statements; ++i)
                out.parsed += parsed_[texts_[t].firstPiece + i] ? 1 : 0;
            return out;
        }
        return {};
    }

    std::vector<std::string> LoadFiles(std::span<const EmbeddedFile> list)
    {
        ParseAll();
        std::vector<std::string_view> rcFiles;
        std::vector<std::string> problems = Register(list, rcFiles);
        for (auto name : rcFiles)
            for (auto& p : ParseFile(name)) problems.push_back(std::move(p));
        for (const auto& p : problems) Report(p);
        return problems;
    }

private:
    // Whether the id is new, in the map and among the ids seen so far (no
    // seen ids: the text defines only one resource of this kind).
    template <class Map>
    static bool CheckId(int id, const Origin& where, const Map& map, std::unordered_map<int, const Origin*>* seen,
                        const char* kind, std::vector<std::string>& problems)
    {
        const Origin* first = nullptr;
        if (auto it = map.find(id); it != map.end()) first = &it->second.where;
        else if (!seen) {}
        else if (auto s = seen->find(id); s != seen->end()) first = s->second;
        if (first) {
            problems.push_back(Where(where) + ": " + kind + " " + std::to_string(id) + " is defined twice; the first, at "
                               + Where(*first) + ", is kept");
            return false;
        }
        if (seen) seen->emplace(id, &where);
        return true;
    }

    // Leaves in items those whose id is new, and reports the others.
    template <class T, class Map>
    static void Accept(std::vector<ResourceParser::Item<T>>& items, const Map& map, const char* kind,
                       std::vector<std::string>& problems)
    {
        if (items.size() == 1) {
            if (!CheckId(items[0].id, items[0].where, map, nullptr, kind, problems)) items.clear();
            return;
        }
        std::vector<bool> refused;
        {
            std::unordered_map<int, const Origin*> seen;
            for (std::size_t i = 0; i < items.size(); ++i)
                if (!CheckId(items[i].id, items[i].where, map, &seen, kind, problems)) {
                    refused.resize(items.size());
                    refused[i] = true;
                }
        }
        if (refused.empty()) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!refused[i]) {
                if (kept != i) items[kept] = std::move(items[i]);
                ++kept;
            }
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
    }

    std::list<std::pair<std::string, std::vector<unsigned char>>> added_;
    std::list<std::string> names_;

public:
    // A lasting copy of the name of a text given at run time (the origins of
    // its resources refer to it).
    std::string_view KeepName(std::string_view name)
    {
        for (const auto& n : names_)
            if (n == name) return n;
        return names_.emplace_back(name);
    }
};

template <class Map>
auto Find(const Map& map, int id) -> decltype(&map.begin()->second.value)
{
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second.value;
}

} // namespace

// The store, with the text that defines the id parsed; the lock is held
// while the caller looks it up (look-ups may come from any thread).
struct Locked {
    std::lock_guard<std::mutex> lock{Store::Mutex()};
    Store& store = Store::Get();
};

const std::string* String(int id)
{
    Locked s;
    s.store.Need(ResourceKind::String, id);
    return Find(s.store.strings, id);
}

std::u16string String16(int id, bool* found)
{
    const std::string* s = String(id);
    if (found) *found = s != nullptr;
    return s ? Utf8ToUtf16(*s) : std::u16string();
}

const DialogTemplate* Dialog(int id)
{
    Locked s;
    s.store.Need(ResourceKind::Dialog, id);
    return Find(s.store.dialogs, id);
}

const Menu* FindMenu(int id)
{
    Locked s;
    s.store.Need(ResourceKind::Menu, id);
    return Find(s.store.menus, id);
}

namespace {
const std::vector<unsigned char>* PictureOf(Store& s, ResourceKind kind, const std::unordered_map<int, Picture>& map, int id)
{
    s.Need(kind, id);
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.Bytes();
}
} // namespace

const std::vector<unsigned char>* Image(int id)
{
    Locked s;
    if (auto* bytes = PictureOf(s.store, ResourceKind::Image, s.store.images, id)) return bytes;
    return PictureOf(s.store, ResourceKind::Icon, s.store.icons, id);
}

const std::vector<unsigned char>* Icon(int id)
{
    Locked s;
    return PictureOf(s.store, ResourceKind::Icon, s.store.icons, id);
}

const std::vector<unsigned char>* Cursor(int id)
{
    Locked s;
    return PictureOf(s.store, ResourceKind::Cursor, s.store.cursors, id);
}

bool LoadText(const std::string& text, std::string* error, std::string_view name)
{
    Locked s;
    // The embedded texts come first: an id they define keeps their value.
    s.store.ParseAll();
    std::string_view folder;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) folder = name.substr(0, slash);
    auto problems = s.store.Add(ResourceParser::Parse(text, name.empty() ? "text" : s.store.KeepName(name)), folder, true);
    if (error) {
        error->clear();
        for (const auto& p : problems) *error += (error->empty() ? "" : "\n") + p;
    }
    return problems.empty();
}

const std::vector<std::string>& LoadErrors()
{
    Locked s;
    s.store.ParseAll();
    return s.store.loadErrors;
}

std::vector<std::string> LoadFiles(std::span<const EmbeddedFile> files)
{
    Locked s;
    return s.store.LoadFiles(files);
}

const EmbeddedFile* FindFile(std::string_view name)
{
    Locked s;
    auto& files = s.store.files;
    auto it = files.find(name);
    return it == files.end() ? nullptr : &it->second;
}

bool AddFile(const std::string& name, std::vector<unsigned char> bytes)
{
    Locked s;
    // A picture an embedded text names is looked for among the files as
    // they were when the program started.
    s.store.ParseAll();
    return s.store.AddFile(name, std::move(bytes));
}

TextParsing ParsedStatements(std::string_view name)
{
    Locked s;
    return s.store.Parsing(name);
}

} // namespace plat::res
