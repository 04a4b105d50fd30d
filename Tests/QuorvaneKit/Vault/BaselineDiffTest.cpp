#include "BaselineFixture.h"
#include "GuardSentence.h"

#include "JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using test::BaselineFixture;

const QString toolPath = QStringLiteral("/usr/local/libexec/agent");
const QString movedPath = QStringLiteral("/opt/agent");

QStringList namesOf(const QList<PersistenceScanItem>& items)
{
    QStringList names;
    for (const auto& item : items)
        names << item.name.polish();
    return names;
}

/// One signed agent and its baseline; each test changes the machine and compares.
class BaselineDiffTest : public ::testing::Test
{
protected:
    BaselineDiffTest()
    {
        fixture.file(toolPath, "agent v1");
        fixture.sign(toolPath, CodeSignStatus::developerIDNotarized);
        baselineItems = {BaselineFixture::entry(QStringLiteral("agent"), QStringLiteral("Agent"), toolPath),
                         BaselineFixture::entry(QStringLiteral("old"), QStringLiteral("Old"), std::nullopt)};
        baseline = manager.createBaselineSnapshot(baselineItems);
    }

    BaselineDiffReport compare(const QList<PersistenceScanItem>& current)
    {
        const auto report = manager.diffCurrentAgainstBaseline(current);
        EXPECT_TRUE(report);
        return report.value_or(BaselineDiffReport{});
    }

    BaselineFixture fixture;
    SystemBaselineManager manager = fixture.manager();
    QList<PersistenceScanItem> baselineItems;
    SystemBaselineSnapshot baseline;
};

TEST_F(BaselineDiffTest, AnUnchangedSystemHasNoChanges)
{
    const BaselineDiffReport report = compare(baselineItems);
    EXPECT_FALSE(report.hasChanges());
    EXPECT_EQ(report.summary(),
              QStringLiteral("Brak zmian — stan systemu jest w 100% zgodny z punktem odniesienia."));
    EXPECT_EQ(report.baselineDate, baseline.createdAt);
    EXPECT_EQ(report.totalBaselineItemsCount, 2);
}

TEST_F(BaselineDiffTest, AddedAndRemovedEntriesAreSortedByName)
{
    const QList<PersistenceScanItem> current{
        baselineItems[0], BaselineFixture::entry(QStringLiteral("g"), QStringLiteral("Gamma"), std::nullopt),
        BaselineFixture::entry(QStringLiteral("a"), QStringLiteral("Alpha"), std::nullopt)};
    const BaselineDiffReport report = compare(current);
    EXPECT_EQ(namesOf(report.addedItems), (QStringList{"Alpha", "Gamma"}));
    EXPECT_EQ(namesOf(report.removedItems), QStringList{"Old"});
    EXPECT_TRUE(report.modifiedItems.isEmpty());
    EXPECT_EQ(report.summary(), QStringLiteral("+2 dodanych, -1 usuniętych"));
}

TEST_F(BaselineDiffTest, NamesSortByCodePointBeyondTheBasicPlane)
{
    const QString fullWidthA = QStringLiteral("\uFF21");
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const BaselineDiffReport report = compare(
        {baselineItems[0], baselineItems[1], BaselineFixture::entry(QStringLiteral("e"), emoji, std::nullopt),
         BaselineFixture::entry(QStringLiteral("f"), fullWidthA, std::nullopt)});
    EXPECT_EQ(namesOf(report.addedItems), (QStringList{fullWidthA, emoji}));
}

TEST_F(BaselineDiffTest, EachKindOfChangeHasItsTextInTheFixedOrder)
{
    const QString before = baseline.fileHashes.value(QStringLiteral("agent"));
    const QString digestText = QStringLiteral("Zmieniono sumę kontrolną pliku (SHA256 z %1... na %2...)");
    const QString verdictText =
        QStringLiteral("Zmieniono status podpisu Apple (z Developer ID (Notaryzowany) na "
                       "Podpis ad-hoc (Lokalny))");
    const QString executableText = QStringLiteral("Zmieniono docelowy plik wykonywalny");
    struct Case
    {
        const char* label;
        std::function<QString()> change; // answers the new executable path
        QString expected;                // "%1" stands for the new digest's first eight digits
    };
    const Case cases[] = {
        {"content changed",
         [&] {
             fixture.file(toolPath, "agent v2");
             return toolPath;
         },
         digestText.arg(before.left(8), QStringLiteral("%1"))},
        {"verdict changed after a first check",
         [&] {
             fixture.sign(toolPath, CodeSignStatus::adHoc);
             fixture.touch(toolPath, 5);
             return toolPath;
         },
         verdictText},
        {"moved, same file",
         [&] {
             fixture.file(movedPath, "agent v1");
             fixture.sign(movedPath, CodeSignStatus::developerIDNotarized);
             return movedPath;
         },
         executableText},
        {"all three",
         [&] {
             fixture.file(movedPath, "agent v3");
             fixture.sign(movedPath, CodeSignStatus::adHoc);
             return movedPath;
         },
         digestText.arg(before.left(8), QStringLiteral("%1")) + QStringLiteral("; ") + verdictText +
             QStringLiteral("; ") + executableText},
        {"file deleted",
         [&] {
             QFile::remove(fixture.host(toolPath));
             return toolPath;
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fixture.file(toolPath, "agent v1");
        fixture.sign(toolPath, CodeSignStatus::developerIDNotarized);
        fixture.touch(toolPath, 0);
        QFile::remove(fixture.host(movedPath));
        const QString executable = c.change();

        PersistenceScanItem agent = baselineItems[0];
        agent.executableURL = QUrl::fromLocalFile(executable);
        const BaselineDiffReport report = compare({agent, baselineItems[1]});
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(report.hasChanges());
            continue;
        }
        ASSERT_EQ(report.modifiedItems.size(), 1);
        const BaselineModifiedItem& modified = report.modifiedItems.first();
        const QString expected = c.expected.contains(QStringLiteral("%1"))
                                     ? c.expected.arg(modified.currentSHA256.value_or(QString()).left(8))
                                     : c.expected;
        EXPECT_EQ(modified.changeDescription(), expected);
        EXPECT_EQ(modified.currentItem, agent);
        EXPECT_EQ(modified.previousSHA256, before);
        EXPECT_EQ(modified.previousCodeSignStatus, CodeSignStatus::developerIDNotarized);
        EXPECT_EQ(report.summary(), QStringLiteral("~1 zmodyfikowanych"));
    }
}

TEST_F(BaselineDiffTest, TheLastOfARepeatedIdIsTheOneCompared)
{
    fixture.file(movedPath, "agent v1");
    fixture.sign(movedPath, CodeSignStatus::developerIDNotarized);
    PersistenceScanItem moved = baselineItems[0];
    moved.executableURL = QUrl::fromLocalFile(movedPath);
    const BaselineDiffReport report = compare({baselineItems[0], moved, baselineItems[1]});
    EXPECT_EQ(report.totalCurrentItemsCount, 3);
    ASSERT_EQ(report.modifiedItems.size(), 1);
    EXPECT_EQ(report.modifiedItems.first().currentItem, moved);
}

TEST(BaselineDiffWithoutBaselineTest, AnswersNothingAndReadsNoFile)
{
    BaselineFixture fixture;
    fixture.file(toolPath, "agent");
    SystemBaselineManager manager = fixture.manager();
    const QList<PersistenceScanItem> items{
        BaselineFixture::entry(QStringLiteral("agent"), QStringLiteral("Agent"), toolPath)};
    EXPECT_FALSE(manager.diffCurrentAgainstBaselineAsync(items).result());
    EXPECT_EQ(fixture.validator.cachedEntryCount(), 0);
}

TEST(BaselineDiffReportTest, SummariesAndEncodedMembers)
{
    const PersistenceScanItem item =
        BaselineFixture::entry(QStringLiteral("x"), QStringLiteral("X"), std::nullopt);
    const BaselineModifiedItem modified{
        .currentItem = item,
        .previousSHA256 = QStringLiteral("aa"),
        .currentSHA256 = std::nullopt,
        .previousCodeSignStatus = CodeSignStatus::adHoc,
        .currentCodeSignStatus = std::nullopt,
        .changes = {GuardSentence::of(GuardPhraseKind::baselineExecutableChanged)}};
    const auto report = [&](int added, int modifiedCount, int removed) {
        BaselineDiffReport r;
        r.addedItems = QList<PersistenceScanItem>(added, item);
        r.modifiedItems = QList<BaselineModifiedItem>(modifiedCount, modified);
        r.removedItems = QList<PersistenceScanItem>(removed, item);
        return r;
    };
    const std::tuple<int, int, int, QString> cases[] = {
        {0, 0, 0, QStringLiteral("Brak zmian — stan systemu jest w 100% zgodny z punktem odniesienia.")},
        {2, 0, 1, QStringLiteral("+2 dodanych, -1 usuniętych")},
        {0, 1, 0, QStringLiteral("~1 zmodyfikowanych")},
        {0, 0, 5, QStringLiteral("-5 usuniętych")},
        {2, 1, 3, QStringLiteral("+2 dodanych, ~1 zmodyfikowanych, -3 usuniętych")},
    };
    for (const auto& [added, modifiedCount, removed, summary] : cases) {
        EXPECT_EQ(report(added, modifiedCount, removed).summary(), summary);
        EXPECT_EQ(report(added, modifiedCount, removed).hasChanges(), added + modifiedCount + removed > 0);
    }

    const QJsonObject encoded =
        QJsonDocument::fromJson(platform::JsonWriter::write(report(1, 1, 1).toJson())).object();
    EXPECT_EQ(encoded.keys().size(), 7);
    const QJsonObject member = encoded.value(QStringLiteral("modifiedItems")).toArray().at(0).toObject();
    EXPECT_EQ(member.keys(),
              (QStringList{"changeDescription", "currentItem", "previousCodeSignStatus", "previousSHA256"}));
    EXPECT_EQ(member.value(QStringLiteral("previousCodeSignStatus")).toString(), QStringLiteral("adHoc"));
}

} // namespace
} // namespace zelvix
