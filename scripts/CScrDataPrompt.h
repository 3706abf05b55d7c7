#pragma once
// A data prompt that a script step makes for itself while a script runs
// (the select-valve step's prompt): what the run driver gives the step, and
// the modeless window the step gives back (the driver shows and owns it).

#include <memory>

#include "foundation/CStr.h"

namespace plat { class Window; }
class CMMFormDialog;
class CSampleBase;
class CScrPromptAnswers;

struct SScrDataPromptParams {
    plat::Window* parent = nullptr;
    CStr title;
    CScrPromptAnswers* answers = nullptr;
    // The sample of the run, whose information the prompt may change.
    std::weak_ptr<CSampleBase> sample;
};

class CScrDataPrompt {
public:
    explicit CScrDataPrompt(CMMFormDialog* window) : m_window(window) {}
    virtual ~CScrDataPrompt() = default;
    // The window, not yet created; the run driver creates and owns it.
    CMMFormDialog* GetWindow() const { return m_window; }

private:
    CMMFormDialog* m_window;
};
