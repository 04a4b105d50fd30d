#include "EventWait.h"
#include "FakePasteboard.h"
#include "InLanguage.h"
#include "PrivacyCleanerPresenter.h"
#include "PrivacyScanner.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace zelvix;
using namespace zelvix::test;

namespace {

QString harness()
{
    return QUrl::fromLocalFile(QStringLiteral(ZELVIX_SWEEPERS_QML "/PrivacyHarness.qml")).toString();
}

PrivacyItem item(const char* id, const char* name, PrivacyCategory category, std::int64_t size, bool safe)
{
    PrivacyItem i;
    i.id = QString::fromUtf8(id);
    i.appName = QString::fromUtf8(name);
    i.icon = QStringLiteral("globe");
    i.category = category;
    i.sizeBytes = size;
    i.count = 4;
    i.isSafeDefault = safe;
    return i;
}

/// A scanner whose disk work is a list the test sets and a clean the test can hold.
class PrivacyCleanerScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        Settings::shared().setLanguage(AppLanguage::english);
        list = {item("chrome_cache", "Google Chrome", PrivacyCategory::browserCache, 2000000, true),
                item("chrome_history", "Google Chrome", PrivacyCategory::browserHistory, 3000, false),
                item("system_quicklook_cache", "System macOS", PrivacyCategory::systemTraces, 0, true)};
    }
    void TearDown() override
    {
        openClean();
        waitUntil([this] { return !scanner.isCleaning() && !scanner.isScanning(); });
    }

    PrivacyScanner::Services services()
    {
        PrivacyScanner::Services s;
        s.homeDirectory = QStringLiteral("/nonexistent-home");
        s.checkFullDiskAccess = [] { return true; };
        s.pasteboard = &pasteboard;
        s.playTrashSound = [] {};
        s.scanTraces = [this](const PrivacyScanInputs&) {
            std::lock_guard lock(mutex);
            return list;
        };
        s.removeTraces = [this](const std::vector<PrivacyItem>& taken, const QString&) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return cleanOpen; });
            std::int64_t freed = 0;
            for (const PrivacyItem& gone : taken) {
                removed.append(gone.id);
                freed += gone.sizeBytes;
                std::erase_if(list, [&gone](const PrivacyItem& i) { return i.id == gone.id; });
            }
            return freed;
        };
        // The clean as the engine reports it: with `holdHistory`, the history's browser holds it.
        s.cleanTraces = [this, remove = s.removeTraces](const std::vector<PrivacyItem>& taken, const QString& home) {
            std::vector<PrivacyItem> cleaned;
            std::vector<PrivacyItem> held;
            for (const PrivacyItem& i : taken)
                (holdHistory && i.id == QLatin1String("chrome_history") ? held : cleaned).push_back(i);
            return PrivacyCleanOutcome{remove(cleaned, home), held};
        };
        return s;
    }
    void openClean()
    {
        std::lock_guard lock(mutex);
        cleanOpen = true;
        changed.notify_all();
    }
    QStringList removedIDs()
    {
        std::lock_guard lock(mutex);
        return removed;
    }

    bool load(QmlLoadChecker& checker)
    {
        const bool loaded = checker.loadWithProperties(harness(), {{"testScanner", QVariant::fromValue<QObject*>(&scanner)}});
        EXPECT_TRUE(loaded) << checker.warnings().join('\n').toStdString();
        return loaded;
    }
    QQuickItem* find(const QmlLoadChecker& checker, const QString& name) const
    {
        return findItem(checker.root(), name);
    }
    QString text(const QmlLoadChecker& checker, const QString& name) const
    {
        return find(checker, name)->property("text").toString();
    }
    bool ticked(const QmlLoadChecker& checker, const QString& id) const
    {
        return find(checker, "privacyCheck_" + id)->property("checked").toBool();
    }
    static void expectNoWarnings(const QmlLoadChecker& checker)
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<PrivacyItem> list;
    QStringList removed;
    bool cleanOpen = true;
    std::atomic<bool> holdHistory = false;
    FakePasteboard pasteboard;
    PrivacyScanner scanner{services()};
};

} // namespace

TEST_F(PrivacyCleanerScreenTest, OpeningScansThenShowsTheSectionsWithTheSafeItemsTicked)
{
    const InLanguage polish(AppLanguage::polish);
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning() && shown(find(checker, "privacyList")); }));
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(find(checker, "privacyScanningPlaceholder")));
    EXPECT_FALSE(shown(find(checker, "privacyEmptyState")));
    EXPECT_TRUE(shown(find(checker, "privacySection_browserCache")));
    EXPECT_TRUE(shown(find(checker, "privacySection_systemTraces")));
    EXPECT_EQ(find(checker, "privacySection_browserCookies"), nullptr);
    EXPECT_EQ(find(checker, "privacySection_cliTraces"), nullptr);
    EXPECT_TRUE(ticked(checker, "chrome_cache"));
    EXPECT_FALSE(ticked(checker, "chrome_history"));
    EXPECT_TRUE(shown(find(checker, "privacySensitive_chrome_history")));
    EXPECT_FALSE(shown(find(checker, "privacySensitive_chrome_cache")));
    EXPECT_EQ(text(checker, "privacySelectionSummary"), "Zaznaczono: 2 pozycji");
    EXPECT_EQ(text(checker, "privacySelectionTotal"), "2 MB");
    expectNoWarnings(checker);
}

TEST_F(PrivacyCleanerScreenTest, HeaderButtonsChooseWhatIsTicked)
{
    const InLanguage polish(AppLanguage::polish);
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
    QmlLoadChecker::settle();
    EXPECT_EQ(text(checker, "privacyAllOrNoneText"), "Wszystko");
    click(find(checker, "privacyAllOrNone"));
    EXPECT_EQ(scanner.selectedItemIDs().size(), 3);
    QmlLoadChecker::settle();
    EXPECT_EQ(text(checker, "privacyAllOrNoneText"), "Odznacz");
    click(find(checker, "privacyAllOrNone"));
    EXPECT_TRUE(scanner.selectedItemIDs().isEmpty());
    QmlLoadChecker::settle();

    // With nothing ticked the button is off and the total reads zero.
    EXPECT_FALSE(find(checker, "privacyCleanButton")->isEnabled());
    EXPECT_EQ(text(checker, "privacySelectionTotal"), "Zero KB");
    click(find(checker, "privacyCleanButton"));
    EXPECT_FALSE(shown(find(checker, "privacyConfirmation")));

    click(find(checker, "privacyCheck_chrome_history"));
    EXPECT_EQ(scanner.selectedItemIDs(), QSet<QString>{"chrome_history"});
    click(find(checker, "privacyRecommended"));
    EXPECT_EQ(scanner.selectedItemIDs(), (QSet<QString>{"chrome_cache", "system_quicklook_cache"}));
    expectNoWarnings(checker);
}

TEST_F(PrivacyCleanerScreenTest, TheConfirmationNamesWhatGoesAndCancelRemovesNothing)
{
    const InLanguage polish(AppLanguage::polish);
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
    QmlLoadChecker::settle();
    click(find(checker, "privacyCheck_chrome_history"));
    QmlLoadChecker::settle();
    click(find(checker, "privacyCleanButton"));
    QQuickItem* alert = find(checker, "privacyConfirmation");
    ASSERT_TRUE(shown(alert));
    EXPECT_EQ(findItem(alert, "alertTitle")->property("text").toString(),
              QString::fromUtf8("Trwale usunąć zaznaczone ślady?"));
    EXPECT_EQ(findItem(alert, "alertMessage")->property("text").toString(),
              QString::fromUtf8("Tej operacji nie można cofnąć."));
    EXPECT_EQ(findItem(alert, "alertConfirm")->property("text").toString(), QString::fromUtf8("Usuń trwale"));
    EXPECT_EQ(findItem(alert, "alertCancel")->property("text").toString(), "Anuluj");
    EXPECT_EQ(text(checker, "privacyConfirmationTotal"), QString::fromUtf8("Zaznaczono: 3 pozycji · 2 MB"));
    QObject* screen = find(checker, "privacyScreen")->property("screen").value<QObject*>();
    EXPECT_EQ(screen->property("confirmationLines").toStringList(),
              (QStringList{QString::fromUtf8("Google Chrome · Pamięć podręczna stron (Cache)"),
                           QString::fromUtf8("Google Chrome · Historia przeglądania i pobierania"),
                           QString::fromUtf8("System Linux · Ślady systemowe i ostatnie pliki")}));
    click(findItem(alert, "alertCancel"));
    EXPECT_FALSE(shown(alert));
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(scanner.isCleaning());
    EXPECT_TRUE(removedIDs().isEmpty());
    expectNoWarnings(checker);
}

TEST_F(PrivacyCleanerScreenTest, ACleanHidesTheButtonsThenReportsAndEndsEmpty)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
    QmlLoadChecker::settle();
    click(find(checker, "privacyCheck_chrome_history"));
    {
        std::lock_guard lock(mutex);
        cleanOpen = false;
    }
    click(find(checker, "privacyCleanButton"));
    click(findItem(find(checker, "privacyConfirmation"), "alertConfirm"));
    ASSERT_TRUE(scanner.isCleaning());
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(find(checker, "privacyHeaderButtons")));
    EXPECT_FALSE(find(checker, "privacyCleanButton")->isEnabled());
    EXPECT_TRUE(shown(find(checker, "privacyCleaningSpinner")));
    // A second clean meanwhile changes nothing.
    QSignalSpy cleaned(&scanner, &PrivacyScanner::cleanFinished);
    scanner.cleanSelected();
    openClean();
    ASSERT_TRUE(waitUntil([&] { return cleaned.count() == 1 && !scanner.isScanning(); }));
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(cleaned.count(), 1);
    EXPECT_EQ(removedIDs().size(), 3);
    QmlLoadChecker::settle();

    // Everything went: the rescan finds nothing and the empty state replaces list and bar.
    EXPECT_TRUE(shown(find(checker, "privacyEmptyState")));
    EXPECT_FALSE(shown(find(checker, "privacyList")));
    EXPECT_FALSE(shown(find(checker, "privacyBottomBar")));
    // Nothing left to tick: only the refresh stays in the header.
    EXPECT_TRUE(shown(find(checker, "privacyRefresh")));
    EXPECT_FALSE(shown(find(checker, "privacyRecommended")));
    EXPECT_FALSE(shown(find(checker, "privacyAllOrNone")));
    EXPECT_EQ(scanner.actionMessage(), "Freed 2 MB");
    expectNoWarnings(checker);
}

TEST_F(PrivacyCleanerScreenTest, TheResultLineShowsWhenItemsRemain)
{
    list.push_back(item("cli_shell_history", "Terminal & Narzędzia CLI", PrivacyCategory::cliTraces, 10, false));
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
    QSignalSpy cleaned(&scanner, &PrivacyScanner::cleanFinished);
    scanner.cleanSelected();
    ASSERT_TRUE(waitUntil([&] { return cleaned.count() == 1 && !scanner.isScanning(); }));
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown(find(checker, "privacyActionMessage")));
    EXPECT_EQ(text(checker, "privacyActionMessage"), "Freed 2 MB");
    EXPECT_TRUE(shown(find(checker, "privacyRow_chrome_history")));
    expectNoWarnings(checker);
}

TEST_F(PrivacyCleanerScreenTest, ADatabaseItsBrowserHoldsIsNamedUnderTheListUntilTheNextScan)
{
    holdHistory = true;
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(find(checker, "privacyHeldOpenMessage")));
    scanner.setSelectedItemIDs({"chrome_cache", "chrome_history"});
    QSignalSpy cleaned(&scanner, &PrivacyScanner::cleanFinished);
    scanner.cleanSelected();
    ASSERT_TRUE(waitUntil([&] { return cleaned.count() == 1 && !scanner.isScanning(); }));
    QmlLoadChecker::settle();
    ASSERT_EQ(scanner.heldOpenItems().size(), 1u);
    EXPECT_TRUE(shown(find(checker, "privacyHeldOpenMessage")));
    EXPECT_EQ(text(checker, "privacyHeldOpenMessage"),
              "Left as they were, their browser holds them open: " +
                  PrivacyCleanerPresenter::confirmationLine(scanner.heldOpenItems()[0]) +
                  ". Close the browser and clean again.");
    EXPECT_EQ(text(checker, "privacyActionMessage"), "Freed 2 MB");
    EXPECT_TRUE(shown(find(checker, "privacyRow_chrome_history")));
    QSignalSpy scanned(&scanner, &PrivacyScanner::scanFinished);
    scanner.scan();
    ASSERT_TRUE(waitUntil([&] { return scanned.count() == 1; }));
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(find(checker, "privacyHeldOpenMessage")));
    expectNoWarnings(checker);
}
