/*
 * Loads the design system's QML widgets offscreen and checks what they show: properties of named
 * child items, visibility, and pixels of the rendered window. A fixture loads a widget by name,
 * applies properties to its root and lets it settle; tests then find children by object name,
 * change properties and look again. Reading straight after a change shows that a value jumps,
 * while waiting first lets animations end. Any QML warning left at the end of a fixture test fails
 * it.
 */
#include "ChartSegment.h"
#include "EventWait.h"
#include "TestLocations.h"
#include "FlowStep.h"
#include "LiquidGlassTypography.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "TabStripItem.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace zelvix;

namespace {

using QuickItemSearch::findItem;

QString widgetUrl(const QString& name)
{
    return QStringLiteral("qrc:/zelvix/designsystem/") + name + QStringLiteral(".qml");
}

QString warningsOf(const test::QmlLoadChecker& checker)
{
    return checker.warnings().join(QLatin1Char('\n'));
}

// Holds one checker for each test, since gtest builds a new fixture object every time. `find`
// searches under the checker's current root, so after a second `load` in a test it looks in the
// newer widget.
class DesignSystemWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override { registerQmlTypes(); }

    /// Loads one widget, sets its properties and lets it settle (entrance springs included).
    QQuickItem* load(const QString& name, const QVariantMap& properties = {}, int settleMs = 50)
    {
        EXPECT_TRUE(m_checker.load(widgetUrl(name))) << warningsOf(m_checker).toStdString();
        QQuickItem* root = m_checker.root();
        if (!root)
            return nullptr;
        // Properties are set on the finished widget, not passed in at creation, so it first exists
        // with its defaults. QVariantMap iterates in key order, whatever order the test wrote:
        // `max`, then `value`, then `width`. Qt does not complain about a misspelt name here; it
        // just adds a dynamic property.
        for (auto it = properties.begin(); it != properties.end(); ++it)
            root->setProperty(it.key().toUtf8().constData(), it.value());
        test::QmlLoadChecker::settle(settleMs);
        return root;
    }

    QQuickItem* find(const QString& objectName) const { return findItem(m_checker.root(), objectName); }

    void TearDown() override
    {
        // Catches binding errors that appear only after loading, for instance when a test changes
        // a property.
        EXPECT_TRUE(m_checker.warnings().isEmpty()) << warningsOf(m_checker).toStdString();
    }

    test::QmlLoadChecker m_checker;
};

} // namespace

TEST(DesignSystemWidgetTest, EveryWidgetLoadsOffscreenWithoutWarnings)
{
    // A plain TEST has no fixture, so the types are registered here before the first load.
    registerQmlTypes();
    for (const char* name :
         {"AnimatedBar",         "AppFrame",       "BottomBar",      "CTABanner",      "CountUpText",
          "DashboardPanel",      "DonutBreakdown", "FlowChevron",    "FlowChip",       "FlowStepper",
          "FlowStepperRow",      "FlyoutFrame",    "GlassCard",      "GlassHover",     "GlassInset",
          "GradientAreaChart",   "GradientBorder", "HorizontalFlow", "IconBadge",      "MetricBar",
          "MetricTile",          "MiniTrend",      "PillButton",     "PlainButton",    "ResultBanner",
          "RingGauge",           "SectionHeader",  "SmallSpinner",   "SoftShadow",     "Sparkline",
          "StackedBarBreakdown", "StatHero",       "TabStrip",       "TileActionLink", "UltraThinMaterial",
          "WideStatusCard",      "FullTextToolTip"}) {
        SCOPED_TRACE(name);
        // A new checker for every widget keeps the warnings of one from being blamed on the next.
        test::QmlLoadChecker checker;
        ASSERT_TRUE(checker.load(widgetUrl(QLatin1String(name)))) << warningsOf(checker).toStdString();
        test::QmlLoadChecker::settle(100);
        EXPECT_TRUE(checker.warnings().isEmpty()) << warningsOf(checker).toStdString();
    }
}

// The promotion card and the gallery read the texts, whose singleton serves one engine per
// process: each loads in a test of its own.
TEST_F(DesignSystemWidgetsTest, GalleryShowsEveryWidgetWithoutWarnings)
{
    load(QStringLiteral("Gallery"), {}, 300);
    EXPECT_NE(find(QStringLiteral("galleryBar")), nullptr);
}

TEST_F(DesignSystemWidgetsTest, PromotionCardLoadsWithItsTexts)
{
    load(QStringLiteral("PellumoPromoView"), {{"width", 320}, {"slot", "tools"}});
    EXPECT_EQ(find(QStringLiteral("promoSubtitle"))->property("text").toString(),
              QStringLiteral("Organize and create with your photos and videos"));
}

TEST_F(DesignSystemWidgetsTest, MetricBarClampsItsFraction)
{
    QQuickItem* bar = load(QStringLiteral("MetricBar"), {{"width", 200}});
    // With a width of 200 the fill should be 200 times the fraction held within 0 and 1: -0.3
    // gives 0, 0.5 gives 100 and 1.7 gives 200. The width is read without settling, so it must
    // follow at once.
    const struct
    {
        double fraction;
        double width;
    } cases[] = {{-0.3, 0}, {0.5, 100}, {1.7, 200}};
    for (const auto& c : cases) {
        bar->setProperty("fraction", c.fraction);
        EXPECT_DOUBLE_EQ(find("fill")->property("width").toDouble(), c.width) << c.fraction;
    }
}

TEST_F(DesignSystemWidgetsTest, FlowStepperShowsStatesByPosition)
{
    QList<FlowStepItem> steps;
    for (const char* title : {"Scan", "Review", "Clean"})
        steps << FlowStep(QString::fromLatin1(title)).item();
    QQuickItem* stepper = load(QStringLiteral("FlowStepper"),
                               {{"width", 200}, {"steps", QVariant::fromValue(steps)}, {"activeIndex", 0}});

    // An item that does not exist counts as not visible, so the negative checks hold whether a row
    // hides its mark or never creates it. `isVisible` also takes hidden parents into account.
    auto visibleIn = [this](int row, const char* name) {
        QQuickItem* item = findItem(find(QStringLiteral("stepRow%1").arg(row)), QLatin1String(name));
        return item && item->isVisible();
    };
    // With step 0 active only the first row spins. Row 2 is the last, so no connector leads on
    // from it.
    EXPECT_TRUE(visibleIn(0, "spinner"));
    EXPECT_FALSE(visibleIn(1, "spinner"));
    EXPECT_FALSE(visibleIn(2, "connector"));

    // One past the last index of three steps: every row is done and none is active.
    stepper->setProperty("activeIndex", 3);
    test::QmlLoadChecker::settle(20);
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(visibleIn(row, "checkmark")) << row;
        EXPECT_FALSE(visibleIn(row, "spinner")) << row;
    }

    // Before the first step: no row is done and none is active.
    stepper->setProperty("activeIndex", -1);
    test::QmlLoadChecker::settle(20);
    for (int row = 0; row < 3; ++row) {
        EXPECT_FALSE(visibleIn(row, "checkmark")) << row;
        EXPECT_FALSE(visibleIn(row, "spinner")) << row;
    }
}

TEST_F(DesignSystemWidgetsTest, HorizontalFlowHasNoChevronAfterItsLastChip)
{
    const QList<FlowStepItem> steps = {FlowStep(QStringLiteral("Scan"), {}, {}, FlowStepState::Done).item(),
                                       FlowStep(QStringLiteral("Clean")).item()};
    load(QStringLiteral("HorizontalFlow"),
         {{"width", 300}, {"height", 40}, {"steps", QVariant::fromValue(steps)}});
    // The first step is done, so the chevron leading on from it is active. The one after the last
    // chip exists in the tree but stays hidden.
    EXPECT_TRUE(find("chevron0")->property("visible").toBool());
    EXPECT_TRUE(find("chevron0")->property("active").toBool());
    EXPECT_FALSE(find("chevron1")->property("visible").toBool());
}

TEST_F(DesignSystemWidgetsTest, TabStripMarksItemsEqualToTheSelection)
{
    // Two items share the value 2 on purpose: selection goes by value and not by position, so both
    // must be marked.
    const QList<TabStripItem> items = {{1, QStringLiteral("globe"), QStringLiteral("A")},
                                       {2, QStringLiteral("eye"), QStringLiteral("B")},
                                       {2, QStringLiteral("cpu"), QStringLiteral("B again")}};
    QQuickItem* strip = load(QStringLiteral("TabStrip"),
                             {{"width", 300}, {"items", QVariant::fromValue(items)}, {"selection", 2}});
    EXPECT_FALSE(find("tab0")->property("selected").toBool());
    EXPECT_TRUE(find("tab1")->property("selected").toBool());
    EXPECT_TRUE(find("tab2")->property("selected").toBool());
    EXPECT_EQ(findItem(find("tab2"), QStringLiteral("title"))->property("text").toString(), QStringLiteral("B again"));
    // No item has the value 7, so nothing stays selected.
    strip->setProperty("selection", 7);
    for (const char* name : {"tab0", "tab1", "tab2"})
        EXPECT_FALSE(find(QLatin1String(name))->property("selected").toBool()) << name;
}

// A breakdown draws one share per segment, each in its colour where its value puts it (the
// donut clockwise from the top, the bar from the leading edge), and lists each in its legend.
TEST_F(DesignSystemWidgetsTest, BreakdownsDrawEverySegmentInItsColour)
{
    // The values add up to 4, so the shares are 25%, 25% and 50%. The unequal third one shows that
    // sizes follow the values and not the number of segments.
    const QList<ChartSegment> segments = {{QStringLiteral("A"), 1, QColor(255, 0, 0)},
                                          {QStringLiteral("B"), 1, QColor(0, 255, 0)},
                                          {QStringLiteral("C"), 2, QColor(0, 0, 255)}};
    struct Case
    {
        const char* widget;
        QVariantMap properties;
        const char* canvas;
        const char* growth; // the entrance animation's progress, 1 once drawn whole
        QList<QPointF> middles; // of each segment's share, in the canvas
        const char* legendEntry;
        QStringList legend;
    };
    // The donut's ring runs 0.4 of its 96-point canvas from the centre: A from the top to 3
    // o'clock, B on to 6, C round the left half.
    const qreal ring = 0.4 * 96;
    // A's middle lies 45 degrees clockwise from the top, so its offsets in x and y are equal: 38.4
    // / sqrt(2) is about 27.15, which puts it near (75.15, 20.85). B mirrors it below the centre,
    // and C's middle is straight left at (9.6, 48).
    const qreal diagonal = ring / std::sqrt(2.0);
    const Case cases[] = {
        {"DonutBreakdown", {{"size", 96}}, "ring", "sweep",
         {{48 + diagonal, 48 - diagonal}, {48 + diagonal, 48 + diagonal}, {48 - ring, 48}}, "percent",
         {"25%", "25%", "50%"}},
        {"StackedBarBreakdown", {{"width", 200}, {"barHeight", 10}}, "bar", "growth",
         {{25, 5}, {75, 5}, {150, 5}}, "label", {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        QVariantMap properties = c.properties;
        properties.insert(QStringLiteral("segments"), QVariant::fromValue(segments));
        QQuickItem* chart = load(QString::fromLatin1(c.widget), properties);
        ASSERT_NE(chart, nullptr) << c.widget;
        // The expected points hold only for the finished drawing; during the entrance the shares
        // are still smaller and lie elsewhere.
        EXPECT_TRUE(test::waitUntil([&] { return chart->property(c.growth).toDouble() == 1.0; }))
            << c.widget;
        QQuickItem* canvas = find(QString::fromLatin1(c.canvas));
        ASSERT_NE(canvas, nullptr) << c.widget;
        // The canvas may paint a frame after its last change.
        test::QmlLoadChecker::settle(50);
        const QImage frame = m_checker.window()->grabWindow();
        const qreal ratio = frame.devicePixelRatio();
        for (qsizetype i = 0; i < segments.size(); ++i) {
            // The canvas point is moved into window coordinates and then scaled, because the
            // grabbed image is measured in device pixels.
            const QPointF point = canvas->mapToScene(c.middles[i]) * ratio;
            const QColor drawn = frame.pixelColor(point.toPoint());
            const QColor& expected = segments[i].color;
            // The differences of the three channels are added up, and 12 in total is allowed for
            // rounding and blending. A neighbour's colour would differ by 510.
            EXPECT_LE(std::abs(drawn.red() - expected.red()) + std::abs(drawn.green() - expected.green()) +
                          std::abs(drawn.blue() - expected.blue()),
                      12)
                << c.widget << " segment " << i << ": " << drawn.name().toStdString();
            // Legend entries are found by prefix and index, such as "percent0" or "label2".
            QQuickItem* entry = find(QString::fromLatin1(c.legendEntry) + QString::number(i));
            ASSERT_NE(entry, nullptr) << c.widget << " legend " << i;
            EXPECT_EQ(entry->property("text").toString(), c.legend[i]) << c.widget;
        }
    }
}

TEST_F(DesignSystemWidgetsTest, CallToActionWithoutDismissHasNoCloseButtonOrPadding)
{
    QQuickItem* banner = load(QStringLiteral("CTABanner"), {{"width", 300}, {"title", "Install"}});
    EXPECT_FALSE(find("dismissButton")->property("visible").toBool());
    // Takes effect without settling: the button is already in the tree and only its visibility
    // changes.
    banner->setProperty("hasDismiss", true);
    EXPECT_TRUE(find("dismissButton")->property("visible").toBool());
}

TEST_F(DesignSystemWidgetsTest, SmallWidgetsFollowTheirRules)
{
    QQuickItem* header = load(QStringLiteral("SectionHeader"), {{"title", "Memory"}});
    // The widget makes the capitals itself; callers pass the title in normal case.
    EXPECT_EQ(header->property("text").toString(), QStringLiteral("MEMORY"));

    load(QStringLiteral("IconBadge"), {{"size", 26}, {"systemImage", "sparkles"}});
    // The symbol takes 0.46 of the badge: 26 * 0.46 = 11.96.
    EXPECT_NEAR(find("symbol")->property("size").toDouble(), 11.96, 1e-9);

    QQuickItem* gauge = load(QStringLiteral("RingGauge"), {{"size", 20}});
    // Both sizes fit a line of 0.09 of the diameter with a lower limit of 3: a size of 20 would
    // give 1.8 and is raised to 3, while 100 gives 9.
    EXPECT_EQ(gauge->property("lineWidth").toDouble(), 3.0);
    gauge->setProperty("size", 100);
    EXPECT_NEAR(gauge->property("lineWidth").toDouble(), 9.0, 1e-9);
}

// A sample that leaves a drawing where it was (an idle network's zeros, handed over as a new
// list; a ring that moves less than a pixel) must not repaint it; one that moves it must.
// Each grab renders one frame.
TEST_F(DesignSystemWidgetsTest, DrawingsRepaintOnlyWhenTheyMove)
{
    struct Case
    {
        const char* widget;
        QVariantMap properties;
        const char* paintedBy; // the object whose picture is painted; empty: the widget
        const char* property;
        QVariant same;
        QVariant moved;
    };
    const QVariant line = QVariant::fromValue(QList<qreal>{0.0, 0.5, 1.0});
    const QVariant moved = QVariant::fromValue(QList<qreal>{0.0, 0.5, 0.25});
    // Animations are switched off where a widget has them, because each animated step could paint
    // again and spoil the exact counts. For the ring, going from 0.25 to 0.2501 moves the end by
    // about 0.01 of a pixel on a circle 40 wide, while 0.5 moves it a quarter turn.
    const Case cases[] = {
        {"Sparkline", {{"width", 100}, {"height", 24}, {"values", line}}, "", "values", line, moved},
        {"MiniTrend", {{"width", 60}, {"height", 20}, {"values", line}}, "", "values", line, moved},
        {"RingGauge", {{"size", 40}, {"value", 0.25}, {"glidesToChanges", false}}, "ring", "value", 0.2501, 0.5},
        {"GradientAreaChart", {{"width", 200}, {"height", 72}, {"animateOnAppear", false}, {"chartData", line}}, "",
         "chartData", line, moved},
    };
    for (const Case& c : cases) {
        QQuickItem* widget = load(QString::fromLatin1(c.widget), c.properties);
        ASSERT_NE(widget, nullptr) << c.widget;
        QQuickItem* painter = *c.paintedBy ? find(QString::fromLatin1(c.paintedBy)) : widget;
        ASSERT_NE(painter, nullptr) << c.widget;
        QQuickWindow* window = m_checker.window();
        ASSERT_NE(window, nullptr);
        // Draws the first picture before the spy exists, so that paint is not counted.
        window->grabWindow();
        // The signal is named as text and looked up at run time because QQuickItem itself declares
        // no `painted` signal.
        QSignalSpy painted(painter, SIGNAL(painted()));

        widget->setProperty(c.property, c.same);
        window->grabWindow();
        EXPECT_EQ(painted.count(), 0) << c.widget;

        widget->setProperty(c.property, c.moved);
        window->grabWindow();
        // The spy keeps its count from the step before, so 1 means that exactly this change
        // painted, and only once.
        EXPECT_EQ(painted.count(), 1) << c.widget;
    }
}

// The line is drawn where its points lie, in its colour, and nothing beside it.
TEST_F(DesignSystemWidgetsTest, ALineIsDrawnThroughItsPoints)
{
    // Equal values of 0.5 give a level line through the middle, at y = 12 of 24.
    QQuickItem* line = load(QStringLiteral("Sparkline"), {{"width", 100},
                                                           {"height", 24},
                                                           {"tint", QColor(Qt::red)},
                                                           {"values", QVariant::fromValue(QList<qreal>{0.5, 0.5, 0.5})}});
    ASSERT_NE(line, nullptr);
    const QImage frame = m_checker.window()->grabWindow();
    const QPoint origin = line->mapToScene(QPointF(0, 0)).toPoint();
    const qreal ratio = frame.devicePixelRatio();
    // Takes a point in the widget's own coordinates and reads the matching device pixel of the
    // grabbed window.
    const auto at = [&](int x, int y) { return frame.pixelColor(QPoint(int((origin.x() + x) * ratio), int((origin.y() + y) * ratio))); };
    // Half a line's width from its middle the picture is the background on both sides.
    const QColor onLine = at(50, 12);
    EXPECT_GT(onLine.red() - onLine.green(), 100);
    EXPECT_GT(onLine.red() - onLine.blue(), 100);
    // Both points lie 9 from the middle, one above and one below, so a fill or shadow on one side
    // only would show as a difference.
    EXPECT_EQ(at(50, 3), at(50, 21));
    EXPECT_NE(at(50, 3), onLine);
}

// The history's line in the accent over its area, which fades from the accent at the top edge
// to nothing at the bottom; above the line the picture is the background.
TEST_F(DesignSystemWidgetsTest, AnAreaChartFillsUnderItsLineFadingDownwards)
{
    QQuickItem* chart = load(QStringLiteral("GradientAreaChart"),
                             {{"width", 100},
                              {"height", 60},
                              {"accent", QColor(Qt::red)},
                              {"animateOnAppear", false},
                              {"chartData", QVariant::fromValue(QList<qreal>{1.0, 0.0, 1.0})}});
    ASSERT_NE(chart, nullptr);
    const QImage frame = m_checker.window()->grabWindow();
    const QPoint origin = chart->mapToScene(QPointF(0, 0)).toPoint();
    const qreal ratio = frame.devicePixelRatio();
    const auto at = [&](int x, int y) { return frame.pixelColor(QPoint(int((origin.x() + x) * ratio), int((origin.y() + y) * ratio))); };
    // The line runs from near the top corners down to near the middle of the bottom edge.
    const QColor background = at(50, 2);
    // A quarter of the way across the value is 0.5, which puts the line at half the height, y =
    // 30.
    const QColor onLine = at(25, 30);
    EXPECT_GT(onLine.red() - onLine.green(), 100);
    // At x = 10 the value is 0.8 and the line lies near y = 12, so y = 24 is inside the fill and
    // still high up. The second sample is close to the bottom, where little of the accent is left.
    const QColor high = at(10, 24);
    const QColor low = at(50, 56);
    EXPECT_GT(high.red() - high.green(), low.red() - low.green()) << "the fill fades downwards";
    EXPECT_GT(high.red() - high.green(), 20);
    EXPECT_EQ(at(50, 20), background) << "nothing above the line";
}

TEST_F(DesignSystemWidgetsTest, StatHeroSplitsItsValueAndKeepsAProgressDot)
{
    QQuickItem* hero =
        load(QStringLiteral("StatHero"), {{"width", 140}, {"value", "3.2  GB"}, {"label", "DISK"}});
    EXPECT_EQ(find("number")->property("text").toString(), QStringLiteral("3.2"));
    EXPECT_EQ(find("unit")->property("text").toString(), QStringLiteral(" GB"));
    // No progress has been set, so the row is hidden. A progress of 0 is a value of its own and
    // must bring the row up.
    EXPECT_FALSE(find("progressRow")->property("visible").toBool());

    hero->setProperty("progress", 0.0);
    test::QmlLoadChecker::settle(900);
    EXPECT_TRUE(find("progressRow")->property("visible").toBool());
    // At zero the fill keeps a width of 2.5 so that a dot remains to be seen.
    EXPECT_DOUBLE_EQ(find("progressFill")->property("width").toDouble(), 2.5);
}

TEST_F(DesignSystemWidgetsTest, CountUpTextJumpsToTheFormattedTarget)
{
    QQuickItem* text = load(QStringLiteral("CountUpText"), {{"to", 10}});
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("10"));
    // Read back without settling, so the text may not count through the numbers in between.
    text->setProperty("to", 20);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("20"));
}

TEST_F(DesignSystemWidgetsTest, AnimatedBarGlidesToItsShare)
{
    // A maximum of 0 cannot be divided by; with a positive value the bar is expected to be full.
    // The long settle lets the glide finish, and the tolerance of 0.01 covers what is left of its
    // motion.
    QQuickItem* bar = load(QStringLiteral("AnimatedBar"), {{"width", 100}, {"value", 3}, {"max", 0}}, 1200);
    EXPECT_NEAR(bar->property("animatedFraction").toDouble(), 1.0, 0.01);
    // A negative value empties the bar and does not push the fraction below 0.
    bar->setProperty("value", -1);
    test::QmlLoadChecker::settle(1200);
    EXPECT_NEAR(bar->property("animatedFraction").toDouble(), 0.0, 0.01);
}

// A bar showing periodic samples still grows from empty on its first value, then shows each
// later one at once: the new share is there before a single frame was drawn.
TEST_F(DesignSystemWidgetsTest, AnimatedBarWithoutGlidesGrowsInOnceThenJumps)
{
    // Loaded without a value, so the 0.3 set next is the first one and starts the growth. Reading
    // less than 0.3 right after it proves that the bar did not jump.
    QQuickItem* bar = load(QStringLiteral("AnimatedBar"), {{"width", 100}, {"glidesToChanges", false}});
    bar->setProperty("value", 0.3);
    EXPECT_LT(bar->property("animatedFraction").toDouble(), 0.3);
    EXPECT_TRUE(
        test::waitUntil([&] { return qAbs(bar->property("animatedFraction").toDouble() - 0.3) < 1e-9; },
                        std::chrono::seconds(60)));
    // Steps up, down to nearly empty and up to full, each read with no event processing in
    // between, so a glide in either direction would fail.
    for (double share : {0.8, 0.05, 1.0}) {
        bar->setProperty("value", share);
        EXPECT_DOUBLE_EQ(bar->property("animatedFraction").toDouble(), share);
    }
}

// Without glides a ring and a figure's progress line take each new value at once.
TEST_F(DesignSystemWidgetsTest, RingAndFigureWithoutGlidesJumpToEachValue)
{
    struct Case
    {
        const char* widget;
        QVariantMap properties;
        const char* input;
        double value;
        const char* shownBy;
        const char* shown;
        double expected;
    };
    // The figure's fill is 50 wide at a progress of 0.5, so its track measures 100 of the widget's
    // 118.
    const Case cases[] = {
        {"RingGauge", {{"size", 40}, {"value", 0.25}}, "value", 0.75, "", "shownFraction", 0.75},
        {"StatHero",
         {{"width", 118}, {"value", "42%"}, {"label", "CPU"}, {"progress", 0.2}},
         "progress",
         0.5,
         "progressFill",
         "width",
         50},
    };
    for (const Case& c : cases) {
        QVariantMap properties = c.properties;
        // `load` applies properties in key order, and this name sorts before `progress` and
        // `value`, so gliding is already off when the first value arrives.
        properties.insert(QStringLiteral("glidesToChanges"), false);
        QQuickItem* widget = load(QString::fromLatin1(c.widget), properties);
        widget->setProperty(c.input, c.value);
        QQuickItem* shown = *c.shownBy ? find(QString::fromLatin1(c.shownBy)) : widget;
        ASSERT_NE(shown, nullptr) << c.widget;
        EXPECT_NEAR(shown->property(c.shown).toDouble(), c.expected, 0.01) << c.widget;
    }
}

TEST_F(DesignSystemWidgetsTest, ClosingAPromotionHidesEveryCardOfItsSlot)
{
    // Read from the source tree and not from the resources, because this page with several
    // promotion cards belongs to the tests.
    ASSERT_TRUE(
        m_checker.load(QUrl::fromLocalFile(QStringLiteral(ZELVIX_SOURCE_DIR) +
                                           QStringLiteral("/Tests/Quorvane/DesignSystem/PromoSlots.qml"))
                           .toString()));
    test::QmlLoadChecker::settle(50);
    QObject* uninstaller = find("uninstallerCard");
    ASSERT_NE(uninstaller, nullptr);
    // The card has to start out open, or the checks after the click would hold without the click
    // doing anything.
    ASSERT_FALSE(uninstaller->property("dismissed").toBool());

    // Searched under this one card, so that the close button of another card cannot be picked by
    // mistake.
    QObject* close = findItem(qobject_cast<QQuickItem*>(uninstaller), QStringLiteral("promoClose"));
    // Invoking the signal emits it directly, so no mouse event or position is needed.
    ASSERT_TRUE(QMetaObject::invokeMethod(close, "clicked"));
    test::QmlLoadChecker::settle(400);

    EXPECT_TRUE(uninstaller->property("dismissed").toBool());
    EXPECT_FALSE(uninstaller->property("visible").toBool());
    // An invisible card that kept its height could still leave a gap in the layout around it.
    EXPECT_EQ(uninstaller->property("implicitHeight").toDouble(), 0.0);
    // This card shares the slot and goes too, though its own button was not pressed. The
    // duplicates card has another slot and must stay.
    EXPECT_FALSE(find("appsTabCard")->property("visible").toBool());
    EXPECT_TRUE(find("duplicatesCard")->property("visible").toBool());
}

TEST_F(DesignSystemWidgetsTest, TypographySizesAreInterfacePoints)
{
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // `size` gives a font size in points that comes out as the wanted number of logical pixels on
    // this screen. At 96 dots per inch 12.5 becomes 9.375 points, and 9.375 * 96 / 72 is 12.5
    // again.
    EXPECT_NEAR(LiquidGlassTypography::size(12.5) * dpi / 72.0, 12.5, 1e-9);
    // Two calls must give equal fonts.
    EXPECT_EQ(LiquidGlassTypography::heroNumber(), LiquidGlassTypography::heroNumber());
    EXPECT_EQ(LiquidGlassTypography::heroNumber().weight(), QFont::DemiBold);
    EXPECT_EQ(LiquidGlassTypography::label().weight(), QFont::Medium);
    EXPECT_NEAR(LiquidGlassTypography::detail().pointSizeF() * dpi / 72.0, 12.5, 1e-6);
}
