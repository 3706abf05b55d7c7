#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/draw/DC.h"
#include "reports/CReportImageWin.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace image_window_test {

namespace {

std::string PicturePath(const char* name, plat::Color color)
{
    const std::string path = ::testing::TempDir() + name;
    plat::Image picture(20, 10, color);
    picture.SavePng(path);
    return path;
}

CReportImageData* AddPicture(CReportTypeData* type, const std::string& path)
{
    CReportImageData* item = static_cast<CReportImageData*>(type->AddItem(std::make_unique<CReportImageData>()));
    item->SetRect(0, 0, 99, 49, false);
    item->LoadImageFile(CStr(path));
    return item;
}

int PaintedPixels(CReportImageWin& win)
{
    plat::Image shot(96, 48, 0xFFFFFF);
    plat::DC dc(shot);
    win.OnPaint(dc);
    return shot.CountPixelsNot(0xFFFFFF);
}

} // namespace

TEST(ImageWindow, TwoWindowsOnOnePictureFileOpenItOnce)
{
    plat::Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 400, 300}));
    CReportModel model;
    CReportTypeData* type = model.AddReport(CStr(u"R"));
    const std::string red = PicturePath("image_win_red.png", plat::Rgb(255, 0, 0));
    const std::string blue = PicturePath("image_win_blue.png", plat::Rgb(0, 0, 255));
    CReportImageData* a = AddPicture(type, red);
    CReportImageData* b = AddPicture(type, red);
    ASSERT_EQ(a->GetPictureKind(), CReportImageData::KindMetafile);
    const int opensBefore = CReportImageWin::GetMetafileOpens();
    {
        auto first = std::make_unique<CReportImageWin>();
        CReportImageWin second;
        ASSERT_TRUE(first->CreateItemWindow(a, &host));
        ASSERT_TRUE(second.CreateItemWindow(b, &host));
        EXPECT_GT(PaintedPixels(*first), 0);
        EXPECT_GT(PaintedPixels(second), 0);
        EXPECT_EQ(CReportImageWin::GetMetafileOpens() - opensBefore, 1);
        EXPECT_EQ(CReportImageWin::GetMetafileCount(CStr(red)), 2);
        first.reset(); // the other window keeps the picture
        EXPECT_EQ(CReportImageWin::GetMetafileCount(CStr(red)), 1);
        EXPECT_NE(CReportImageWin::FindMetafile(CStr(red)), nullptr);

        // A new path: the next hint releases the old picture, the next painting takes the new one.
        b->LoadImageFile(CStr(blue));
        second.OnLinkNotify(0);
        EXPECT_EQ(CReportImageWin::GetMetafileCount(CStr(red)), 0);
        EXPECT_GT(PaintedPixels(second), 0);
        EXPECT_EQ(CReportImageWin::GetMetafileCount(CStr(blue)), 1);
    }
    EXPECT_EQ(CReportImageWin::GetMetafileCount(CStr(blue)), 0);
    EXPECT_EQ(CReportImageWin::GetMetafileEntries(), 0);
    std::remove(red.c_str());
    std::remove(blue.c_str());
}

TEST(ImageWindow, OnlyRegularFilesWithinTheCapAreOpened)
{
    plat::Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 400, 300}));
    CReportModel model;
    CReportTypeData* type = model.AddReport(CStr(u"R"));
    const std::string big = PicturePath("image_win_big.png", plat::Rgb(0, 255, 0));
    CReportImageData* item = AddPicture(type, big);
    const uint64_t cap = CReportImageData::GetFileSizeCap();
    CReportImageData::SetFileSizeCap(8); // the file is larger now
    CReportImageWin win;
    ASSERT_TRUE(win.CreateItemWindow(item, &host));
    EXPECT_EQ(PaintedPixels(win), 0);
    EXPECT_EQ(CReportImageWin::FindMetafile(CStr(big)), nullptr);
    CReportImageData::SetFileSizeCap(cap);
    // A folder is no picture file, and an item of no kind draws nothing.
    CReportImageData* none = static_cast<CReportImageData*>(type->AddItem(std::make_unique<CReportImageData>()));
    none->LoadImageFile(CStr(::testing::TempDir()));
    CReportImageWin empty;
    ASSERT_TRUE(empty.CreateItemWindow(none, &host));
    EXPECT_EQ(PaintedPixels(empty), 0);
    std::u16string text;
    empty.WriteText(text);
    EXPECT_TRUE(text.empty());
    std::remove(big.c_str());
}

TEST(ImageWindow, ShiftF9ChoosesANewPictureFile)
{
    plat::Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 400, 300}));
    CReportModel model;
    CReportTypeData* type = model.AddReport(CStr(u"R"));
    const std::string red = PicturePath("image_win_pick.png", plat::Rgb(255, 0, 0));
    CReportImageData* item = static_cast<CReportImageData*>(type->AddItem(std::make_unique<CReportImageData>()));
    item->SetRect(0, 0, 99, 49, false);
    item->SetFlags(0); // not interactive: choosing works all the same
    CReportImageWin win;
    ASSERT_TRUE(win.CreateItemWindow(item, &host));
    static std::string chosen;
    chosen = red;
    CReportImageWin::s_browseForPictureFile = [](plat::Window*, CStr& path) {
        path = CStr(chosen);
        return true;
    };
    EXPECT_TRUE(win.OnKeyDown(plat::Key::F1 + 8, true, false, false));
    CReportImageWin::s_browseForPictureFile = nullptr;
    EXPECT_EQ(item->GetPath(), CStr(red));
    EXPECT_GT(PaintedPixels(win), 0);
    std::remove(red.c_str());
}

} // namespace image_window_test
