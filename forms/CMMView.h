#pragma once
// Plain child views that lay out a row of fields of their own making, and
// the row of status buttons that post commands to the main window.

#include <vector>

#include "forms/CMMBaseView.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMViewFrame.h"

// Child alignments of CMMView.
enum { AlignRightChild = 1, AlignLeftChild = 2, AlignSpreadChild = 3 };

class CMMView : public plat::Window, public CMMBaseView, public CMMFrameInterface {
public:
    // An empty rectangle takes the frame's client area.
    CMMView(CMMViewFrame* frame, const plat::Rect& rect, int templateId = 0);
    ~CMMView() override;

    void AddChild(CMMField* field, int alignment);
    void Layout();

    plat::Window* GetWnd() override { return IsCreated() ? this : nullptr; }
    void Focus() override { FocusCurrentField(); }
    void EnterFromStart() override;
    void EnterFromEnd() override;
    void AddTabGuards() override;
    plat::Window* GetWindow() override { return GetWnd(); }
    bool HasContent() override { return !m_children.empty(); }
    bool HandleMnemonic(char16_t key) override { return CMMBaseView::HandleMnemonic(key); }

    void OnSize(int cx, int cy) override;
    void OnPaint(plat::DC& dc) override;
    void OnSetFocus(plat::Window* previous) override;
    bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt) override;

protected:
    struct Child {
        CMMField* field;
        int alignment;
    };
    std::vector<Child> m_children;
    plat::Color m_background;
};

// A button field that carries a command id.
class CMMMenuButtonField : public CMMButtonField {
public:
    CMMMenuButtonField(CMMBaseView* view, const plat::Rect& rect, const CStr& text, uint32_t controlId, uint32_t commandId);
    uint32_t GetCommandId() const { return m_commandId; }
    // Posts the command to the main window.
    void OnClicked() override;

private:
    uint32_t m_commandId;
};

struct SStatusButton {
    uint32_t commandId = 0;  // 0: the command base + number
    uint32_t textId = 0;
    uint32_t number = 0;
};

class CStatusButtonView : public CMMView {
public:
    CStatusButtonView(CMMViewFrame* frame, const plat::Rect& rect, uint32_t commandBase, const SStatusButton* entries,
                      int count, int alignment);
    int GetPreferredWidth() override { return m_preferredWidth; }
    int GetPreferredHeight() override { return m_preferredHeight; }
    void OnSize(int cx, int cy) override;
    const std::vector<SStatusButton>& Entries() const { return m_entries; }

private:
    std::vector<SStatusButton> m_entries;
    int m_preferredWidth = 0;
    int m_preferredHeight = 0;
};
