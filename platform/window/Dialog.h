#pragma once
// Dialogs and form views made from dialog templates of the resource module.
// A template builds its controls by id; positions are dialog units converted
// through the template font's metrics.

#include <functional>
#include <memory>
#include <string>

#include "platform/draw/DC.h"
#include "platform/window/Controls.h"
#include "platform/window/Window.h"

namespace plat {

namespace res { struct DialogTemplate; }

// Dialog results.
enum { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// The dialog base units of a font: average character width and height in pixels.
DialogUnits DialogBaseUnits(const Font& font);
// The dialog units of a template (its own font).
DialogUnits TemplateUnits(const res::DialogTemplate& tmpl);

// Builds the template's controls inside parent: ids, texts, positions, tab
// order in template order, radio groups (a radio with the "group" flag, or
// the first radio after a control with it or a frame, starts an exclusive
// group; the radios after it join it up to the next control with the flag
// or frame, whatever controls stand between them), a static's mnemonic
// leading to the next control. Answers false
// when a control kind is unknown.
bool BuildTemplateControls(Window* parent, const res::DialogTemplate& tmpl);

class Dialog : public Window {
public:
    explicit Dialog(int templateId = 0);
    ~Dialog() override;

    int TemplateId() const { return m_templateId; }
    void SetTemplateId(int id) { m_templateId = id; }

    // Runs the dialog modally (a nested loop that keeps timers, sockets and
    // posted messages served) and answers the result of EndDialog; -1 when
    // the template is missing or the window cannot be made.
    int DoModal(Window* parent = nullptr);
    // Makes the dialog modeless and shows it; false when the template is missing.
    bool CreateModeless(Window* parent = nullptr, bool show = true);
    // Ends a modal run with the result, or destroys a modeless dialog.
    void EndDialog(int result);
    bool IsModal() const { return m_modal; }
    // Whether EndDialog has ended the modal run (tests: a modal hook whose
    // OK the dialog refused ends it otherwise, instead of leaving it open).
    bool IsEnded() const;
    int Result() const { return m_result; }

    // --- dialogs kept loaded -------------------------------------------
    // Made once and then only shown and hidden: EndDialog hides a loaded
    // dialog (a modal run ends) instead of destroying it, and the close box
    // reaches OnCancel. OnActivated is called whenever the dialog is shown
    // and whenever a modal run of another dialog ends while this one is the
    // loaded dialog shown last. Answers false when the template is missing.
    bool Load(Window* parent = nullptr);
    bool IsLoaded() const { return m_loaded && IsCreated(); }
    // Shows a loaded dialog modally until EndDialog; answers its result
    // (-1 when it is not loaded or already shown modally).
    int ShowModal();
    // Shows a loaded dialog without a modal run (a tool window stays usable
    // beside the others).
    void ShowModeless();
    void Hide();
    virtual void OnActivated() {}
    // The dialog's size in pixels changed by the program (a dialog the user
    // cannot resize stays so, at the new size).
    void SetDialogSize(Size size);
    // What the close box does (a dialog answers it with OnCancel).
    void PressCloseBox();

    DialogUnits Units() const { return m_units; }
    Rect MapDialogRect(const Rect& dialogUnits) const;

    // Called once the controls exist, before the dialog shows. Answer true to
    // let the platform give focus to the first tab stop.
    virtual bool OnInitDialog();
    // (OnPaint draws on the dialog's own surface, under its controls.)
    virtual void OnOK();      // default: EndDialog(IDOK)
    virtual void OnCancel();  // default: EndDialog(IDCANCEL)
    // Buttons 1 (OK) and 2 (Cancel) reach OnOK and OnCancel through here.
    bool OnCommand(int id, int code, Window* ctrl) override;

    // --- templates made in code and modal runs driven by tests -----------
    // A template made in code, used instead of the resource's.
    void SetOwnTemplate(std::shared_ptr<const res::DialogTemplate> tmpl) { m_ownTemplate = std::move(tmpl); }
    // Tests and unattended runs: while a hook is set, every modal run calls
    // it once the dialog is initialised and before it waits for the user;
    // a hook that ends the dialog ends the run.
    using ModalHook = std::function<void(Dialog& dialog)>;
    static void SetModalHook(ModalHook hook);

private:
    bool Build(Window* parent);
    void ModalRunEnded();
    bool m_loaded = false;
    std::shared_ptr<const res::DialogTemplate> m_ownTemplate;
    int m_templateId;
    bool m_modal = false;
    int m_result = 0;
    DialogUnits m_units;
};

// A dialog template shown as a child window (inside a frame).
class FormView : public Window {
public:
    explicit FormView(int templateId = 0) : m_templateId(templateId) {}
    // Builds the template's controls in a child of parent sized to the
    // template; false when the template is missing.
    bool Create(Window* parent, int id = 0);
    int TemplateId() const { return m_templateId; }
    DialogUnits Units() const { return m_units; }
    Size TemplateSize() const { return m_size; }

    // Scrolling, as a scroll view: the content is total pixels large and
    // scrolls in steps of line; scroll bars show while the view is smaller
    // than the content, and a control that gets the focus is scrolled into
    // view. Without scroll sizes the view does not scroll.
    void SetScrollSizes(Size total, Size line);
    bool IsScrolling() const;
    Point GetScrollPosition() const;
    void ScrollToPosition(Point position);
    bool HasScrollBar(bool vertical) const;
    // The part of the client area that shows content (without the bars).
    Rect GetVisibleRect() const;

private:
    class Scroller;
    Scroller* FindScroller() const;
    int m_templateId;
    DialogUnits m_units;
    Size m_size;
};

} // namespace plat
