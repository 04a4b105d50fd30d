// Findings and alerts written before they kept their sentences' kinds: each sentence is read
// back from its Polish text once, and the record is written in the present form, which still
// carries every member of the earlier one as it was.

#include "GuardModelCodecs.h"

#include "BrowserExtensionItem.h"
#include "DylibAuditResult.h"
#include "GuardFinding.h"
#include "GuardJson.h"
#include "NetworkConnectionItem.h"
#include "PrivacyAccessEvent.h"
#include "RealTimeSecurityAlert.h"
#include "TCCPermissionEntry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// What `qHash` gave the finding of "GuardFinding-evidence-earlier.json" before the evidence kept
// its entries as sentences.
constexpr quint64 kEarlierFindingHash = 3720889389757317793ULL;

QJsonObject objectOf(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// The present form less `keys` is the earlier form, member for member; a key "outer/inner" names
// a member of a nested record.
void expectEarlierMembersKept(const QByteArray& present, const QByteArray& earlier, const QStringList& keys)
{
    QJsonObject object = objectOf(present);
    for (const QString& key : keys) {
        const QString outer = key.section(QLatin1Char('/'), 0, 0);
        const QString inner = key.section(QLatin1Char('/'), 1);
        if (inner.isEmpty()) {
            EXPECT_TRUE(object.contains(key)) << qPrintable(key);
            object.remove(key);
            continue;
        }
        QJsonObject nested = object.value(outer).toObject();
        EXPECT_TRUE(nested.contains(inner)) << qPrintable(key);
        nested.remove(inner);
        object.insert(outer, nested);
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
    expectEarlierMembersKept(present, earlier,
                             {QStringLiteral("titleSentence"), QStringLiteral("evidence/matchedSentences")});
    // Once: the present form is read from the sentence it stores, not from the text again.
    EXPECT_EQ(GuardJson::decode<GuardFinding>(present), finding);
    QByteArray plainText = present;
    plainText.replace(GuardJson::encode(finding.title).constData(), "\"Osierocony wpis: kept as written\"");
    ASSERT_NE(plainText, present);
    EXPECT_EQ(GuardJson::decode<GuardFinding>(plainText).title,
              GuardSentence::plain(QStringLiteral("Osierocony wpis: kept as written")));
}

// A finding's evidence written before it kept its entries as kinds: each of the kit's sentences
// among the matched strings is read back once, a matched string stays plain, and the finding
// hashes as it always has, so a stored finding keeps its identity.
TEST(GuardStoredSentencesTest, AnEarlierFindingsEvidenceReadsItsSentencesOnceAndKeepsItsIdentity)
{
    const QByteArray earlier = guardFixture(QStringLiteral("GuardFinding-evidence-earlier.json"));
    ASSERT_FALSE(earlier.contains("matchedSentences"));
    const GuardFinding finding = GuardJson::decode<GuardFinding>(earlier);
    EXPECT_EQ(finding.evidence.matched,
              (QList<GuardSentence>{GuardSentence::of(GuardPhraseKind::reasonPersistenceTemporaryFolder,
                                                      {QStringLiteral("/tmp/.x/run")}),
                                    GuardSentence::of(GuardPhraseKind::reasonPersistenceOrphaned),
                                    GuardSentence::plain(QStringLiteral("curl -fsSL"))}));
    // The value the earlier form's reader computes for this record.
    EXPECT_EQ(qHash(finding), size_t(kEarlierFindingHash));

    const QByteArray present = GuardJson::encode(finding);
    expectEarlierMembersKept(present, earlier, {QStringLiteral("evidence/matchedSentences")});
    const GuardFinding reread = GuardJson::decode<GuardFinding>(present);
    EXPECT_EQ(reread, finding);
    EXPECT_EQ(qHash(reread), qHash(finding));

    // Once: a matched string kept in the present form stays plain, whatever it spells.
    GuardFinding lookalike = finding;
    lookalike.evidence.matched = {
        GuardSentence::plain(GuardPhrases::text(GuardPhraseKind::reasonPersistenceOrphaned))};
    EXPECT_EQ(GuardJson::decode<GuardFinding>(GuardJson::encode(lookalike)).evidence.matched,
              lookalike.evidence.matched);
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

TEST(GuardStoredSentencesTest, AnEarlierSocketReadsItsJoinedReasonOnce)
{
    const QByteArray earlier = guardFixture(QStringLiteral("NetworkConnectionItem-earlier.json"));
    ASSERT_FALSE(earlier.contains("Sentences"));
    const NetworkConnectionItem socket = GuardJson::decode<NetworkConnectionItem>(earlier);
    ASSERT_TRUE(socket.suspiciousReasons.has_value());
    EXPECT_EQ(*socket.suspiciousReasons,
              QList<GuardSentence>{GuardSentence::of(GuardPhraseKind::reasonCommandAndControlPort, {"4444"})});

    const QByteArray present = GuardJson::encode(socket);
    expectEarlierMembersKept(present, earlier, {QStringLiteral("suspiciousReasonSentences")});
    EXPECT_EQ(GuardJson::decode<NetworkConnectionItem>(present), socket);

    // An empty text was a socket judged clean; a missing one, a socket never judged.
    QJsonObject clean = objectOf(earlier);
    clean.insert(QStringLiteral("suspiciousReason"), QString());
    EXPECT_EQ(GuardJson::decode<NetworkConnectionItem>(QJsonDocument(clean).toJson()).suspiciousReasons,
              QList<GuardSentence>{});
    clean.remove(QStringLiteral("suspiciousReason"));
    EXPECT_FALSE(GuardJson::decode<NetworkConnectionItem>(QJsonDocument(clean).toJson()).suspiciousReasons);
    // A text that is no reason of the monitor's stays as it was written.
    QJsonObject foreign = objectOf(earlier);
    foreign.insert(QStringLiteral("suspiciousReason"), QStringLiteral("Dwa powody. Tu."));
    EXPECT_EQ(GuardJson::decode<NetworkConnectionItem>(QJsonDocument(foreign).toJson()).suspiciousReasons,
              QList<GuardSentence>{GuardSentence::plain(QStringLiteral("Dwa powody. Tu."))});
}

TEST(GuardStoredSentencesTest, AnEarlierPrivacyGrantReadsItsReasonOnce)
{
    const QByteArray earlier = guardFixture(QStringLiteral("TCCPermissionEntry-earlier.json"));
    ASSERT_FALSE(earlier.contains("Sentence"));
    const TCCPermissionEntry entry = GuardJson::decode<TCCPermissionEntry>(earlier);
    EXPECT_EQ(entry.suspiciousReason,
              GuardSentence::of(GuardPhraseKind::reasonGrantHighUntrusted, {QStringLiteral("Pełny dostęp do dysku (FDA)")}));

    const QByteArray present = GuardJson::encode(entry);
    EXPECT_EQ(present.toStdString(), guardFixture(QStringLiteral("TCCPermissionEntry.json")).toStdString());
    expectEarlierMembersKept(present, earlier, {QStringLiteral("suspiciousReasonSentence")});
    EXPECT_EQ(GuardJson::decode<TCCPermissionEntry>(present), entry);
}

TEST(GuardStoredSentencesTest, AnEarlierBrowserExtensionReadsEachReasonOnce)
{
    const QByteArray earlier = guardFixture(QStringLiteral("BrowserExtensionItem-earlier.json"));
    ASSERT_FALSE(earlier.contains("Sentences"));
    const BrowserExtensionItem extension = GuardJson::decode<BrowserExtensionItem>(earlier);
    EXPECT_EQ(extension.suspiciousReasons,
              QList<GuardSentence>{GuardSentence::of(GuardPhraseKind::reasonExtensionAllSites)});

    const QByteArray present = GuardJson::encode(extension);
    EXPECT_EQ(present.toStdString(), guardFixture(QStringLiteral("BrowserExtensionItem.json")).toStdString());
    expectEarlierMembersKept(present, earlier, {QStringLiteral("suspiciousReasonSentences")});
    EXPECT_EQ(GuardJson::decode<BrowserExtensionItem>(present), extension);
}

TEST(GuardStoredSentencesTest, AnEarlierLibraryAuditReadsEachNameAndDetailOnce)
{
    const QByteArray earlier = guardFixture(QStringLiteral("DylibAuditResult-earlier.json"));
    ASSERT_FALSE(earlier.contains("Sentence"));
    const DylibAuditResult audit = GuardJson::decode<DylibAuditResult>(earlier);
    ASSERT_EQ(audit.items.size(), 3);
    // A name the auditor made from its own pattern reads back as that pattern; a setting's name
    // and the details it did not word stay as they were written.
    EXPECT_EQ(audit.items[1].name,
              GuardSentence::of(GuardPhraseKind::nameLibraryFromTemporaryFolder, {QStringLiteral("libx.dylib")}));
    EXPECT_EQ(audit.items[0].name, GuardSentence::plain(QStringLiteral("com.example.agent.plist → DYLD_INSERT_LIBRARIES")));
    EXPECT_FALSE(audit.items[2].details.isPhrase());

    const QByteArray present = GuardJson::encode(audit);
    EXPECT_EQ(present.toStdString(), guardFixture(QStringLiteral("DylibAuditResult.json")).toStdString());
    const QJsonArray presentItems = objectOf(present).value(QStringLiteral("items")).toArray();
    const QJsonArray earlierItems = objectOf(earlier).value(QStringLiteral("items")).toArray();
    ASSERT_EQ(presentItems.size(), earlierItems.size());
    for (qsizetype i = 0; i < presentItems.size(); ++i) {
        QJsonObject item = presentItems.at(i).toObject();
        EXPECT_TRUE(item.contains(QStringLiteral("nameSentence")));
        EXPECT_TRUE(item.contains(QStringLiteral("detailsSentence")));
        item.remove(QStringLiteral("nameSentence"));
        item.remove(QStringLiteral("detailsSentence"));
        EXPECT_EQ(item, earlierItems.at(i).toObject());
    }
    EXPECT_EQ(GuardJson::decode<DylibAuditResult>(present), audit);
}

TEST(GuardStoredSentencesTest, AnEarlierPrivacyEventReadsTheWatchsOwnLabelsOnceAndNamesAsTheyAre)
{
    const QByteArray earlier = guardFixture(QStringLiteral("PrivacyAccessEvent-earlier.json"));
    ASSERT_FALSE(earlier.contains("Sentence"));
    const PrivacyAccessEvent event = GuardJson::decode<PrivacyAccessEvent>(earlier);
    EXPECT_EQ(event.deviceName, GuardSentence::of(GuardPhraseKind::eventBuiltInMicrophone));
    EXPECT_EQ(event.processName, GuardSentence::of(GuardPhraseKind::eventUnknownApplication));
    const QByteArray present = GuardJson::encode(event);
    expectEarlierMembersKept(present, earlier,
                             {QStringLiteral("deviceNameSentence"), QStringLiteral("processNameSentence")});
    EXPECT_EQ(GuardJson::decode<PrivacyAccessEvent>(present), event);

    // A process's own name is plain text, stored as it was named.
    const PrivacyAccessEvent named =
        GuardJson::decode<PrivacyAccessEvent>(guardFixture(QStringLiteral("PrivacyAccessEvent.json")));
    EXPECT_EQ(named.processName, GuardSentence::plain(QStringLiteral("zoom.us")));
    EXPECT_EQ(named.deviceName, GuardSentence::plain(QStringLiteral("FaceTime HD Camera")));
}
