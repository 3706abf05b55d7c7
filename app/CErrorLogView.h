#pragma once
// The view of the message log window: the form of template 1070 with one
// list (control 100) that holds the newest lines of the program log.

#include "forms/CMMFormView.h"
#include "forms/CMMListBoxBase.h"

class CErrorLogFrame;

class CErrorLogView : public CMMFormView {
public:
    static constexpr int TemplateId = 1070;
    static constexpr uint32_t ListId = 100;
    // The list keeps the last MaxLines or MaxLines + 1 lines.
    static constexpr int MaxLines = 100;

    explicit CErrorLogView(CErrorLogFrame* frame);
    ~CErrorLogView() override;

    // Adds a line at the bottom and selects it, so that the newest line is
    // in sight; a list of more than MaxLines lines is first cut back from
    // the top to MaxLines - 1.
    void AddLine(const CStr& line);
    int GetLineCount();
    CStr GetLine(int index);
    CMMListBoxField& List() { return *m_list; }

    void OnViewSized(int cx, int cy) override;
    void OnViewDestroying() override;

private:
    CMMListBoxField* m_list;
};
