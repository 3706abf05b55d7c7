#pragma once
// The scripts panel of a script report's option editor: the library's
// scripts by name (2597) with Add (2591), Replace (2593), Edit (2596) and
// Remove (2594). Scripts are imported from "*.PY" and "*.PYW" files; a
// script imported or edited here is one the user made on this computer and
// runs without a question.

#include <functional>
#include <memory>
#include <vector>

#include "forms/CMMBaseView.h"
#include "userreports/SUDRState.h"

class CMMButtonField;
class CMMListBoxField;
class CUDRScriptsChangeNotify;
struct zEvent;
namespace plat { class Window; }

class CUDRScriptsSubEditor : public CSubEditor {
public:
    static constexpr uint32_t AddId = 2591;
    static constexpr uint32_t ReplaceId = 2593;
    static constexpr uint32_t RemoveId = 2594;
    static constexpr uint32_t EditId = 2596;
    static constexpr uint32_t ListId = 2597;

    CUDRScriptsSubEditor(CMMBaseView* view, std::shared_ptr<CUDRScripts> library,
                         const std::shared_ptr<SUDRConfigBase> (&configs)[SUDRState::ConfigCount],
                         CUDRScriptsChangeNotify* observer);
    ~CUDRScriptsSubEditor() override;

    // Lists the scripts again, keeping the selected position, and enables
    // the buttons for what the library allows.
    void Refresh();

    // Imports scripts from files chosen by the user (one when replacing
    // `replaced`, else as many as the library still takes) and answers the
    // new ids (0 for one the full library did not take).
    std::vector<int32_t> ImportUDRScripts(const CStr& title, int32_t replaced, bool replace);

    int OnAdd(zEvent* event);
    int OnReplace(zEvent* event);
    int OnEdit(zEvent* event);
    int OnRemove(zEvent* event);

    CMMListBoxField* GetList() const { return m_list; }
    CMMButtonField* GetButton(uint32_t id) const;

private:
    void Changed(int32_t id);
    int32_t SelectedId() const;
    plat::Window* Owner() const;

    std::shared_ptr<CUDRScripts> m_library;
    std::shared_ptr<SUDRConfigBase> m_configs[SUDRState::ConfigCount];
    CMMListBoxField* m_list;
    CMMButtonField* m_add;
    CMMButtonField* m_replace;
    CMMButtonField* m_edit;
    CMMButtonField* m_remove;
    CUDRScriptsChangeNotify* m_observer;
};

// The outcome of choosing and reading script files (EUDRScriptFile).
// Reads the chosen files in order; every file read adds its name (without
// extension) and its text; answers the code of the last file that failed,
// or 0. At most `most` files are taken.
int ReadUDRScriptFiles(const std::vector<CStr>& paths, std::vector<CStr>& names, std::vector<CStr>& texts,
                       size_t most);
// The file dialog for script files (title, OK label 2432, the "*.PY" and
// "*.PYW" types, in the user's scripts folder), then ReadUDRScriptFiles;
// 5 when cancelled.
int PickUDRScriptFiles(std::vector<CStr>& names, std::vector<CStr>& texts, const CStr& title, size_t most);

// Where the chosen script files come from: the file dialog, unless a test
// sets another chooser. Answers false when cancelled.
using ScriptFileChooser = std::function<bool(const CStr& title, size_t most, std::vector<CStr>& paths)>;
void SetScriptFileChooser(ScriptFileChooser chooser);

// Line ends as script texts keep them (CR LF), and as an edit shows them
// (LF).
CStr ScriptTextToCrLf(const CStr& text);
CStr ScriptTextToLf(const CStr& text);
