#pragma once
// The resource module: texts by id, menus, dialog templates, icons and
// pictures, authored in resources/<program>/*.rc and embedded at build time.
// Every look-up answers nullptr for a missing id, so that callers can act on
// a missing resource.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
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
const std::vector<unsigned char>* Image(int id);

// Adds resources written in the resource format (used by tests and by
// programs that read extra resource text at run time). Answers false and a
// message with the line number when the text does not parse; nothing of a
// failing text is added.
bool LoadText(const std::string& text, std::string* error = nullptr);

// One embedded file as the build stores it.
struct EmbeddedFile {
    const char* name;                 // "palisor/app.rc", "palisor/images/bkgnd.png", ...
    const unsigned char* data;
    std::size_t size;
};

// Defined by the resource library each program links (generated at build time).
std::span<const EmbeddedFile> EmbeddedFiles();

} // namespace plat::res
