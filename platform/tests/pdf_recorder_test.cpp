#include <gtest/gtest.h>
#include "platform/os/TestFolder.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/draw/DC.h"
#include "platform/pdf/PdfRecorder.h"

namespace pdf_recorder_test {

using namespace plat;

namespace {
std::string ReadPdfBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

size_t CountPdfPages(const std::string& bytes)
{
    size_t n = 0;
    for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        if (bytes.compare(at, 12, "/Type /Pages") != 0)
            ++n;
    return n;
}
} // namespace

TEST(PdfRecorder, DrawnCanvasesBecomePagesOfTheFile)
{
    PdfRecorder pdf;
    EXPECT_FALSE(pdf.AddCanvasAsFirstPage(96)); // no canvas yet
    EXPECT_EQ(pdf.NewCanvas(0, 10), nullptr);
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<DC> dc = DCFromNativeHandle(pdf.NewCanvas(793, 1123));
        ASSERT_TRUE(dc);
        dc->TextOut(100, 100, u"Page text");
        dc->Rectangle({50, 50, 300, 200});
        dc.reset();
        EXPECT_TRUE(i == 0 ? pdf.AddCanvasAsFirstPage(96) : pdf.AddCanvasAsPage(96));
    }
    EXPECT_EQ(pdf.PageCount(), 3);
    // A canvas that is not added is dropped; the first page replaces the document.
    pdf.NewCanvas(100, 100);
    OsTempFolder tmp;
    const std::string path = tmp.Path("recorder_test.pdf");
    ASSERT_TRUE(pdf.SaveToFile(path));
    const std::string bytes = ReadPdfBytes(path);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_EQ(CountPdfPages(bytes), 3u);
    EXPECT_FALSE(pdf.SaveToFile(::testing::TempDir() + "no_such_folder/x.pdf"));
    pdf.NewCanvas(10, 10);
    EXPECT_TRUE(pdf.AddCanvasAsFirstPage(96));
    EXPECT_EQ(pdf.PageCount(), 1);
    std::remove(path.c_str());
    PdfRecorder empty;
    EXPECT_FALSE(empty.SaveToFile(path));
}

} // namespace pdf_recorder_test
