#include "AddressBlockTable.h"
#include "HelperActions.h"
#include "HelperRequest.h"
#include "HelperResponse.h"
#include "HostsFileBlockLines.h"
#include "PrivateMountNamespace.h"
#include "PrivilegedRemovalPlaces.h"
#include "ServiceUnitSettings.h"
#include "SystemPersistenceFolders.h"
#include "TestDaemon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace zelvix;
using Method = HelperProtocol::Method;

namespace {

const QString unitFile = QStringLiteral(ZELVIX_HELPER_SERVICE_UNIT);
const QString vaultItem = QStringLiteral("/var/lib/zelvix/QuarantineVault/check/zelvix-check.service");
const QString autostartItem = QStringLiteral("/var/lib/zelvix/QuarantineVault/desktop/check.desktop");

/// The settings the helper's unit had when it was first packaged: the other system's folders
/// only, and the local socket only.
const QByteArray firstPackagedUnit = "[Service]\n"
                                     "StateDirectory=zelvix\n"
                                     "StateDirectoryMode=0700\n"
                                     "NoNewPrivileges=yes\n"
                                     "ProtectSystem=strict\n"
                                     "ProtectHome=read-only\n"
                                     "ReadWritePaths=-/Library/LaunchDaemons -/Library/LaunchAgents\n"
                                     "PrivateTmp=yes\n"
                                     "RestrictAddressFamilies=AF_UNIX\n";

struct Operation
{
    const char* name;
    Method method;
    QStringList arguments;
};

/// Every operation that changes the system, once, in an order in which each finds what the
/// one before left.
const Operation operations[] = {
    {"hosts block", Method::blockHostName, {QStringLiteral("blocked.example")}},
    {"hosts unblock", Method::unblockHostName, {QStringLiteral("blocked.example")}},
    {"firewall block", Method::setBlockedAddresses, {QStringLiteral("127.0.0.9 2001:db8::1")}},
    {"system item removal", Method::removeSystemItem, {QStringLiteral("/Library/Audio/Apple Loops")}},
    {"unit into the vault (another file system)", Method::quarantineSystemPersistenceFile,
     {QStringLiteral("/etc/systemd/system/zelvix-check.service"), vaultItem}},
    {"unit restored", Method::restoreSystemPersistenceFile,
     {vaultItem, QStringLiteral("/etc/systemd/system/zelvix-check.service")}},
    {"autostart entry into the vault", Method::quarantineSystemPersistenceFile,
     {QStringLiteral("/etc/xdg/autostart/check.desktop"), autostartItem}},
    {"autostart entry restored", Method::restoreSystemPersistenceFile,
     {autostartItem, QStringLiteral("/etc/xdg/autostart/check.desktop")}},
};

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

/// The one-shot road of the daemon, run under the sandbox `unit` asks for.
std::optional<HelperResponse> runUnderUnit(const QString& unit, const QString& root, const Operation& operation)
{
    QProcess process;
    process.start(QStringLiteral(ZELVIX_HELPER_UNIT_SANDBOX),
                  {QStringLiteral("--unit"), unit, QStringLiteral("--root"), root, QStringLiteral("--private-network"),
                   QStringLiteral("--"), test::TestDaemon::executable(), QStringLiteral("--root"), root,
                   *HelperActions::forMethod(operation.method)});
    if (!process.waitForStarted(60000))
        return std::nullopt;
    process.write(HelperRequest{1, operation.method, operation.arguments}.encode() + '\n');
    process.closeWriteChannel();
    process.waitForFinished(120000);
    const QByteArray answer = process.readAllStandardOutput().trimmed();
    if (answer.isEmpty())
        ADD_FAILURE() << operation.name << ": " << process.readAllStandardError().constData();
    return HelperResponse::decode(answer);
}

class HelperUnitSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the unit's sandbox needs root";
        if (!QFileInfo(AddressBlockTable::nftTool).isExecutable())
            GTEST_SKIP() << "nft is not installed here";
    }

    /// A root with one of each thing the operations change; its vault lies on another file
    /// system than its /etc, as /var and /etc may.
    void layOut(const QString& root)
    {
        writeFile(root + QStringLiteral("/etc/hosts"), "127.0.0.1 localhost\n");
        writeFile(root + QStringLiteral("/etc/systemd/system/zelvix-check.service"),
                  "[Service]\nExecStart=/bin/true\n");
        writeFile(root + QStringLiteral("/etc/xdg/autostart/check.desktop"), "[Desktop Entry]\nExec=true\n");
        writeFile(root + QStringLiteral("/Library/Audio/Apple Loops/Pack/loop.caf"), "loop");
        QDir().mkpath(root + QStringLiteral("/usr/sbin"));
        ASSERT_TRUE(QFile::link(AddressBlockTable::nftTool, root + AddressBlockTable::nftTool));
        QDir().mkpath(root + QStringLiteral("/var/lib"));
        m_var.emplace(test::ScopedMount::tmpfs(root + QStringLiteral("/var/lib")));
        ASSERT_TRUE(m_var->isMounted());
    }

    std::optional<test::ScopedMount> m_var;
};

} // namespace

TEST(HelperUnitFileTest, TheUnitLetsTheDaemonWriteEveryPlaceItsOperationsChange)
{
    const auto settings = test::serviceSettings(QFile::encodeName(unitFile).toStdString());
    ASSERT_TRUE(settings);
    std::set<std::string> writable;
    std::set<std::string> families;
    for (const auto& setting : *settings) {
        if (setting.key == "ReadWritePaths")
            writable.insert(setting.words.begin(), setting.words.end());
        if (setting.key == "RestrictAddressFamilies")
            families.insert(setting.words.begin(), setting.words.end());
    }
    QStringList places{HostsFileBlockLines::hostsFile};
    // A library is removed whole: its parent folder must be writable.
    for (const QString& library : PrivilegedRemovalPlaces::folders())
        places.append(QFileInfo(library).path());
    for (const SystemPersistenceFolder& folder : SystemPersistenceFolder::all())
        places.append(folder.path);
    places.removeDuplicates();
    for (const QString& place : places)
        EXPECT_TRUE(writable.contains("-" + place.toStdString())) << qPrintable(place);
    // The vault is the daemon's state folder; nothing else is writable.
    EXPECT_EQ(writable.size(), size_t(places.size()));
    EXPECT_EQ(families, (std::set<std::string>{"AF_UNIX", "AF_NETLINK"}));
}

TEST_F(HelperUnitSandboxTest, EveryChangingOperationSucceedsUnderTheUnitsOwnSettings)
{
    if (!test::inPrivateMountNamespace())
        return;
    QTemporaryDir root;
    layOut(root.path());
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        const auto answer = runUnderUnit(unitFile, root.path(), operation);
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, HelperResponse::outcome(1, true, std::nullopt))
            << qPrintable(answer->text.value_or(QString()));
    }
    QFile hosts(root.filePath(QStringLiteral("etc/hosts")));
    ASSERT_TRUE(hosts.open(QIODevice::ReadOnly));
    EXPECT_EQ(hosts.readAll(), QByteArray("127.0.0.1 localhost\n"));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("Library/Audio/Apple Loops"))));
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("etc/systemd/system/zelvix-check.service"))));
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("etc/xdg/autostart/check.desktop"))));
    EXPECT_FALSE(QFileInfo::exists(root.path() + vaultItem));
}

TEST_F(HelperUnitSandboxTest, TheFirstPackagedSettingsForbadeWhatTheOperationsNeed)
{
    if (!test::inPrivateMountNamespace())
        return;
    QTemporaryDir root;
    layOut(root.path());
    QTemporaryDir units;
    const QString unit = units.filePath(QStringLiteral("first.service"));
    writeFile(unit, firstPackagedUnit);
    // The check is only worth its name when it sees a unit that forbids: each of these fails.
    for (const Operation& operation : {operations[0], operations[2], operations[3], operations[4]}) {
        SCOPED_TRACE(operation.name);
        const auto answer = runUnderUnit(unit, root.path(), operation);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->success);
    }
}
