#pragma once
// The dialog of the form framework: a dialog from a template of the resource
// module whose controls are fields. OK respects field errors, a modal run
// reports a dialog that cannot be shown, a modeless dialog deletes itself
// once its window is gone and tells its observers.

#include <memory>
#include <vector>

#include "forms/CMMBaseView.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMViewFrame.h"
#include "platform/window/Dialog.h"
#include "platform/window/StatusBar.h"

namespace plat { class Edit; }

// The control id that answers like OK.
constexpr uint32_t IDOK_ALT = 2124;

class CMMFormDialog : public plat::Dialog, public CMMBaseView {
public:
    class IObserver {
    public:
        virtual ~IObserver() = default;
        virtual void OnDialogGone() = 0;
    };

    CMMFormDialog(plat::Window* parent, int templateId, const CStr& title = CStr());
    ~CMMFormDialog() override;

    // Runs modally; true when it ended with OK. A dialog that cannot be made
    // or ends with IDABORT gives error 1403 with the template id.
    bool RunModal();
    bool CreateModeless(plat::Window* parent);
    bool CreateModelessFromTemplate(plat::Window* parent, int templateId);
    void AddObserver(IObserver* observer);
    void RemoveObserver(IObserver* observer);

    virtual bool CanClose() { return true; }
    virtual bool CanCancel() { return true; }
    virtual void ApplyMinTrackSize(MinMaxInfo& info);
    using plat::Dialog::OnActivated; // the kept-loaded dialog's notice
    virtual void OnActivated(int, plat::Window*, bool) {}
    virtual void OnDestroying() {}

    bool IsCancelled() const { return m_cancelled; }
    bool IsModeless() const { return m_modeless; }
    CMMButtonField* GetOkField() const { return m_okField; }
    CMMButtonField* GetCancelField() const { return m_cancelField; }
    const CStr& GetDialogTitle() const { return m_dialogTitle; }
    void SetMinTrackRect(const plat::Rect& rect);

    // CMMBaseView
    plat::Window* GetWnd() override { return IsCreated() ? this : nullptr; }
    void OnFieldError(CMMField* field) override;
    void OnFieldErrorCleared(CMMField* field) override;

    // Dialog and window notifications.
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    void OnActivate(bool active) override;
    void OnDestroy() override;
    void OnFinalDestroy() override;

protected:
    // Takes the window down: modeless dialogs are destroyed, modal runs end.
    void CloseWith(int result);

    bool m_cancelled = true;
    CMMButtonField* m_okField = nullptr;
    CMMButtonField* m_cancelField = nullptr;
    std::vector<IObserver*> m_observers;
    plat::Rect m_minTrack;
    bool m_modeless = false;
    CStr m_dialogTitle;
    plat::Window* m_parent;
};

// Owns one modeless form dialog: destroying the owner takes the dialog down.
class CModelessOwner : public CMMFormDialog::IObserver {
public:
    static std::unique_ptr<CModelessOwner> Create(CMMFormDialog* dialog, plat::Window* parent);
    explicit CModelessOwner(CMMFormDialog* dialog);
    ~CModelessOwner() override;
    void OnDialogGone() override { m_dialog = nullptr; }
    CMMFormDialog* GetDialog() const { return m_dialog; }

private:
    CMMFormDialog* m_dialog;
};

// A form dialog with a one-line status bar under its template that shows
// the current field's message.
class CMessageFormDlg : public CMMFormDialog {
public:
    CMessageFormDlg(plat::Window* parent, int templateId, bool okStartsDisabled = false, const CStr& title = CStr(),
                    bool visibleOnLayout = true);

    static constexpr int StatusBarHeight = 23;

    bool AttachFields() override;
    void ShowMessage(const CStr& text) override;
    void OnFieldErrorCleared(CMMField* field) override;
    bool CanClose() override;
    bool OnInitDialog() override;
    plat::StatusBar& StatusBar() { return m_statusBar; }

private:
    bool m_okStartsDisabled;
    bool m_visibleOnLayout;
    plat::StatusBar m_statusBar;
    bool m_inInit = false;
};

// Shows a posted message text with one or two buttons (templates 1259 and
// 1263, the text in control 1007).
// The window grows until the whole text shows (a text taller than the
// screen scrolls) and can be resized: the text takes the room, the buttons
// stay at the foot.
class CMMPostErrorDlg : public CMMFormDialog {
public:
    CMMPostErrorDlg(plat::Window* parent, const CStr& message, bool shortForm, bool withCancel,
                    const CStr& okCaption = CStr(), const CStr& cancelCaption = CStr());
    ~CMMPostErrorDlg() override;
    bool OnInitDialog() override;
    const CStr& GetMessageText() const { return m_message; }
    // The control that shows the text: the static, or the scrolling box of
    // a text taller than the screen.
    plat::Window* GetTextWindow();

protected:
    void OnSize(int cx, int cy) override;

private:
    void FitMessage();
    void Layout(int cx, int cy);

    CStr m_message;
    std::unique_ptr<plat::Edit> m_scroller;
    plat::Rect m_textMargins; // left, top, right, bottom room around the text
    int m_buttonsFromFoot = 0; // the buttons' top above the foot
    int m_okFromMiddle = 0;    // the buttons' left edges from the middle
    int m_cancelFromMiddle = 0;
    bool m_laidOut = false;
    CStr m_okCaption;
    CStr m_cancelCaption;
    bool m_withCancel;
};

// Error text 1403 formatted with a template id.
CStr DialogCreateErrorText(int templateId);
// The application's name as the caption of message windows.
CStr ApplicationName();
