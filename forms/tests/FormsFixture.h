#pragma once
// Shared helpers of the form tests: fixture templates, a message pump, a
// main frame for frames and message windows.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <functional>
#include <memory>
#include <span>

#include "foundation/CLogger.h"
#include "foundation/CStr.h"
#include "foundation/tests/GermanNumbers.h"
#include "platform/app/Application.h"
#include "platform/res/Resources.h"
#include "platform/window/Frame.h"

namespace formstest {

// A number as a user types it: whether it reads, and as what.
struct TypedNumber {
    const char16_t* typed;
    bool reads;
    double value;
};

// Checks each English case with English numbers, then each German case
// under German numbers, each traced by what it types; a fatal failure ends
// the cases.
inline void ForEachTypedNumber(std::span<const TypedNumber> english, std::span<const TypedNumber> german,
                               const std::function<void(const TypedNumber&)>& check)
{
    for (const bool isGerman : {false, true}) {
        std::unique_ptr<GermanNumbers> germanNumbers;
        if (isGerman)
            germanNumbers = std::make_unique<GermanNumbers>();
        for (const TypedNumber& c : isGerman ? german : english) {
            SCOPED_TRACE((isGerman ? "de_DE: " : "English: ") + CStr(c.typed).ToUtf8());
            check(c);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

inline const char* const Templates = R"(
dialog 990500 "Fixture %1% form" size 200 120 flags popup sysmenu
  control static -1 "&Name:" 7 7 40 8
  control button 1001 "&Save" 50 7 60 14 flags tabstop
  control check 1004 "&Outgassed" 50 24 100 10 flags tabstop
  control radio 1010 "One" 7 40 40 10 flags group tabstop
  control radio 1011 "Two" 7 52 40 10
  control radio 1012 "Three" 7 64 40 10
  control check 1005 "Target" 100 40 60 10 flags tabstop
  control button 1 "OK" 90 100 50 14 flags default tabstop
  control button 2 "Cancel" 143 100 50 14 flags tabstop
end
dialog 990501 "Plain caption" size 120 60 flags popup sysmenu
  control button 2124 "Apply" 10 40 50 14 flags tabstop
  control button 1 "OK" 64 40 50 14 flags default tabstop
end
dialog 990502 "No buttons" size 120 60 flags popup sysmenu
  control check 1004 "Box" 10 10 60 10 flags tabstop
end
dialog 990503 "" size 160 50 flags child
  control button 1101 "First" 5 5 40 14 flags tabstop
  control button 1102 "Second" 50 5 40 14 flags tabstop
  control button 1103 "Third" 95 5 40 14 flags tabstop
end
dialog 990504 "" size 100 30 flags child
  control button 1201 "Alpha" 5 5 40 14 flags tabstop
end
icon 990600 "images/fixture-icon.png"
)";

inline void LoadTemplates()
{
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        std::ifstream in(std::string(TEST_DATA_DIR) + "/fixture-icon.png", std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        plat::res::AddFile("images/fixture-icon.png", bytes);
        // Texts by id come from the resource module, as in the program.
        SetTextSource([](int id, bool* found) { return plat::res::String16(id, found); });
        std::string error;
        if (!plat::res::LoadText(Templates, &error))
            ADD_FAILURE() << error;
    }
}

inline bool PumpUntil(const std::function<bool()>& done, int ms = 3000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        plat::Application::ProcessPending();
    }
    return true;
}

inline void Pump(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i)
        plat::Application::ProcessPending();
}

// One main frame for the whole test program; the forms find it as the main
// window (set again at every call: a test before may have put in its own).
inline plat::MainFrame& MainFrame()
{
    static plat::MainFrame* frame = [] {
        auto* f = new plat::MainFrame;
        f->Create(u"Forms test", 0, {0, 0, 900, 700});
        f->Show(true);
        return f;
    }();
    CLogger::SetMainWindowProvider([] { return static_cast<plat::Window*>(frame); });
    return *frame;
}

// A test that owns one modeless form of type FormT over the main frame. The
// fields' bound variables live in the tests, so the form goes before they do.
template <class FormT>
class FormTest : public ::testing::Test {
protected:
    void TearDown() override { Close(); }
    void Open() { ASSERT_TRUE(form->CreateModeless(&MainFrame())); }
    void Close()
    {
        // An opened form deletes itself as its window goes; one that was
        // never opened is the test's to delete.
        if (form && form->IsCreated())
            form->Destroy();
        else
            delete form;
        form = nullptr;
        Pump();
    }
    template <class F>
    F* Add(F* f)
    {
        form->AddField(f);
        return f;
    }
    FormT* form = new FormT;
};

} // namespace formstest
