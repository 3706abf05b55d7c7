/*
 * Runs a folder edit field in a real modeless form and checks how its error kind and background
 * follow the typed text, and how browsing changes the bound folder. The field holds a pointer to
 * the fixture's folder string, so tests read the outcome there, and a subscription counts commits.
 * Open must come first in a test, because form and field are null until then.
 */
#include <gtest/gtest.h>

#include "files/filedialog/CMMDirSelectEditField.h"
#include "forms/CEventServer.h"
#include "forms/CMMFormDialog.h"
#include "platform/app/Application.h"
#include "platform/editbrowse/EditBrowse.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Input.h"

namespace dir_field_test {

namespace {

constexpr plat::Color kRed = 255, kWhite = 16777215;

struct DirField : ::testing::Test {
    OsTempFolder tmp;
    CStr folder;
    CMMFormDialog* form = nullptr;
    CMMDirSelectEditField* field = nullptr;
    int commits = 0;
    void Open()
    {
        folder = CStr::FromUtf8(tmp.Folder());
        form = new CMMFormDialog(nullptr, 1383); // a form with an edit 10016 (deletes itself)
        field = new CMMDirSelectEditField(10016, &folder);
        form->AddField(field);
        ASSERT_TRUE(form->CreateModeless(nullptr));
        field->Subscribe(EventCommit, this, [this](zEvent*) { ++commits; return 0; }, 0);
    }
    void TearDown() override
    {
        // The picker is static and may hold a lambda that captures this fixture, so it must not
        // outlive the test.
        CMMDirSelectEditField::SetFolderPicker(nullptr);
        if (form)
            form->DestroyLater();
        // Lets the deferred destruction run now, while the folder string the field points to still
        // exists.
        plat::Application::ProcessPending();
    }
};

TEST_F(DirField, AMissingFolderIsRedAtOnceAndADisabledFieldNeverInError)
{
    Open();
    EXPECT_EQ(field->GetErrorKind(), 0);
    EXPECT_EQ(field->GetBackground(), kWhite);
    field->plat::Edit::SetFocus();
    plat::Application::ProcessPending();
    // Selects the whole text, so that typing replaces the folder shown instead of adding to it.
    field->SetSel(0, -1);
    plat::TypeText(field, CStr::FromUtf8(tmp.Path("nowhere")).Text());
    EXPECT_EQ(field->GetErrorKind(), CMMDirSelectEditField::FolderErrorKind);
    EXPECT_EQ(field->GetBackground(), kRed);
    EXPECT_EQ(folder, CStr::FromUtf8(tmp.Folder())); // the bound folder is unchanged
    // Disabling clears the error but not its cause: enabling brings it back with nothing typed in
    // between.
    field->Enable(false);
    EXPECT_EQ(field->GetErrorKind(), 0);
    field->Enable(true);
    EXPECT_EQ(field->GetErrorKind(), CMMDirSelectEditField::FolderErrorKind);
    field->SetSel(0, -1);
    plat::TypeText(field, CStr::FromUtf8(tmp.Folder()).Text());
    EXPECT_EQ(field->GetErrorKind(), 0);
    EXPECT_EQ(field->GetBackground(), kWhite);
}

TEST_F(DirField, BrowsingTakesTheChoiceOnceAndCancellingNothing)
{
    std::filesystem::create_directories(tmp.Path("picked"));
    Open();
    CMMDirSelectEditField::SetFolderPicker([](const CStr&, CStr&) { return false; });
    field->Browse();
    EXPECT_EQ(folder, CStr::FromUtf8(tmp.Folder()));
    EXPECT_EQ(commits, 0);
    CMMDirSelectEditField::SetFolderPicker([this](const CStr& start, CStr& chosen) {
        EXPECT_EQ(start, CStr::FromUtf8(tmp.Folder()));
        chosen = CStr::FromUtf8(tmp.Path("picked/"));
        return true;
    });
    ASSERT_TRUE(plat::HasBrowseButton(*field));
    plat::ClickBrowseButton(*field); // the edit's own browse button
    EXPECT_EQ(folder, CStr::FromUtf8(tmp.Path("picked/")));
    // The cancelled browse added no commit, so the accepted one makes the total 1.
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(field->GetErrorKind(), 0);
}

} // namespace

} // namespace dir_field_test
