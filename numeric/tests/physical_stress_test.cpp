/*
 * Builds random records, writes them to memory, reads them back and compares them with plain
 * vectors filled alongside. Each round handles a list of pore sets, a damaged copy of its bytes, a
 * pressure and temperature table, and a model choice whose record is cut short. Intact copies must
 * match exactly. Damaged input is judged by what the reader holds afterwards, not by its return
 * value. The fixed seed makes a failing round repeatable.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "numeric/DFTModelChoice.h"
#include "numeric/CImportedPoreDataSet.h"
#include "numeric/CPsatVsTDC.h"

namespace physical_stress_test {

namespace {
// Binary mode keeps the stream from translating line ends, so the string holds exactly the bytes
// written and its size can be compared with GetStreamSize().
std::string Bytes(const CDataContainer& c)
{
    std::ostringstream out(std::ios::binary);
    c.Write(out);
    return out.str();
}
} // namespace

// Random pore set lists and Po tables written and read back against the
// values they were built from; damaged copies (cut or with flipped bytes)
// read without harm and never hold more than the record allows.
TEST(PhysicalStress, RecordsRoundTripAndSurviveDamage)
{
    std::mt19937 random(2031);
    std::uniform_real_distribution<double> real(-1e3, 1e3);
    int operations = 0;
    for (int round = 0; round < 1500; ++round) {
        CImportedPoreDataSetList list;
        std::vector<std::vector<double>> model;
        // 0 to 25 sets, so both the empty list and the longest one accepted come up.
        const int sets = int(random() % 26);
        for (int s = 0; s < sets; ++s) {
            CImportedPoreDataSet set;
            set.Name = CStr(std::to_string(random()));
            const int n = int(random() % 6);
            std::vector<double> values;
            // One edge more than values: n bins lie between n + 1 edges, and n = 0 leaves a single
            // edge.
            for (int i = 0; i <= n; ++i)
                set.BinEdges.Append(real(random));
            for (int i = 0; i < n; ++i) {
                values.push_back(real(random));
                set.BinValues.Append(values.back());
            }
            set.LeadingAmount = real(random);
            model.push_back(values);
            list.Append(set);
            ++operations;
        }
        const std::string bytes = Bytes(list);
        ASSERT_EQ(bytes.size(), list.GetStreamSize());
        CImportedPoreDataSetList back;
        {
            std::istringstream in(bytes, std::ios::binary);
            ASSERT_TRUE(back.Read(in));
        }
        ASSERT_EQ(back.size(), model.size());
        for (size_t s = 0; s < model.size(); ++s) {
            ASSERT_EQ(back[s].BinValues.Items(), model[s]);
            ASSERT_TRUE(back[s].Name.Equals(list[s].Name));
            ++operations;
        }
        // The cut keeps anything from 0 bytes to the whole record, and up to three bytes are then
        // overwritten. With no cut and no change the copy is still intact, so the return value of
        // Read cannot be predicted.
        std::string damaged = bytes.substr(0, random() % (bytes.size() + 1));
        for (int flips = int(random() % 4); flips > 0 && !damaged.empty(); --flips)
            damaged[random() % damaged.size()] = char(random());
        std::istringstream in(damaged, std::ios::binary);
        back.Read(in);
        EXPECT_LE(back.size(), 25u);

        CPsatVsTDC table;
        table.Clear();
        std::vector<std::pair<double, double>> points;
        for (int i = int(random() % 13); i > 0; --i) {
            const double p = real(random), t = real(random);
            table.AddPoint(p, t);
            // Up to 12 points are offered but the table keeps the first 10, so the model ignores
            // the later ones too.
            if (points.size() < 10)
                points.emplace_back(p, t);
            ++operations;
        }
        CPsatVsTDC readBack;
        std::istringstream tin(Bytes(table), std::ios::binary);
        ASSERT_TRUE(readBack.Read(tin));
        ASSERT_EQ(readBack.GetCount(), int(points.size()));
        for (int i = 0; i < readBack.GetCount(); ++i)
            ASSERT_EQ(std::make_pair(readBack.GetPressure(i), readBack.GetTemperature(i)), points[size_t(i)]);

        CDFTModelSpec choice;
        choice.Set(int(random() % 3), int(random() % 3), int(random() % 3), real(random), CStr(u"N2"),
                 CStr(std::to_string(random())));
        std::string sb = Bytes(choice);
        // Cut anywhere from nothing to full length. The contents are not checked; Read just has to
        // return.
        sb.resize(random() % (sb.size() + 1));
        std::istringstream sin(sb, std::ios::binary);
        CDFTModelSpec specBack;
        specBack.Read(sin);
        ++operations;
    }
    // A round counts about 32 operations on average, some 48000 in all, so the limit catches a run
    // that did much less than intended.
    EXPECT_GT(operations, 20000);
}

} // namespace physical_stress_test
