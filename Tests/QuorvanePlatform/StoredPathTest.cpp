/*
 * Checks how file paths, which may hold bytes that are not valid UTF-8, survive being stored in
 * JSON. A path is written as readable text under its key, and a second key ending in "Bytes"
 * carries the exact bytes in base64 when the text alone would lose them. Reading reverses this for
 * single paths and for lists, and falls back to the text when the bytes cannot be used.
 */
#include "StoredPath.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace zelvix::platform;

namespace {

const NativePath kPlain(QByteArrayLiteral("/home/ala/za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 lines\n.txt"));
// The byte 0xff never occurs in valid UTF-8, so decoding this path to text and encoding it again
// cannot restore it.
const NativePath kOdd(QByteArrayLiteral("/home/ala/doc\xffX.txt"));
// Holds a genuine U+FFFD (ef bf bd), the character that stands in for the bad byte in `kOdd`'s
// text. Both paths therefore show the same text and differ only in their bytes, which exposes any
// reader that ignores the bytes.
const NativePath kSibling(QByteArrayLiteral("/home/ala/doc\xef\xbf\xbdX.txt"));

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

TEST(StoredPathTest, ATextPathIsStoredAsItAlwaysWasAndAnOddOneGainsItsBytes)
{
    struct Case
    {
        NativePath path;
        QByteArray json;
    };
    // The last two rows have the same "path" value; only "pathBytes" tells them apart. QJsonObject
    // keeps its keys sorted, so "path" comes first in the compact output.
    const Case cases[] = {
        {kPlain, QByteArrayLiteral("{\"path\":\"/home/ala/za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 lines\\n.txt\"}")},
        {kSibling, QByteArrayLiteral("{\"path\":\"/home/ala/doc\xef\xbf\xbdX.txt\"}")},
        {kOdd, QByteArrayLiteral("{\"path\":\"/home/ala/doc\xef\xbf\xbdX.txt\",\"pathBytes\":\"") +
                   kOdd.bytes().toBase64() + "\"}"},
    };
    for (const Case& c : cases) {
        QJsonObject json;
        StoredPath::write(json, QStringLiteral("path"), c.path);
        EXPECT_EQ(compact(json), c.json);
        EXPECT_EQ(StoredPath::read(json, QStringLiteral("path")), c.path);
    }
}

TEST(StoredPathTest, ReadersTakeOlderRecordsAndPreferTheBytes)
{
    struct Case
    {
        const char* json;
        std::optional<NativePath> path;
    };
    const QByteArray oddBase64 = kOdd.bytes().toBase64();
    // The text names a different path on purpose, so the row passes only if the bytes win. The
    // array needs a name because the table keeps just its `constData()` pointer, which must stay
    // valid through the loop.
    const QByteArray withBytes = "{\"path\":\"/whatever/shown\",\"pathBytes\":\"" + oddBase64 + "\"}";
    const QByteArray onlyBytes = "{\"pathBytes\":\"" + oddBase64 + "\"}";
    const Case cases[] = {
        // A record written before the bytes key existed.
        {"{\"path\":\"/home/ala/old.txt\"}", NativePath("/home/ala/old.txt")},
        {withBytes.constData(), kOdd},
        {onlyBytes.constData(), kOdd},
        // Unreadable bytes fall back to the text.
        {"{\"path\":\"/home/ala/a\",\"pathBytes\":\"%%%\"}", NativePath("/home/ala/a")},
        {"{\"path\":\"/home/ala/a\",\"pathBytes\":\"\"}", NativePath("/home/ala/a")},
        {"{\"other\":\"/home/ala/a\"}", std::nullopt},
        {"{\"path\":7}", std::nullopt},
    };
    for (const Case& c : cases) {
        const QJsonObject record = QJsonDocument::fromJson(c.json).object();
        EXPECT_EQ(StoredPath::read(record, QStringLiteral("path")), c.path) << c.json;
    }
}

TEST(StoredPathTest, RewritingAPathThatBecameTextDropsTheStaleBytes)
{
    QJsonObject json;
    StoredPath::write(json, QStringLiteral("path"), kOdd);
    // Written into the same object as `kOdd`. Were "pathBytes" left behind, the read below would
    // prefer it and return `kOdd` instead of `kPlain`.
    StoredPath::write(json, QStringLiteral("path"), kPlain);
    EXPECT_FALSE(json.contains(QStringLiteral("pathBytes")));
    EXPECT_EQ(StoredPath::read(json, QStringLiteral("path")), kPlain);
}

TEST(StoredPathTest, AListGainsAParallelBytesListOnlyWhenSomeEntryNeedsIt)
{
    const std::vector<NativePath> textOnly{kPlain, kSibling};
    QJsonObject json;
    StoredPath::writeList(json, QStringLiteral("excluded"), textOnly);
    // Checking the whole key list also proves that no "excludedBytes" was added, although
    // `kSibling` contains a replacement character.
    EXPECT_EQ(json.keys(), QStringList{QStringLiteral("excluded")});
    EXPECT_EQ(StoredPath::readList(json, QStringLiteral("excluded")), textOnly);

    const std::vector<NativePath> mixed{kPlain, kOdd, kSibling};
    StoredPath::writeList(json, QStringLiteral("excluded"), mixed);
    const QJsonArray bytes = json.value(QStringLiteral("excludedBytes")).toArray();
    ASSERT_EQ(bytes.size(), 3);
    // The bytes list runs index by index beside the texts, with an empty string where the text is
    // enough. Here only entry 1, `kOdd`, carries base64.
    EXPECT_EQ(bytes[0].toString(), QString());
    EXPECT_EQ(bytes[1].toString(), QString::fromLatin1(kOdd.bytes().toBase64()));
    EXPECT_EQ(bytes[2].toString(), QString());
    EXPECT_EQ(StoredPath::readList(json, QStringLiteral("excluded")), mixed);

    // The stored form a property-list domain keeps is the same two lists.
    const StoredPath::StoredList stored = StoredPath::storedList(mixed);
    EXPECT_EQ(stored.texts.size(), 3);
    ASSERT_TRUE(stored.bytes);
    EXPECT_EQ(stored.bytes->at(1), QString::fromLatin1(kOdd.bytes().toBase64()));
    EXPECT_EQ(StoredPath::pathsOf(stored.texts, *stored.bytes), mixed);
    // A list of plain texts has no bytes list at all, rather than one filled with empty strings.
    EXPECT_EQ(StoredPath::storedList(textOnly), (StoredPath::StoredList{{kPlain.displayText(), kSibling.displayText()}, std::nullopt}));

    // A bytes list that does not line up (written by something else) is not trusted.
    const std::vector<NativePath> fallback =
        StoredPath::pathsOf(stored.texts, {QString::fromLatin1(kOdd.bytes().toBase64())});
    ASSERT_EQ(fallback.size(), 3u);
    // One bytes entry stands against three texts, so all entries are read from text. Entry 1 was
    // `kOdd`, but its text alone reads back as `kSibling`.
    EXPECT_EQ(fallback[1], kSibling);
}
