#include "DashboardStateStandIn.h"
#include "MenuBarView.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "shared/HostAvailability.h"
#include "preferences/Settings.h"
#include "TabStripFitting.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

using QuickItemSearch::findItem;
using QuickItemSearch::findItems;

/// An item's rectangle in the window, where it is drawn.
QRectF sceneRect(const QQuickItem* item)
{
    // The rectangle starts at 0, 0 because mapRectToScene expects the item's own coordinates; x()
    // and y() are relative to the parent, and passing them would count the offset twice.
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

/// Every item below `root` in the visual tree whose objectName starts with `prefix`.
QList<QQuickItem*> itemsNamedFrom(QQuickItem* root, const QString& prefix)
{
    // Goes depth first and leaves `root` itself out. The result follows childItems(), the visual
    // parent chain, which can differ from QObject ownership.
    QList<QQuickItem*> found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName().startsWith(prefix))
            found << child;
        // A match is searched as well, so a prefixed item nested in another prefixed one is listed
        // separately.
        found << itemsNamedFrom(child, prefix);
    }
    return found;
}

std::string describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2 %3 wide)").arg(r.x()).arg(r.y()).arg(r.width()).toStdString();
}

/// The main window in every interface language, as a person reading it would check it.
class WindowLanguagesScreenTest : public ::testing::TestWithParam<AppLanguage>
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        // The full maintenance list (a machine with every facility), so every row's title is measured.
        HostAvailability::setHost(HostAvailability::everything());
        // Loading in English first makes the later switch happen in an open window, whose texts
        // must change and be laid out again in place.
        Settings::shared().setLanguage(AppLanguage::english);
        Settings::shared().setHasSeenWelcomeScreen(true);
        Settings::shared().setHasCompletedOnboarding(true);
        // 16.0 makes the product a double; 16 * (1 << 30) would be computed in int and overflow at
        // 2^34.
        m_viewModel.memory = QVariantMap{{QStringLiteral("totalBytes"), 16.0 * (1 << 30)},
                                         {QStringLiteral("availableBytes"), 6.0 * (1 << 30)}};
        m_viewModel.cpu = QVariantMap{{QStringLiteral("load"), 0.42}};
        m_viewModel.thermalLevel = QStringLiteral("nominal");
        m_viewModel.publish();
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // the bodies can count on a loaded root.
        ASSERT_TRUE(
            m_checker.loadWithProperties(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml"),
                           {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&m_viewModel)}}))
            << warnings();
        Settings::shared().setLanguage(GetParam());
        test::QmlLoadChecker::settle(100);
    }
    void TearDown() override
    {
        // Collects the warnings of the whole test, language switch and tab changes included, so
        // the bodies need no check of their own for this window.
        EXPECT_TRUE(m_checker.warnings().isEmpty()) << warnings();
        Settings::shared().setLanguage(AppLanguage::english);
    }

    MenuBarView* menuBar() const
    {
        return m_checker.root()->findChild<MenuBarView*>(QStringLiteral("menuBarView"));
    }
    QQuickItem* find(const QString& name) const { return findItem(m_checker.root(), name); }
    std::string warnings() const { return m_checker.warnings().join(QLatin1Char('\n')).toStdString(); }

    /// Each tab's label lies inside its tab with the padding on both sides, clear of the next
    /// label, and its title is drawn whole.
    void expectTabLabelsFit(const std::string& where)
    {
        // A failed ASSERT leaves only this helper, not the test that called it: the caller's loop
        // goes on with its next tab.
        QQuickItem* strip = find(QStringLiteral("tabStrip"));
        ASSERT_NE(strip, nullptr);
        // The strip takes the whole header but for the palette button, whatever its titles want.
        QQuickItem* paletteButton = find(QStringLiteral("paletteButton"));
        ASSERT_NE(paletteButton, nullptr);
        // The gap is exactly 6: if the button starts at 478, the strip has to end at 472.
        EXPECT_DOUBLE_EQ(sceneRect(strip).right() + 6, sceneRect(paletteButton).left()) << where;
        EXPECT_DOUBLE_EQ(sceneRect(paletteButton).width(), 26) << where;
        // Carries the right edge from tab to tab. It starts at the strip's left edge and is
        // compared with the strip's right edge at the end, so the five tabs must lie in index
        // order, without overlap, inside the strip.
        qreal previousRight = sceneRect(strip).left();
        for (int i = 0; i < 5; ++i) {
            QQuickItem* tab = findItem(strip, QStringLiteral("tab%1").arg(i));
            ASSERT_NE(tab, nullptr) << where << " tab " << i;
            QQuickItem* label = findItem(tab, QStringLiteral("label"));
            QQuickItem* title = findItem(tab, QStringLiteral("title"));
            ASSERT_TRUE(label && title) << where << " tab " << i;
            const QRectF tabArea = sceneRect(tab);
            const QRectF labelArea = sceneRect(label);
            const std::string name = where + " tab " + title->property("text").toString().toStdString();
            // Both checks are needed: Text reports truncation when it elides or drops lines, while
            // a title that merely runs past its item is caught by comparing its width with the
            // width it wants.
            EXPECT_FALSE(title->property("truncated").toBool()) << name;
            EXPECT_GE(title->width(), title->implicitWidth()) << name;
            // Half a pixel of grace absorbs fractional centring. In a tab from 100 to 180 with a
            // padding of 8, a label from 107.5 to 172.5 would just pass.
            EXPECT_GE(labelArea.left(), tabArea.left() + TabStripFitting::minimumPadding - 0.5)
                << name << ": label " << describe(labelArea) << " in tab " << describe(tabArea);
            EXPECT_LE(labelArea.right(), tabArea.right() - TabStripFitting::minimumPadding + 0.5)
                << name << ": label " << describe(labelArea) << " in tab " << describe(tabArea);
            EXPECT_GE(tabArea.left(), previousRight) << name << " overlaps the tab before it";
            previousRight = tabArea.right();
        }
        EXPECT_LE(previousRight, sceneRect(strip).right()) << where;
    }

    // Declared before the checker so that it is destroyed after it: the loaded window is given a
    // pointer to this object.
    DashboardStateStandIn m_viewModel;
    test::QmlLoadChecker m_checker;
};

// GoogleTest builds the test names from this and takes only letters, digits and underscores,
// without duplicates, so the raw values of the languages have to keep to that.
std::string languageName(const ::testing::TestParamInfo<AppLanguage>& info)
{
    return AppLanguages::rawValue(info.param).toStdString();
}

} // namespace

TEST_P(WindowLanguagesScreenTest, EveryTabLabelFitsWholeWhicheverTabIsSelected)
{
    ASSERT_NE(menuBar(), nullptr);
    for (MenuBarView::Tab tab :
         {MenuBarView::Tab::dashboard, MenuBarView::Tab::tools, MenuBarView::Tab::apps}) {
        menuBar()->setSelectedTab(tab);
        test::QmlLoadChecker::settle(50);
        expectTabLabelsFit("selected " + std::to_string(int(tab)));
    }
}

TEST_P(WindowLanguagesScreenTest, CardHeadersAreDrawnWholeInEveryState)
{
    // Each thermal state beside the processor card's title and its button, and each battery
    // state beside the battery card's title (the longest: many hours remaining).
    const QVariant batteries[] = {
        QVariant(),
        QVariantMap{{QStringLiteral("percentage"), 50}, {QStringLiteral("isCharging"), true}},
        QVariantMap{{QStringLiteral("percentage"), 100}, {QStringLiteral("isCharging"), false}},
        QVariantMap{{QStringLiteral("percentage"), 40}, {QStringLiteral("isCharging"), false}},
        QVariantMap{{QStringLiteral("percentage"), 40},
                    {QStringLiteral("isCharging"), false},
                    {QStringLiteral("minutesRemaining"), 45}},
        QVariantMap{{QStringLiteral("percentage"), 40},
                    {QStringLiteral("isCharging"), false},
                    {QStringLiteral("minutesRemaining"), 17 * 60 + 58}},
    };
    // Six battery states run against five thermal levels, so the index is capped at 4: state 3
    // pairs with critical, and states 4 and 5 both pair with unknown. State 5 has 17 * 60 + 58 =
    // 1078 minutes left.
    for (int state = 0; state < 6; ++state) {
        const char* const thermalLevels[] = {"nominal", "fair", "serious", "critical", "unknown"};
        m_viewModel.thermalLevel = QString::fromLatin1(thermalLevels[std::min(state, 4)]);
        m_viewModel.battery = batteries[state];
        m_viewModel.publish();
        test::QmlLoadChecker::settle(300);
        for (const char* card : {"memoryCard", "cpuCard", "batteryCard", "diskCard"}) {
            QQuickItem* item = find(QLatin1String(card));
            ASSERT_NE(item, nullptr) << card;
            for (const char* label : {"title", "trailingValue"}) {
                QQuickItem* text = findItem(item, QLatin1String(label));
                ASSERT_NE(text, nullptr) << card << " " << label;
                // The item must exist on each card, but a header that shows no value at the moment
                // has nothing to measure.
                if (!text->isVisible())
                    continue;
                EXPECT_FALSE(text->property("truncated").toBool())
                    << card << " " << label << " in state " << state << ": "
                    << text->property("text").toString().toStdString() << " (" << text->width() << " of "
                    << text->implicitWidth() << ")";
                // Catches a visible text squeezed to nothing, which need not be reported as
                // truncated.
                EXPECT_GT(text->width(), 0) << card << " " << label << " in state " << state;
            }
        }
    }
}

TEST_P(WindowLanguagesScreenTest, BatteryCardHeaderIsWholeInAWindowOpenedInTheLanguage)
{
    // Opened straight in the language, the card grid lays its cards out through widths they do
    // not keep (0 among them); the battery card's state must still be drawn beside its title.
    test::QmlLoadChecker opened;
    // SetUp has already switched the shared language, so this second window never shows English.
    // No battery was set on the view model, which makes the measured state the text for a missing
    // battery.
    ASSERT_TRUE(opened.loadWithProperties(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml"),
                            {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&m_viewModel)}}))
        << opened.warnings().join(QLatin1Char('\n')).toStdString();
    test::QmlLoadChecker::settle(300);
    QQuickItem* card = findItem(opened.root(), QStringLiteral("batteryCard"));
    ASSERT_NE(card, nullptr);
    QQuickItem* state = findItem(card, QStringLiteral("trailingValue"));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->isVisible());
    const std::string text = state->property("text").toString().toStdString();
    EXPECT_FALSE(state->property("truncated").toBool()) << text;
    EXPECT_GE(state->width(), state->implicitWidth() - 0.5) << text << " drawn " << state->width() << " wide";
    // The text has to end 11 pixels inside the card, with half a pixel of grace: for a card ending
    // at 250, at 239.5 or before.
    EXPECT_LE(sceneRect(state).right(), sceneRect(card).right() - 11 + 0.5) << text;
}

TEST_P(WindowLanguagesScreenTest, ToolsTabMaintenanceRowsAreDrawnWhole)
{
    menuBar()->setSelectedTab(MenuBarView::Tab::tools);
    test::QmlLoadChecker::settle(100);
    QQuickItem* tools = find(QStringLiteral("toolsTab"));
    ASSERT_NE(tools, nullptr);
    int rows = 0;
    for (QQuickItem* item : itemsNamedFrom(tools, QStringLiteral("actionRow_"))) {
        ++rows;
        QQuickItem* title = findItem(item, QStringLiteral("title"));
        ASSERT_NE(title, nullptr) << item->objectName().toStdString();
        EXPECT_FALSE(title->property("truncated").toBool())
            << item->objectName().toStdString() << ": " << title->property("text").toString().toStdString()
            << " (" << title->width() << " of " << title->implicitWidth() << ")";
    }
    // Guards the loop above, which would pass without checking anything if the prefix matched no
    // row. The number holds for the full host set in SetUp and changes with the list of actions.
    EXPECT_EQ(rows, 26);

    // The restart line's caption stays clear of its three buttons.
    QQuickItem* finder = find(QStringLiteral("restart_Finder"));
    QQuickItem* caption = find(QStringLiteral("restartServicesCaption"));
    ASSERT_TRUE(finder && caption);
    EXPECT_LE(sceneRect(caption).right(), sceneRect(finder).left())
        << caption->property("text").toString().toStdString();
}

// The suite runs once per entry of allCases, so a language added there is measured without a
// change here.
INSTANTIATE_TEST_SUITE_P(AllLanguages, WindowLanguagesScreenTest, ::testing::ValuesIn(AppLanguages::allCases),
                         languageName);
