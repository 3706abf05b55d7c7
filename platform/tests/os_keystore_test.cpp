#include <gtest/gtest.h>

#include "platform/os/KeyStore.h"
#include "platform/os/TestFolder.h"

namespace os_keystore_test {

namespace ks = plat::keystore;

TEST(KeyStore, ValuesByRootKeyAndName)
{
    OsTempFolder folder;
    ks::SetLocationForTesting(folder.Path("store"));
    EXPECT_FALSE(ks::ReadString(ks::Root::LocalMachine, u"SOFTWARE\\Maker\\App", u"Path"));
    EXPECT_FALSE(ks::KeyExists(ks::Root::LocalMachine, u"SOFTWARE\\Maker\\App"));
    ASSERT_TRUE(ks::WriteString(ks::Root::LocalMachine, u"SOFTWARE\\Maker\\App", u"Path", u"/opt/app"));
    ASSERT_TRUE(ks::WriteString(ks::Root::LocalMachine, u"SOFTWARE\\Maker\\App", u"Empty", u""));
    EXPECT_TRUE(ks::KeyExists(ks::Root::LocalMachine, u"software/maker/app/"));
    EXPECT_EQ(*ks::ReadString(ks::Root::LocalMachine, u"software\\maker\\app", u"path"), u"/opt/app");
    EXPECT_EQ(*ks::ReadString(ks::Root::LocalMachine, u"SOFTWARE\\Maker\\App", u"Empty"), u"");
    EXPECT_EQ(*ks::ReadString(ks::Root::LocalMachine, u"SOFTWARE\\Maker\\App", u"Path", 5), u"/opt");
    EXPECT_FALSE(ks::ReadString(ks::Root::CurrentUser, u"SOFTWARE\\Maker\\App", u"Path"));
    EXPECT_TRUE(ks::DeleteValue(ks::Root::LocalMachine, u"SOFTWARE\\Maker\\App", u"Path"));
    EXPECT_FALSE(ks::ReadString(ks::Root::LocalMachine, u"SOFTWARE\\Maker\\App", u"Path"));
    EXPECT_TRUE(ks::DeleteKey(ks::Root::LocalMachine, u"SOFTWARE\\Maker\\App"));
    EXPECT_FALSE(ks::KeyExists(ks::Root::LocalMachine, u"SOFTWARE\\Maker\\App"));
    EXPECT_NE(ks::StorePath(ks::Root::LocalMachine).find(folder.Path("store")), std::string::npos);
    ks::SetLocationForTesting("");
}

} // namespace os_keystore_test
