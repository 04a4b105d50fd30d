/*
 * Loads the detail pages and their building blocks and checks what they show by looking up items
 * by name and reading their properties. Page tests put a page into a real flyout window over a
 * fake state object, change that state, publish it and let the event loop settle before looking
 * again. Block tests load small harness pages instead and set properties directly on the items.
 * Language is fixed to English because texts are compared literally. The tests also collect QML
 * warnings and expect none at their end, so a broken binding fails a test even when the visible
 * values are right.
 */
#include "CPUDetailPresenter.h"
#include "DashboardFanItem.h"
#include "DetailFlyoutWindow.h"
#include "EventWait.h"
#include "FakeDetailPageState.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"

#include <QColor>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// The directory comes from a build-time macro and is joined with the slash by string literal
// concatenation, so the macro must expand to a string literal.
QString harness(const char* name)
{
    return QUrl::fromLocalFile(QStringLiteral(ZELVIX_DETAIL_PANELS_QML "/") + QLatin1String(name)).toString();
}

QString textOf(QQuickItem* item)
{
    // A missing item yields a marker text instead of a crash, so a failed comparison shows that
    // the item was not found rather than that it was empty.
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

/// A colour as drawn, in 8-bit channels (QML keeps colours that way).
QRgb drawn(QQuickItem* item)
{
    // A missing item gives 0, fully transparent black, which matches none of the opaque colours
    // expected here.
    return item ? item->property("color").value<QColor>().rgba() : 0;
}

QVariantMap laptopBattery(bool charging)
{
    // The 48 minutes are what the page turns into "48min remaining" while discharging.
    return {{"percentage", 76}, {"isCharging", charging}, {"minutesRemaining", 48}};
}

// The figures are picked for what the page derives from them: 1500 mA at 12000 mV is 1.5 A × 12 V
// = 18.0 W, the negative current means the battery is being drained, and 47 degrees is hot enough
// for the critical colour and glow.
QVariantMap laptopHealth()
{
    return {{"health", "Good"},           {"condition", ""},
            {"cycleCount", 312},          {"designCycleCount", 1000},
            {"temperatureCelsius", 47.0}, {"designCapacityMAh", 5103},
            {"maxCapacityMAh", 4382},     {"amperageMA", -1500},
            {"voltageMV", 12000},         {"isOnAC", false}};
}

class DetailPanelScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        // The settings object is shared, so the language is set for each test rather than relied
        // on from an earlier one.
        Settings::shared().setLanguage(AppLanguage::english);
    }

    static void expectNoWarnings(const QmlLoadChecker& checker)
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    /// A real flyout window showing `kind` over `state`, rendered offscreen.
    std::unique_ptr<DetailFlyoutWindow> flyoutOn(DetailPanelKind kind, QObject* state)
    {
        // The close callback only counts. It captures the fixture, so a window made here must not
        // outlive the test that asked for it.
        auto window = std::make_unique<DetailFlyoutWindow>([this] { ++m_closeRequests; });
        window->setFrame(QRect(40, 40, 420, 840));
        window->showContent(kind, state);
        window->orderFront();
        // Loading, layout and bindings need turns of the event loop; items are looked up only
        // after this.
        QmlLoadChecker::settle(150);
        return window;
    }

    int m_closeRequests = 0;
};

TEST_F(DetailPanelScreenTest, EveryPageLoadsInTheRootViewWithoutWarnings)
{
    QmlLoadChecker checker;
    FakeDetailPageState state;
    state.battery = laptopBattery(false);
    state.batteryHealth = laptopHealth();
    // A null state stands for a page opened before there is anything to show; the page must still
    // load and have a heading. A null title marks the pages whose heading depends on the machine.
    const struct
    {
        DetailPanelKind kind;
        QObject* state;
        const char* title;
    } cases[] = {
        {DetailPanelKind::battery, &state, "Battery"},
        {DetailPanelKind::battery, nullptr, "Battery"},
        {DetailPanelKind::cpu, &state, nullptr},
        {DetailPanelKind::memory, nullptr, "Memory"},
        {DetailPanelKind::disk, nullptr, nullptr},
        {DetailPanelKind::network, nullptr, "Network"},
        {DetailPanelKind::network, &state, "Network"},
    };
    for (const auto& c : cases) {
        auto window = flyoutOn(c.kind, c.state);
        QQuickItem* root = window->rootView();
        ASSERT_TRUE(root);
        // The root view has to fill the frame of 420 by 840 given to the window, whichever page it
        // holds.
        EXPECT_EQ(root->width(), 420);
        EXPECT_EQ(root->height(), 840);
        // The processor page is headed by this machine's chip, the disk page by its volume's name.
        if (c.kind == DetailPanelKind::cpu)
            EXPECT_EQ(textOf(findItem(root, "headerTitle")), CPUDetailPresenter::hostChipName());
        else if (c.title)
            EXPECT_EQ(textOf(findItem(root, "headerTitle")), QString::fromLatin1(c.title));
        else
            EXPECT_FALSE(textOf(findItem(root, "headerTitle")).isEmpty());
        // A visible placeholder would mean that the kind has no page of its own.
        EXPECT_FALSE(shown(findItem(root, "detailPlaceholder"))) << DetailPanelKinds::rawValue(c.kind).toStdString();
    }
    expectNoWarnings(checker);
}

TEST_F(DetailPanelScreenTest, TheCloseButtonAsksTheFlyoutToClose)
{
    QmlLoadChecker checker;
    auto window = flyoutOn(DetailPanelKind::cpu, nullptr);
    QQuickItem* close = findItem(window->rootView(), "closeButton");
    ASSERT_TRUE(close);
    // The button's right edge keeps a margin of 32 from the page's width of 420, so it must end at
    // x = 388.
    EXPECT_EQ(close->x() + close->width(), 420 - 32);
    click(close);
    // The click only sends the request to the owner through the callback; hiding the window is not
    // expected of the page.
    EXPECT_EQ(m_closeRequests, 1);
    expectNoWarnings(checker);
}

TEST_F(DetailPanelScreenTest, ACrossfadeKeepsTheOldPageOnTopUntilItEnds)
{
    QmlLoadChecker checker;
    auto window = flyoutOn(DetailPanelKind::cpu, nullptr);
    QQuickItem* first = window->rootView();
    // Showing a second kind while one is on display returns true, which here goes with a
    // crossfade: the new root becomes the current one and the old root stays as the outgoing one.
    EXPECT_TRUE(window->showContent(DetailPanelKind::battery, nullptr));
    QQuickItem* second = window->rootView();
    ASSERT_NE(first, second);
    EXPECT_EQ(window->outgoingRootView(), first);
    // The old page is drawn over the new one.
    const QList<QQuickItem*> stack = second->parentItem()->childItems();
    // Siblings with equal z are painted in child order, so the later index is the one on top.
    EXPECT_LT(stack.indexOf(second), stack.indexOf(first));
    window->setOutgoingOpacity(0.25);
    // Only the outgoing page is faded; as it lies on top, lowering its opacity reveals the new
    // page beneath.
    EXPECT_DOUBLE_EQ(first->opacity(), 0.25);
    window->endCrossfade();
    EXPECT_FALSE(window->outgoingRootView());
    // The outgoing root is given up at once, but its item may leave the scene only after the event
    // loop has run, so the child list is checked after settling.
    QmlLoadChecker::settle(50);
    EXPECT_EQ(second->parentItem()->childItems(), QList<QQuickItem*>{second});
    expectNoWarnings(checker);
}

TEST_F(DetailPanelScreenTest, BatteryPageShowsWhatThePresenterDecides)
{
    QmlLoadChecker checker;
    FakeDetailPageState state;
    state.battery = laptopBattery(false);
    state.batteryHealth = laptopHealth();
    auto window = flyoutOn(DetailPanelKind::battery, &state);
    QQuickItem* page = window->rootView();
    EXPECT_EQ(textOf(findItem(page, "chargeState")), QStringLiteral("Discharging"));
    EXPECT_EQ(textOf(findItem(page, "chargeDetail")), QStringLiteral("48min remaining"));
    EXPECT_EQ(findItem(page, "chargeRing")->property("label").toString(), QStringLiteral("76%"));
    EXPECT_EQ(textOf(findItem(page, "powerValue")), QStringLiteral("18.0 W"));
    EXPECT_EQ(findItem(page, "powerArrow")->property("name").toString(), QStringLiteral("arrow.down.right"));
    EXPECT_TRUE(shown(findItem(page, "capacityRow")));
    // Compared as 8-bit values because the drawn colour has lost the extra precision of the
    // floating-point one.
    EXPECT_EQ(drawn(findItem(findItem(page, "temperatureCard"), "insightValue")),
              QColor::fromRgbF(0.94f, 0.28f, 0.35f).rgba());
    EXPECT_TRUE(shown(findItem(findItem(page, "temperatureCard"), "insightGlow")));
    EXPECT_FALSE(shown(findItem(page, "noBattery")));

    // The page follows the published values: health gone, then the battery gone.
    state.batteryHealth = QVariant();
    // Changing the member alone tells the page nothing; publish() is what makes it read the state
    // again.
    state.publish();
    QmlLoadChecker::settle(50);
    // Charge figures are still present at this point, so just the parts that need health data
    // disappear: the cards, the cycle row and the charge flow.
    EXPECT_FALSE(shown(findItem(page, "batteryCards")));
    EXPECT_FALSE(shown(findItem(page, "cyclesRow")));
    EXPECT_FALSE(shown(findItem(page, "chargeFlow")));
    state.battery = QVariant();
    state.publish();
    QmlLoadChecker::settle(50);
    EXPECT_TRUE(shown(findItem(page, "noBattery")));
    EXPECT_EQ(textOf(findItem(page, "noBattery")), QStringLiteral("No battery"));
    // With no battery at all, the message replaces the gauge instead of appearing next to an empty
    // one.
    EXPECT_FALSE(shown(findItem(page, "gaugeSection")));
    expectNoWarnings(checker);
}

// Places the variants of each block side by side in one harness, so a part shown for one variant
// can be checked as hidden for another.
TEST_F(DetailPanelScreenTest, BuildingBlocksDrawTheirVariants)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(harness("BlocksHarness.qml")));
    QQuickItem* root = checker.root();

    // The action row needs both the label and the function.
    EXPECT_TRUE(shown(findItem(findItem(root, "cardCritical"), "insightMoreRow")));
    EXPECT_FALSE(shown(findItem(findItem(root, "cardLabelOnly"), "insightMoreRow")));
    EXPECT_FALSE(shown(findItem(findItem(root, "cardActionOnly"), "insightMoreRow")));
    EXPECT_FALSE(shown(findItem(findItem(root, "cardGood"), "insightMoreRow")));
    // The glow lets a tap through to the card's own action.
    click(findItem(findItem(root, "cardCritical"), "insightMoreButton"));
    // The harness counts calls of the action, so exactly 1 shows that the tap arrived and was not
    // delivered twice.
    EXPECT_EQ(root->property("moreCount").toInt(), 1);

    EXPECT_TRUE(shown(findItem(findItem(root, "headerFull"), "headerBadge")));
    EXPECT_TRUE(shown(findItem(findItem(root, "headerFull"), "headerSubtitle")));
    EXPECT_FALSE(shown(findItem(findItem(root, "headerBare"), "headerBadge")));
    EXPECT_FALSE(shown(findItem(findItem(root, "headerBare"), "headerSubtitle")));
    // Without a badge the title moves to the left edge and leaves no gap where the badge would be.
    EXPECT_EQ(findItem(findItem(root, "headerBare"), "headerTitle")->x(), 0);
    EXPECT_EQ(findItem(findItem(root, "legendDot"), "legendMarker")->height(), 8);
    EXPECT_EQ(findItem(findItem(root, "legendPill"), "legendMarker")->height(), 22);

    // The glow belongs to the critical level alone; a warning changes the colour of the value but
    // does not glow.
    const struct
    {
        const char* card;
        QColor value;
        bool glow;
    } levels[] = {
        {"cardGood", QColor(Qt::white), false},
        {"cardWarning", QColor::fromRgbF(1.0f, 0.69f, 0.125f), false},
        {"cardCritical", QColor::fromRgbF(0.94f, 0.28f, 0.35f), true},
    };
    for (const auto& l : levels) {
        QQuickItem* card = findItem(root, l.card);
        EXPECT_EQ(drawn(findItem(card, "insightValue")), l.value.rgba()) << l.card;
        EXPECT_EQ(shown(findItem(card, "insightGlow")), l.glow) << l.card;
    }
    expectNoWarnings(checker);
}

} // namespace

namespace {

// Builds the list in the form the card's property takes, numbering the fans from 1 in the order
// given. An empty list is valid and hides the card.
QVariant fans(std::initializer_list<int> speeds)
{
    QList<DashboardFanItem> list;
    int number = 0;
    for (int rpm : speeds)
        list.append(DashboardFanItem(FanReading{QStringLiteral("Fan %1").arg(++number), rpm}));
    return QVariant::fromValue(list);
}

TEST_F(DetailPanelScreenTest, FanCardBarsBadgeAndOneEntrance)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(harness("FanHarness.qml")));
    QQuickItem* card = findItem(checker.root(), "fanSection");
    ASSERT_TRUE(card);
    // Before it has any fans the card stays hidden, and its entrance must not be used up while
    // nobody can see it.
    EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(card->property("appeared").toBool());

    card->setProperty("thermalLevel", QStringLiteral("nominal"));
    card->setProperty("fans", fans({0, 3250, 6500, 8000}));
    QmlLoadChecker::settle(50);
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(card->property("appeared").toBool());
    // The full scale is 6500 RPM by these values: 3250 / 6500 = 0.5, 6500 fills the bar, and 8000
    // is capped at 1 rather than running past the end.
    const double expected[] = {0, 0.5, 1, 1};
    for (int i = 0; i < 4; ++i) {
        QQuickItem* row = findItem(card, QStringLiteral("fanRow%1").arg(i));
        ASSERT_TRUE(row) << i;
        EXPECT_DOUBLE_EQ(findItem(row, "fanBar")->property("fraction").toDouble(), expected[i]) << i;
        EXPECT_EQ(textOf(findItem(row, "fanName")), QStringLiteral("Fan %1").arg(i + 1));
    }
    EXPECT_EQ(textOf(findItem(findItem(card, "fanRow1"), "fanSpeed")), QStringLiteral("3250 RPM"));

    // A ceiling of zero must not lead to a division by zero; the bar falls back to empty even
    // though the fan turns at 3250 RPM.
    card->setProperty("displayCeilingRPM", 0);
    QmlLoadChecker::settle(20);
    EXPECT_DOUBLE_EQ(findItem(findItem(card, "fanRow1"), "fanBar")->property("fraction").toDouble(), 0);

    // The last pair covers a level the card does not know, which gets a label of its own instead
    // of an empty badge.
    const char* levels[][2] = {{"nominal", "Nominal"},
                               {"fair", "Fair"},
                               {"serious", "Serious"},
                               {"critical", "Critical"},
                               {"something else", "Unknown"}};
    for (const auto& level : levels) {
        card->setProperty("thermalLevel", QString::fromLatin1(level[0]));
        EXPECT_EQ(textOf(findItem(card, "thermalBadgeText")), QString::fromLatin1(level[1]));
    }

    // Shown again without being made again, the card does not fade in a second time.
    ASSERT_TRUE(waitUntil([card] { return card->opacity() == 1.0; }));
    // The same card is hidden by an empty list and shown again by a new one. Opacity is read
    // straight after that, without settling, so a restarted fade would be caught at a value below
    // 1.
    card->setProperty("fans", fans({}));
    EXPECT_FALSE(card->isVisible());
    card->setProperty("fans", fans({1800}));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->opacity(), 1.0);
    expectNoWarnings(checker);
}

} // namespace
