// A record edited in the vault is never acted on: it goes back only where its item was taken
// from, and only with the content it was taken with. And a link swapped in for a file while it
// is taken (no finding's identity to compare) never enters the vault.
#include "VaultFixture.h"

#include "HostTreeFixture.h"
#include "SafetyError.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <optional>
#include <fcntl.h>
#include <thread>

namespace zelvix {
namespace {

using test::contentsOf;
using test::exists;
using test::thrownBy;

class VaultTamperTest : public ::testing::Test
{
protected:
    QString metadataPath(const QuarantineRecord& record) const
    {
        return vault + QLatin1Char('/') + GuardJson::uuidText(record.id) + QStringLiteral("/metadata.json");
    }
    // Edits the stored record as a program with the user's rights could, then reads it back
    // as the vault screen does.
    QuarantineRecord edited(const QuarantineRecord& record, const std::function<void(QJsonObject&)>& edit) const
    {
        QFile file(metadataPath(record));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        edit(json);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(json).toJson());
        file.close();
        const QList<QuarantineRecord> listed = manager.listQuarantinedItems();
        EXPECT_EQ(listed.size(), 1);
        return listed.value(0);
    }

    test::HostTreeFixture host{QStringLiteral("disk/alice")};
    QuarantineManager manager{host.home() + QStringLiteral("/.local/share"),
                              platform::HostPaths(host.systemRoot(), host.home())};
    QString vault = host.home() + QStringLiteral("/.local/share/Zelvix/Guard/QuarantineVault");
};

TEST_F(VaultTamperTest, AnEditedRecordNeverRestoresIntoAStartUpPlace)
{
    const QString download = host.file(QStringLiteral("~/Downloads/evil.sh"), "#!/bin/sh\nexit 0\n");
    const QuarantineRecord record = test::isolate(manager, download);
    ASSERT_FALSE(record.seal.isEmpty());
    const QString corrupted =
        QuarantineError(QuarantineError::Kind::metadataCorrupted, metadataPath(record)).description();
    for (const char* place : {".config/autostart/evil.desktop", ".config/systemd/user/evil.service",
                              ".local/share/applications/evil.desktop", ".bash_login",
                              ".config/environment.d/evil.conf"}) {
        SCOPED_TRACE(place);
        const QString target = host.home() + QLatin1Char('/') + QString::fromLatin1(place);
        const QuarantineRecord planted = edited(record, [&](QJsonObject& json) {
            json[QStringLiteral("originalURL")] = QUrl::fromLocalFile(target).toString(QUrl::FullyEncoded);
        });
        ASSERT_EQ(planted.originalURL.toLocalFile(), target);
        const auto refused = thrownBy<QuarantineError>([&] { manager.restore(planted); });
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->description(), corrupted);
        EXPECT_FALSE(exists(target));
        EXPECT_TRUE(exists(record.vaultURL.toLocalFile()));
    }

    // Without its seal, as if written before records were sealed: no start-up place either,
    // file places and folder places alike.
    for (const char* place : {".config/autostart/evil.desktop", ".config/systemd/user/evil.service",
                              ".local/share/systemd/user/evil.timer", ".local/share/applications/evil.desktop",
                              ".bash_login", ".xsessionrc", ".config/environment.d/evil.conf",
                              ".config/fish/conf.d/evil.fish", "Library/LaunchAgents/evil.plist"}) {
        SCOPED_TRACE(place);
        const QString target = host.home() + QLatin1Char('/') + QString::fromLatin1(place);
        const QuarantineRecord unsealed = edited(record, [&](QJsonObject& json) {
            json.remove(QStringLiteral("seal"));
            json[QStringLiteral("originalURL")] = QUrl::fromLocalFile(target).toString(QUrl::FullyEncoded);
        });
        const auto refused = thrownBy<SafetyError>([&] { manager.restore(unsealed); });
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->kind(), SafetyError::Kind::persistenceDestination);
        EXPECT_FALSE(exists(target));
        EXPECT_TRUE(exists(record.vaultURL.toLocalFile()));
    }

    // The record as the vault wrote it goes back where the file came from.
    const QuarantineRecord restored = edited(record, [&](QJsonObject& json) {
        json[QStringLiteral("originalURL")] = QUrl::fromLocalFile(download).toString(QUrl::FullyEncoded);
    });
    manager.restore(restored);
    EXPECT_EQ(contentsOf(download), QByteArray("#!/bin/sh\nexit 0\n"));
}

TEST_F(VaultTamperTest, APayloadOrDigestChangedInTheVaultIsRefused)
{
    const QString download = host.file(QStringLiteral("~/Downloads/tool.sh"), "original\n");
    const QuarantineRecord record = test::isolate(manager, download);
    const QString payload = record.vaultURL.toLocalFile();
    const QByteArray other = "replaced\n";
    {
        QFile file(payload);
        ::chmod(QFile::encodeName(payload).constData(), 0600);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(other);
        ::chmod(QFile::encodeName(payload).constData(), 0);
    }
    const auto changed = thrownBy<QuarantineError>([&] { manager.restore(record); });
    ASSERT_TRUE(changed);
    EXPECT_EQ(*changed, QuarantineError(QuarantineError::Kind::metadataCorrupted, payload));
    EXPECT_FALSE(exists(download));
    EXPECT_EQ(test::modeOf(payload), 0u);

    // The record given the new content's digest no longer matches its seal.
    const QuarantineRecord redigested = edited(record, [&](QJsonObject& json) {
        json[QStringLiteral("sha256")] = platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::sha256, other);
    });
    const auto resealed = thrownBy<QuarantineError>([&] { manager.restore(redigested); });
    ASSERT_TRUE(resealed);
    EXPECT_EQ(resealed->kind(), QuarantineError::Kind::metadataCorrupted);
    EXPECT_FALSE(exists(download));
}

// A link to a system file takes the file's place and gives it back, again and again, while the
// file is quarantined by its path alone. Whichever the vault met, what it holds is the file.
TEST(VaultSwapTest, ALinkSwappedInForTheFileIsNeverTaken)
{
    test::VaultFixture fixture;
    QuarantineManager manager(fixture.dataFolder());
    const QByteArray folder = QFile::encodeName(fixture.files());
    const int folderFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folderFd, 0);
    int taken = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        SCOPED_TRACE(attempt);
        // Made new each time, never written through whatever the name holds now.
        const int victimFd =
            ::openat(folderFd, "victim.sh", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        ASSERT_GE(victimFd, 0) << std::strerror(errno);
        ASSERT_EQ(::write(victimFd, "victim", 6), 6);
        ::close(victimFd);
        const QString victim = fixture.file(QStringLiteral("victim.sh"));
        ASSERT_EQ(::symlinkat("/etc/hostname", folderFd, "swap"), 0);
        std::atomic<bool> stop = false;
        std::thread swapper([&] {
            for (int swaps = 0; !stop && swaps < 100000; ++swaps)
                ::renameat2(folderFd, "victim.sh", folderFd, "swap", RENAME_EXCHANGE);
        });
        std::optional<QuarantineRecord> record;
        try {
            record = test::isolate(manager, victim);
        } catch (...) {
            // Refused or not found: either leaves the vault as it was, checked below.
        }
        stop = true;
        swapper.join();
        if (record) {
            ++taken;
            const auto payload = test::statOf(record->vaultURL.toLocalFile());
            EXPECT_TRUE(payload && S_ISREG(payload->st_mode));
            EXPECT_EQ(record->sha256, platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::sha256, "victim"));
            manager.permanentlyDelete(*record);
        }
        EXPECT_TRUE(fixture.vaultEntries().isEmpty());
        ::unlinkat(folderFd, "victim.sh", 0);
        ::unlinkat(folderFd, "swap", 0);
    }
    ::close(folderFd);
    RecordProperty("taken", taken);
}

} // namespace
} // namespace zelvix
