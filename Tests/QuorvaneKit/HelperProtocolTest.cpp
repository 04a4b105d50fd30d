#include "HelperProtocol.h"

#include <gtest/gtest.h>

using namespace zelvix;

TEST(HelperProtocolTest, IdentifiersAgreeBetweenAppAndDaemon)
{
    EXPECT_EQ(ZelvixIdentifiers::helperLaunchDaemonLabel, ZelvixIdentifiers::helperMachServiceName);
    EXPECT_EQ(ZelvixIdentifiers::helperMachServiceName, QStringLiteral("com.zelvix.helper"));
    EXPECT_EQ(ZelvixIdentifiers::helperPlistPath, QStringLiteral("/Library/LaunchDaemons/com.zelvix.helper.plist"));
    EXPECT_EQ(ZelvixIdentifiers::helperInstallPath, QStringLiteral("/Library/PrivilegedHelperTools/com.zelvix.helper"));
    EXPECT_EQ(HelperProtocolVersion::current, QStringLiteral("4"));
    EXPECT_EQ(HelperProtocol::runtimeName, QStringLiteral("ZelvixHelperProtocol"));
}

TEST(HelperProtocolTest, SelectorsRoundTripInDeclarationOrder)
{
    const std::pair<HelperProtocol::Method, const char*> table[] = {
        {HelperProtocol::Method::purgeMemory, "purgeMemoryWithReply:"},
        {HelperProtocol::Method::reindexVolume, "reindexVolume:reply:"},
        {HelperProtocol::Method::flushDNSCache, "flushDNSCacheWithReply:"},
        {HelperProtocol::Method::helperVersion, "helperVersionWithReply:"},
        {HelperProtocol::Method::quarantineSystemPersistenceFile,
         "quarantineSystemPersistenceFileWithSourcePath:destinationVaultPath:reply:"},
        {HelperProtocol::Method::restoreSystemPersistenceFile,
         "restoreSystemPersistenceFileWithVaultPath:targetPath:reply:"},
        {HelperProtocol::Method::removeSystemItem, "removeSystemItemAtPath:reply:"},
        {HelperProtocol::Method::setBlockedAddresses, "setBlockedAddresses:reply:"},
        {HelperProtocol::Method::blockHostName, "blockHostName:reply:"},
        {HelperProtocol::Method::unblockHostName, "unblockHostName:reply:"},
    };
    int index = 0;
    for (const auto& [method, selector] : table) {
        EXPECT_EQ(int(method), index++);
        EXPECT_EQ(HelperProtocol::selector(method), QLatin1String(selector));
        EXPECT_EQ(HelperProtocol::methodForSelector(QLatin1String(selector)), method);
    }
    EXPECT_FALSE(HelperProtocol::methodForSelector(QStringLiteral("purgeMemory")).has_value());
    EXPECT_EQ(HelperProtocol::argumentCount(HelperProtocol::Method::reindexVolume), 1);
    EXPECT_EQ(HelperProtocol::argumentCount(HelperProtocol::Method::restoreSystemPersistenceFile), 2);
    EXPECT_EQ(HelperProtocol::argumentCount(HelperProtocol::Method::helperVersion), 0);
    EXPECT_EQ(index, int(HelperProtocol::methodCount));
    for (const auto method : {HelperProtocol::Method::removeSystemItem, HelperProtocol::Method::setBlockedAddresses,
                              HelperProtocol::Method::blockHostName, HelperProtocol::Method::unblockHostName})
        EXPECT_EQ(HelperProtocol::argumentCount(method), 1);
}
