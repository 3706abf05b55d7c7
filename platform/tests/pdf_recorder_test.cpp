#include <gtest/gtest.h>
#include "platform/os/TestFolder.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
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

TEST(PdfRecorder, AFileThatCannotBeWrittenWholeKeepsItsOldContents)
{
    // A disk with room for a few bytes only (the file size limit): the
    // save fails and the earlier file of that name stays as it was, with
    // nothing left beside it.
    PdfRecorder pdf;
    std::unique_ptr<DC> dc = DCFromNativeHandle(pdf.NewCanvas(793, 1123));
    ASSERT_TRUE(dc);
    dc->TextOut(100, 100, u"Page text");
    dc.reset();
    ASSERT_TRUE(pdf.AddCanvasAsFirstPage(96));
    OsTempFolder tmp;
    const std::string path = tmp.Path("kept.pdf");
    {
        std::ofstream(path, std::ios::binary) << "earlier";
    }
    rlimit old{};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = 100;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
    const bool saved = pdf.SaveToFile(path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadPdfBytes(path), "earlier");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(tmp.Path("")))
        ++files;
    EXPECT_EQ(files, 1u);
    // With room the file is replaced whole, keeping its permissions.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    ASSERT_TRUE(pdf.SaveToFile(path));
    EXPECT_EQ(ReadPdfBytes(path).substr(0, 5), "%PDF-");
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

} // namespace pdf_recorder_test
