// A vault item whose "metadata.json" the previous release wrote: the title only as its Polish
// sentence. The listing reads the sentence's kind and values from it once and stores them beside
// it, in a file the previous release still reads as it did.

#include "VaultFixture.h"

#include "FileSystemError.h"
#include "TestEnvironment.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using test::contentsOf;

class QuarantineStoredFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile fixture(test::fixturePath(QStringLiteral("GuardVault/metadata-previous-release.json")));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        previous = fixture.readAll();
        item = vault.vault() + QStringLiteral("/7C9E6679-7425-40DE-944B-E07FC1F90AE7");
        ASSERT_TRUE(QDir().mkpath(item));
        writeFile(item + QStringLiteral("/metadata.json"), previous);
        writeFile(item + QStringLiteral("/payload_miner.service"), "abc");
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QJsonObject objectOf(const QByteArray& bytes) { return QJsonDocument::fromJson(bytes).object(); }

    test::VaultFixture vault;
    QuarantineManager manager{vault.dataFolder()};
    QByteArray previous;
    QString item;
};

TEST_F(QuarantineStoredFormTest, AnItemOfThePreviousFormIsConvertedOnceWhenListed)
{
    const QList<QuarantineRecord> listed = manager.listQuarantinedItems();
    ASSERT_EQ(listed.size(), 1);
    const QuarantineRecord& record = listed[0];
    EXPECT_EQ(record.threatName, QStringLiteral("Osierocony wpis: Usługa systemd: miner.service"));
    ASSERT_TRUE(record.threatSentence);
    EXPECT_EQ(record.threatSentence->kind, GuardPhraseKind::titleOrphanedEntry);
    ASSERT_EQ(record.threatSentence->values.size(), 1u);
    EXPECT_EQ(record.threatSentence->values[0],
              GuardSentence::of(GuardPhraseKind::nameSystemdUnit, {QStringLiteral("miner.service")}));
    EXPECT_EQ(record.threatSentence->polish(), record.threatName);

    // Written back in the present form: the sentence beside every key the previous release wrote,
    // each as it was, so that release's reader (unknown keys ignored) reads the same record.
    const QByteArray rewritten = contentsOf(item + QStringLiteral("/metadata.json"));
    EXPECT_EQ(rewritten, record.metadataFileContents());
    QJsonObject present = objectOf(rewritten);
    EXPECT_EQ(present.value(QStringLiteral("threatSentence")).toObject().value(QStringLiteral("kind")).toString(),
              QStringLiteral("titleOrphanedEntry"));
    present.remove(QStringLiteral("threatSentence"));
    EXPECT_EQ(present, objectOf(previous));
    QuarantineRecord asBefore = QuarantineRecord::fromMetadataFile(rewritten);
    asBefore.threatSentence.reset();
    EXPECT_EQ(asBefore, QuarantineRecord::fromMetadataFile(previous));

    // Once: a second listing reads the present form and leaves the file as it is.
    const QFileInfo before(item + QStringLiteral("/metadata.json"));
    EXPECT_EQ(manager.listQuarantinedItems(), listed);
    EXPECT_EQ(contentsOf(item + QStringLiteral("/metadata.json")), rewritten);
    EXPECT_EQ(QFileInfo(item + QStringLiteral("/metadata.json")).lastModified(), before.lastModified());
}

TEST_F(QuarantineStoredFormTest, AVaultItCannotRewriteStillListsTheConvertedRecord)
{
    // As root may write anywhere, the refusal comes from the writer itself.
    class ReadOnlyVault : public QuarantineManager
    {
    public:
        using QuarantineManager::QuarantineManager;
        mutable int attempts = 0;

    protected:
        void writeMetadata(const QString& path, const QByteArray&) const override
        {
            ++attempts;
            throw platform::FileSystemError(EROFS, path);
        }
    };
    ReadOnlyVault readOnly(vault.dataFolder());
    const QList<QuarantineRecord> listed = readOnly.listQuarantinedItems();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].threatSentence->kind, GuardPhraseKind::titleOrphanedEntry);
    EXPECT_EQ(readOnly.attempts, 1);
    EXPECT_EQ(contentsOf(item + QStringLiteral("/metadata.json")), previous);
}

TEST_F(QuarantineStoredFormTest, IsolatingStoresTheTitlesSentence)
{
    const QString source = vault.write(QStringLiteral("agent"), "abc");
    const GuardSentence title = GuardSentence::of(GuardPhraseKind::titleSuspiciousProcess,
                                                  {QStringLiteral("4711"), QStringLiteral("agent")});
    const QuarantineRecord record =
        manager.isolate(test::fileUrl(source), title, FindingCategory::suspiciousProcessActivity);
    ASSERT_TRUE(record.threatSentence);
    EXPECT_EQ(*record.threatSentence,
              GuardSentence::of(GuardPhraseKind::titleSuspiciousProcess, {QStringLiteral("4711"), QStringLiteral("agent")}));
    const QByteArray stored = contentsOf(vault.itemFolder(record) + QStringLiteral("/metadata.json"));
    EXPECT_EQ(QuarantineRecord::fromMetadataFile(stored).threatSentence, record.threatSentence);
}

} // namespace
} // namespace zelvix
