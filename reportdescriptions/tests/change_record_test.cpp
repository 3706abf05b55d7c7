// The change record of a described record edited and saved under user
// accounts: the walked trees before and after are compared member by member.

#include <gtest/gtest.h>

#include <memory>

#include "services/CAccountInfo.h"
#include "services/COptionKeyNotify.h"
#include "forms/CContainer.h"
#include "files/CCoordSubset.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "reportdescriptions/PoTable.h"
#include "reportdescriptions/ReportDescriptions.h"
#include "reportdescriptions/ThicknessEquations.h"

namespace change_record_test {

using namespace NMeta;

struct Settings {
    virtual ~Settings() = default;
    double enteredPo = 760;
    CThicknessFunction::EType equation{};
    PoTable readings;
};

struct Doc : CCoordSubset {
    Doc() : CCoordSubset(static_cast<CCoordSubset*>(nullptr)) {}
    uint16_t GetSubsetId() const override { return 1; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 0; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
};

struct Ann : CAccountBackend {
    CStr LoggedInUser() override { return CStr(u"ann"); }
    CStr LoggedInDomain() override { return CStr(u"lab"); }
    std::vector<CStr> GroupMembers(const CStr&) override { return {CStr(u"ann")}; }
    bool AccountFileExists() override { return false; }
    bool ReadAccountFile(SAccountFileValues*) override { return false; }
    bool WriteAccountFile(const SAccountFileValues&) override { return false; }
    std::optional<int64_t> PasswordExpiresIn(const CStr&, const CStr&) override { return std::nullopt; }
    bool ChangePassword(const CStr&, const CStr&, const CStr&, const CStr&) override { return false; }
};

class ChangeRecord : public ::testing::Test {
protected:
    Settings settings;
    Doc doc;
    std::vector<CStr> logged;
    SContainerServices saved;

    void SetUp() override
    {
        RegisterReportDescriptions();
        RegisterMetaType<Settings>(
            EmptyLabel(),
            {MakeDoubleMember(&Settings::enteredPo, LabelFunctionFromTextId(3514)),
             MakeEnumMember<CThicknessFunction::EType>(&Settings::equation, LabelFunctionFromTextId(3465)),
             MakeRowTableMember<PoPoint, PoTable>(&Settings::readings, LabelFunctionFromTextId(3475))});
        CAccountInfo::Get().ResetForTesting();
        CAccountInfo::Get().SetBackend(std::make_unique<Ann>());
        CAccountInfo::Get().SetAccountInfo(CStr(u"ann"), CStr(u"lab"), CStr(u"ann"), CStr(u"lab"), CStr(), CStr(),
                                           CStr());
        COptionKeyNotify::SetOption(COptionKeyNotify::SwitchUserAccounts);
        saved = CContainer::Services();
        auto& services = CContainer::Services();
        services.isSampleDocument = [](CCoordSubset*) { return true; };
        services.describeSettings = [this](CCoordSubset*) { return MakeTypeValue(&settings); };
        services.addSampleLogEntry = [this](CCoordSubset*, const CTimeStamp&, const CStr& text) {
            logged.push_back(text);
        };
    }
    void TearDown() override
    {
        CContainer::Services() = saved;
        COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchUserAccounts);
        CAccountInfo::Get().ResetForTesting();
    }
    // Saves through the editor frame's audit with the given snapshot.
    void Save(STypeValue& snapshot)
    {
        CContainer bare(static_cast<CContainer*>(nullptr));
        ASSERT_TRUE(bare.LogSettingChanges(&snapshot, &doc));
    }
    // How often a line stands in the text (the entry's last line has lost
    // its line end).
    static int Count(const std::u16string& text, std::u16string part)
    {
        while (!part.empty() && part.back() == u'\n')
            part.pop_back();
        int n = 0;
        for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

TEST_F(ChangeRecord, ChangedLeavesAndAddedOrRemovedMembersAreListedUnderTheUser)
{
    settings.readings.SetAt(0, 740.0, 5);
    STypeValue snapshot = MakeTypeValue(&settings);

    settings.enteredPo = 750;
    settings.equation = CThicknessFunction::EType(5);
    settings.readings.SetAt(1, 745.0, 10);
    Save(snapshot);
    ASSERT_EQ(logged.size(), 1u);
    const std::u16string text = logged[0].Text();
    const std::u16string heading = CStr(wformat(CStr(3669)) % u"lab\\ann").Text();
    EXPECT_EQ(text.substr(0, heading.size()), heading);
    // One line per changed leaf, with the old and new display texts.
    EXPECT_EQ(Count(text, CStr(wformat(CStr(3664)) % CStr(3514) % u"760" % u"750").Text()), 1);
    EXPECT_EQ(Count(text, CStr(wformat(CStr(3664)) % CStr(3465) % CStr(8770) % CStr(8774)).Text()), 1);
    // The new reading: one member only the new tree has, with its two leaves.
    EXPECT_EQ(Count(text, CStr(wformat(CStr(3665)) % u"2").Text()), 1);
    EXPECT_EQ(Count(text, CStr(wformat(CStr(3667)) % CStr(3514) % u"745").Text()), 1);
    EXPECT_EQ(Count(text, CStr(wformat(CStr(3667)) % CStr(3537) % u"10").Text()), 1);
    // The reading both trees have did not change.
    EXPECT_EQ(Count(text, CStr(3514).Text() + u" changed from 740"), 0);

    // The snapshot is the saved state: the same tree again logs nothing, and a
    // removed reading lists what it was.
    Save(snapshot);
    EXPECT_EQ(logged.size(), 1u);
    settings.readings.SetSize(1);
    Save(snapshot);
    ASSERT_EQ(logged.size(), 2u);
    const std::u16string removed = logged[1].Text();
    EXPECT_EQ(Count(removed, CStr(wformat(CStr(3666)) % u"2").Text()), 1);
    EXPECT_EQ(Count(removed, CStr(wformat(CStr(3668)) % CStr(3537) % u"10").Text()), 1);
    EXPECT_EQ(Count(removed, u"changed from"), 0);
}

} // namespace change_record_test
