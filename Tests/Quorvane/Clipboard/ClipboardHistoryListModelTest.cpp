/*
 * Checks that the list model mirrors the history store, newest entry in row 0. The tests either
 * change the store and read the rows back through the model's roles, or call the model and look at
 * the store and the fake pasteboard. A model tester is attached to the fixture's model throughout,
 * so a wrongly announced row change is fatal even where no test asserts on it. The time text is
 * static and takes its locale as an argument, so its test needs no fixture.
 */
#include "ClipboardHistoryListModel.h"
#include "clipboard/ClipboardHistoryStore.h"
#include "FakePasteboard.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

class ClipboardHistoryListModelTest : public ::testing::Test
{
protected:
    QStringList rowTexts() const
    {
        QStringList result;
        for (int row = 0; row < m_model.rowCount(); ++row)
            result.append(m_model.data(m_model.index(row), ClipboardHistoryListModel::TextRole).toString());
        return result;
    }
    QString rowId(int row) const
    {
        return m_model.data(m_model.index(row), ClipboardHistoryListModel::EntryIdRole).toString();
    }

    // The order of these four matters: the model is built on the store and the pasteboard and the
    // tester on the model, and they are destroyed in reverse.
    ClipboardHistoryStore m_store{std::nullopt};
    test::FakePasteboard m_pasteboard;
    ClipboardHistoryListModel m_model{m_store, m_pasteboard};
    QAbstractItemModelTester m_tester{&m_model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ClipboardHistoryListModelTest, FollowsTheStoreRowByRowKeepingUntouchedRows)
{
    QSignalSpy resets(&m_model, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&m_model, &ClipboardHistoryListModel::countChanged);
    for (const char* text : {"a", "b", "c"})
        m_store.record(QString::fromLatin1(text));
    EXPECT_EQ(rowTexts(), (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    const QString idOfB = rowId(1);

    // Created after the first three records, so these two count only what recording "a" again
    // does: one row out, one row in.
    QSignalSpy removed(&m_model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&m_model, &QAbstractItemModel::rowsInserted);
    m_store.record(QStringLiteral("a"));
    EXPECT_EQ(rowTexts(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    // "b" has moved from row 1 to row 2 with the same id, so its row was kept and not built anew.
    EXPECT_EQ(rowId(2), idOfB);

    m_store.remove(m_store.entries()[1]);
    EXPECT_EQ(rowTexts(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    m_store.clear();
    EXPECT_EQ(m_model.rowCount(), 0);
    EXPECT_EQ(resets.count(), 0);
    // Three records, one removal and one clear make five; recording "a" again leaves three entries
    // and adds no signal.
    EXPECT_EQ(counts.count(), 5);
}

TEST_F(ClipboardHistoryListModelTest, ShowsPreviewAndCharacterCountOfTheFullText)
{
    m_store.record(QStringLiteral("line one\r\nline two\n\nend\n"));
    const QModelIndex first = m_model.index(0);
    // The carriage return pair stays, the two line feeds become one space and the last one is
    // dropped.
    EXPECT_EQ(m_model.data(first, ClipboardHistoryListModel::PreviewRole).toString(),
              QStringLiteral("line one\r\nline two end"));
    // 8 + 1 + 8 + 2 + 3 + 1 = 23, counted on the recorded text and not on the shorter preview.
    EXPECT_EQ(m_model.data(first, ClipboardHistoryListModel::CharacterCountRole).toInt(), 23)
        << "line feeds count; a carriage return with its line feed is one character";
}

TEST_F(ClipboardHistoryListModelTest, PickPutsTheTextOnTheClipboardAndLeavesTheHistoryAlone)
{
    m_store.record(QStringLiteral("older"));
    m_store.record(QStringLiteral("newer"));
    m_model.pick(1);
    EXPECT_EQ(m_pasteboard.written, QStringList{QStringLiteral("older")});
    EXPECT_EQ(rowTexts(), (QStringList{QStringLiteral("newer"), QStringLiteral("older")}));
    // With two rows, 5 and -1 are both out of range and must change nothing; the check after the
    // next removal would show a lost entry.
    m_model.pick(5);
    m_model.remove(-1);
    EXPECT_EQ(m_pasteboard.written.size(), 1);

    m_model.remove(0);
    EXPECT_EQ(rowTexts(), QStringList{QStringLiteral("older")});
    m_model.clear();
    EXPECT_EQ(m_store.count(), 0);
}

TEST(ClipboardEntryTimeTextTest, ShowsHoursAndMinutesInTheLocalesOwnForm)
{
    const QDateTime copiedAt(QDate(2024, 5, 1), QTime(21, 7, 42), Qt::LocalTime);
    EXPECT_EQ(ClipboardHistoryListModel::timeText(copiedAt, QLocale::c()), QStringLiteral("21:07"));
    EXPECT_EQ(ClipboardHistoryListModel::timeText(copiedAt, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("21:07"));
    const QString american =
        ClipboardHistoryListModel::timeText(copiedAt, QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the two ends are compared, because the space before "PM" can differ with the locale
    // data.
    EXPECT_TRUE(american.startsWith(QStringLiteral("9:07"))) << american.toStdString();
    EXPECT_TRUE(american.endsWith(QStringLiteral("PM"))) << american.toStdString();
}

} // namespace
