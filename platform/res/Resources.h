#pragma once
// The resource module: texts by id, menus, dialog templates, icons and
// pictures, authored in resources/<program>/*.rc and embedded at build time.
// Every look-up answers nullptr for a missing id, so that callers can act on
// a missing resource.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat::res {

// One control of a dialog template. Positions are in dialog units.
struct ControlTemplate {
    std::string kind;                 // "static", "group", "edit", "button", "check", "radio", "list", "combo", ...
    int id = -1;                      // control id (-1: none)
    std::string text;                 // UTF-8; "&" marks the mnemonic
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::vector<std::string> flags;   // style flags by name ("default", "group", "tabstop", "disabled", ...)
    uint32_t style = 0;               // numeric style bits where a caller needs them
    std::string className;            // the window class of a "custom" control ("" when not given)

    bool Has(const std::string& flag) const;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;              // UTF-8
    std::string fontFace = "Sans Serif";
    int fontPoints = 8;
    int cx = 0, cy = 0;               // dialog units
    std::vector<std::string> flags;   // "child" (a form view), "popup", "sysmenu", "resizable", ...
    std::vector<ControlTemplate> controls;

    bool Has(const std::string& flag) const;
    const ControlTemplate* Control(int controlId) const;
};

struct MenuItem {
    std::string text;                 // UTF-8, "&" marks the mnemonic, "\t" separates the shortcut text
    int id = 0;                       // command id (0 for popups and separators)
    bool separator = false;
    bool grayed = false;
    bool checked = false;
    std::vector<MenuItem> items;      // non-empty (or popup == true) for a popup
    bool popup = false;
};

struct Menu {
    int id = 0;
    std::vector<MenuItem> items;      // the bar: normally popups
};

// Look-ups; nullptr when the id is missing.
const std::string* String(int id);
std::u16string String16(int id, bool* found = nullptr);
const DialogTemplate* Dialog(int id);
const Menu* FindMenu(int id);
// Icons and pictures: the raw bytes of the embedded file (PNG, SVG, ...).
// Image answers the "image" entries and, for an id that has none, the
// "icon" entry; Icon answers only "icon" entries.
const std::vector<unsigned char>* Image(int id);
const std::vector<unsigned char>* Icon(int id);
// Mouse pointers ("cursor" entries, a picture whose centre is the hot spot).
const std::vector<unsigned char>* Cursor(int id);

// Adds resources written in the resource format (used by tests and by
// programs that read extra resource text at run time). Answers false and a
// message with the line number when the text does not parse or defines an
// id that is already there; nothing of a failing text is added. `name`
// stands for the text's file in messages, and its folder is where the
// picture paths of the text are looked up ("palisor/extra.rc": pictures
// below "palisor/"); without a name they are looked up from the top.
bool LoadText(const std::string& text, std::string* error = nullptr, std::string_view name = {});

// The problems met while loading the embedded resource files (and those
// given to LoadFiles), one line each ("palisor/app.rc:12: unknown control
// kind \"knob\""); empty when all is well. They are also written to stderr
// when met.
const std::vector<std::string>& LoadErrors();

// One embedded file as the build stores it.
struct EmbeddedFile {
    const char* name;                 // "palisor/app.rc", "palisor/images/bkgnd.png", ...
    const unsigned char* data;        // embedded data is followed by a zero byte (data[size] == 0)
    std::size_t size;
};

// Defined by the resource library each program links (generated at build time).
std::span<const EmbeddedFile> EmbeddedFiles();

// Loads more resource files the way the embedded ones are loaded on first
// use: every file becomes one that picture entries can name, the ".rc" files
// among them are read in name order, and a problem (a parse error, an id
// defined twice, a missing picture file) is reported and leaves out only what
// it touches. Answers the problems met. The names and bytes must stay for the
// program's run, as embedded files do.
std::vector<std::string> LoadFiles(std::span<const EmbeddedFile> files);

// An embedded file by its path ("palisor/images/bkgnd.png"), or one added
// by AddFile; nullptr when there is none.
const EmbeddedFile* FindFile(std::string_view name);

// How far the embedded resource text of that name has been parsed. An
// embedded text is parsed statement by statement: a string, menu, dialog or
// picture when its id is first looked up, and every statement left for
// LoadErrors, LoadText, LoadFiles and AddFile. `statements` counts its
// statements (with the lines before the first as one); both are 0 for a name
// that is no embedded text.
struct TextParsing {
    std::size_t statements = 0;
    std::size_t parsed = 0;
};
TextParsing ParsedStatements(std::string_view name);

// Adds a file that picture entries can name, as if it were embedded (for
// tests and fixtures). A name already present keeps its first file; the
// answer tells whether the file was added.
bool AddFile(const std::string& name, std::vector<unsigned char> bytes);

} // namespace plat::res
