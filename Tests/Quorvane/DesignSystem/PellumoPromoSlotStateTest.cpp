/*
 * Checks that closing a promo card is remembered per slot, through Settings, in a preferences file
 * inside a temporary directory. The fixture's start() opens that file anew and card() ties a card
 * to the resulting Settings and a slot name. Cards share nothing but the Settings, so a dismissal
 * reaches other cards, and later starts, through it.
 */
#include "PellumoPromoSlotState.h"
#include "preferences/Settings.h"
#include "UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace zelvix;
using platform::UserDefaults;

namespace {

class PellumoPromoSlotStateTest : public ::testing::Test
{
protected:
    /// A store over the domain file as it is on disk now, like a fresh start of the app.
    std::unique_ptr<Settings> start()
    {
        // The fixture keeps every UserDefaults until the test ends, so each outlives the Settings
        // built on it. Holding them by pointer keeps their addresses when the vector grows.
        m_defaults.push_back(std::make_unique<UserDefaults>(
            QStringLiteral("com.zelvix.app"), m_dir.filePath(QStringLiteral("com.zelvix.app.plist"))));
        return std::make_unique<Settings>(*m_defaults.back());
    }

    static std::unique_ptr<PellumoPromoSlotState> card(Settings& settings, const QString& slot)
    {
        auto state = std::make_unique<PellumoPromoSlotState>();
        // The card gets a plain pointer and does not own the Settings; the tests declare the
        // Settings first so that it is destroyed after the card.
        state->setSettings(&settings);
        state->setSlot(slot);
        return state;
    }

    // Declared before the stores, so the directory is removed only after they are destroyed.
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<UserDefaults>> m_defaults;
};

} // namespace

TEST_F(PellumoPromoSlotStateTest, ClosedSlotStaysClosedAfterARestart)
{
    {
        auto settings = start();
        auto apps = card(*settings, QStringLiteral("apps"));
        EXPECT_FALSE(apps->isDismissed());
        apps->dismiss();
        EXPECT_TRUE(apps->isDismissed());
    }
    // The card and Settings of the block are gone, but its UserDefaults is still held by the
    // fixture, so the dismissal must be readable without waiting for that store's destruction.
    auto settings = start();
    EXPECT_TRUE(card(*settings, QStringLiteral("apps"))->isDismissed());
    EXPECT_FALSE(card(*settings, QStringLiteral("diskScan"))->isDismissed());
}

TEST_F(PellumoPromoSlotStateTest, EveryCardOfTheSlotHidesAtOnceAndOthersStay)
{
    auto settings = start();
    auto uninstaller = card(*settings, QStringLiteral("apps"));
    auto appsTab = card(*settings, QStringLiteral("apps"));
    auto duplicates = card(*settings, QStringLiteral("duplicates"));
    int notified = 0;
    QObject::connect(appsTab.get(), &PellumoPromoSlotState::dismissedChanged, [&] { ++notified; });

    uninstaller->dismiss();

    EXPECT_TRUE(appsTab->isDismissed());
    // At least one signal is required; repeated ones are accepted.
    EXPECT_GE(notified, 1);
    EXPECT_FALSE(duplicates->isDismissed());
    EXPECT_EQ(settings->dismissedPellumoPromoSlots(), QStringList{QStringLiteral("apps")});
}

TEST_F(PellumoPromoSlotStateTest, UnknownSlotIsNeitherClosedNorRecorded)
{
    auto settings = start();
    auto nowhere = card(*settings, QStringLiteral("nowhere"));
    // A slot name that is not known makes this call do nothing, so no stray entry reaches the
    // saved list.
    nowhere->dismiss();
    EXPECT_FALSE(nowhere->isDismissed());
    EXPECT_TRUE(settings->dismissedPellumoPromoSlots().isEmpty());
}

TEST_F(PellumoPromoSlotStateTest, DestinationIsAWebPage)
{
    const QUrl url = PellumoPromoSlotState::destination();
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
}
