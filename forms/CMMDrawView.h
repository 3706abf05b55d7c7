#pragma once
// Child views that draw themselves (live graphs, status panels), a view
// that shows one centred text, and the progress bar they draw.

#include "forms/CMMBaseView.h"
#include "forms/CMMViewFrame.h"

class CMMDrawView : public plat::Window, public CMMBaseView, public CMMFrameInterface {
public:
    // An empty rectangle covers the frame's client area.
    CMMDrawView(CMMViewFrame* frame, const plat::Rect& rect, plat::Color background);
    // A view inside another window of the frame (its parent, not the frame's client).
    CMMDrawView(CMMViewFrame* frame, plat::Window* parent, const plat::Rect& rect, plat::Color background);
    ~CMMDrawView() override;

    virtual void Draw(plat::DC& dc) = 0;
    virtual void SetRect(const plat::Rect& rect);
    virtual void EraseBackground(plat::DC& dc);
    virtual void OnSized(int, int, int) {}

    plat::Window* GetWnd() override { return IsCreated() ? this : nullptr; }
    plat::Window* GetWindow() override { return GetWnd(); }
    bool HasContent() override { return false; }
    bool HandleMnemonic(char16_t) override { return false; }

    static void DrawProgressBar(plat::DC& dc, const plat::Rect& rect, plat::Color color, const CStr& text, int percent);

    void OnPaint(plat::DC& dc) override;
    void OnSize(int cx, int cy) override;

protected:
    plat::Color m_background;
};

class CTextView : public CMMDrawView {
public:
    CTextView(CMMViewFrame* frame, const plat::Rect& rect);
    void SetText(const CStr& text);
    const CStr& GetViewText() const { return m_text; }
    void Draw(plat::DC& dc) override;
    // The top of the text in a client area (tests and drawing).
    static int TextTop(const plat::Rect& client, int textHeight);

private:
    CStr m_text;
};
