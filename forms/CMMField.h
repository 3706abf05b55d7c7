#pragma once
// The common part of every field of the form framework: a control of a
// view's dialog template known by its control id. It remembers enable and
// visible state and text while the control does not exist, validates,
// commits, carries an error state with its message and raises events.
//
// A concrete field derives from a platform control class first and from
// CMMField second; MMFIELD_WINDOW_OPERATIONS makes the field's operations
// the ones its users reach by name.

#include <cstdint>
#include <list>

#include "forms/CEventServer.h"
#include "foundation/CStr.h"

namespace plat { class Window; }
class CMMBaseView;

class CMMField : public CEventServer {
public:
    explicit CMMField(uint32_t controlId, CMMBaseView* view = nullptr);
    ~CMMField() override;

    virtual bool Attach(CMMBaseView* view);
    virtual void SetText(const CStr& text);
    virtual CStr GetText();
    virtual bool IsUsable();
    virtual plat::Window* GetWnd() = 0;             // null while the control does not exist
    virtual plat::Window* GetWindowObject() = 0;
    virtual std::list<plat::Window*> GetWindows();
    virtual void Enable(bool on);
    virtual void Disable();
    virtual void SetCommitEnabled(bool on) { m_commitEnabled = on; }
    virtual void Show(bool on);
    virtual void Hide();
    virtual bool IsEnabled();
    virtual bool IsVisible();
    virtual bool HasFocus();
    virtual void SetFocus();
    virtual bool IsModified() { return m_modified; }
    virtual void SetModified(bool on) { m_modified = on; }
    virtual int CommitChange();
    virtual int Validate() { return 0; }
    virtual void UpdateControl() {}
    virtual bool HasError() { return m_errorKind != 0; }
    virtual void SetError(bool valid, int kind, bool show);
    virtual void OnSetFocus(plat::Window* previous);
    virtual void OnKillFocus(plat::Window* next);
    virtual void SetErrorMessage(int kind);
    virtual void ShowErrorMessage();
    virtual void SetViewModified();

    void ApplyRememberedState();
    // Width the control needs beside its text (the size log of the view).
    virtual int GetSizeExtraWidth() const { return 0; }

    uint32_t GetControlId() const { return m_controlId; }
    CMMBaseView* GetView() const { return m_view; }
    const CStr& GetMessage() const { return m_message; }
    int GetErrorKind() const { return m_errorKind; }
    bool IsCommitEnabled() const { return m_commitEnabled; }
    void SetMarksViewModified(bool on) { m_marksViewModified = on; }
    int GetVisibleState() const { return m_visibleState; }
    int GetEnableState() const { return m_enableState; }

    // The text id of the message of an error kind (0: none).
    static int ErrorTextId(int kind);
    // The message of a number field or cell whose text is no number as the
    // locale writes numbers (error kind 4; the base text of that kind is
    // also that of a text field holding a refused character).
    static constexpr int NotANumberTextId = 1714;
    // A number outside the limits, with the two limits (kind 2 of number
    // fields and cells).
    static constexpr int RangeTextId = 1703;

protected:
    // Subclasses the view's child with the field's control id into `self`,
    // then applies the remembered state and text (the window-first attach).
    bool AttachDialogItem(CMMBaseView* view, plat::Window& self);

    uint32_t m_controlId;
    CMMBaseView* m_view;
    CStr m_message;
    CStr m_textCache;
    int m_errorKind = 0;
    bool m_modified = false;
    bool m_commitEnabled = true;
    bool m_marksViewModified = true;
    int m_visibleState = 0;   // 0 never set, 1 shown, 2 hidden
    int m_enableState = 0;    // 0 never set, 3 enabled, 4 disabled
};

// Inside a class deriving from a platform window and CMMField: the field's
// operations win over the window's of the same name.
#define MMFIELD_WINDOW_OPERATIONS                                                   \
    using CMMField::Attach;                                                         \
    using CMMField::SetText;                                                        \
    using CMMField::GetText;                                                        \
    using CMMField::Enable;                                                         \
    using CMMField::Show;                                                           \
    using CMMField::IsEnabled;                                                      \
    using CMMField::IsVisible;                                                      \
    using CMMField::HasFocus;                                                       \
    using CMMField::SetFocus;                                                       \
    void OnSetFocus(plat::Window* previous) override;                               \
    void OnKillFocus(plat::Window* next) override;
