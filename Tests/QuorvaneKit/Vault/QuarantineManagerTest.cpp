/*
 * Takes items through a QuarantineManager's whole cycle of isolate, list, restore and permanent
 * deletion, and checks the disk as well as the returned records. The record that isolate returns
 * is the handle for later calls: restore and permanentlyDelete take it, while listQuarantinedItems
 * builds its answer from the metadata.json in each item folder. Refusals are caught with thrownBy
 * and compared by kind, path or Polish text. After a refusal the tests also look at the files and
 * the vault, since an error that had already moved something would be a failure.
 */
#include "VaultFixture.h"

#include "FileSystemError.h"
#include "SafetyError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using test::contentsOf;
using test::exists;
using test::fileUrl;
using test::modeOf;
using test::thrownBy;

// gtest builds a new object of this class for each test, so each one works on its own data folder.
class QuarantineManagerTest : public ::testing::Test
{
protected:
    // Must stay above the manager, whose initialiser asks it for the data folder: members are
    // built in declaration order and destroyed in reverse.
    test::VaultFixture fixture;
    QuarantineManager manager{fixture.dataFolder()};
};

TEST_F(QuarantineManagerTest, IsolatesAFileIntoItsOwnPrivateItemFolder)
{
    // The mode 0640 is looked for in the record further down, because the payload in the vault no
    // longer has it.
    const QString source = fixture.write(QStringLiteral("report.pdf"), "abc", 0640);
    const QuarantineRecord record =
        manager.isolate(fileUrl(source), GuardSentence::plain(QStringLiteral("Trojan.Test")),
                        FindingCategory::malwareSignature);

    const QString item = fixture.itemFolder(record);
    const QString payload = item + QStringLiteral("/payload_report.pdf");
    EXPECT_FALSE(exists(source));
    EXPECT_EQ(fixture.vaultEntries(), QStringList{GuardJson::uuidText(record.id)});
    // Upper-casing the folder name must change nothing, which pins the upper-case spelling of the
    // id on disk.
    EXPECT_EQ(QFileInfo(item).fileName(), QFileInfo(item).fileName().toUpper());
    // Mode 0 takes read, write and execute from the owner too, so restore depends on the record
    // for the 0640.
    EXPECT_EQ(modeOf(payload), 0u);
    EXPECT_EQ(modeOf(item), 0700u);
    for (const QString& folder : {fixture.vault(), fixture.dataFolder() + QStringLiteral("/Zelvix"),
                                  fixture.dataFolder() + QStringLiteral("/Zelvix/Guard")})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
    // Hidden names are included, so a temporary file left beside the two expected ones would fail
    // here.
    EXPECT_EQ(QDir(item).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("metadata.json"), QStringLiteral("payload_report.pdf")}));

    EXPECT_EQ(record.vaultURL, fileUrl(payload));
    EXPECT_EQ(record.originalURL, fileUrl(source));
    EXPECT_EQ(record.fileSizeBytes, 3);
    EXPECT_EQ(record.originalPosixPermissions, 0640);
    EXPECT_EQ(record.originalOwnerUID, ::getuid());
    EXPECT_EQ(record.originalOwnerGID, ::getgid());
    // The SHA-256 of the three bytes "abc": it depends on the content alone, not on the name or
    // mode.
    EXPECT_EQ(record.sha256,
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(record.threatName, QStringLiteral("Trojan.Test"));
    EXPECT_EQ(record.category, FindingCategory::malwareSignature);

    const QByteArray metadata = contentsOf(item + QStringLiteral("/metadata.json"));
    EXPECT_EQ(metadata, record.metadataFileContents());
    QStringList keys;
    // Exactly two spaces before the quote select the top-level keys of the indented JSON; keys
    // nested in threatSentence sit deeper and do not match. The multiline option lets ^ match at
    // each line instead of just at the start of the text.
    const QRegularExpression key(QStringLiteral("^  \"(\\w+)\""), QRegularExpression::MultilineOption);
    for (auto it = key.globalMatch(QString::fromUtf8(metadata)); it.hasNext();)
        keys << it.next().captured(1);
    // The comparison covers order as well as presence: the keys are written alphabetically, so a
    // new key belongs at its sorted place in this list.
    EXPECT_EQ(keys, (QStringList{"category", "fileSizeBytes", "id", "originalOwnerGID", "originalOwnerUID",
                                 "originalPosixPermissions", "originalURL", "quarantinedAt", "seal", "sha256",
                                 "threatName", "threatSentence", "vaultURL"}));
    // In the file this reads file:\/\/ because the slashes are escaped; the doubled backslashes
    // belong to the C++ literal.
    EXPECT_TRUE(metadata.contains("file:\\/\\/"));

    const QList<QuarantineRecord> listed = manager.listQuarantinedItems();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().id, record.id);
    // Compared in whole seconds, so the check does not depend on fractions of a second surviving
    // the metadata file.
    EXPECT_EQ(listed.first().quarantinedAt.toSecsSinceEpoch(), record.quarantinedAt.toSecsSinceEpoch());
}

// A folder has no single content to hash, so its record carries the word "unknown" where a file
// has its digest.
TEST_F(QuarantineManagerTest, IsolatesAFolderWholeWithAnUnknownDigest)
{
    fixture.write(QStringLiteral("kit/bin/run.sh"), "#!/bin/sh\n", 0755);
    fixture.write(QStringLiteral("kit/notes.txt"), "n");
    const QuarantineRecord record =
        manager.isolate(fileUrl(fixture.file(QStringLiteral("kit"))),
                        GuardSentence::plain(QStringLiteral("Kit")), FindingCategory::malwareSignature);
    EXPECT_EQ(record.sha256, QStringLiteral("unknown"));
    EXPECT_FALSE(exists(fixture.file(QStringLiteral("kit"))));
    const QString payload = fixture.itemFolder(record) + QStringLiteral("/payload_kit");
    // The folder itself gets mode 0, which bars ordinary users from everything below it.
    EXPECT_EQ(modeOf(payload), 0u);

    // Restore has to give the top folder its mode back as well as move it, while run.sh must
    // return with the 0755 it had inside.
    manager.restore(record);
    EXPECT_EQ(contentsOf(fixture.file(QStringLiteral("kit/bin/run.sh"))), QByteArray("#!/bin/sh\n"));
    EXPECT_EQ(modeOf(fixture.file(QStringLiteral("kit/bin/run.sh"))), 0755u);
    EXPECT_TRUE(fixture.vaultEntries().isEmpty());
}

// Four refusals in turn, with a missing file, a protected path, a link to a protected file and a
// relative path; the vault must still be empty after the last.
TEST_F(QuarantineManagerTest, RefusesBeforeAnythingMoves)
{
    const QString outside = fixture.write(QStringLiteral("elsewhere/secret"), "s");
    Q_UNUSED(outside);
    QDir().mkpath(fixture.file(QStringLiteral("inbox")));
    ::symlink("/etc/hostname", QFile::encodeName(fixture.file(QStringLiteral("inbox/escape"))).constData());
    const QString missing = fixture.file(QStringLiteral("gone.txt"));

    const auto missingError = thrownBy<QuarantineError>([&] {
        manager.isolate(fileUrl(missing), GuardSentence::plain(QStringLiteral("x")),
                        FindingCategory::malwareSignature);
    });
    ASSERT_TRUE(missingError);
    // Equality covers the path together with the kind; the two checks after it pin the Polish text
    // and the structured sentence made from the same error.
    EXPECT_EQ(*missingError, QuarantineError(QuarantineError::Kind::fileNotFound, missing));
    EXPECT_EQ(missingError->description(), QStringLiteral("Plik nie został znaleziony: ") + missing);
    EXPECT_EQ(missingError->sentence(),
              GuardSentence::withValues(GuardPhraseKind::vaultFileNotFound, {GuardSentence::plain(missing)}));

    const auto protectedError = thrownBy<SafetyError>([&] {
        manager.isolate(fileUrl(QStringLiteral("/usr/bin/env")), GuardSentence::plain(QStringLiteral("x")),
                        FindingCategory::malwareSignature);
    });
    ASSERT_TRUE(protectedError);
    EXPECT_EQ(protectedError->kind(), SafetyError::Kind::systemProtectedPath);

    // A link into the system's own files is refused for where it leads.
    const QString link = fixture.file(QStringLiteral("inbox/escape"));
    const auto escape = thrownBy<SafetyError>([&] {
        manager.isolate(fileUrl(link), GuardSentence::plain(QStringLiteral("x")),
                        FindingCategory::malwareSignature);
    });
    ASSERT_TRUE(escape);
    // The error names the link's target, /etc/hostname, and not the path that was passed in.
    EXPECT_EQ(*escape, SafetyError::operatingSystemPath(QStringLiteral("/etc/hostname")));

    // With the fixture's folder as current directory, inbox/escape would resolve to the real link,
    // so the refusal must come from the path being relative and not from a missing file.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(fixture.files());
    const auto relative = thrownBy<SafetyError>([&] {
        manager.isolate(QUrl(QStringLiteral("file:inbox/escape")), GuardSentence::plain(QStringLiteral("x")),
                        FindingCategory::malwareSignature);
    });
    // Put back before the assertion, because a failing ASSERT leaves the test at once and later
    // tests would run in the wrong directory.
    QDir::setCurrent(cwd);
    ASSERT_TRUE(relative);
    EXPECT_EQ(*relative, SafetyError::invalidPath(QStringLiteral("inbox/escape")));

    EXPECT_TRUE(exists(QStringLiteral("/usr/bin/env")));
    EXPECT_TRUE(exists(link));
    // Not even an empty item folder may remain after the refusals.
    EXPECT_TRUE(fixture.vaultEntries().isEmpty());
}

TEST_F(QuarantineManagerTest, RestoresOnlyIntoAFreePlaceAndRecreatesItsFolder)
{
    const QString source = fixture.write(QStringLiteral("docs/a.txt"), "original", 0600);
    const QuarantineRecord record = manager.isolate(
        fileUrl(source), GuardSentence::plain(QStringLiteral("x")), FindingCategory::malwareSignature);

    // Takes the original place while the first file is in the vault, so restoring would overwrite
    // it.
    fixture.write(QStringLiteral("docs/a.txt"), "newcomer");
    const auto occupied = thrownBy<QuarantineError>([&] { manager.restore(record); });
    ASSERT_TRUE(occupied);
    EXPECT_EQ(occupied->description(),
              QStringLiteral("Plik docelowy już istnieje: W pierwotnej ścieżce istnieje już plik: ") +
                  source);
    // Kept as the kit's sentences, the one beneath the other, with the path plain beneath both.
    EXPECT_EQ(occupied->sentence(),
              GuardSentence::withValues(GuardPhraseKind::vaultDestinationExists,
                                        {GuardSentence::withValues(GuardPhraseKind::vaultOriginalPathTaken,
                                                                   {GuardSentence::plain(source)})}));
    EXPECT_EQ(contentsOf(source), QByteArray("newcomer"));
    // The refused restore keeps the item, which lets the same record be used again below.
    EXPECT_EQ(manager.listQuarantinedItems().size(), 1);

    // Frees the place by removing its folder too, so the second restore has to create docs before
    // it can move the file in.
    QDir(fixture.file(QStringLiteral("docs"))).removeRecursively();
    manager.restore(record);
    EXPECT_EQ(contentsOf(source), QByteArray("original"));
    EXPECT_EQ(modeOf(source), 0600u);
    EXPECT_TRUE(fixture.vaultEntries().isEmpty());
}

TEST_F(QuarantineManagerTest, APayloadRemovedByHandCannotBeRestoredButItsItemCanBeDeleted)
{
    const QString source = fixture.write(QStringLiteral("b.bin"), "b");
    const QuarantineRecord record = manager.isolate(
        fileUrl(source), GuardSentence::plain(QStringLiteral("x")), FindingCategory::malwareSignature);
    const QString payload = record.vaultURL.toLocalFile();
    // Removing a file needs write access to its folder, not to the file, so the payload's mode 0
    // does not prevent this.
    ASSERT_TRUE(QFile::remove(payload));

    const auto missing = thrownBy<QuarantineError>([&] { manager.restore(record); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->description(),
              QStringLiteral("Plik nie został znaleziony: Brak pliku payloadu w magazynie kwarantanny: ") +
                  payload);
    EXPECT_FALSE(exists(source));

    // Deletion works on what is left of the item folder and does not need the payload.
    manager.permanentlyDelete(record);
    EXPECT_FALSE(exists(fixture.itemFolder(record)));
    // A repeated deletion finds nothing and counts as done, so callers need not check first.
    EXPECT_NO_THROW(manager.permanentlyDelete(record));
}

TEST_F(QuarantineManagerTest, ListsReadableItemsNewestFirstAndSkipsTheRest)
{
    QList<QuarantineRecord> records;
    for (const QString& name : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")})
        records << manager.isolate(fileUrl(fixture.write(name, name.toUtf8())), GuardSentence::plain(name),
                                   FindingCategory::malwareSignature);
    // Three different seconds, in an order that is neither creation nor name order.
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1735725600, Qt::UTC);
    // Seconds after the base time: "one" gets 0, "two" 20 and "three" 10, so newest first gives
    // records 1, 2, 0.
    const int offsets[] = {0, 20, 10};
    for (int i = 0; i < 3; ++i) {
        records[i].quarantinedAt = base.addSecs(offsets[i]);
        QFile out(fixture.itemFolder(records[i]) + QStringLiteral("/metadata.json"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The whole file is made again from the changed record, so the new time and the other keys
        // agree.
        out.write(records[i].metadataFileContents());
    }

    // Entries that are no item: no metadata, a key missing, hidden, a plain file.
    QDir(fixture.vault()).mkdir(QStringLiteral("NO-METADATA"));
    QDir(fixture.vault()).mkdir(QStringLiteral("KEY-MISSING"));
    // Otherwise complete, valid JSON with just sha256 taken out, to show that one absent key is
    // enough to skip an entry.
    QJsonObject partial = QJsonDocument::fromJson(records[0].metadataFileContents()).object();
    partial.remove(QStringLiteral("sha256"));
    QFile keyMissing(fixture.vault() + QStringLiteral("/KEY-MISSING/metadata.json"));
    ASSERT_TRUE(keyMissing.open(QIODevice::WriteOnly));
    keyMissing.write(QJsonDocument(partial).toJson());
    // Closing flushes QFile's buffer; the listing must find the full text on disk.
    keyMissing.close();
    QDir(fixture.vault()).mkdir(QStringLiteral(".hidden"));
    QFile hidden(fixture.vault() + QStringLiteral("/.hidden/metadata.json"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    // These contents are complete, so a listing that looked into hidden folders and went by
    // metadata alone would show a fourth item.
    hidden.write(records[0].metadataFileContents());
    hidden.close();
    QFile stray(fixture.vault() + QStringLiteral("/stray.txt"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    const QList<QuarantineRecord> listed = manager.listQuarantinedItems();
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0], records[1]);
    EXPECT_EQ(listed[1], records[2]);
    EXPECT_EQ(listed[2], records[0]);
}

} // namespace
} // namespace zelvix
