// Names that are not text go into the vault and back by their own bytes; their records keep
// the bytes beside the URLs, and a record of a plain name stays as it always was.
#include "VaultFixture.h"

#include "OddNamesFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

namespace OddNames = test::OddNames;

QJsonObject metadataOf(const test::VaultFixture& fixture, const QuarantineRecord& record)
{
    return QJsonDocument::fromJson(
               test::contentsOf(fixture.itemFolder(record) + QStringLiteral("/metadata.json")))
        .object();
}

TEST(VaultOddNamesTest, EachNameGoesInAndBackByItsBytesAndItsSiblingStays)
{
    for (const OddNames::Name& odd : OddNames::all()) {
        SCOPED_TRACE(odd.name.toHex().toStdString());
        test::VaultFixture fixture;
        QuarantineManager manager(fixture.dataFolder());
        OddNames::plant(fixture.files(), OddNames::distinctContents);
        const auto before = OddNames::listing(fixture.files());
        const platform::NativePath path(OddNames::pathIn(fixture.files(), odd.name));

        const QuarantineRecord record = manager.isolate(path, GuardSentence::plain(QStringLiteral("Test")),
                                                        FindingCategory::malwareSignature);
        EXPECT_EQ(OddNames::listing(fixture.files()), OddNames::without(before, odd.name));
        EXPECT_EQ(record.originalPath(), path);
        EXPECT_EQ(record.sha256, platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::sha256,
                                                               OddNames::distinctContents(odd.name)));
        EXPECT_TRUE(OddNames::exists(record.vaultPath().bytes()));

        const QJsonObject metadata = metadataOf(fixture, record);
        // The payload name may have lost the odd bytes to the name limit, and be text again.
        const bool isText = path.isExactText();
        const bool payloadIsText = record.vaultPath().isExactText();
        EXPECT_EQ(metadata.contains(QStringLiteral("originalURLBytes")), !isText);
        EXPECT_EQ(metadata.contains(QStringLiteral("vaultURLBytes")), !payloadIsText);
        // The eleven keys of every record, the title's sentence and the seal, then the bytes
        // where needed.
        EXPECT_EQ(metadata.size(), 13 + int(!isText) + int(!payloadIsText));
        EXPECT_EQ(metadata.value(QStringLiteral("seal")).toString().size(), 64);

        // What the vault lists is what it acts on: the record read back from disk.
        const QList<QuarantineRecord> listed = manager.listQuarantinedItems();
        ASSERT_EQ(listed.size(), 1);
        EXPECT_EQ(listed.first().originalPath(), path);
        EXPECT_EQ(listed.first().vaultPath(), record.vaultPath());
        manager.restore(listed.first());
        EXPECT_EQ(OddNames::listing(fixture.files()), before);
        EXPECT_TRUE(fixture.vaultEntries().isEmpty());
    }
}

} // namespace
} // namespace zelvix
