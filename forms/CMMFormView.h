#pragma once
// Views made of fields: the form view built from a dialog template inside a
// view frame, and the invisible tab guards that mark the two ends of its
// tab order.

#include "forms/CMMBaseView.h"
#include "forms/CMMField.h"
#include "forms/CMMViewFrame.h"
#include "platform/window/Dialog.h"

class CMMFormView;

// A zero-size tab stop at one end of a view's tab order (2140 at the start,
// 2141 at the end). When it gets the focus, the frame moves on to the
// previous or next view.
class CMMTabField : public plat::Window, public CMMField {
public:
    CMMTabField(CMMBaseView* view, uint32_t controlId, CMMFrameInterface* frameInterface);
    bool Create(CMMBaseView* view);

    MMFIELD_WINDOW_OPERATIONS

    bool Attach(CMMBaseView* view) override;
    plat::Window* GetWnd() override { return IsCreated() ? this : nullptr; }
    plat::Window* GetWindowObject() override { return this; }
    bool IsUsable() override { return false; }
    void OnPaint(plat::DC& dc) override;

private:
    CMMFrameInterface* m_frameInterface;
    plat::Color m_background;
};

// Shared behaviour of views that take part in a frame's tabbing.
void AddViewTabGuards(CMMBaseView& view, CMMFrameInterface& frameInterface);

class CMMFormView : public plat::FormView, public CMMBaseView, public CMMFrameInterface {
public:
    // Creates the form window for the template under the frame's client
    // area; an empty rectangle takes the template's size.
    CMMFormView(CMMViewFrame* frame, int templateId, const plat::Rect& rect = {}, bool noScroll = false);
    ~CMMFormView() override;

    plat::Window* GetWnd() override { return IsCreated() ? this : nullptr; }
    void OnFieldError(CMMField* field) override;
    void OnFieldErrorCleared(CMMField* field) override;
    void ShowMessage(const CStr& text) override;

    // Frame interface.
    void Focus() override { FocusCurrentField(); }
    void EnterFromStart() override;
    void EnterFromEnd() override;
    void AddTabGuards() override { AddViewTabGuards(*this, *this); }
    plat::Window* GetWindow() override { return GetWnd(); }
    bool HasContent() override;
    bool HandleMnemonic(char16_t key) override { return CMMBaseView::HandleMnemonic(key); }

    // Hooks of the mouse and size messages; nothing here.
    virtual void OnMouseMoved(plat::Point) {}
    virtual void OnLeftDown(plat::Point) {}
    virtual void OnLeftUp(plat::Point) {}
    virtual void OnViewSized(int, int) {}
    virtual void OnViewDestroying() {}
    TemplateMeasure GetTemplateSize() const { return MeasureDialogTemplate(GetTemplateId()); }

    // Window notifications.
    void OnSetFocus(plat::Window* previous) override;
    bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt) override;
    bool OnMouseMove(plat::Point p) override;
    bool OnMouseDown(plat::Point p, int button, bool doubleClick) override;
    bool OnMouseUp(plat::Point p, int button) override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;

private:
    plat::Color m_background;
};

// Frame-interface steps that form views and plain views share.
void EnterViewFromStart(CMMBaseView& view);
void EnterViewFromEnd(CMMBaseView& view);
// Alt+letter in a view: the view's mnemonic, else the frame's menu bar.
bool HandleViewAltKey(CMMBaseView& view, CMMFrameInterface& frameInterface, int virtualKey);
