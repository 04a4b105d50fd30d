/*
 * Steps the clipboard monitor by hand through copies, ticks and a fake clock. On each poll the
 * monitor compares the pasteboard's change with the last one it saw, passes new text to the
 * recorder and reports a double copy when two recorded copies are at most 0.6 seconds apart.
 * Copies marked as secret or transient, and changes without text, count as seen but neither record
 * anything nor touch a waiting first copy. Only the last two tests run the monitor's own timer.
 */
#include "ClipboardMonitor.h"
#include "clipboard/ClipboardHistoryStore.h"
#include "FakePasteboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

class ClipboardMonitorTest : public ::testing::Test
{
protected:
    // The lambdas use the fixture's fields, so m_monitor is declared after them and is built last.
    // The double copy handler keeps a snapshot of the recorded texts, which shows whether the
    // recording came first.
    ClipboardMonitorTest()
        : m_monitor(
              m_pasteboard, [this](const QString& text) { m_recorded.append(text); },
              [this] { return m_now; })
    {
        m_monitor.onDoubleCopyDetected = [this] {
            ++m_doubleCopies;
            m_recordedAtDoubleCopy = m_recorded;
        };
    }

    /// One tick of the monitor at `seconds`.
    void tickAt(double seconds)
    {
        // Set before the poll, which reads the time through the clock lambda.
        m_now = seconds;
        m_monitor.poll();
    }

    test::FakePasteboard m_pasteboard;
    double m_now = 100.0;
    QStringList m_recorded;
    QStringList m_recordedAtDoubleCopy;
    int m_doubleCopies = 0;
    ClipboardMonitor m_monitor;
};

const QString kHint = QString::fromLatin1(Pasteboard::kPasswordManagerHintType);

TEST_F(ClipboardMonitorTest, WhatTheClipboardHoldsAtCreationIsNeverRecorded)
{
    test::FakePasteboard pasteboard;
    pasteboard.copy(QStringLiteral("before"));
    QStringList recorded;
    ClipboardMonitor monitor(pasteboard, [&recorded](const QString& text) { recorded.append(text); });
    monitor.poll();
    EXPECT_TRUE(recorded.isEmpty());
    EXPECT_EQ(pasteboard.typeReads, 0) << "an unchanged clipboard is not read";
}

struct MarkedCase
{
    // Also becomes part of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    QMap<QString, QByteArray> extra;
    bool recorded;
};

void PrintTo(const MarkedCase& c, std::ostream* out)
{
    *out << c.name;
}

class ClipboardMonitorMarkerTest : public ClipboardMonitorTest,
                                   public ::testing::WithParamInterface<MarkedCase>
{
};

// The marked copy comes 0.5 seconds after "first", near enough to complete a pair, so the double
// copy count shows whether it was taken as a copy at all.
TEST_P(ClipboardMonitorMarkerTest, SecretAndTransientCopiesAreSkippedButConsumed)
{
    tickAt(0.0);
    m_pasteboard.copy(QStringLiteral("first"));
    tickAt(0.5);
    m_pasteboard.copy(QStringLiteral("hunter2"), GetParam().extra);
    tickAt(1.0);
    const int typeReads = m_pasteboard.typeReads;
    // Nothing was copied since the last tick; a skipped change that was not remembered would be
    // read again here.
    tickAt(1.5);
    EXPECT_EQ(m_pasteboard.typeReads, typeReads) << "the change counts as seen";

    if (GetParam().recorded) {
        EXPECT_EQ(m_recorded, (QStringList{QStringLiteral("first"), QStringLiteral("hunter2")}));
        EXPECT_EQ(m_doubleCopies, 1);
    } else {
        EXPECT_EQ(m_recorded, QStringList{QStringLiteral("first")});
        EXPECT_EQ(m_doubleCopies, 0) << "a skipped copy does not complete a pair";
        EXPECT_EQ(m_monitor.lastCopyTime(), 0.5);
    }
}

// The concealed and transient types count by their presence, even with empty data. The hint type
// counts by its value: "secret" is skipped with or without a line feed after it, while "public" is
// recorded.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipboardMonitorMarkerTest,
    ::testing::Values(
        MarkedCase{"Concealed", {{QString::fromLatin1(Pasteboard::kConcealedType), QByteArray()}}, false},
        MarkedCase{"Transient", {{QString::fromLatin1(Pasteboard::kTransientType), QByteArray()}}, false},
        MarkedCase{"PasswordManagerSecret", {{kHint, QByteArray("secret")}}, false},
        MarkedCase{"PasswordManagerSecretWithLineFeed", {{kHint, QByteArray("secret\n")}}, false},
        MarkedCase{"PasswordManagerOtherHint", {{kHint, QByteArray("public")}}, true},
        MarkedCase{"OtherTypes", {{QStringLiteral("text/html"), QByteArray("<b>x</b>")}}, true}),
    [](const ::testing::TestParamInfo<MarkedCase>& info) { return std::string(info.param.name); });

// The gap is measured between the two recorded copies, 0.0 and 0.5, across the concealed one at
// 0.3.
TEST_F(ClipboardMonitorTest, ASkippedCopyDoesNotBreakAPairEither)
{
    m_pasteboard.copy(QStringLiteral("one"));
    tickAt(0.0);
    m_pasteboard.copy(QStringLiteral("pw"),
                      {{QString::fromLatin1(Pasteboard::kConcealedType), QByteArray()}});
    tickAt(0.3);
    m_pasteboard.copy(QStringLiteral("two"));
    tickAt(0.5);
    EXPECT_EQ(m_doubleCopies, 1);
}

TEST_F(ClipboardMonitorTest, ChangesWithoutTextRecordNothingAndLeaveThePairAlone)
{
    m_pasteboard.copy(QStringLiteral("one"));
    tickAt(0.0);
    m_pasteboard.copyWithoutText({{QStringLiteral("image/png"), QByteArray("\x89PNG")}});
    tickAt(0.5);
    // An empty string is treated like a change without text.
    m_pasteboard.copy(QString());
    tickAt(0.55);
    EXPECT_EQ(m_recorded, QStringList{QStringLiteral("one")});
    EXPECT_EQ(m_monitor.lastCopyTime(), 0.0);
    m_pasteboard.copy(QStringLiteral("two"));
    tickAt(0.6);
    EXPECT_EQ(m_doubleCopies, 1);
}

// A detected pair uses up both copies. The third comes only 0.5 seconds after the second, yet
// fires nothing and waits for the fourth.
TEST_F(ClipboardMonitorTest, ConsecutiveTicksFireOnceAndAThirdCopyStartsANewPair)
{
    const QStringList copies = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                QStringLiteral("d")};
    for (int i = 0; i < copies.size(); ++i) {
        m_pasteboard.copy(copies[i]);
        tickAt(0.5 * i);
        // (i + 1) / 2 in whole numbers gives 0, 1, 1, 2 for the four copies.
        EXPECT_EQ(m_doubleCopies, (i + 1) / 2) << "after copy " << i;
    }
    EXPECT_EQ(m_recordedAtDoubleCopy, copies) << "the callback comes after the second copy is recorded";
}

struct GapCase
{
    double gap;
    bool fires;
};

void PrintTo(const GapCase& c, std::ostream* out)
{
    *out << c.gap << " s";
}

class ClipboardMonitorGapTest : public ClipboardMonitorTest, public ::testing::WithParamInterface<GapCase>
{
};

// The limit itself still fires. In doubles, 10.0 + 0.6 less 10.0 comes out slightly below 0.6, so
// rounding does not push that case over the limit.
TEST_P(ClipboardMonitorGapTest, ADoubleCopyIsTwoCopiesAtMost0Point6SecondsApart)
{
    m_pasteboard.copy(QStringLiteral("first"));
    tickAt(10.0);
    m_pasteboard.copy(QStringLiteral("second"));
    tickAt(10.0 + GetParam().gap);
    EXPECT_EQ(m_doubleCopies, GetParam().fires ? 1 : 0);
    if (!GetParam().fires) {
        // The late copy is the first of a new pair.
        m_pasteboard.copy(QStringLiteral("third"));
        // Half a second after the late copy. With a gap of 0.61 the times are 10.0, 10.61 and
        // 11.11, and only the last two pair.
        tickAt(10.0 + GetParam().gap + 0.5);
        EXPECT_EQ(m_doubleCopies, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ClipboardMonitorGapTest,
                         ::testing::Values(GapCase{0.5, true}, GapCase{0.6, true}, GapCase{0.61, false},
                                           GapCase{1.0, false}));

// A tick sees only the current content, so "early" is lost and the two copies cannot form a pair.
TEST_F(ClipboardMonitorTest, TwoCopiesBetweenTicksAreOneChange)
{
    m_pasteboard.copy(QStringLiteral("early"));
    m_pasteboard.copy(QStringLiteral("late"));
    tickAt(0.0);
    EXPECT_EQ(m_recorded, QStringList{QStringLiteral("late")});
    EXPECT_EQ(m_doubleCopies, 0);
}

// The store keeps one entry for the repeated text, so detection must rest on clipboard changes and
// not on the history growing. The fixture's own monitor shares the pasteboard but is never polled
// here.
TEST_F(ClipboardMonitorTest, SameTextTwiceQuicklyIsStillADoubleCopy)
{
    ClipboardHistoryStore store(std::nullopt);
    double now = 0.0;
    ClipboardMonitor monitor(
        m_pasteboard, [&store](const QString& text) { store.record(text); }, [&now] { return now; });
    int fired = 0;
    monitor.onDoubleCopyDetected = [&fired] { ++fired; };
    m_pasteboard.copy(QStringLiteral("same"));
    monitor.poll();
    m_pasteboard.copy(QStringLiteral("same"));
    now = 0.5;
    monitor.poll();
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(fired, 1);
}

TEST_F(ClipboardMonitorTest, StartingTwiceMakesOneTimerAndStoppingTwiceIsHarmless)
{
    m_monitor.start();
    m_monitor.start();
    EXPECT_TRUE(m_monitor.isRunning());
    EXPECT_EQ(m_monitor.findChildren<QTimer*>().size(), 1);
    // Consecutive ticks are 0.5 seconds apart, inside the 0.6 limit, while copies seen two ticks
    // apart are not a pair.
    EXPECT_EQ(m_monitor.findChildren<QTimer*>().front()->interval(), 500);
    m_monitor.stop();
    m_monitor.stop();
    EXPECT_FALSE(m_monitor.isRunning());
    // No events are processed after stop, so the timer must be gone at once and not merely queued
    // for deletion.
    EXPECT_TRUE(m_monitor.findChildren<QTimer*>().isEmpty());
}

TEST_F(ClipboardMonitorTest, AfterARestartOnlyTheLastOfTheCopiesMadeMeanwhileIsRecorded)
{
    m_monitor.start();
    m_monitor.stop();
    for (const char* text : {"one", "two", "three"})
        m_pasteboard.copy(QString::fromLatin1(text));
    // Restarting does not take the current content as already seen, unlike creating a monitor. The
    // three copies are one change, of which only the last text is left.
    m_monitor.start();

    QElapsedTimer waited;
    waited.start();
    // The real timer needs a running event loop. If nothing is recorded within 5 seconds the loop
    // ends and the check below fails on an empty list.
    while (m_recorded.isEmpty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(m_recorded, QStringList{QStringLiteral("three")});
    m_monitor.stop();
}

} // namespace
