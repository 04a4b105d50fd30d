/*
 * Drives a ClipboardHistoryStore through copies, removals and reloads, and checks both the entries
 * it holds in memory, newest copy first, and the exact bytes it leaves in its JSON file. The store
 * reads the file when it is built and writes it on a change, so a test of loading must write the
 * file before it makes the store, while a test of writing plants a marker afterwards to see
 * whether it gets replaced. Times come from an injected clock and are therefore predictable. A
 * table of cases at the end covers the one-line preview of an entry.
 */
#include "clipboard/ClipboardHistoryStore.h"

#include "clipboard/GraphemeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zelvix;

namespace {

// 978307200 is the Unix time of 2001-01-01 00:00 UTC, the zero point of the file's copiedAt, so
// this start is 700000000 on that scale.
const QDateTime kStart = QDateTime::fromSecsSinceEpoch(978307200 + 700000000, Qt::UTC);

// GoogleTest builds a new fixture for each test, so every test starts with an empty directory and
// the clock at zero.
class ClipboardHistoryStoreTest : public ::testing::Test
{
protected:
    // The Zelvix folder is not made here, which lets a test see the store create it.
    QString path() const { return m_dir.path() + QStringLiteral("/Zelvix/clipboard-history.json"); }

    /// A store over the test's file whose clock moves on by one second per copy.
    std::unique_ptr<ClipboardHistoryStore> makeStore()
    {
        // The post-increment gives the first copy kStart itself and the third kStart + 2 s. The
        // lambda holds this, so a store must not outlive the fixture, and two stores made in one
        // test share the tick.
        return std::make_unique<ClipboardHistoryStore>(path(), [this] { return kStart.addSecs(m_tick++); });
    }

    QByteArray fileBytes() const
    {
        QFile file(path());
        // A missing file and an empty one both come back as an empty array; tests that must tell
        // them apart ask QFile::exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeFile(const QByteArray& bytes)
    {
        // Needed when a test writes the file before any store has made the folder.
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        // A failed ASSERT leaves only this helper, not the calling test. Truncate matters because
        // a short marker may replace longer JSON.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QStringList texts(const ClipboardHistoryStore& store) const
    {
        QStringList result;
        for (const ClipboardEntry& entry : store.entries())
            result.append(entry.text);
        return result;
    }

    QTemporaryDir m_dir;
    qint64 m_tick = 0;
};

TEST_F(ClipboardHistoryStoreTest, CreatesItsFolderAndStartsEmptyWithoutAFile)
{
    // Building the store is enough to create the folder, but the file waits for the first change.
    auto store = makeStore();
    EXPECT_TRUE(QFileInfo(QFileInfo(path()).absolutePath()).isDir());
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(ClipboardHistoryStoreTest, IgnoresTextsMadeOnlyOfWhitespace)
{
    auto store = makeStore();
    // Beyond ASCII blanks the list has the no-break space, line separator, ideographic space, next
    // line, vertical tab and form feed, so a check for plain spaces would fail here.
    for (const QString& blank : {QStringLiteral(""), QStringLiteral("   "), QStringLiteral("\t\n \r\n"),
                                 QStringLiteral("\u00A0\u2028\u3000"), QStringLiteral("\u0085\v\f")}) {
        store->record(blank);
        EXPECT_TRUE(store->entries().empty()) << blank.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path()));

    // Whitespace decides only whether a text is taken; what is stored is the text as copied.
    store->record(QStringLiteral("  padded \n"));
    ASSERT_EQ(store->count(), 1);
    EXPECT_EQ(store->entries().front().text, QStringLiteral("  padded \n")) << "kept untrimmed";
}

TEST_F(ClipboardHistoryStoreTest, AcceptsExactly100000CharactersCountedAsGraphemeClusters)
{
    // Each "e" + combining acute accent is one character of two code units.
    const QString cluster = QStringLiteral("e\u0301");
    const QString atLimit = cluster.repeated(100000);
    const QString overLimit = cluster.repeated(100001);
    // Checks the counter first, so that a failure below points at the store's limit and not at the
    // counting.
    ASSERT_EQ(GraphemeText::count(atLimit), 100000);

    auto store = makeStore();
    // A text over the limit is refused whole, not cut to fit.
    store->record(overLimit);
    EXPECT_TRUE(store->entries().empty());
    store->record(atLimit);
    ASSERT_EQ(store->count(), 1);
    // 100000 clusters of two code units each: a limit counted in QChars would have refused this
    // text.
    EXPECT_EQ(store->entries().front().text.size(), 200000);

    // Flags are two code points each as well.
    store->record(QStringLiteral("\U0001F1F5\U0001F1F1").repeated(100001));
    // Two regional indicators form one flag, so this text is one character over the limit and the
    // earlier entry stays alone.
    EXPECT_EQ(store->count(), 1);
}

TEST_F(ClipboardHistoryStoreTest, SameTextTwiceKeepsTheFirstTimeAndDoesNotWriteAgain)
{
    auto store = makeStore();
    store->record(QStringLiteral("alpha"));
    const QDateTime firstTime = store->entries().front().copiedAt;
    writeFile("marker"); // a second write would replace it
    // Attached after the first copy, whose own signal would otherwise be counted.
    QSignalSpy changed(store.get(), &ClipboardHistoryStore::entriesChanged);

    store->record(QStringLiteral("alpha"));
    ASSERT_EQ(store->count(), 1);
    EXPECT_EQ(store->entries().front().copiedAt, firstTime);
    EXPECT_EQ(fileBytes(), QByteArray("marker"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ClipboardHistoryStoreTest, CopyingAThenBThenAGivesOneEntryForAWithTheThirdTime)
{
    auto store = makeStore();
    store->record(QStringLiteral("A"));
    store->record(QStringLiteral("B"));
    // A is no longer the newest entry, so this copy is not ignored: the old A leaves its place and
    // returns to the front.
    store->record(QStringLiteral("A"));
    EXPECT_EQ(texts(*store), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The three copies read the clock at +0, +1 and +2 s; the moved entry takes the last reading
    // instead of keeping its first.
    EXPECT_EQ(store->entries().front().copiedAt, kStart.addSecs(2));
}

TEST_F(ClipboardHistoryStoreTest, ALeadingSpaceMakesADifferentEntry)
{
    auto store = makeStore();
    store->record(QStringLiteral("word"));
    store->record(QStringLiteral(" word"));
    EXPECT_EQ(texts(*store), (QStringList{QStringLiteral(" word"), QStringLiteral("word")}));
}

// Texts are compared by canonical equivalence, which a plain QString comparison would not give, as
// it sees different code units.
TEST_F(ClipboardHistoryStoreTest, PrecomposedAndDecomposedSpellingsAreTheSameText)
{
    auto store = makeStore();
    store->record(QStringLiteral("caf\u00E9"));
    store->record(QStringLiteral("cafe\u0301"));
    ASSERT_EQ(store->count(), 1) << "same as the newest: nothing happens";
    // An ignored repeat leaves the stored spelling alone.
    EXPECT_EQ(store->entries().front().text, QStringLiteral("caf\u00E9"));

    store->record(QStringLiteral("other"));
    store->record(QStringLiteral("cafe\u0301"));
    // When an older entry moves up, the newly copied spelling replaces the old one.
    EXPECT_EQ(texts(*store), (QStringList{QStringLiteral("cafe\u0301"), QStringLiteral("other")}));
}

TEST_F(ClipboardHistoryStoreTest, The51stCopyDropsTheOldest)
{
    auto store = makeStore();
    // Runs from 0 to 50 inclusive, 51 copies, so exactly one, "copy 0", has to go.
    for (int i = 0; i <= 50; ++i)
        store->record(QStringLiteral("copy %1").arg(i));
    ASSERT_EQ(store->count(), 50);
    EXPECT_EQ(store->entries().front().text, QStringLiteral("copy 50"));
    EXPECT_EQ(store->entries().back().text, QStringLiteral("copy 1"));
    EXPECT_EQ(QJsonDocument::fromJson(fileBytes()).array().size(), 50);
}

TEST_F(ClipboardHistoryStoreTest, WritesCompactJsonWithTextThenCopiedAtInSecondsSince2001)
{
    // Builds its own store because the fixture's clock has whole seconds only; 1500 ms past the
    // start of 2001 must be written as 1.5.
    ClipboardHistoryStore store(
        path(), [] { return QDateTime::fromMSecsSinceEpoch(978307200000LL + 1500, Qt::UTC); });
    store.record(QStringLiteral("a/b \"q\" \u00FC"));
    // Compares bytes, since the format itself is the promise: text before copiedAt, the slash
    // escaped, and the umlaut as raw UTF-8. A QJsonObject sorts its keys and would put copiedAt
    // first.
    EXPECT_EQ(fileBytes(), QByteArray("[{\"text\":\"a\\/b \\\"q\\\" \xC3\xBC\",\"copiedAt\":1.5}]"));
}

TEST_F(ClipboardHistoryStoreTest, TheFileIsReadableByTheUserAloneFromItsCreation)
{
    // With an empty umask nothing is masked off, so the 0600 below can only come from the store.
    // The old mask is put back before the first assertion, because it belongs to the whole process
    // and a failed ASSERT would return early.
    const mode_t previous = ::umask(0);
    auto store = makeStore();
    store->record(QStringLiteral("secretish"));
    ::umask(previous);
    // The struct keyword is required because a function named stat hides the type; the empty
    // braces zero the fields.
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    // The mask removes the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Hidden files are listed too, as a temporary file may start with a dot.
    EXPECT_EQ(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("clipboard-history.json")})
        << "no temporary file is left behind";
}

TEST_F(ClipboardHistoryStoreTest, ReadsA60EntryFileWholeAndCutsItTo50OnTheNextCopy)
{
    QJsonArray array;
    // Later elements carry later times, yet "0" must stay in front: the store trusts the order of
    // the file and does not sort by date.
    for (int i = 0; i < 60; ++i)
        array.append(QJsonObject{{QStringLiteral("copiedAt"), 1000.25 + i},
                                 {QStringLiteral("text"), QString::number(i)}});
    writeFile(QJsonDocument(array).toJson());

    auto store = makeStore();
    ASSERT_EQ(store->count(), 60);
    EXPECT_EQ(store->entries().front().text, QStringLiteral("0"));
    // Element 1 has 1000.25 + 1 = 1001.25 s, which is 1001250 ms, so fractions survive reading.
    EXPECT_EQ(store->entries()[1].copiedAt,
              QDateTime::fromMSecsSinceEpoch(978307200000LL + 1001250, Qt::UTC));

    store->record(QStringLiteral("new"));
    ASSERT_EQ(store->count(), 50);
    EXPECT_EQ(store->entries().front().text, QStringLiteral("new"));
    // The new copy plus "0" to "48" makes 1 + 49 = 50; the limit takes entries from the end.
    EXPECT_EQ(store->entries().back().text, QStringLiteral("48"));
}

TEST_F(ClipboardHistoryStoreTest, AnyBadElementLeavesTheHistoryEmptyUntilTheNextCopyReplacesTheFile)
{
    // Placed in front of a bad element, it shows that loading is all or nothing: a valid entry
    // already read must not remain.
    const QByteArray good = "{\"text\":\"kept\",\"copiedAt\":1}";
    // Covers missing members, wrong types, a number too large for a date, an element that is no
    // object, a top level that is no array, and text that does not parse.
    const QList<QByteArray> bad = {
        "[" + good + ",{\"text\":\"no date\"}]",
        "[" + good + ",{\"copiedAt\":3}]",
        "[" + good + ",{\"text\":5,\"copiedAt\":3}]",
        "[" + good + ",{\"text\":\"x\",\"copiedAt\":\"yesterday\"}]",
        "[" + good + ",{\"text\":\"x\",\"copiedAt\":1e300}]",
        "[" + good + ",\"loose\"]",
        "{\"text\":\"x\",\"copiedAt\":3}",
        "not json",
        "[" + good,
    };
    for (const QByteArray& content : bad) {
        writeFile(content);
        auto store = makeStore();
        EXPECT_TRUE(store->entries().empty()) << content.toStdString();
        EXPECT_EQ(fileBytes(), content) << "the bad file stays until the next change";
    }

    // The file still holds the last bad content here, so finding "fresh" alone proves that it was
    // replaced and not added to.
    auto store = makeStore();
    store->record(QStringLiteral("fresh"));
    const QJsonArray written = QJsonDocument::fromJson(fileBytes()).array();
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("fresh"));
}

TEST_F(ClipboardHistoryStoreTest, ReadsMembersInAnyOrderIgnoresOthersAndGivesNewIdsOnEveryStart)
{
    // A negative copiedAt is valid and lies before 2001: -1 is one second earlier.
    writeFile("[{\"copiedAt\":2.5,\"extra\":true,\"text\":\"one\"},{\"text\":\"two\",\"copiedAt\":-1}]");
    auto first = makeStore();
    auto second = makeStore();
    ASSERT_EQ(texts(*first), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(first->entries()[1].copiedAt, QDateTime::fromMSecsSinceEpoch(978307200000LL - 1000, Qt::UTC));
    // Ids are not stored in the file but made on loading, so an id must not be kept across
    // restarts.
    EXPECT_NE(first->entries()[0].id, second->entries()[0].id);
    EXPECT_NE(first->entries()[0].id, first->entries()[1].id);
}

TEST_F(ClipboardHistoryStoreTest, RemovingKeepsTheOrderAndClearingWritesAnEmptyArray)
{
    auto store = makeStore();
    for (const char* text : {"a", "b", "c", "d"})
        store->record(QString::fromLatin1(text));
    // Newest first the list is d, c, b, a, so index 1 is "c".
    store->remove(store->entries()[1]); // "c"
    EXPECT_EQ(texts(*store), (QStringList{QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(QJsonDocument::fromJson(fileBytes()).array().size(), 3);

    // Removing an entry that is no longer there still writes the file.
    const ClipboardEntry gone{QUuid::createUuid(), QStringLiteral("gone"), kStart};
    writeFile("marker");
    store->remove(gone);
    EXPECT_EQ(store->count(), 3);
    // The marker does not parse and would give size 0; three elements mean the file was written
    // again.
    EXPECT_EQ(QJsonDocument::fromJson(fileBytes()).array().size(), 3);

    store->clear();
    EXPECT_TRUE(store->entries().empty());
    // Clearing keeps the file and writes an empty array instead of deleting it.
    EXPECT_EQ(fileBytes(), QByteArray("[]"));
}

TEST_F(ClipboardHistoryStoreTest, WorksInMemoryWithoutAFileAndPassesOverWriteFailures)
{
    // Without a path there is nothing to load or save, and the clock is left at its default.
    ClipboardHistoryStore memoryOnly(std::nullopt);
    memoryOnly.record(QStringLiteral("kept in memory"));
    EXPECT_EQ(memoryOnly.count(), 1);

    // The folder cannot be made: a file stands where it should be.
    QFile blocker(m_dir.path() + QStringLiteral("/Zelvix"));
    // Opening for writing creates the file. This must precede makeStore, which would otherwise
    // make the folder under that name.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto store = makeStore();
    store->record(QStringLiteral("one"));
    store->record(QStringLiteral("two"));
    EXPECT_EQ(texts(*store), (QStringList{QStringLiteral("two"), QStringLiteral("one")}));
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct PreviewCase
{
    const char* name;
    QString text;
    QString preview;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PreviewCase; without it a failure would print the struct's raw bytes.
void PrintTo(const PreviewCase& c, std::ostream* out)
{
    *out << c.name;
}

class ClipboardEntryPreviewTest : public ::testing::TestWithParam<PreviewCase>
{
};

TEST_P(ClipboardEntryPreviewTest, FollowsTheLineAndLengthRules)
{
    // The id and time are filler; the expected preview depends on the text alone.
    const ClipboardEntry entry{QUuid::createUuid(), GetParam().text, QDateTime::currentDateTimeUtc()};
    EXPECT_EQ(entry.preview(), GetParam().preview);
}

// Pieces between line feeds are joined with one space and empty pieces dropped, but a blank piece
// stays: "a", " ", "b" gives three spaces between a and b. The cut comes after joining and counts
// grapheme clusters: 100 a's, the space and 39 b's make 140, and the ellipsis is added on top.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipboardEntryPreviewTest,
    ::testing::Values(
        PreviewCase{"TwoWordsAcrossAnEmptyLine", QStringLiteral("first\n\nsecond\n"),
                    QStringLiteral("first second")},
        PreviewCase{"LeadingAndRunsOfLineFeeds", QStringLiteral("\n\n\none\n\n\n\ntwo"),
                    QStringLiteral("one two")},
        PreviewCase{"CarriageReturnLineFeedIsNotASplit", QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb")},
        PreviewCase{"BlankPiecesStay", QStringLiteral("a\n \nb"), QStringLiteral("a   b")},
        PreviewCase{"NothingTrimmed", QStringLiteral("  spaced  "), QStringLiteral("  spaced  ")},
        PreviewCase{"OnlyLineFeeds", QStringLiteral("\n\n"), QString()},
        PreviewCase{"Exactly140", QString(140, QLatin1Char('x')), QString(140, QLatin1Char('x'))},
        PreviewCase{"Of141", QString(141, QLatin1Char('x')), QString(140, QLatin1Char('x')) + QChar(0x2026)},
        PreviewCase{"Of200", QString(200, QLatin1Char('y')), QString(140, QLatin1Char('y')) + QChar(0x2026)},
        PreviewCase{"CutAtClusters", QStringLiteral("e\u0301").repeated(150),
                    QStringLiteral("e\u0301").repeated(140) + QChar(0x2026)},
        PreviewCase{"JoinedThenCut",
                    QString(100, QLatin1Char('a')) + QLatin1Char('\n') + QString(100, QLatin1Char('b')),
                    QString(100, QLatin1Char('a')) + QLatin1Char(' ') + QString(39, QLatin1Char('b')) +
                        QChar(0x2026)}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

} // namespace
