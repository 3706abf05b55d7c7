/*
 * Checks two stores of settings: an INI file read and written by group and key, and a registry of
 * option tables kept by name. The INI tests each work in a temporary folder of their own. The
 * registry is shared by the whole process, so the tests that use it reset it at both ends, while
 * one test works on bare tables without it. Reading something absent gives a default or zero in
 * both stores.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "foundation/CIniFile.h"
#include "foundation/CSubsetOptions.h"
#include "platform/os/TestFolder.h"

namespace profile_test {

TEST(IniFile, ReadsBackWhatItWroteAndAnswersDefaults)
{
    OsTempFolder tmp;
    CIniFile ini(CFileSpec(CStr::FromUtf8(tmp.Path("palisor.INI"))));
    EXPECT_FALSE(ini.Existed());
    // Starts at 99 so that the default of 5000 can be told from a variable left untouched.
    int v = 99;
    ini.GetIntIn(1, CStr(u"CommTimeout"), v, 5000);
    EXPECT_EQ(v, 5000);
    EXPECT_TRUE(ini.WriteIntIn(1, CStr(u"Count"), -5));
    EXPECT_TRUE(ini.WriteString(CStr(u"public"), CStr(u"LogSize"), CStr(u"1000")));
    EXPECT_TRUE(ini.WriteStringIn(1, CStr(u"Name"), CStr(u"abcdefghijklmnopqrstuvwxyz")));
    // The writes are already on disk while the object is still in use. Name was written after
    // LogSize but joins Count under its own group; index 1 stands for [private] here.
    EXPECT_EQ(tmp.Read("palisor.INI"),
              "[private]\nCount=-5\nName=abcdefghijklmnopqrstuvwxyz\n\n[public]\nLogSize=1000\n");
    ini.GetIntIn(1, CStr(u"Count"), v, 0);
    EXPECT_EQ(v, -5);
    CStr s;
    // The size of 16 counts the terminator, so 15 characters of the 26 are returned, ending at
    // "o".
    ini.GetStringIn(1, CStr(u"Name"), s, 16, CStr());
    EXPECT_EQ(s.Text(), u"abcdefghijklmno");
    ini.GetString(CStr(u"Unit 1"), CStr(u"Model"), s, 80, CStr(u"none"));
    EXPECT_EQ(s.Text(), u"none");
    // Written under the group name "public" and read back through index 0, so both forms reach the
    // same group.
    ini.GetIntIn(0, CStr(u"LogSize"), v, 0);
    EXPECT_EQ(v, 1000);
    // A second object on the same path sees the file that the first one created.
    EXPECT_TRUE(CIniFile(ini.GetFileSpec()).Existed());
}

TEST(IniFile, DoublesUseTheClassicLocale)
{
    OsTempFolder tmp;
    std::string path = tmp.Write("d.INI", "[private]\nStep=0.003\nEmpty=\nWord=abc\n");
    CIniFile ini{CFileSpec(CStr::FromUtf8(path))};
    double d = 0;
    ini.GetDouble(CStr(u"private"), CStr(u"Step"), d, 1.5);
    EXPECT_DOUBLE_EQ(d, 0.003);
    // An empty value, a missing key and a text that is not a number all give the default. In the
    // first round d still holds 0.003, so the default really has to be stored.
    for (const char16_t* key : {u"Empty", u"Absent", u"Word"}) {
        ini.GetDouble(CStr(u"private"), CStr(key), d, 1.5);
        EXPECT_DOUBLE_EQ(d, 1.5);
    }
}

TEST(SubsetOptions, RegistryMergesAndKeepsADefault)
{
    ResetSubsetOptionsRegistry();
    auto a = std::make_shared<CSubsetOptions>();
    a->SetOption(1, 1);
    auto b = std::make_shared<CSubsetOptions>();
    b->SetOption(1, 0);
    b->SetOption(2, 1);
    b->SetValue(5, 42);
    // A null table is refused and registers nothing under the name.
    EXPECT_FALSE(RegisterSubsetOptions(CStr(u"X"), nullptr));
    EXPECT_TRUE(RegisterSubsetOptions(CStr(u"X"), a));
    EXPECT_TRUE(RegisterSubsetOptions(CStr(u"X"), b));
    auto x = GetSubsetOptionsFor(CStr(u"X"));
    // The merge adds only what is missing: option 1 keeps the 1 from the first table despite the 0
    // in the second, while option 2 and value 5 are taken over.
    EXPECT_EQ(x->GetOption(1), 1);
    EXPECT_EQ(x->GetOption(2), 1);
    EXPECT_EQ(x->GetValue(5), 42);
    EXPECT_EQ(x->GetOption(77), 0);
    EXPECT_EQ(x->GetValue(77), 0);
    // Registering twice under one name does not list the name twice.
    EXPECT_EQ(x->GetNames().size(), 1u);

    auto one = std::make_shared<CSubsetOptions>();
    one->SetOption(3, 1);
    // The same table goes in under two names while the caller still holds it, so each name gets a
    // separate table that lists only its own name.
    RegisterSubsetOptions(CStr(u"P"), one);
    RegisterSubsetOptions(CStr(u"Q"), one);
    auto p = GetSubsetOptionsFor(CStr(u"P"));
    auto q = GetSubsetOptionsFor(CStr(u"Q"));
    EXPECT_NE(p, q);
    EXPECT_EQ(p->GetNames().size(), 1u);
    EXPECT_TRUE(p->GetNames()[0].EqualsText(u"P"));

    auto def = GetDefaultSubsetOptions();
    // A name that was never registered is answered with the default table rather than null.
    EXPECT_EQ(GetSubsetOptionsFor(CStr(u"none")), def);
    EXPECT_EQ(def->GetOption(1), 0);
    // Selecting an unregistered name leaves the default as it was; only a registered one, such as
    // X below, replaces it.
    SelectDefaultSubsetOptions(CStr(u"none"));
    EXPECT_EQ(GetDefaultSubsetOptions(), def);
    SelectDefaultSubsetOptions(CStr(u"X"));
    EXPECT_EQ(GetDefaultSubsetOptions(), x);
    EXPECT_TRUE(IsSubsetOptionsRegistered(CStr(u"Q")));
    ResetSubsetOptionsRegistry();
}

// The registry's tables are its own: a table the caller still holds is
// copied (its later changes do not reach the registry); one handed over as
// the only reference is kept as it is. Either way, merging into one name
// leaves the other names' tables alone.
TEST(SubsetOptions, KeysSetInAnyOrderAreFoundOverwrittenAndMergedWithoutLosingOwnValues)
{
    CSubsetOptions t;
    // Seven calls with 20 given twice leave six entries: 5, 10, 20, 30, 35 and 40.
    for (int32_t key : {30, 10, 20, 40, 5, 20, 35})
        t.SetValue(key, key * 2);
    t.SetValue(10, -1); // overwritten, not added
    EXPECT_EQ(t.m_values.size(), 6u);
    // The last three keys are absent and must give 0: one below the smallest key, one between two
    // keys and one above the largest.
    for (auto [key, value] : {std::pair{5, 10}, std::pair{10, -1}, std::pair{20, 40}, std::pair{30, 60},
                              std::pair{35, 70}, std::pair{40, 80}, std::pair{0, 0}, std::pair{25, 0},
                              std::pair{41, 0}})
        EXPECT_EQ(t.GetValue(key), value) << key;

    CSubsetOptions other;
    for (int32_t key : {1, 20, 25, 50})
        other.SetValue(key, 1000 + key);
    // Of the four keys offered, 20 is already present and keeps 40 instead of taking 1020. The
    // other three are added, so six entries become nine.
    t.m_values.AddMissing(other.m_values);
    EXPECT_EQ(t.m_values.size(), 9u);
    for (auto [key, value] : {std::pair{1, 1001}, std::pair{5, 10}, std::pair{20, 40}, std::pair{25, 1025},
                              std::pair{40, 80}, std::pair{50, 1050}})
        EXPECT_EQ(t.GetValue(key), value) << key;
}

TEST(SubsetOptions, RegisteredTablesAreTheRegistrysOwn)
{
    ResetSubsetOptionsRegistry();
    auto held = std::make_shared<CSubsetOptions>();
    held->SetOption(1, 1);
    RegisterSubsetOptions(CStr(u"Held"), held);
    // Changes made after registering, to show that the registry's copy still has option 1 set and
    // knows nothing of option 9.
    held->SetOption(1, 0);
    held->SetOption(9, 1);
    auto heldCopy = GetSubsetOptionsFor(CStr(u"Held"));
    EXPECT_NE(heldCopy, held);
    EXPECT_EQ(heldCopy->GetOption(1), 1);
    EXPECT_EQ(heldCopy->GetOption(9), 0);

    auto shared = std::make_shared<CSubsetOptions>();
    shared->SetValue(4, 40);
    RegisterSubsetOptions(CStr(u"First"), shared);
    // The address is noted before the move, which empties shared. It serves only to check that the
    // registry kept this very object.
    const CSubsetOptions* handed = shared.get();
    RegisterSubsetOptions(CStr(u"Second"), std::move(shared));
    auto first = GetSubsetOptionsFor(CStr(u"First"));
    auto second = GetSubsetOptionsFor(CStr(u"Second"));
    EXPECT_EQ(second.get(), handed);
    EXPECT_NE(first, second);
    ASSERT_EQ(second->GetNames().size(), 1u);
    EXPECT_TRUE(second->GetNames()[0].EqualsText(u"Second"));

    auto more = std::make_shared<CSubsetOptions>();
    more->SetValue(4, 41);
    more->SetValue(5, 50);
    // Second already has a table, so even a sole reference is merged into it rather than replacing
    // it. The pointer fetched earlier therefore sees the new value 5.
    RegisterSubsetOptions(CStr(u"Second"), std::move(more));
    EXPECT_EQ(GetSubsetOptionsFor(CStr(u"Second")).get(), handed);
    EXPECT_EQ(second->GetValue(4), 40);   // a key already there stays
    EXPECT_EQ(second->GetValue(5), 50);
    EXPECT_EQ(first->GetValue(5), 0);
    EXPECT_EQ(first->GetNames().size(), 1u);
    ResetSubsetOptionsRegistry();
}

} // namespace profile_test
