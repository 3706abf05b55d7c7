/*
 * Checks kernel files, model specs and the model list against records built byte by byte in
 * memory. One struct describes a small consistent kernel; tests change a field or two, write the
 * bytes to a temporary folder and see what the reader accepts and what it keeps after a failure.
 * The spec tests cover matching, copying and streaming, and the last one joins both sides by
 * scanning a folder of good and bad kernel files into a list. Identity throughout means identifier
 * without regard to case, plus geometry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "foundation/BinaryIO.h"
#include "numeric/DFTModelChoice.h"
#include "platform/os/TestFolder.h"

namespace dft_model_test {

namespace {

// A kernel whose defaults agree with one another: three pressures, three kernel rows, and two
// widths for two columns. Changing one count gives a file that fails in a single known way.
struct KernelFile {
    uint8_t version = 2;
    uint32_t pressures = 3;
    uint32_t widths = 2;
    uint32_t rows = 3;
    uint32_t columns = 2;
    const char16_t* identifier = u"N2 slit kernel";

    std::string Header() const
    {
        std::ostringstream out(std::ios::binary);
        // The fixed part is 15 bytes: one for the version, three codes of 2 bytes and an 8-byte
        // temperature.
        out.put(char(version));
        NBinary::Put<uint16_t>(out, 1);
        NBinary::Put<uint16_t>(out, 0);
        NBinary::Put<uint16_t>(out, 1);
        NBinary::PutDouble(out, 77.35);
        if (version >= 2) {
            for (const char16_t* t : {u"N2", identifier, u"third", u"fourth"})
                CStr(t).Write(out);
        } else {
            // Version 1 has fixed-width fields of 4 + 40 + 40 + 128 = 212 bytes. This branch
            // writes its own identifier literal, so changing the identifier member affects version
            // 2 alone.
            const std::pair<const char*, int> fields[] = {
                {"N2", 4}, {"N2 slit kernel", 40}, {"third", 40}, {"fourth", 128}};
            for (const auto& f : fields) {
                std::string field(size_t(f.second), '\0');
                // Overwrites the start of the zero-filled field with a text of equal length, so
                // the field keeps its width and its zero padding.
                field.replace(0, std::strlen(f.first), f.first);
                out << field;
            }
        }
        return out.str();
    }
    std::string Bytes() const
    {
        std::ostringstream out(std::ios::binary);
        out << Header();
        NBinary::PutDouble(out, 0.001);
        NBinary::Put<uint32_t>(out, pressures);
        // The count above is written as declared, but at most 100 values follow. A test can thus
        // claim millions of pressures with a small file.
        for (uint32_t i = 0; i < pressures && i < 100; ++i)
            NBinary::PutDouble(out, 0.1 * (i + 1));
        NBinary::Put<uint32_t>(out, widths);
        for (uint32_t i = 0; i < widths; ++i)
            NBinary::PutDouble(out, 5.0 + i);
        NBinary::Put<uint32_t>(out, rows);
        NBinary::Put<uint32_t>(out, columns);
        // Row by row, one row per pressure. Cell (2, 1) is 2 + 0.5 = 2.5, which tells a swapped
        // row and column apart.
        for (uint32_t r = 0; r < rows; ++r)
            for (uint32_t c = 0; c < columns; ++c)
                NBinary::PutDouble(out, r + 0.5 * c);
        return out.str();
    }
};

CDFTModelSpec Entry(const char16_t* id, const char16_t* gas, double t, int geometry = 0, int kind = 0)
{
    CDFTModelSpec e;
    e.Set(0, 0, geometry, t, CStr(gas), CStr(id));
    // Set has no argument for the kind.
    e.Kind = kind;
    return e;
}

} // namespace

TEST(DFTKernel, Version2FileReads)
{
    OsTempFolder folder;
    KernelFile k;
    CDFTModel model(CStr::FromUtf8(folder.Write("k.bin", k.Bytes())));
    EXPECT_TRUE(model.IsGood());
    EXPECT_TRUE(model.Header.Valid);
    EXPECT_EQ(model.GetCategory(), 1);
    EXPECT_EQ(model.GetGeometry(), 1);
    EXPECT_EQ(model.GetAuxCode(), 0);
    EXPECT_EQ(model.Header.Identifier.ToUtf8(), "N2 slit kernel");
    EXPECT_EQ(model.Header.Text4.ToUtf8(), "fourth");
    EXPECT_EQ(model.RhoMin, 0.001);
    EXPECT_EQ(model.Pressures.GetCount(), 3u);
    EXPECT_EQ(model.Widths[1], 6.0);
    EXPECT_EQ(model.Kernel.At(2, 1), 2.5);
    // As many zeros as there are pressures: the point values get their size on reading and start
    // at zero.
    EXPECT_EQ(model.PointValues.Items(), std::vector<double>(3, 0.0));
}

TEST(DFTKernel, Version1NarrowFields)
{
    KernelFile k;
    k.version = 1;
    const std::string header = k.Header();
    EXPECT_EQ(header.size(), 15u + 212);
    // The identifier starts after the 15 fixed bytes and the 4-byte gas field, at offset 19.
    EXPECT_EQ(header.substr(19, 14), "N2 slit kernel");
    OsTempFolder folder;
    CDFTModel model(CStr::FromUtf8(folder.Write("k1.bin", k.Bytes())));
    EXPECT_TRUE(model.IsGood());
    EXPECT_EQ(model.Header.Gas.ToUtf8(), "N2");
    EXPECT_EQ(model.Header.Identifier.ToUtf8(), "N2 slit kernel");
    EXPECT_EQ(model.Header.Text3.ToUtf8(), "third");
    EXPECT_EQ(model.Header.Temperature, 77.35);
}

TEST(DFTKernel, BadFiles)
{
    OsTempFolder folder;
    {
        // A file that cannot be opened leaves an empty model that is not good, rather than
        // stopping the program.
        CDFTModel missing(CStr::FromUtf8(folder.Path("none.bin")));
        EXPECT_FALSE(missing.IsGood());
        EXPECT_FALSE(missing.Header.Valid);
        EXPECT_TRUE(missing.Pressures.IsEmpty());
        EXPECT_TRUE(missing.PointValues.IsEmpty());
    }
    {
        KernelFile k;
        // Four rows against three pressures. Every byte can be read, so the data stays in the
        // model, but the sizes disagree and the model is not good.
        k.rows = 4;
        CDFTModel model(CStr::FromUtf8(folder.Write("rows.bin", k.Bytes())));
        EXPECT_FALSE(model.IsGood());
        EXPECT_EQ(model.Pressures.GetCount(), 3u);
        EXPECT_EQ(model.Kernel.GetRows(), 4u);
    }
    {
        KernelFile k;
        // One more than ten million. The header was read before the count was refused and stays
        // valid, while nothing from the count onward is kept.
        k.pressures = 10'000'001;
        CDFTModel model(CStr::FromUtf8(folder.Write("huge.bin", k.Bytes())));
        EXPECT_FALSE(model.IsGood());
        EXPECT_TRUE(model.Header.Valid);
        EXPECT_TRUE(model.Pressures.IsEmpty());
        EXPECT_TRUE(model.Widths.IsEmpty());
        EXPECT_EQ(model.Kernel.GetRows(), 0u);
    }
    {
        // A count within the bound but beyond the bytes that are there.
        KernelFile k;
        // Five million pressures would need 40,000,000 bytes, but 876 follow the count: 800 of
        // pressures and the 76 of widths and kernel.
        k.pressures = 5'000'000;
        CDFTModel model(CStr::FromUtf8(folder.Write("long.bin", k.Bytes())));
        EXPECT_FALSE(model.IsGood());
        EXPECT_TRUE(model.Pressures.IsEmpty());
    }
    {
        KernelFile k;
        std::string cut = k.Bytes();
        // Cuts the last kernel value in half. The arrays before the kernel were complete and are
        // kept.
        cut.resize(cut.size() - 4);
        CDFTModel model(CStr::FromUtf8(folder.Write("cut.bin", cut)));
        EXPECT_FALSE(model.IsGood());
        EXPECT_EQ(model.Pressures.GetCount(), 3u);
    }
}

TEST(DFTSpec, MatchingRules)
{
    CDFTModelSpecBase h;
    h.Set(0, 0, 0, 77.35, CStr(u"Ar"), CStr(u"Model A"));
    // The limit is strict: 2 K away on either side does not match, 1.99 K does.
    EXPECT_FALSE(h.TemperatureMatches(79.35));
    EXPECT_TRUE(h.TemperatureMatches(79.34));
    EXPECT_FALSE(h.TemperatureMatches(75.35));
    EXPECT_TRUE(h.GasMatches(CStr(u"ar")));
    CDFTModelSpecBase other = h;
    // Differs in case alone and is still the same model; a different geometry makes it another
    // one.
    other.Identifier = CStr(u"MODEL a");
    EXPECT_TRUE(h.SameModel(other));
    other.Geometry = 1;
    EXPECT_FALSE(h.SameModel(other));
    h.FilePath = CStr(u"/k");
    h.Kind = 2;
    // Clear empties the identity and the kind but keeps the file path.
    h.Clear();
    EXPECT_EQ(h.FilePath.ToUtf8(), "/k");
    EXPECT_TRUE(h.Gas.IsEmpty());
    EXPECT_EQ(h.Kind, 0);
}

TEST(DFTSpec, StreamVersionsAndCopies)
{
    CDFTModelSpec empty;
    std::ostringstream out(std::ios::binary);
    empty.Write(out);
    // GetStreamSize has to agree with the bytes Write puts out, here for empty texts and at the
    // end of the test for filled ones.
    EXPECT_EQ(empty.GetStreamSize(), 43u);
    EXPECT_EQ(out.str().size(), 43u);

    // The same identity from a version-1 and a version-2 record.
    KernelFile k;
    for (uint8_t version : {uint8_t(1), uint8_t(2)}) {
        k.version = version;
        CDFTModelSpec choice;
        std::istringstream in(k.Header(), std::ios::binary);
        ASSERT_TRUE(choice.Read(in));
        EXPECT_EQ(choice.Gas.ToUtf8(), "N2");
        EXPECT_EQ(choice.Identifier.ToUtf8(), "N2 slit kernel");
        EXPECT_EQ(choice.Text4.ToUtf8(), "fourth");
        EXPECT_EQ(choice.Category, 1);
        EXPECT_EQ(choice.Temperature, 77.35);
    }

    CDFTModelSpec a = Entry(u"x", u"N2", 77);
    a.Kind = 2;
    // The copy takes the identity along, but its kind starts at 0 again.
    CDFTModelSpec copy(a);
    EXPECT_EQ(copy.Kind, 0);
    EXPECT_EQ(copy.Identifier.ToUtf8(), "x");
    std::ostringstream o2(std::ios::binary);
    a.Write(o2);
    CDFTModelSpec back;
    std::istringstream in(o2.str(), std::ios::binary);
    ASSERT_TRUE(back.Read(in));
    EXPECT_TRUE(back.SameModel(a));
    EXPECT_EQ(o2.str().size(), a.GetStreamSize());
}

TEST(DFTSpec, EnumerationTextsAndList)
{
    EXPECT_EQ(DFTTypeText(2).ToUtf8(), CStr(3433).ToUtf8());
    EXPECT_EQ(DFTTypeText(0).ToUtf8(), CStr(3620).ToUtf8());
    EXPECT_EQ(DFTGeometryText(1).ToUtf8(), CStr(3624).ToUtf8());
    EXPECT_EQ(DFTCategoryText(1).ToUtf8(), CStr(3627).ToUtf8());
    // 7 has no text of its own, so the number itself is shown.
    EXPECT_EQ(CDFTRegularization::TypeText(7).ToUtf8(), "7");
    EXPECT_EQ(CDFTRegularization::TypeText(14).ToUtf8(), CStr(3615).ToUtf8());
    EXPECT_EQ(CDFTRegularization::TypeText(15).ToUtf8(), CStr(3433).ToUtf8());
    // Guards the comparisons above: if the text resources were not loaded, both sides could be
    // empty and still be equal.
    EXPECT_FALSE(CStr(3615).IsEmpty());

    CDFTModelList list;
    EXPECT_EQ(list.Find(Entry(u"a", u"N2", 77)), -1);
    list.Add(std::make_unique<CDFTModelSpec>(Entry(u"a", u"N2", 77)));
    // Add accepts a second entry with the same identity; the editor needs this to offer both
    // spellings.
    list.Add(std::make_unique<CDFTModelSpec>(Entry(u"A", u"N2", 87)));
    // Gas and temperature differ from both entries and do not count, so the first of the two is
    // returned.
    EXPECT_EQ(list.Find(Entry(u"A", u"Ar", 1)), 0);
    EXPECT_EQ(list.Find(Entry(u"a", u"N2", 77, 1)), -1);
    // The process-wide list starts empty (the program's start-up fills it).
    EXPECT_EQ(CDFTModelList::Instance().GetCount(), 0);
}

TEST(DFTModelList, AKernelFolderListsEachKernelThatReadsWholeOnce)
{
    OsTempFolder folder;
    KernelFile second;
    KernelFile first;
    first.identifier = u"A first kernel";
    KernelFile inconsistent; // one kernel row more than pressures
    inconsistent.identifier = u"bad";
    inconsistent.rows = 4;
    KernelFile again; // the identity of b.ker, case aside
    again.identifier = u"n2 SLIT kernel";
    // Written before a.ker, yet expected after it in the list, so the order does not follow the
    // writing. c.ker repeats this identity and has to be the one left out.
    folder.Write("b.ker", second.Bytes());
    const std::string firstPath = folder.Write("a.ker", first.Bytes());
    folder.Write("c.ker", again.Bytes());
    folder.Write("d.ker", inconsistent.Bytes());
    // A header with nothing behind it: its identity can be read, but the kernel is incomplete.
    folder.Write("e.ker", first.Header());
    folder.Write("notes.txt", "not a kernel");
    // A folder whose name ends like a kernel file must not be taken for one.
    std::filesystem::create_directories(folder.Path("sub.ker"));

    CDFTModelList list;
    // Of the seven names, a.ker and b.ker count. The others are a repeat, an inconsistent kernel,
    // a bare header, another extension and a folder.
    EXPECT_EQ(list.AddKernelFolder(CStr::FromUtf8(folder.Folder())), 2);
    ASSERT_EQ(list.GetCount(), 2);
    const CDFTModelSpec& a = list.GetAt(0);
    EXPECT_EQ(a.Identifier, CStr(u"A first kernel"));
    EXPECT_EQ(a.FilePath, CStr::FromUtf8(firstPath));
    EXPECT_TRUE(a.Valid);
    EXPECT_EQ(a.Category, 1);
    EXPECT_EQ(a.Geometry, 1);
    EXPECT_EQ(a.Gas, CStr(u"N2"));
    EXPECT_EQ(a.Temperature, 77.35);
    EXPECT_EQ(list.GetAt(1).Identifier, CStr(u"N2 slit kernel"));
    EXPECT_EQ(list.Find(a), 0);
    // The folder read again adds nothing it holds already; a missing folder
    // adds nothing.
    EXPECT_EQ(list.AddKernelFolder(CStr::FromUtf8(folder.Path("sub.ker"))), 0);
    EXPECT_EQ(list.AddKernelFolder(CStr::FromUtf8(folder.Path("none"))), 0);
    // The return value is the number of entries added, not the number of kernels found, so a
    // second scan gives 0.
    EXPECT_EQ(list.AddKernelFolder(CStr::FromUtf8(folder.Folder())), 0);
    EXPECT_EQ(list.AddKernelFolder(CStr()), 0);
    EXPECT_EQ(list.GetCount(), 2);
}

} // namespace dft_model_test
