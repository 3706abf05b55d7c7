#pragma once
// The option editor of a script-defined report type (template 13040): five
// rows, one per configuration, each with a script chooser (2565 + row), a
// button for the configuration's own options (2570 + row), an overlay
// check box (2580 + row) and a title (2550 + row), and the panel of the
// report's script library. A row's button, check box and title are usable
// only while its configuration has a script. The editor edits the type's
// configurations and library in place.

#include <memory>
#include <vector>

#include "forms/Editor.h"
#include "userreports/SUDRState.h"

class CCoordSubset;
class CMMButtonField;
class CMMCheckField;
class CMMTextEditField;
class CUDRScriptsCombo;
class CUDRScriptsSubEditor;

// Told by the scripts panel that the library changed (the script
// concerned, or 0).
class CUDRScriptsChangeNotify {
public:
    virtual ~CUDRScriptsChangeNotify() = default;
    virtual void ScriptsChanged(int32_t id) = 0;
};

class CUDREditor : public CMMIEditor, public CUDRScriptsChangeNotify {
public:
    static constexpr uint32_t FirstTitleId = 2550;
    static constexpr uint32_t FirstComboId = 2565;
    static constexpr uint32_t FirstOptionButtonId = 2570;
    static constexpr uint32_t FirstOverlayId = 2580;

    // How the editor has a configuration's own options edited.
    class CEditPressures {
    public:
        virtual ~CEditPressures() = default;
        virtual void EditRange(int index) = 0;
        void SetView(CMMBaseView* view) { m_view = view; }
        CMMBaseView* GetView() const { return m_view; }

    protected:
        CMMBaseView* m_view = nullptr;
    };

    // Takes over the option editing object. The report type is the edited
    // data object (a subset of the sample file).
    CUDREditor(int templateId, std::shared_ptr<SUDRState> state, CCoordSubset& type, CEditPressures* editing,
               CContainer* container);
    ~CUDREditor() override;

    void OnViewDestroying() override;
    void ScriptsChanged(int32_t id) override;

    // Enables the row's button, check box and title while its
    // configuration has a script.
    void ApplyRowRule(int row);

    CUDRScriptsCombo* GetCombo(int row) const;
    CMMButtonField* GetOptionButton(int row) const;
    CMMCheckField* GetOverlayBox(int row) const;
    CMMTextEditField* GetTitleEdit(int row) const;
    CUDRScriptsSubEditor* GetScriptsPanel() const { return m_scriptsPanel.get(); }

private:
    int OnScriptChosen(zEvent* event);
    int OnOptionButton(zEvent* event);
    void RefillRows();

    std::vector<CUDRScriptsCombo*> m_combos;
    std::vector<CMMButtonField*> m_buttons;
    std::vector<CMMCheckField*> m_overlays;
    std::vector<CMMTextEditField*> m_titles;
    std::shared_ptr<SUDRConfigBase> m_configs[SUDRState::ConfigCount];
    std::shared_ptr<CUDRScripts> m_scripts;
    std::unique_ptr<CEditPressures> m_editing;
    std::unique_ptr<CUDRScriptsSubEditor> m_scriptsPanel;
};
