#include "app/tests/ShellTestFixture.h"

#include <optional>

#include "app/C7310ChemiApp.h"
#include "services/CDefaults.h"
#include "app/CMainFrameBase.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"

// The commands of the main menu's Options menu reach what their texts name:
// the dialog of that name, or the setting they switch.
namespace options_menu_test {

namespace {

struct OptionsMenu : ShellTestFixture {
    std::unique_ptr<C7310ChemiApp> app;
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        app = std::make_unique<C7310ChemiApp>();
    }
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        if (app)
            app->ExitInstance();
        app.reset();
        ShellTestFixture::TearDown();
    }
    // The text of the menu item with the id, without '&', "..." and the
    // accelerator; nullopt when no menu holds it.
    static std::optional<std::u16string> ItemText(plat::MenuRef menu, int id)
    {
        for (int i = 0; i < menu.ItemCount(); ++i) {
            if (plat::MenuRef sub = menu.SubMenu(i); sub.IsValid()) {
                if (auto t = ItemText(sub, id))
                    return t;
            } else if (menu.ItemId(i) == id) {
                std::u16string text;
                for (char16_t c : menu.ItemText(i)) {
                    if (c == u'\t')
                        break;
                    if (c != u'&')
                        text += c;
                }
                while (!text.empty() && text.back() == u'.')
                    text.pop_back();
                return text;
            }
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(OptionsMenu, EveryCommandReachesTheDialogItsTextNames)
{
    ASSERT_TRUE(app->InitInstance());
    CMainFrameBase* frame = app->GetMainFrame();
    struct Row {
        int id;
        std::u16string text;     // the menu text
        std::u16string caption;  // the caption of the dialog it opens
    };
    const Row rows[] = {
        {1031, u"Graph grid", u"Graph grid"},
        {1101, u"Library manager", u"Library manager"},
    };
    for (const Row& row : rows) {
        const auto text = ItemText(frame->MenuBar(), row.id);
        ASSERT_TRUE(text) << row.id;
        EXPECT_EQ(*text, row.text) << row.id;
        std::vector<std::u16string> captions;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            captions.push_back(d.GetText());
            d.OnCancel();
        });
        frame->OnCommand(row.id, 0, nullptr);
        plat::Dialog::SetModalHook(nullptr);
        ASSERT_EQ(captions.size(), 1u) << row.id;
        EXPECT_EQ(captions[0], row.caption) << row.id;
    }
    // The one that names a setting switches it, and opens nothing.
    const auto fill = ItemText(frame->MenuBar(), 1032);
    ASSERT_TRUE(fill);
    EXPECT_EQ(*fill, u"Fill histograms");
    const int before = CDefaults::Get()->GetFillHist();
    int dialogs = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++dialogs;
        d.OnCancel();
    });
    frame->OnCommand(1032, 0, nullptr);
    EXPECT_EQ(dialogs, 0);
    EXPECT_NE(CDefaults::Get()->GetFillHist(), before);
}

} // namespace options_menu_test
