/*
 * Exercises the clipboard history strip with real mouse and key events sent to its window, and
 * checks the store, a fake pasteboard and the strip's own signals. The QML is loaded once for the
 * suite, and every test shares that strip, its model and its store, so SetUp has to undo whatever
 * an earlier test may have left behind. A test then seeds texts, finds cards by their position on
 * screen and clicks at scene coordinates. The strip only asks to be closed, so it stays usable
 * after a dismissal.
 */
#include "ClipboardHistoryListModel.h"
#include "clipboard/ClipboardHistoryStore.h"
#include "FakePasteboard.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

QList<QQuickItem*> itemsNamed(QQuickItem* root, const char* name)
{
    return QuickItemSearch::findItems(root, QString::fromLatin1(name));
}

/// One strip for the whole suite, reset between tests.
class ClipboardHistoryBarViewScreenTest : public ::testing::Test
{
protected:
    // The types are registered before the QML that names them is loaded. A failed load is only
    // noted here, and SetUp then fails each test with the loader's warnings, before anything
    // touches the root item.
    static void SetUpTestSuite()
    {
        registerQmlTypes();
        s_store = new ClipboardHistoryStore(std::nullopt);
        s_pasteboard = new test::FakePasteboard;
        s_model = new ClipboardHistoryListModel(*s_store, *s_pasteboard);
        s_checker = new test::QmlLoadChecker;
        s_loaded = s_checker->load(QStringLiteral("qrc:/zelvix/qml/clipboard/ClipboardHistoryBarView.qml"));
        if (s_loaded)
            s_checker->root()->setProperty("store", QVariant::fromValue(static_cast<QObject*>(s_model)));
    }

    static void TearDownTestSuite()
    {
        // Users go before what they use: the QML bound to the model, then the model, then the
        // pasteboard and store it was built on.
        delete s_checker;
        delete s_model;
        delete s_pasteboard;
        delete s_store;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_loaded) << s_checker->warnings().join(QLatin1Char('\n')).toStdString();
        // Entries, written texts and the pin would all carry over from the test before.
        s_store->clear();
        s_pasteboard->written.clear();
        root()->setProperty("isPinned", false);
        // Parks the pointer outside the strip so that no card or button is still hovered, and
        // settles so that the leaving is handled before the spies start.
        QTest::mouseMove(window(), QPoint(-40, -40));
        test::QmlLoadChecker::settle(20);
        // Made last, so that signals set off by the reset are not counted. The signals are
        // declared in QML and have no C++ member to point to, hence the SIGNAL() strings.
        m_dismissals = std::make_unique<QSignalSpy>(root(), SIGNAL(dismissRequested()));
        m_hoverReports = std::make_unique<QSignalSpy>(root(), SIGNAL(hoverReported(bool)));
    }

    void TearDown() override
    {
        EXPECT_TRUE(s_checker->warnings().isEmpty())
            << s_checker->warnings().join(QLatin1Char('\n')).toStdString();
    }

    static QQuickItem* root() { return s_checker->root(); }
    static QQuickWindow* window() { return s_checker->window(); }
    // Null if the name is unknown or belongs to something that is not a visual item, so pass only
    // names the strip is sure to have.
    static QQuickItem* item(const char* name)
    {
        return qobject_cast<QQuickItem*>(s_checker->find(QString::fromLatin1(name)));
    }
    // Scene coordinates are the window's own, which is what the QTest mouse calls expect.
    static QPoint centreOf(QQuickItem* target)
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }

    /// The pick areas of the cards, left to right.
    static QList<QQuickItem*> cards()
    {
        // Areas that are hidden or have no width are not cards a user could click, so they are
        // left out. The search order need not match the screen, so the rest are sorted by their
        // left edge; index 0 is then the newest entry.
        QList<QQuickItem*> result;
        for (QQuickItem* area : itemsNamed(root(), "cardPickArea"))
            if (area->isVisible() && area->width() > 0)
                result.append(area);
        std::sort(result.begin(), result.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene({0, 0}).x() < b->mapToScene({0, 0}).x();
        });
        return result;
    }

    // Give the texts oldest first: the last one recorded becomes the leftmost card. The pause lets
    // the cards be created and placed before anyone looks for them.
    static void seed(const QStringList& texts)
    {
        for (const QString& text : texts)
            s_store->record(text);
        test::QmlLoadChecker::settle(50);
    }

    static inline ClipboardHistoryStore* s_store = nullptr;
    static inline test::FakePasteboard* s_pasteboard = nullptr;
    static inline ClipboardHistoryListModel* s_model = nullptr;
    static inline test::QmlLoadChecker* s_checker = nullptr;
    static inline bool s_loaded = false;
    std::unique_ptr<QSignalSpy> m_dismissals;
    std::unique_ptr<QSignalSpy> m_hoverReports;
};

TEST_F(ClipboardHistoryBarViewScreenTest, AnEmptyHistoryShowsNothingCopiedYetWithoutBadgeOrClear)
{
    EXPECT_EQ(root()->width(), 760);
    EXPECT_EQ(root()->height(), 138);
    EXPECT_TRUE(item("emptyText")->isVisible());
    EXPECT_EQ(item("emptyText")->property("text").toString(), QStringLiteral("Nothing copied yet"));
    EXPECT_FALSE(item("countBadge")->isVisible());
    EXPECT_FALSE(item("clearButton")->isVisible());
}

TEST_F(ClipboardHistoryBarViewScreenTest, ShowsOneCardPerEntryNewestOnTheLeftWithTheCount)
{
    seed({QStringLiteral("first"), QStringLiteral("second\nline"), QStringLiteral("third")});
    EXPECT_FALSE(item("emptyText")->isVisible());
    EXPECT_TRUE(item("countBadge")->isVisible());
    EXPECT_TRUE(item("clearButton")->isVisible());
    const QList<QQuickItem*> shown = cards();
    ASSERT_EQ(shown.size(), 3);
    QStringList previews;
    for (QQuickItem* preview : itemsNamed(root(), "cardPreview"))
        previews.append(preview->property("text").toString());
    // The preview is one line, with the line break shown as a space. The search gives no fixed
    // order, so the test looks for the text anywhere.
    EXPECT_TRUE(previews.contains(QStringLiteral("second line")));
    QStringList counts;
    for (QQuickItem* count : itemsNamed(root(), "cardCharacterCount"))
        counts.append(count->property("text").toString());
    // The count is of the stored text, not the preview: 6 letters, 1 line break and 4 letters make
    // 11.
    EXPECT_TRUE(counts.contains(QStringLiteral("11 chars")));
}

TEST_F(ClipboardHistoryBarViewScreenTest, PickingACardCopiesItsTextAndClosesUnlessPinned)
{
    seed({QStringLiteral("older"), QStringLiteral("newer")});
    // Card 1 is the second from the left, which is the older entry.
    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(cards().at(1)));
    EXPECT_EQ(s_pasteboard->written, QStringList{QStringLiteral("older")});
    EXPECT_EQ(m_dismissals->count(), 1);

    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(item("pinButton")));
    EXPECT_TRUE(root()->property("isPinned").toBool());
    ASSERT_FALSE(m_hoverReports->isEmpty());
    EXPECT_EQ(m_hoverReports->last().at(0).toBool(), true) << "a pinned strip reports the pointer inside";

    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(cards().at(0)));
    EXPECT_EQ(s_pasteboard->written.last(), QStringLiteral("newer"));
    // Still the 1 from the unpinned pick above.
    EXPECT_EQ(m_dismissals->count(), 1) << "a pinned strip stays open";

    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(item("pinButton")));
    // The pointer is still on the pin button, so this false comes from the unpinning and not from
    // the pointer leaving.
    EXPECT_EQ(m_hoverReports->last().at(0).toBool(), false) << "unpinning starts the grace time";
}

TEST_F(ClipboardHistoryBarViewScreenTest, HoveringACardShowsItsDeleteButtonWhichRemovesTheEntry)
{
    seed({QStringLiteral("keep"), QStringLiteral("drop")});
    // The leftmost card is the newest, here "drop".
    QQuickItem* card = cards().at(0);
    QTest::mouseMove(window(), centreOf(card));
    test::QmlLoadChecker::settle(50);
    QQuickItem* deleteButton = nullptr;
    // Every card has a delete button, but only the hovered card's is visible, so the visible one
    // belongs to "drop".
    for (QQuickItem* button : itemsNamed(root(), "cardDeleteButton"))
        if (button->isVisible())
            deleteButton = button;
    ASSERT_NE(deleteButton, nullptr);
    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(deleteButton));
    ASSERT_EQ(s_store->count(), 1);
    EXPECT_EQ(s_store->entries().front().text, QStringLiteral("keep"));
    // The delete button belongs to the card, yet the click must not also count as a pick, which
    // would write the text and ask to close.
    EXPECT_TRUE(s_pasteboard->written.isEmpty()) << "deleting is not picking";
    EXPECT_EQ(m_dismissals->count(), 0);
}

TEST_F(ClipboardHistoryBarViewScreenTest, ClearEmptiesTheHistoryAndTheStripStaysOpen)
{
    seed({QStringLiteral("one"), QStringLiteral("two")});
    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(item("clearButton")));
    test::QmlLoadChecker::settle(20);
    EXPECT_EQ(s_store->count(), 0);
    EXPECT_TRUE(item("emptyText")->isVisible());
    EXPECT_FALSE(item("countBadge")->isVisible());
    EXPECT_EQ(m_dismissals->count(), 0);
}

TEST_F(ClipboardHistoryBarViewScreenTest, CloseButtonAndEscapeAskToClose)
{
    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(item("closeButton")));
    EXPECT_EQ(m_dismissals->count(), 1);
    // A key press goes to the focused item of an active window, so activation is asked for before
    // Escape is sent.
    window()->requestActivate();
    QTest::keyClick(window(), Qt::Key_Escape);
    // The total of both ways: 1 from the button and 1 from the key.
    EXPECT_EQ(m_dismissals->count(), 2);
}

TEST_F(ClipboardHistoryBarViewScreenTest, ThePointerEnteringAndLeavingIsReported)
{
    // A point well inside the 760 by 138 strip. SetUp left the pointer outside, so this move is a
    // true entry.
    QTest::mouseMove(window(), QPoint(300, 60));
    test::QmlLoadChecker::settle(20);
    ASSERT_FALSE(m_hoverReports->isEmpty());
    EXPECT_TRUE(m_hoverReports->last().at(0).toBool());
    // Negative coordinates lie outside the window, so this counts as leaving.
    QTest::mouseMove(window(), QPoint(-40, -40));
    test::QmlLoadChecker::settle(20);
    EXPECT_FALSE(m_hoverReports->last().at(0).toBool());
}

} // namespace
