// A vault item's threat as its card names it: from the record's sentence in the interface
// language, the same words for an item the previous release stored (its title only in Polish)
// as for one stored now.

#include "GuardScreenPresenters.h"
#include "GuardVaultList.h"
#include "InLanguage.h"
#include "QuarantineRecord.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

QuarantineRecord previousRelease()
{
    QFile file(fixturePath(QStringLiteral("GuardVault/metadata-previous-release.json")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QuarantineRecord::fromMetadataFile(file.readAll());
}

QString threatShown(const QuarantineRecord& record)
{
    GuardScreenPresenters presenters;
    return presenters.vaultCards(GuardVaultList(QList<QuarantineRecord>{record})).value(0).threatName;
}

TEST(GuardVaultCardWordingTest, AnItemOfThePreviousFormShowsTheSameWordsOnceConverted)
{
    const QuarantineRecord stored = previousRelease();
    ASSERT_FALSE(stored.threatSentence);
    const QuarantineRecord converted = stored.withThreatSentence();
    ASSERT_TRUE(converted.threatSentence);
    struct Case
    {
        AppLanguage language;
        const char* expected;
    };
    const Case cases[] = {
        {AppLanguage::english, "Orphaned entry: systemd service: miner.service"},
        {AppLanguage::polish, "Osierocony wpis: Usługa systemd: miner.service"},
    };
    for (const Case& c : cases) {
        const InLanguage shown(c.language);
        EXPECT_EQ(threatShown(stored), c.expected);
        EXPECT_EQ(threatShown(converted), c.expected);
    }
}

// The card words the record's sentence, not its Polish text: a sentence kept beside a title it
// does not match is the one shown.
TEST(GuardVaultCardWordingTest, TheCardWordsTheRecordsSentence)
{
    QuarantineRecord record = previousRelease();
    record.threatSentence = GuardSentence::of(GuardPhraseKind::titleSuspiciousProcess,
                                              {QStringLiteral("4711"), QStringLiteral("sh")});
    const InLanguage english(AppLanguage::english);
    EXPECT_EQ(threatShown(record), "Suspicious process [PID 4711]: sh");
    record.threatSentence = GuardSentence::plain(QStringLiteral("Trojan.Test"));
    EXPECT_EQ(threatShown(record), "Trojan.Test");
}

} // namespace
} // namespace zelvix::test
