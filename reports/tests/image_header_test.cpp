#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/Format.h"
#include "platform/os/Files.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportImageData.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"

namespace image_header_test {

namespace {
// A 2 x 2 24-bit bitmap file image.
std::vector<uint8_t> Bitmap()
{
    std::vector<uint8_t> b(54 + 16, 0);
    auto put32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, uint32_t(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 2);
    b[26] = 1;
    b[28] = 24;
    return b;
}

struct TempFiles {
    std::string folder = plat::TempFolder() + "imgtest_" + std::to_string(::getpid()) + "/";
    std::vector<std::string> made;
    TempFiles() { plat::CreateFolder(folder); }
    ~TempFiles()
    {
        for (const auto& f : made)
            plat::RemoveFile(f);
        ::rmdir(folder.c_str());
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::string path = folder + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
        made.push_back(path);
        return path;
    }
};

std::string Record(const CReportImageData& item)
{
    std::ostringstream out;
    item.Write(out);
    return out.str();
}
} // namespace

TEST(ImageItem, KindsAndSharedCacheEntries)
{
    TempFiles files;
    std::string bmp = files.Write("logo.bmp", Bitmap());
    std::string emf = files.Write("logo.emf", {1, 0, 0, 0, 0x6C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    int before = CReportImageData::GetCacheEntryCount();
    {
        auto a = std::make_unique<CReportImageData>();
        auto b = std::make_unique<CReportImageData>();
        EXPECT_TRUE(a->LoadImageFile(CStr(bmp)));
        EXPECT_EQ(a->GetPictureKind(), CReportImageData::KindBitmapFile);
        EXPECT_TRUE(b->LoadImageFile(CStr(bmp)));
        ASSERT_NE(a->GetBitmapBits(), nullptr);
        EXPECT_EQ(b->GetBitmapInfo(), a->GetBitmapInfo());
        EXPECT_EQ(CReportImageData::GetCacheEntryCount(), before + 1);
        EXPECT_EQ(CReportImageData::GetCacheCount(CStr(bmp)), 2);
        a.reset();
        EXPECT_EQ(CReportImageData::GetCacheCount(CStr(bmp)), 1);
        b.reset();
        EXPECT_EQ(CReportImageData::GetCacheEntryCount(), before);
    }
    CReportImageData item;
    EXPECT_TRUE(item.LoadImageFile(CStr(emf)));
    EXPECT_EQ(item.GetPictureKind(), CReportImageData::KindMetafile);
    EXPECT_FALSE(item.LoadImageFile(CStr(files.folder + "missing.bmp")));
    EXPECT_EQ(item.GetPictureKind(), CReportImageData::KindNone);

    // Loading a second bitmap file releases the first file's entry.
    std::string other = files.Write("other.bmp", Bitmap());
    item.LoadImageFile(CStr(bmp));
    item.GetBitmapBits();
    item.LoadImageFile(CStr(other));
    EXPECT_EQ(CReportImageData::GetCacheCount(CStr(bmp)), 0);
    EXPECT_NE(item.GetBitmapBits(), nullptr);
}

TEST(ImageItem, UnsoundPicturesGiveNoPicture)
{
    TempFiles files;
    std::vector<uint8_t> pastEnd = Bitmap();
    pastEnd[10] = 0xF0; // pixel offset past the data
    std::string bad = files.Write("bad.bmp", pastEnd);
    std::string fifo = files.folder + "pipe.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    files.made.push_back(fifo);
    std::string big = files.Write("big.bmp", Bitmap());

    CReportImageData item;
    EXPECT_TRUE(item.LoadImageFile(CStr(bad)));
    EXPECT_EQ(item.GetBitmapBits(), nullptr);
    EXPECT_EQ(item.GetBitmapInfo(), nullptr);
    EXPECT_FALSE(item.LoadImageFile(CStr(fifo)));
    EXPECT_EQ(item.GetBitmapBits(), nullptr);

    uint64_t cap = CReportImageData::GetFileSizeCap();
    CReportImageData::SetFileSizeCap(40);
    EXPECT_FALSE(item.LoadImageFile(CStr(big)));
    EXPECT_EQ(item.GetBitmapBits(), nullptr);
    CReportImageData::SetFileSizeCap(cap);

    // Embedded data with the offset past the data reads without a picture.
    CReportImageData embedded;
    ASSERT_TRUE(embedded.SetBitmapData(Bitmap()));
    std::string rec = Record(embedded);
    CReportImageData back;
    std::istringstream in(rec);
    back.Read(in);
    EXPECT_NE(back.GetBitmapBits(), nullptr);
    EXPECT_EQ(Record(back), rec);
    std::string broken = rec;
    broken[broken.size() - 70 + 10] = char(0xF0);
    std::istringstream bin(broken);
    CReportImageData none;
    none.Read(bin);
    EXPECT_EQ(none.GetBitmapBits(), nullptr);
    // A length beyond the record allocates nothing and reads nothing.
    std::string huge = rec;
    size_t lenAt = rec.size() - 70 - 4;
    for (int k = 0; k < 4; ++k)
        huge[lenAt + size_t(k)] = char(0x7F);
    std::istringstream hin(huge);
    CReportImageData h;
    h.Read(hin);
    EXPECT_EQ(h.GetDataLength(), 0u);
}

TEST(ImageItem, OlderRecordsAndEmptyData)
{
    CReportImageData embedded;
    ASSERT_TRUE(embedded.SetBitmapData(Bitmap()));
    std::string rec = Record(embedded);
    // Version 17: the same record without the kind byte.
    size_t kindAt = rec.size() - 70 - 4 - 1;
    std::string v17 = rec.substr(0, kindAt) + rec.substr(kindAt + 1);
    v17[kindAt - 2] = 17;
    std::istringstream in(v17);
    CReportImageData back;
    back.Read(in);
    EXPECT_EQ(back.GetPictureKind(), CReportImageData::KindBitmapData);
    EXPECT_EQ(back.GetDataLength(), 70u);

    std::string zero = rec.substr(0, kindAt + 1) + std::string(4, '\0');
    std::istringstream zin(zero);
    CReportImageData z;
    z.Read(zin);
    EXPECT_EQ(z.GetDataLength(), 0u);
    EXPECT_EQ(z.GetBitmapInfo(), nullptr);
}

TEST(HeaderItem, SetterLimitsAndLayout)
{
    CReportHeaderData header;
    for (int i = 0; i < 21; ++i)
        header.AddInfoPair(CStr(u"L"), CStr(u"V"));
    EXPECT_EQ(header.GetInfoRows(), 10);
    EXPECT_EQ(header.GetHeaderColumn(7)->GetCount(), 10);
    EXPECT_EQ(header.GetHeaderColumn(10)->GetCount(), 10);
    for (int i = 0; i < 8; ++i)
        header.AddCommentLine(CStr(u"c"));
    EXPECT_EQ(header.GetHeaderColumn(11)->GetCount(), 7);

    CStr note = header.GetNote()->GetText();
    header.SetNoteLine(CStr());
    EXPECT_EQ(header.GetNote()->GetText().Text(), note.Text());

    header.SetPrepColumns(3);
    ASSERT_EQ(header.GetPrepTable()->GetColumnCount(), 3);
    for (int k = 0; k < 3; ++k) {
        const STableColumnInfo* info = header.GetPrepTable()->GetColumnInfo(k);
        EXPECT_EQ(info->columnWidth, 233);
        EXPECT_TRUE(info->flags & STableColumnInfo::AlignCentered);
        EXPECT_EQ(info->columnId, CReportHeaderData::FirstPrepColumn + k);
    }

    header.SetImageSize(0.5, 2);
    EXPECT_EQ(header.GetLogo()->GetRect(), (SReportRect{325, 25, 525, 75}));

    header.SetInstrumentCell(CStr(), CStr(u"S"), 0, 2);
    CStr expected = CStr(wformat(CStr(2542)) % CStr(u"S"));
    expected.Append(CStr(u"  ")).Append(CStr(wformat(CStr(2544)) % 2)).Append(CStr(u"  "));
    EXPECT_EQ(header.GetHeaderColumn(2)->GetTexts()[0].Text(), expected.Text());
}

TEST(HeaderItem, RecordRoundTripAndVersion18)
{
    CReportHeaderData header;
    header.SetProgramCell(CStr(u"Prog"));
    header.SetSampleCell(CStr(u"S-1"), CStr());
    header.AddInfoPair(CStr(u"Op"), CStr(u"me"));
    header.AddCommentLine(CStr(u"a comment"));
    header.SetNoteLine(CStr(u"n"));
    header.SetPrepColumns(2);
    header.AddPrepCell(1, CStr(u"p"));
    std::ostringstream out;
    header.Write(out);
    std::istringstream in(out.str());
    CReportHeaderData back;
    back.Read(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(back.GetPrepColumnCount(), 2);
    EXPECT_EQ(back.GetHeaderColumn(1)->GetTexts()[0].Text(), u"Prog");
    EXPECT_EQ(back.GetHeaderColumn(12 + 1)->GetTexts().at(0).Text(), u"p");
    std::ostringstream again;
    back.Write(again);
    EXPECT_EQ(again.str(), out.str());

    // Version 18: no preparation count, columns or table.
    CReportHeaderData plain;
    std::ostringstream p;
    plain.Write(p);
    std::string b = p.str();
    std::ostringstream common;
    plain.WriteCommon(common);
    size_t at = common.str().size();
    b[at + 2] = 18;
    b.erase(at + 8, 2);
    std::istringstream in18(b);
    CReportHeaderData h18;
    h18.Read(in18);
    EXPECT_EQ(h18.GetPrepColumnCount(), 0);
    EXPECT_EQ(h18.GetPrepTable()->GetColumnCount(), 0);
}

} // namespace image_header_test
