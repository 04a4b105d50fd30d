#include "EventWait.h"
#include "InLanguage.h"
#include "PrivacyCleanerPresenter.h"
#include "PrivacyCleanerScreenModel.h"

#include <gtest/gtest.h>

using namespace zelvix;
namespace Presenter = PrivacyCleanerPresenter;

namespace {

PrivacyItem item(const char* id, PrivacyCategory category, std::int64_t size, bool safe)
{
    PrivacyItem i;
    i.id = QString::fromUtf8(id);
    i.appName = QString::fromUtf8(id);
    i.category = category;
    i.sizeBytes = size;
    i.isSafeDefault = safe;
    return i;
}

const std::vector<PrivacyItem> items = {
    item("history", PrivacyCategory::browserHistory, 2000, false),
    item("cache", PrivacyCategory::browserCache, 1500000, true),
    item("shell", PrivacyCategory::cliTraces, 300, false),
    item("cache2", PrivacyCategory::browserCache, 500000, true),
};

} // namespace

TEST(PrivacyCleanerPresenterTest, SectionsFollowTheFixedOrderAndSkipEmptyOnes)
{
    const test::InLanguage polish(AppLanguage::polish);
    const auto sections = Presenter::shownSections(items);
    EXPECT_EQ(sections, (std::vector<PrivacyCategory>{PrivacyCategory::browserCache, PrivacyCategory::browserHistory,
                                                      PrivacyCategory::cliTraces}));
    const auto caches = Presenter::itemsOf(items, PrivacyCategory::browserCache);
    ASSERT_EQ(caches.size(), 2u);
    EXPECT_EQ(caches[0].id, "cache");
    EXPECT_EQ(caches[1].id, "cache2");
    struct Title
    {
        PrivacyCategory category;
        const char* text;
    };
    for (const Title& t : {Title{PrivacyCategory::browserCache, "Pamięć podręczna stron (Cache)"},
                           Title{PrivacyCategory::browserHistory, "Historia przeglądania i pobierania"},
                           Title{PrivacyCategory::browserCookies, "Ciasteczka i dane witryn (Cookies)"},
                           Title{PrivacyCategory::systemTraces, "Ślady systemowe i ostatnie pliki"},
                           Title{PrivacyCategory::cliTraces, "Historia terminala i narzędzia CLI"}})
        EXPECT_EQ(Presenter::sectionTitle(t.category), QString::fromUtf8(t.text));
    EXPECT_EQ(PrivacyCategories::fromRawValue("cliTraces"), PrivacyCategory::cliTraces);
    EXPECT_EQ(PrivacyCategories::fromRawValue("CliTraces"), std::nullopt);
}

TEST(PrivacyCleanerPresenterTest, SelectionFiguresAndTheAllOrNoneButton)
{
    const test::InLanguage polish(AppLanguage::polish);
    struct Case
    {
        QSet<QString> selected;
        int count;
        const char* total;
        const char* allOrNone;
        QSet<QString> afterAllOrNone;
    };
    const QSet<QString> all = {"history", "cache", "shell", "cache2"};
    const QList<Case> cases = {
        {{}, 0, "Zero KB", "Wszystko", all},
        {{"cache", "cache2"}, 2, "2 MB", "Wszystko", all},
        {{"history", "shell"}, 2, "2 KB", "Wszystko", all},
        {all, 4, "2 MB", "Odznacz", {}},
    };
    for (const Case& c : cases) {
        const bool allSelected = Presenter::allSelected(items, c.selected);
        EXPECT_EQ(int(Presenter::selectedItems(items, c.selected).size()), c.count);
        EXPECT_EQ(Presenter::sizeText(Presenter::selectionTotal(items, c.selected)), QLatin1String(c.total));
        EXPECT_EQ(Presenter::allOrNoneTitle(allSelected), QLatin1String(c.allOrNone));
        EXPECT_EQ(Presenter::allOrNone(items, c.selected), c.afterAllOrNone);
    }
    EXPECT_EQ(Presenter::selectionSummary(3), "Zaznaczono: 3 pozycji");
    EXPECT_EQ(Presenter::countText(12), QString::fromUtf8("12 elementów"));
    EXPECT_EQ(Presenter::countText(1), QString::fromUtf8("1 elementów"));
    EXPECT_EQ(Presenter::confirmationLine(items[0]), QString::fromUtf8("history · Historia przeglądania i pobierania"));
}

TEST(PrivacyCleanerPresenterTest, SelectionButtonsShowOnlyWithSomethingToTick)
{
    struct Case
    {
        std::size_t itemCount;
        bool busy;
        bool shown;
    };
    for (const Case& c : {Case{4, false, true}, Case{1, false, true}, Case{0, false, false}, Case{4, true, false},
                          Case{0, true, false}})
        EXPECT_EQ(Presenter::showsSelectionButtons(c.itemCount, c.busy), c.shown)
            << c.itemCount << " items, busy " << c.busy;
}

TEST(PrivacyCleanerPresenterTest, ATickChangesOneRowOfItsSectionInPlace)
{
    const test::InLanguage polish(AppLanguage::polish);
    PrivacyScanner::Services services;
    services.scanTraces = [](const PrivacyScanInputs&) { return items; };
    PrivacyScanner scanner(services);
    PrivacyCleanerScreenModel screen;
    screen.setScanner(&scanner);
    screen.appear();
    ASSERT_TRUE(test::waitUntil([&] { return !scanner.isScanning(); }));
    ASSERT_EQ(screen.sections()->count(), 3);
    const auto role = [](const QAbstractItemModel* rows, const char* name) { return rows->roleNames().key(name); };
    const auto section = [&](int row) {
        RecordListModel* sections = screen.sections();
        PrivacyTraceSection read;
        read.id = sections->data(sections->index(row), role(sections, "categoryId")).toString();
        read.items = sections->data(sections->index(row), role(sections, "items")).value<RecordListModel*>();
        return read;
    };
    EXPECT_EQ(section(0).id, "browserCache");
    RecordListModel* caches = section(0).items;
    ASSERT_EQ(caches->count(), 2);

    QStringList told;
    for (RecordListModel* rows : {screen.sections(), section(1).items, section(2).items, caches}) {
        QObject::connect(rows, &QAbstractItemModel::dataChanged, [&, rows](const QModelIndex& top, const QModelIndex&) {
            told << QStringLiteral("%1 row %2").arg(rows == caches ? "caches" : "other").arg(top.row());
        });
        for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            QObject::connect(rows, signal, [&] { told << QStringLiteral("rows"); });
    }
    QObject::connect(&screen, &PrivacyCleanerScreenModel::hasSelectionChanged, [&] { told << "hasSelection"; });
    QObject::connect(&screen, &PrivacyCleanerScreenModel::selectionSummaryChanged, [&] { told << "summary"; });

    // The safe caches come ticked; the second one is unticked.
    screen.setSelected("cache2", false);
    EXPECT_EQ(told, (QStringList{"summary", "caches row 1"}));
    EXPECT_FALSE(caches->data(caches->index(1), role(caches, "selected")).toBool());
    EXPECT_EQ(screen.selectionSummary(), "Zaznaczono: 1 pozycji");
}

TEST(PrivacyCleanerPresenterTest, RowsNamedByWhatTheyHoldAreNamedInTheScreensLanguage)
{
    const struct
    {
        const char* id;
        const char* stored;
        const char* english;
        const char* polish;
    } cases[] = {
        {"cli_shell_history", "Terminal & Narzędzia CLI", "Terminal & CLI Tools", "Terminal & Narzędzia CLI"},
        {"system_clipboard", "Bieżący Schowek Systemowy", "Current System Clipboard", "Bieżący Schowek Systemowy"},
        {"system_recent_items", "System macOS", "Linux System", "System Linux"},
        {"system_quicklook_cache", "System macOS", "Linux System", "System Linux"},
        {"chrome_cache", "Google Chrome", "Google Chrome", "Google Chrome"},
    };
    for (const auto& c : cases) {
        PrivacyItem stored = item(c.id, PrivacyCategory::systemTraces, 10, false);
        stored.appName = QString::fromUtf8(c.stored);
        {
            const test::InLanguage english(AppLanguage::english);
            EXPECT_EQ(Presenter::row(stored, false).appName, QString::fromUtf8(c.english)) << c.id;
            EXPECT_TRUE(Presenter::confirmationLine(stored).startsWith(QString::fromUtf8(c.english) + " · "));
        }
        const test::InLanguage polish(AppLanguage::polish);
        EXPECT_EQ(Presenter::row(stored, false).appName, QString::fromUtf8(c.polish)) << c.id;
    }
}
