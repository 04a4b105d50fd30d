#include "PersistenceVault.h"
#include "PrivateMountNamespace.h"
#include "TreeSnapshot.h"
#include "fake/FakeToolRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvix;
using platform::FakeToolRunner;

namespace {

const QString vault = QStringLiteral("/var/lib/zelvix/QuarantineVault");

class PersistenceVaultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        write(QStringLiteral("/Library/LaunchDaemons/job.plist"), "job");
        write(QStringLiteral("/Library/LaunchDaemons/sub/inner.plist"), "inner");
        write(QStringLiteral("/Library/LaunchAgents/a..b.plist"), "dots");
        write(QStringLiteral("/etc/secret"), "secret");
        QFile::setPermissions(host(QStringLiteral("/etc/secret")), QFile::ReadOwner | QFile::WriteOwner);
        QDir().mkpath(host(QStringLiteral("/Library/LaunchDaemons/dir.plist")));
        QFile::link(host(QStringLiteral("/Library/LaunchDaemons/job.plist")),
                    host(QStringLiteral("/Library/LaunchDaemons/link.plist")));
        QFile::link(host(QStringLiteral("/nowhere")),
                    host(QStringLiteral("/Library/LaunchDaemons/dangling.plist")));
    }

    QString host(const QString& path) const { return m_root.path() + path; }
    void write(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(host(path)).path());
        QFile file(host(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    QByteArray read(const QString& path) const
    {
        QFile file(host(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    struct stat info(const QString& path) const
    {
        struct stat st
        {
        };
        ::lstat(QFile::encodeName(host(path)).constData(), &st);
        return st;
    }

    QTemporaryDir m_root;
    FakeToolRunner m_runner;
    HelperHost m_host{m_runner, m_root.path()};
    PersistenceVault m_vault{m_host};
};

} // namespace

TEST_F(PersistenceVaultTest, QuarantineRefusalsAnswerInOrderAndChangeNothing)
{
    const QString item = vault + QStringLiteral("/item/job.plist");
    const struct
    {
        QString source;
        QString destination;
        QString text;
    } cases[] = {
        {QStringLiteral("/etc/secret"), item,
         QStringLiteral(
             "Odmowa: ścieżka źródłowa musi leżeć w /etc/systemd/system/, /etc/systemd/user/ lub /etc/xdg/autostart/")},
        {QStringLiteral("/Library/LaunchDaemons/../../etc/secret"), item,
         QStringLiteral(
             "Odmowa: ścieżka źródłowa musi leżeć w /etc/systemd/system/, /etc/systemd/user/ lub /etc/xdg/autostart/")},
        {QStringLiteral("/Library/LaunchDaemons/sub/inner.plist"), item,
         QStringLiteral(
             "Odmowa: ścieżka źródłowa musi leżeć w /etc/systemd/system/, /etc/systemd/user/ lub /etc/xdg/autostart/")},
        {QStringLiteral("/Library/LaunchAgents/a..b.plist"), item,
         QStringLiteral("Odmowa: wykryto próbę trawersowania katalogów (..).")},
        {QStringLiteral("/Library/LaunchDaemons/job.plist"), vault + QStringLiteral("/x..y/job.plist"),
         QStringLiteral("Odmowa: wykryto próbę trawersowania katalogów (..).")},
        {QStringLiteral("/Library/LaunchDaemons/job.plist"), QStringLiteral("/etc/job.plist"),
         QStringLiteral("Odmowa: ścieżka docelowa musi znajdować się w QuarantineVault.")},
        {QStringLiteral("/Library/LaunchDaemons/job.plist"),
         QStringLiteral("/home/u/QuarantineVault/job.plist"),
         QStringLiteral("Odmowa: ścieżka docelowa musi znajdować się w QuarantineVault.")},
        {QStringLiteral("/Library/LaunchDaemons/job.plist"), vault + QStringLiteral("/a/b/job.plist"),
         QStringLiteral("Odmowa: ścieżka docelowa musi znajdować się w QuarantineVault.")},
        {QStringLiteral("/Library/LaunchDaemons/none.plist"), item,
         QStringLiteral("Plik źródłowy nie istnieje: /Library/LaunchDaemons/none.plist")},
        {QStringLiteral("/Library/LaunchDaemons/dangling.plist"), item,
         QStringLiteral("Plik źródłowy nie istnieje: /Library/LaunchDaemons/dangling.plist")},
        {QStringLiteral("/Library/LaunchDaemons/link.plist"), item,
         QStringLiteral("Odmowa: plik źródłowy jest dowiązaniem symbolicznym (symlink).")},
        {QStringLiteral("/Library/LaunchDaemons/dir.plist"), item,
         QStringLiteral("Błąd podczas przenoszenia do kwarantanny: Is a directory")},
    };
    const auto before = test::snapshotTree(m_root.path());
    for (const auto& c : cases) {
        EXPECT_EQ(m_vault.quarantine(c.source, c.destination), OperationOutcome::failed(c.text))
            << qPrintable(c.source);
        EXPECT_EQ(test::snapshotTree(m_root.path()), before) << qPrintable(c.source);
    }
    // Nothing was unloaded for a refused source.
    EXPECT_TRUE(m_runner.requests().empty());
}

TEST_F(PersistenceVaultTest, QuarantineMovesIntoAPrivateVaultAndReplacesAtomically)
{
    const QString item = vault + QStringLiteral("/item/job.plist");
    write(item, "older item");
    // launchd is not this system's manager: a launchctl in the root is never asked.
    write(QStringLiteral("/bin/launchctl"), "#!/bin/sh\n");
    QFile::setPermissions(host(QStringLiteral("/bin/launchctl")), QFile::ReadOwner | QFile::ExeOwner);
    const ino_t moved = info(QStringLiteral("/Library/LaunchDaemons/job.plist")).st_ino;
    EXPECT_EQ(m_vault.quarantine(QStringLiteral("/Library/LaunchDaemons/job.plist"), item),
              OperationOutcome::succeeded());
    // The very file, not a copy, replaced the older item (mode 0 keeps non-root readers out).
    EXPECT_EQ(info(item).st_ino, moved);
    EXPECT_EQ(info(item).st_mode & 07777, 0u);
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("/Library/LaunchDaemons/job.plist"))));
    EXPECT_EQ(info(vault).st_mode & 0777, 0700u);
    EXPECT_TRUE(m_runner.requests().empty());

    // A destination that is a folder is not replaced, and the source stays where it was.
    write(QStringLiteral("/Library/LaunchAgents/agent.plist"), "agent");
    QDir().mkpath(host(vault + QStringLiteral("/taken.plist")));
    EXPECT_FALSE(m_vault
                     .quarantine(QStringLiteral("/Library/LaunchAgents/agent.plist"),
                                 vault + QStringLiteral("/taken.plist"))
                     .success);
    EXPECT_EQ(read(QStringLiteral("/Library/LaunchAgents/agent.plist")), QByteArray("agent"));
}

TEST_F(PersistenceVaultTest, QuarantineNeverFollowsALinkInsideTheVault)
{
    QDir().mkpath(host(vault));
    QFile::link(host(QStringLiteral("/etc")), host(vault + QStringLiteral("/evil")));
    const auto outcome = m_vault.quarantine(QStringLiteral("/Library/LaunchDaemons/job.plist"),
                                            vault + QStringLiteral("/evil/secret"));
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(read(QStringLiteral("/etc/secret")), QByteArray("secret"));
    EXPECT_EQ(read(QStringLiteral("/Library/LaunchDaemons/job.plist")), QByteArray("job"));
}

TEST_F(PersistenceVaultTest, RestoreRefusalsAnswerInOrderAndChangeNothing)
{
    write(vault + QStringLiteral("/item/job.plist"), "vaulted");
    QFile::link(host(QStringLiteral("/etc/secret")), host(vault + QStringLiteral("/item/link.plist")));
    const QString target = QStringLiteral("/Library/LaunchDaemons/restored.plist");
    const QString vaultText =
        QStringLiteral("Odmowa: nieprawidłowa ścieżka magazynu lub próba path traversal.");
    const QString targetText = QStringLiteral(
        "Odmowa: ścieżka docelowa musi leżeć w /etc/systemd/system/, /etc/systemd/user/ lub /etc/xdg/autostart/");
    const struct
    {
        QString item;
        QString target;
        QString text;
    } cases[] = {
        {vault + QStringLiteral("/item/job.plist"), QStringLiteral("/etc/cron.d/job"), targetText},
        {vault + QStringLiteral("/item/job.plist"), QStringLiteral("/Library/LaunchDaemons/sub/job.plist"),
         targetText},
        {QStringLiteral("/home/u/QuarantineVault/job.plist"), target, vaultText},
        {QStringLiteral("/var/lib/other/job.plist"), target, vaultText},
        {vault + QStringLiteral("/item/x..y.plist"), target, vaultText},
        {vault + QStringLiteral("/item/link.plist"), target, vaultText},
        {vault + QStringLiteral("/item/none.plist"), target,
         QStringLiteral("Plik w magazynie kwarantanny nie istnieje: ") + vault +
             QStringLiteral("/item/none.plist")},
    };
    const auto before = test::snapshotTree(m_root.path());
    for (const auto& c : cases) {
        EXPECT_EQ(m_vault.restore(c.item, c.target), OperationOutcome::failed(c.text)) << qPrintable(c.item);
        EXPECT_EQ(test::snapshotTree(m_root.path()), before) << qPrintable(c.item);
    }
}

TEST_F(PersistenceVaultTest, RestoreReplacesTheTargetAndHandsItToRoot)
{
    const QString item = vault + QStringLiteral("/item/job.plist");
    write(item, "vaulted");
    ::chmod(QFile::encodeName(host(item)).constData(), 0);
    write(QStringLiteral("/Library/LaunchDaemons/job.plist"), "current");
    const auto outcome = m_vault.restore(item, QStringLiteral("/Library/LaunchDaemons/job.plist"));
    if (::geteuid() != 0) {
        // Handing the file to root needs root; everything before that was done.
        EXPECT_FALSE(outcome.success);
        GTEST_SKIP() << "ownership needs root";
    }
    EXPECT_EQ(outcome, OperationOutcome::succeeded());
    EXPECT_EQ(read(QStringLiteral("/Library/LaunchDaemons/job.plist")), QByteArray("vaulted"));
    const auto st = info(QStringLiteral("/Library/LaunchDaemons/job.plist"));
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, 0u);
    EXPECT_FALSE(QFileInfo::exists(host(item)));
}

TEST_F(PersistenceVaultTest, AUnitCrossesFileSystemsWholeAndSystemdLetsItGoAndReloads)
{
    if (!test::inPrivateMountNamespace())
        return;
    // The vault on a file system of its own, as /var may be (and as the unit's own bind mounts
    // make it in any case): no rename reaches.
    QDir().mkpath(host(QStringLiteral("/var/lib/zelvix")));
    const auto vaultMount = test::ScopedMount::tmpfs(host(QStringLiteral("/var/lib/zelvix")));
    ASSERT_TRUE(vaultMount.isMounted());
    const QString unit = QStringLiteral("/etc/systemd/system/miner.service");
    const QString item = vault + QStringLiteral("/miner/miner.service");
    write(unit, "[Service]\nExecStart=/opt/miner\n");
    write(QStringLiteral("/usr/bin/systemctl"), "#!/bin/sh\n");
    QFile::setPermissions(host(QStringLiteral("/usr/bin/systemctl")), QFile::ReadOwner | QFile::ExeOwner);
    const QString systemctl = host(QStringLiteral("/usr/bin/systemctl"));

    // Where systemd does not run, it is not asked.
    EXPECT_EQ(m_vault.quarantine(unit, item), OperationOutcome::succeeded());
    EXPECT_TRUE(m_runner.commandLines().empty());
    EXPECT_EQ(read(item), QByteArray("[Service]\nExecStart=/opt/miner\n"));
    EXPECT_EQ(info(item).st_mode & 07777, 0u);
    EXPECT_FALSE(QFileInfo::exists(host(unit)));
    EXPECT_TRUE(QDir(host(QStringLiteral("/etc/systemd/system"))).entryList(QDir::Hidden | QDir::Files).isEmpty());

    EXPECT_EQ(m_vault.restore(item, unit).success, ::geteuid() == 0);
    EXPECT_EQ(read(unit), QByteArray("[Service]\nExecStart=/opt/miner\n"));
    EXPECT_FALSE(QFileInfo::exists(host(item)));
    EXPECT_EQ(info(unit).st_mode & 07777, 0644u);

    // Where it runs, the unit is disabled and stopped before it leaves, and units are reloaded
    // after each move.
    QDir().mkpath(host(QStringLiteral("/run/systemd/system")));
    EXPECT_EQ(m_vault.quarantine(unit, item), OperationOutcome::succeeded());
    EXPECT_EQ(m_vault.restore(item, unit).success, ::geteuid() == 0);
    EXPECT_EQ(m_runner.commandLines(),
              (std::vector<QStringList>{
                  {systemctl, QStringLiteral("disable"), QStringLiteral("--now"), QStringLiteral("miner.service")},
                  {systemctl, QStringLiteral("daemon-reload")},
                  {systemctl, QStringLiteral("daemon-reload")},
              }));
}
