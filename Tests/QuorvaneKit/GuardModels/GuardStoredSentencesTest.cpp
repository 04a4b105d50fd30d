// Findings and alerts written before they kept their sentences' kinds: each sentence is read
// back from its Polish text once, and the record is written in the present form, which still
// carries every member of the earlier one as it was.

#include "GuardModelCodecs.h"

#include "GuardFinding.h"
#include "GuardJson.h"
#include "RealTimeSecurityAlert.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

QJsonObject objectOf(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// The present form less `keys` is the earlier form, member for member.
void expectEarlierMembersKept(const QByteArray& present, const QByteArray& earlier, const QStringList& keys)
{
    QJsonObject object = objectOf(present);
    for (const QString& key : keys) {
        EXPECT_TRUE(object.contains(key)) << qPrintable(key);
        object.remove(key);
    }
    EXPECT_EQ(object, objectOf(earlier));
}

} // namespace

TEST(GuardStoredSentencesTest, AnEarlierFindingReadsItsTitlesKindOnceAndKeepsItsText)
{
    const QByteArray earlier = guardFixture(QStringLiteral("GuardFinding-earlier.json"));
    ASSERT_FALSE(earlier.contains("titleSentence"));
    const GuardFinding finding = GuardJson::decode<GuardFinding>(earlier);
    EXPECT_EQ(finding.title, GuardSentence::of(GuardPhraseKind::titleOrphanedEntry,
                                               {QStringLiteral("Usługa systemd: miner.service")}));
    ASSERT_EQ(finding.title.values.size(), 1u);
    EXPECT_EQ(finding.title.values[0].kind, GuardPhraseKind::nameSystemdUnit);
    EXPECT_EQ(finding.title.polish(), QStringLiteral("Osierocony wpis: Usługa systemd: miner.service"));

    const QByteArray present = GuardJson::encode(finding);
    EXPECT_EQ(objectOf(present).value(QStringLiteral("titleSentence")).toObject().value(QStringLiteral("kind")),
              QStringLiteral("titleOrphanedEntry"));
    expectEarlierMembersKept(present, earlier, {QStringLiteral("titleSentence")});
    // Once: the present form is read from the sentence it stores, not from the text again.
    EXPECT_EQ(GuardJson::decode<GuardFinding>(present), finding);
    QByteArray plainText = present;
    plainText.replace(GuardJson::encode(finding.title).constData(), "\"Osierocony wpis: kept as written\"");
    ASSERT_NE(plainText, present);
    EXPECT_EQ(GuardJson::decode<GuardFinding>(plainText).title,
              GuardSentence::plain(QStringLiteral("Osierocony wpis: kept as written")));
}

TEST(GuardStoredSentencesTest, AnEarlierAlertReadsBothSentencesOnce)
{
    const QByteArray earlier = guardFixture(QStringLiteral("RealTimeSecurityAlert-earlier.json"));
    ASSERT_FALSE(earlier.contains("Sentence"));
    const RealTimeSecurityAlert alert = GuardJson::decode<RealTimeSecurityAlert>(earlier);
    EXPECT_EQ(alert.title, GuardSentence::of(GuardPhraseKind::alertInstallerTitle));
    EXPECT_EQ(alert.message.kind, GuardPhraseKind::alertInstallerMessage);
    EXPECT_EQ(alert.message.polish(),
              QStringLiteral("Wykryto podejrzany instalator: Aktualizacja.pkg. Skrypt preinstall pobiera kod z sieci."));

    const QByteArray present = GuardJson::encode(alert);
    EXPECT_EQ(present.toStdString(), guardFixture(QStringLiteral("RealTimeSecurityAlert.json")).toStdString());
    expectEarlierMembersKept(present, earlier, {QStringLiteral("titleSentence"), QStringLiteral("messageSentence")});
    EXPECT_EQ(GuardJson::decode<RealTimeSecurityAlert>(present), alert);
}
