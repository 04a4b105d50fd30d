/*
 * Checks which actions need a confirmation question and how that question is worded. An action key
 * or a banner action is mapped to a Subject, or to nothing when no question is needed; texts()
 * then gives the title, message and button titles for that Subject in the current interface
 * language. The language lives in the shared Settings, so tests set it before calling texts(), and
 * the fixture puts English back afterwards.
 */
#include "actions/ActionConfirmation.h"
#include "actions/ActionsSection.h"
#include "preferences/Settings.h"

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

using Subject = ActionConfirmation::Subject;

/// Runs in a chosen interface language and goes back to English after.
class ActionConfirmationTest : public ::testing::Test
{
protected:
    // Runs after a failed assertion too, so a language set in a loop does not reach the next test.
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }
};

} // namespace

TEST_F(ActionConfirmationTest, OnlyTheFourJobsThatDeleteForGoodAsk)
{
    // Collected in the order of ActionsSection::actions(), so moving a row there changes the
    // expected list as well as adding a job that asks.
    QStringList asking;
    for (const ActionsSection::Entry& entry : ActionsSection::actions()) {
        if (ActionConfirmation::subjectOfAction(entry.key))
            asking << entry.key;
    }
    EXPECT_EQ(asking, (QStringList{"emptyTrash", "resetSimulators", "pruneDocker",
                                   "purgeLocalTimeMachineSnapshots"}));
    EXPECT_EQ(ActionConfirmation::subjectOfAction("emptyTrash"), Subject::trash);
    EXPECT_EQ(ActionConfirmation::subjectOfAction("pruneDocker"), Subject::dockerData);
    EXPECT_EQ(ActionConfirmation::subjectOfAction("resetSimulators"), Subject::simulators);
    EXPECT_EQ(ActionConfirmation::subjectOfAction("purgeLocalTimeMachineSnapshots"), Subject::localSnapshots);
    // The banner's trash button leads to the same subject as the trash row, so both ask the same
    // question. Opening the cleanup deletes nothing by itself and has no subject.
    EXPECT_EQ(ActionConfirmation::subjectOfBannerAction(SmartDiskAlertBanner::Action::emptyTrash),
              Subject::trash);
    EXPECT_FALSE(ActionConfirmation::subjectOfBannerAction(SmartDiskAlertBanner::Action::openCleanup));
    // A subject has to survive the trip to its raw value and back. Unknown texts give no subject,
    // and a capital letter is enough to make "Trash" unknown.
    for (Subject subject :
         {Subject::trash, Subject::dockerData, Subject::simulators, Subject::localSnapshots})
        EXPECT_EQ(ActionConfirmation::fromRawValue(ActionConfirmation::rawValue(subject)), subject);
    EXPECT_FALSE(ActionConfirmation::fromRawValue(""));
    EXPECT_FALSE(ActionConfirmation::fromRawValue("Trash"));
}

TEST_F(ActionConfirmationTest, TheTrashQuestionNamesHowMuchOnceItIsKnown)
{
    struct Case
    {
        AppLanguage language;
        std::optional<std::int64_t> bytes;
        const char* message;
    };
    // A size of 0 is worded like an unknown one, without brackets. Sizes count in powers of 1000,
    // so 1'500'000 bytes read 1.5 MB, and the decimal point stays a point in Polish and German
    // too.
    const Case cases[] = {
        {AppLanguage::english, std::nullopt,
         "Everything in the Trash will be deleted permanently. This cannot be undone."},
        {AppLanguage::english, 0,
         "Everything in the Trash will be deleted permanently. This cannot be undone."},
        {AppLanguage::english, 1'500'000,
         "Everything in the Trash (1.5 MB) will be deleted permanently. This cannot be undone."},
        {AppLanguage::polish, 2'350'000'000,
         "Cała zawartość Kosza (2.35 GB) zostanie trwale usunięta. Tej operacji nie można cofnąć."},
        {AppLanguage::german, 1'500'000,
         "Der gesamte Inhalt des Papierkorbs (1.5 MB) wird endgültig gelöscht. Dies kann nicht rückgängig "
         "gemacht werden."},
    };
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        EXPECT_EQ(ActionConfirmation::texts(Subject::trash, c.bytes).message, QString::fromUtf8(c.message));
    }
    Settings::shared().setLanguage(AppLanguage::polish);
    // Leaving out the byte count gives the wording for an unknown size. The whole set is compared
    // here, so title and both buttons are fixed as well.
    EXPECT_EQ(
        ActionConfirmation::texts(Subject::trash),
        (ActionConfirmation::Texts{QString::fromUtf8("Opróżnić Kosz?"),
                                   QString::fromUtf8("Cała zawartość Kosza zostanie trwale usunięta. Tej "
                                                     "operacji nie można cofnąć."),
                                   QString::fromUtf8("Opróżnij Kosz"), QStringLiteral("Anuluj")}));
}

TEST_F(ActionConfirmationTest, EachQuestionNamesWhatGoesWithItsOwnButton)
{
    struct Case
    {
        AppLanguage language;
        Subject subject;
        const char* title;
        const char* confirm;
        const char* named; // a word of the message that names what goes
        const char* cancel;
    };
    // Each text falls back separately: French has no Docker title, button or message and shows the
    // English ones, yet its cancel button is still "Annuler".
    const Case cases[] = {
        {AppLanguage::english, Subject::dockerData, "Prune Docker?", "Prune", "stopped containers", "Cancel"},
        {AppLanguage::english, Subject::simulators, "Erase all simulators?", "Erase All", "Xcode simulator",
         "Cancel"},
        {AppLanguage::english, Subject::localSnapshots, "Delete local snapshots?", "Delete Snapshots",
         "Time Machine snapshots", "Cancel"},
        {AppLanguage::polish, Subject::dockerData, "Wyczyścić system Docker?", "Wyczyść",
         "zatrzymane kontenery", "Anuluj"},
        {AppLanguage::polish, Subject::simulators, "Wymazać wszystkie symulatory?", "Wymaż wszystko",
         "symulator Xcode", "Anuluj"},
        {AppLanguage::polish, Subject::localSnapshots, "Usunąć lokalne migawki?", "Usuń migawki",
         "migawki Time Machine", "Anuluj"},
        // Languages without these rows' own titles ask in English, as the rows are titled.
        {AppLanguage::french, Subject::dockerData, "Prune Docker?", "Prune", "stopped containers", "Annuler"},
    };
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        const auto texts = ActionConfirmation::texts(c.subject);
        EXPECT_EQ(texts.title, QString::fromUtf8(c.title));
        EXPECT_EQ(texts.confirmTitle, QString::fromUtf8(c.confirm));
        EXPECT_EQ(texts.cancelTitle, QString::fromUtf8(c.cancel));
        // Only a fragment is looked for, so the rest of the message can be reworded as long as it
        // still names what will be deleted.
        EXPECT_TRUE(texts.message.contains(QString::fromUtf8(c.named))) << texts.message.toStdString();
    }
}
