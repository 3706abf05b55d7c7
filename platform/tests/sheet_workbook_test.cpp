/*
 * Exercises the in-memory workbook's cell bounds and save record, then swaps the factory behind
 * CreateWorkbook and puts the default back, which is tried on real paths.
 */
#include <gtest/gtest.h>

#include "platform/os/TestFolder.h"

#include <cstdio>

#include "platform/sheet/Workbook.h"

namespace sheet_workbook_test {

using namespace plat;

TEST(Workbook, MemoryWorkbookKeepsCellsInsideTheSheetOnly)
{
    MemoryWorkbook book;
    EXPECT_TRUE(book.SetText(0, 0, u"Title"));
    // Indices start at zero, so 65535 and 255 are the last row and column; the next two calls each
    // go one past a limit and must be refused.
    EXPECT_TRUE(book.SetNumber(65535, 255, 2.5));
    EXPECT_FALSE(book.SetText(65536, 0, u"x"));
    EXPECT_FALSE(book.SetNumber(0, 256, 1.0));
    // Four calls, two refused: a refused cell leaves no entry behind.
    EXPECT_EQ(book.GetCells().size(), 2u);
    ASSERT_NE(book.Find(0, 0), nullptr);
    EXPECT_EQ(std::get<std::u16string>(*book.Find(0, 0)), u"Title");
    EXPECT_EQ(std::get<double>(*book.Find(65535, 255)), 2.5);
    // A cell set twice keeps the last value, of either kind.
    book.SetNumber(0, 0, 7.0);
    EXPECT_EQ(std::get<double>(*book.Find(0, 0)), 7.0);
}

TEST(Workbook, SaveAnswersTheConfiguredResult)
{
    MemoryWorkbook book;
    EXPECT_TRUE(book.Save("/tmp/a.xls"));
    book.SetSaveResult(false);
    EXPECT_FALSE(book.Save("/tmp/b.xls"));
    // The failed save counts too, and its path replaces the earlier one.
    EXPECT_EQ(book.GetSaveCount(), 2);
    EXPECT_EQ(book.GetSavedPath(), "/tmp/b.xls");
}

TEST(Workbook, FactoryMakesTheInstalledWorkbookAndRestoresTheDefault)
{
    MemoryWorkbook* made = nullptr;
    SetWorkbookFactory([&made] {
        auto book = std::make_unique<MemoryWorkbook>();
        made = book.get();
        return book;
    });
    std::unique_ptr<Workbook> book = CreateWorkbook();
    EXPECT_EQ(book.get(), made);
    EXPECT_TRUE(book->Save("/tmp/x.xls"));
    // The installed lambda holds a reference to the local pointer, so it must be replaced before
    // this test returns.
    SetWorkbookFactory(nullptr);
    // The default writes workbook files, and answers when it cannot.
    OsTempFolder tmp;
    const std::string path = tmp.Path("factory_default.xls");
    EXPECT_TRUE(CreateWorkbook()->Save(path));
    EXPECT_FALSE(CreateWorkbook()->Save(::testing::TempDir() + "no_such_folder/x.xls"));
    std::remove(path.c_str());
}

} // namespace sheet_workbook_test
