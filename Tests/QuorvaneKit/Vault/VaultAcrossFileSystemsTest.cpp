// Names that are not text, and the longest names, go into a vault on another file system and
// back by their own bytes: a memory file system and an ext4 disk, both ways.
#include "VaultFixture.h"

#include "MemoryAndDisk.h"
#include "OddNamesFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace zelvix {
namespace {

namespace OddNames = test::OddNames;

TEST(VaultAcrossFileSystemsTest, EveryNameGoesInAndBackAcrossFileSystems)
{
    if (!test::inPrivateMountNamespace())
        return;
    const test::MemoryAndDisk places;
    ASSERT_TRUE(places.isMounted());

    // The names test different limits: a byte that is never valid UTF-8, the 255 bytes a file name
    // may have, both at once, and 250 + 2 + 2 + 1 = 255 bytes whose two-byte characters near the
    // end may be split by a cut.
    const QList<QByteArray> names{
        QByteArray("bad\xff" "name.sh"),
        QByteArray(255, 'n'),
        QByteArray("\xff") + QByteArray(254, 'x'),
        QByteArray(250, 'a') + QByteArray("\xc4\x85\xc4\x85\xff"),
    };
    for (const test::MemoryAndDisk::Direction& c : places.directions()) {
        test::VaultFixture items(c.items);
        test::VaultFixture data(c.data);
        // One manager serves all the names of a direction, so each round must leave the vault
        // empty: the list below is expected to hold exactly one record.
        QuarantineManager manager(data.dataFolder());
        for (const QByteArray& name : names) {
            SCOPED_TRACE(std::string(c.name) + " " + name.left(12).toHex().toStdString() + " (" +
                         std::to_string(name.size()) + " bytes)");
            const QByteArray path = QFile::encodeName(items.files()) + '/' + name;
            const QByteArray content = "odd " + name.toHex();
            OddNames::writeFile(items.files(), name, content);
            // Set by chmod because the umask may narrow the mode of a new file, and 0640 is
            // compared exactly after the restore.
            ASSERT_EQ(::chmod(path.constData(), 0640), 0);

            const QuarantineRecord record = manager.isolate(
                platform::NativePath(path), GuardSentence::plain(QStringLiteral("Test")), FindingCategory::malwareSignature);
            EXPECT_FALSE(OddNames::exists(path));
            EXPECT_EQ(record.originalPath().bytes(), path);
            EXPECT_TRUE(OddNames::exists(record.vaultPath().bytes()));
            // With the payload prefix in front, a 255-byte name no longer fits in one folder
            // entry, so the vault has to shorten its own copy of the name while originalPath keeps
            // every byte.
            EXPECT_LE(record.vaultPath().fileName().size(), 255);
            EXPECT_EQ(record.sha256, platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::sha256, content));

            const QList<QuarantineRecord> listed = manager.listQuarantinedItems();
            ASSERT_EQ(listed.size(), 1);
            EXPECT_EQ(listed.first().originalPath().bytes(), path);
            manager.restore(listed.first());
            EXPECT_EQ(OddNames::contentsOf(path), content);
            struct stat st
            {
            };
            EXPECT_EQ(::lstat(path.constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
            EXPECT_TRUE(data.vaultEntries().isEmpty());
            ::unlink(path.constData());
        }
    }
}

} // namespace
} // namespace zelvix
