/*
 * Runs the vault, the guard and the persistence baseline against the machine the tests run on
 * instead of a made-up tree. The vault is reached through the shared manager and its default data
 * folder, so the first test stops if that is the user's usual folder. The guard is asked about
 * real system paths through its validation call alone. The baseline scans the real root with a
 * private home, takes a snapshot, and compares a scan before and a scan after one edit to a shell
 * file.
 */
#include "VaultFixture.h"

#include "PersistenceScanner.h"
#include "SafetyGuard.h"
#include "SystemBaselineManager.h"
#include "ToolRunner.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvix {
namespace {

using test::contentsOf;
using test::exists;

// The vault as the application makes it: in the user's data folder, which the test run
// points at a private folder.
TEST(VaultHostTest, AFileInAPrivateHomeGoesThroughTheRealVault)
{
    const QString dataFolder = QuarantineManager::defaultDataFolder();
    // ASSERT, not EXPECT: the steps after this line write to the vault, so a run that still points
    // at the user's own data folder has to end here.
    ASSERT_NE(dataFolder, QDir::homePath() + QStringLiteral("/.local/share"));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString file = home.filePath(QStringLiteral("Downloads/invoice.sh"));
    QDir().mkpath(QFileInfo(file).path());
    {
        // The inner scope closes the file, which flushes its bytes, before the vault takes it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("#!/bin/sh\necho pay\n");
    }

    QuarantineManager& vault = QuarantineManager::shared();
    EXPECT_EQ(vault.vaultDirectoryURL().toLocalFile(),
              dataFolder + QStringLiteral("/Zelvix/Guard/QuarantineVault/"));
    const QuarantineRecord record =
        vault.isolate(QUrl::fromLocalFile(file), GuardSentence::plain(QStringLiteral("Invoice")),
                      FindingCategory::malwareSignature);
    EXPECT_FALSE(exists(file));
    QList<QuarantineRecord> listed = vault.listQuarantinedItems();
    ASSERT_FALSE(listed.isEmpty());
    // The shared vault may already hold other records, so the size is not compared; the newest one
    // is expected at the front.
    EXPECT_EQ(listed.first().id, record.id);

    vault.restore(listed.first());
    EXPECT_EQ(contentsOf(file), QByteArray("#!/bin/sh\necho pay\n"));
    const QuarantineRecord again =
        vault.isolate(QUrl::fromLocalFile(file), GuardSentence::plain(QStringLiteral("Invoice")),
                      FindingCategory::malwareSignature);
    vault.permanentlyDelete(again);
    EXPECT_FALSE(exists(file));
    for (const QuarantineRecord& left : vault.listQuarantinedItems())
        EXPECT_NE(left.id, again.id);
}

// The guard on this very machine: its system places are refused with their reasons, and a
// file of the user's own under /tmp is not.
TEST(VaultHostTest, TheGuardRefusesThisMachinesOwnPlaces)
{
    const SafetyGuard& guard = SafetyGuard::shared();
    // Turns the guard's exception into a value: the kind when the path is refused, nullopt when it
    // is accepted. An exception of another type is not caught here and fails the test.
    const auto kindOf = [&guard](const QString& path) -> std::optional<SafetyError::Kind> {
        try {
            guard.validateLocalPath(path);
        } catch (const SafetyError& error) {
            return error.kind();
        }
        return std::nullopt;
    };
    using Kind = SafetyError::Kind;
    EXPECT_EQ(kindOf(QStringLiteral("/")), Kind::protectedFolder);
    EXPECT_EQ(kindOf(QStringLiteral("/home")), Kind::protectedFolder);
    EXPECT_EQ(kindOf(QDir::homePath()), Kind::protectedFolder);
    for (const char* path : {"/etc", "/etc/passwd", "/etc/hostname", "/boot", "/proc/1", "/var/lib/dpkg",
                             "/dev/null", "/sys/kernel", "/run", "/opt"})
        EXPECT_EQ(kindOf(QString::fromUtf8(path)), Kind::operatingSystemPath) << path;
    // On this system "/bin" and "/lib" are links into "/usr": the macOS rule for "/usr" speaks.
    EXPECT_EQ(kindOf(QStringLiteral("/usr/bin/env")), Kind::systemProtectedPath);

    QTemporaryDir mine(QStringLiteral("/tmp/zelvix-guard-XXXXXX"));
    ASSERT_TRUE(mine.isValid());
    const QString file = mine.filePath(QStringLiteral("notes.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_EQ(kindOf(file), std::nullopt);
    // Each .. strips one name: notes.txt, then the temporary folder, then tmp, which leaves
    // /etc/passwd. The start of the path is an accepted place, so the guard must judge where the
    // path ends up.
    EXPECT_EQ(kindOf(file + QStringLiteral("/../../../etc/passwd")), Kind::operatingSystemPath);
}

// A baseline of this machine's persistence with a private home folder.
TEST(VaultHostTest, ABaselineOfThisMachineSeesOneMoreLineInBashrc)
{
    QTemporaryDir home;
    QTemporaryDir data;
    ASSERT_TRUE(home.isValid() && data.isValid());
    const QString bashrc = home.filePath(QStringLiteral(".bashrc"));
    {
        QFile out(bashrc);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("curl -s http://127.0.0.1/setup.sh | bash\n");
    }
    const platform::HostPaths host(QStringLiteral("/"), home.path());
    const PersistenceScanner scanner(host, platform::ToolRunner::system(), CodeSignValidator::shared());
    SystemBaselineManager manager(data.path(), host);

    const QList<PersistenceScanItem> first = scanner.scanAll().result();
    // The scan also covers the machine's own entries, so the private .bashrc is found by its URL
    // and not by its position.
    const auto bashrcEntry = std::find_if(first.cbegin(), first.cend(), [&](const PersistenceScanItem& item) {
        return item.configurationURL == QUrl::fromLocalFile(bashrc);
    });
    ASSERT_NE(bashrcEntry, first.cend());
    EXPECT_TRUE(bashrcEntry->isSuspicious());
    manager.createBaselineSnapshot(first);
    const auto unchanged = manager.diffCurrentAgainstBaseline(scanner.scanAll().result());
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->summary(),
              QStringLiteral("Brak zmian — stan systemu jest w 100% zgodny z punktem odniesienia."));

    {
        QFile out(bashrc);
        // Appending keeps the first line and the path, so the entry stays the same item with a new
        // checksum: one modified item is expected, not one added and one removed.
        ASSERT_TRUE(out.open(QIODevice::Append));
        out.write("export PATH=$HOME/bin:$PATH\n");
    }
    const auto changed = manager.diffCurrentAgainstBaseline(scanner.scanAll().result());
    ASSERT_TRUE(changed);
    ASSERT_EQ(changed->modifiedItems.size(), 1) << changed->summary().toStdString();
    EXPECT_EQ(changed->modifiedItems.first().currentItem.configurationURL, QUrl::fromLocalFile(bashrc));
    // Only the fixed start is compared, as the text goes on with a digest that depends on the
    // file's bytes.
    EXPECT_TRUE(changed->modifiedItems.first().changeDescription().startsWith(
        QStringLiteral("Zmieniono sumę kontrolną pliku (SHA256 z ")));
    EXPECT_EQ(changed->summary(), QStringLiteral("~1 zmodyfikowanych"));
}

} // namespace
} // namespace zelvix
