// The whole update as a user meets it, on an X server of the test's own (run-under-xvfb): the
// application's window with its update card and settings screen, over a signed update on a
// loopback server that replaces a copy of the built application bundle for real; the new
// version's program records its start.

#include "EventWait.h"
#include "InstalledAppUpdateFixture.h"
#include "QmlLoadChecker.h"
#include "QuorvaneApp.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"
#include "UpdateBannerModel.h"
#include "WindowRendering.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
using test::findItem;
using test::InstalledAppUpdateFixture;
using test::shown;
using test::waitUntil;

// A busy machine runs the sanitized build slowly; these only bound a failure.
constexpr auto kSafety = 120s;

QString textOf(QQuickItem* root, const QString& objectName)
{
    QQuickItem* item = findItem(root, objectName);
    return item ? item->property("text").toString() : QString();
}

/// What the card's progress row shows at each change of its state: "bar" or "spinner", then
/// the text beside it. Read from the drawn items as each change is published, so no stage is
/// missed however fast the run goes.
class CardStages
{
public:
    explicit CardStages(QQuickItem* card)
    {
        auto* model = qobject_cast<UpdateBannerModel*>(card->property("model").value<QObject*>());
        EXPECT_NE(model, nullptr);
        if (!model)
            return;
        // Read after each change of the checker the card follows: the card's model, connected
        // first, has announced every property that moved, so the drawn row is whole again.
        QObject::connect(&UpdateChecker::shared(), &UpdateChecker::stateChanged, &m_context, [this, card] {
            QQuickItem* row = findItem(card, QStringLiteral("updateProgressRow"));
            if (!shown(row))
                return;
            const QString shape = shown(findItem(row, QStringLiteral("updateProgressBar")))
                                      ? QStringLiteral("bar ")
                                      : QStringLiteral("spinner ");
            const QString stage = shape + textOf(row, QStringLiteral("updateProgressText"));
            if (m_stages.isEmpty() || m_stages.last() != stage)
                m_stages.append(stage);
        });
    }

    /// The stages after the download: the leading ones, a bar with a percentage, dropped.
    QStringList afterDownload() const
    {
        QStringList rest = m_stages;
        while (!rest.isEmpty() && rest.first().startsWith(QStringLiteral("bar Downloading… ")))
            rest.removeFirst();
        return rest;
    }
    const QStringList& all() const { return m_stages; }

private:
    QObject m_context;
    QStringList m_stages;
};

const QStringList kStagesAfterDownload = {
    QStringLiteral("spinner Verifying the download…"),
    QStringLiteral("spinner Preparing the update…"),
    QStringLiteral("spinner Installing the new version…"),
    QStringLiteral("spinner Ready — Zelvix will relaunch."),
};

class UpdateEndToEndX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        static const bool rendering = (WindowRendering::apply(), true);
        (void)rendering;
        Settings& settings = Settings::shared();
        settings.setLanguage(AppLanguage::english);
        settings.setHasSeenWelcomeScreen(true);
        settings.setHasCompletedOnboarding(true);
        settings.setAutoUpdateCheckEnabled(true);
        // No check yet: the start-up check is due.
        settings.setLastUpdateCheckDate(std::nullopt);
        settings.setLastUpdateReminderDate(std::nullopt);
        settings.setSkippedUpdateVersion(std::nullopt);
        m_originalInfo =
            InstalledAppUpdateFixture::read(f.installedBundle() + QStringLiteral("/Contents/Info.plist"));
        ASSERT_FALSE(m_originalInfo.isEmpty());
        ASSERT_EQ(f.installerEnvironment.bundleIdentifier, QStringLiteral("com.zelvix.app"));
        ASSERT_FALSE(f.installerEnvironment.publicKey.isEmpty()) << "the test build carries the test key";
        UpdateChecker::setShared(f.checker.get());
    }

    void TearDown() override
    {
        m_app.reset();
        UpdateChecker::setShared(nullptr);
    }

    /// Starts the application and waits for its window.
    QQuickItem* openWindow()
    {
        m_app = std::make_unique<ZelvixApp>();
        m_app->show();
        QQuickView* window = m_app->popup();
        if (!window || !waitUntil([&] { return window->isExposed(); }, kSafety))
            return nullptr;
        return window->rootObject();
    }

    /// The start-up check found the update, and the dashboard's card offers it.
    QQuickItem* offeredCard(QQuickItem* root)
    {
        QQuickItem* card = findItem(root, QStringLiteral("updateBanner"));
        if (!card || !waitUntil([&] { return shown(card); }, kSafety))
            return nullptr;
        return card;
    }

    bool waitForStart()
    {
        return waitUntil([&] { return QFile::exists(f.startRecord()); }, kSafety);
    }

    /// The new version is in place and started; the old one went to the Trash.
    void expectReplacedAndStarted(const QStringList& trashedBefore)
    {
        EXPECT_EQ(InstalledAppUpdateFixture::read(f.startRecord()),
                  QFile::encodeName(f.installedProgram()) + '\n');
        EXPECT_EQ(f.quitCount, 1);
        EXPECT_EQ(InstalledAppUpdateFixture::read(f.installedProgram()), f.standInProgram());
        EXPECT_EQ(f.applicationsEntries(), QStringList{QStringLiteral("Quorvane.app")});
        QStringList trashed = f.trashedEntries();
        for (const QString& old : trashedBefore)
            trashed.removeOne(old);
        ASSERT_EQ(trashed.size(), 1) << trashed.join(u' ').toStdString();
        EXPECT_TRUE(QFileInfo(trashed.first()).fileName().startsWith(QStringLiteral("Quorvane-backup-")));
        EXPECT_EQ(InstalledAppUpdateFixture::read(trashed.first() + QStringLiteral("/Contents/Info.plist")),
                  m_originalInfo);
        EXPECT_TRUE(f.cacheEntries().isEmpty()) << f.cacheEntries().join(u' ').toStdString();
    }

    void expectUntouched()
    {
        EXPECT_EQ(
            InstalledAppUpdateFixture::read(f.installedBundle() + QStringLiteral("/Contents/Info.plist")),
            m_originalInfo);
        EXPECT_NE(InstalledAppUpdateFixture::read(f.installedProgram()), f.standInProgram());
        EXPECT_FALSE(QFile::exists(f.startRecord()));
        EXPECT_EQ(f.quitCount, 0);
    }

    InstalledAppUpdateFixture f;
    test::QmlLoadChecker m_warnings; // records what Qt prints while the application runs
    QByteArray m_originalInfo;
    std::unique_ptr<ZelvixApp> m_app;
};

TEST_F(UpdateEndToEndX11Test, UpdateOnTheDashboardShowsEveryStageThenStartsTheNewVersion)
{
    f.publish(f.archiveSize() / 2);
    const QStringList trashedBefore = f.trashedEntries();
    QQuickItem* root = openWindow();
    ASSERT_NE(root, nullptr);
    QQuickItem* card = offeredCard(root);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(textOf(card, QStringLiteral("updateTitle")), QStringLiteral("Zelvix 99.0.0 is available"));
    ASSERT_EQ(f.notifications.added().size(), 1u);
    EXPECT_EQ(f.notifications.added().front().identifier, QStringLiteral("update-available-99.0.0"));
    CardStages stages(card);

    test::click(findItem(card, QStringLiteral("updateButton")));
    // The server holds the second half back: the bar stands in the middle of the download.
    QQuickItem* bar = findItem(card, QStringLiteral("updateProgressBar"));
    ASSERT_TRUE(waitUntil(
        [&] {
            const double fraction = bar->property("fraction").toDouble();
            return shown(bar) && fraction > 0 && fraction < 1;
        },
        kSafety))
        << stages.all().join(u'|').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Downloading… [1-9][0-9]?%$"))
                    .match(textOf(card, QStringLiteral("updateProgressText")))
                    .hasMatch())
        << textOf(card, QStringLiteral("updateProgressText")).toStdString();
    expectUntouched();

    f.server.releaseHeld();
    ASSERT_TRUE(waitForStart()) << stages.all().join(u'|').toStdString();
    EXPECT_EQ(stages.all().first(), QStringLiteral("bar Downloading… 0%"));
    EXPECT_EQ(stages.afterDownload(), kStagesAfterDownload) << stages.all().join(u'|').toStdString();
    expectReplacedAndStarted(trashedBefore);
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.warnings().join(u'\n').toStdString();
}

TEST_F(UpdateEndToEndX11Test, ADigestMismatchShowsTheErrorRowAndRetryRunsTheUpdateAgain)
{
    f.publish();
    f.tamperWithArchive();
    const QStringList trashedBefore = f.trashedEntries();
    QQuickItem* root = openWindow();
    ASSERT_NE(root, nullptr);
    QQuickItem* card = offeredCard(root);
    ASSERT_NE(card, nullptr);

    test::click(findItem(card, QStringLiteral("updateButton")));
    QQuickItem* errorRow = findItem(card, QStringLiteral("updateErrorRow"));
    ASSERT_TRUE(waitUntil([&] { return shown(errorRow); }, kSafety));
    EXPECT_EQ(textOf(errorRow, QStringLiteral("updateErrorText")),
              QStringLiteral("The download is damaged or was altered — its checksum doesn't match."));
    EXPECT_FALSE(shown(findItem(card, QStringLiteral("updateActionRow"))));
    EXPECT_FALSE(shown(findItem(card, QStringLiteral("updateProgressRow"))));
    QQuickItem* retry = findItem(errorRow, QStringLiteral("updateRetryButton"));
    ASSERT_TRUE(shown(retry));
    expectUntouched();
    EXPECT_TRUE(f.cacheEntries().isEmpty()) << f.cacheEntries().join(u' ').toStdString();

    // The publisher puts the right archive back; Retry runs the whole update again.
    f.publish();
    CardStages stages(card);
    test::click(retry);
    ASSERT_TRUE(waitForStart()) << stages.all().join(u'|').toStdString();
    EXPECT_EQ(f.server.requestedPaths().count(QStringLiteral("/update.zip")), 2);
    ASSERT_FALSE(stages.all().isEmpty());
    EXPECT_TRUE(stages.all().first().startsWith(QStringLiteral("bar Downloading… ")));
    EXPECT_EQ(stages.afterDownload(), kStagesAfterDownload) << stages.all().join(u'|').toStdString();
    EXPECT_FALSE(shown(errorRow));
    expectReplacedAndStarted(trashedBefore);
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.warnings().join(u'\n').toStdString();
}

TEST_F(UpdateEndToEndX11Test, TheSettingsScreensConfirmationInstallsAndRelaunches)
{
    f.publish();
    const QStringList trashedBefore = f.trashedEntries();
    QQuickItem* root = openWindow();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(offeredCard(root), nullptr);

    test::click(findItem(root, QStringLiteral("settingsButton")));
    QQuickItem* card = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            card = findItem(root, QStringLiteral("settingsUpdateBanner"));
            return shown(card);
        },
        kSafety));
    test::click(findItem(card, QStringLiteral("updateButton")));

    // The update is downloaded and checked first; nothing is installed before the answer.
    QQuickItem* confirmation = findItem(root, QStringLiteral("updateConfirmation"));
    ASSERT_NE(confirmation, nullptr);
    ASSERT_TRUE(waitUntil([&] { return shown(confirmation); }, kSafety));
    EXPECT_EQ(textOf(confirmation, QStringLiteral("alertTitle")), QStringLiteral("Install Zelvix 99.0.0?"));
    QQuickItem* confirm = findItem(confirmation, QStringLiteral("alertConfirm"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->property("text").toString(), QStringLiteral("Install and relaunch"));
    expectUntouched();

    test::click(confirm);
    ASSERT_TRUE(waitForStart());
    EXPECT_FALSE(shown(confirmation));
    expectReplacedAndStarted(trashedBefore);
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace zelvix
