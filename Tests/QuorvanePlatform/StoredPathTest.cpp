#include "StoredPath.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace zelvix::platform;

namespace {

const NativePath kPlain(QByteArrayLiteral("/home/ala/za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 lines\n.txt"));
const NativePath kOdd(QByteArrayLiteral("/home/ala/doc\xffX.txt"));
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

        QVariantMap map;
        StoredPath::write(map, QStringLiteral("path"), c.path);
        EXPECT_EQ(map.contains(QStringLiteral("pathBytes")), !c.path.isExactText());
        EXPECT_EQ(map.value(QStringLiteral("path")).toString(), c.path.displayText());
        EXPECT_EQ(StoredPath::read(map, QStringLiteral("path")), c.path);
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
        EXPECT_EQ(StoredPath::read(record.toVariantMap(), QStringLiteral("path")), c.path) << c.json;
    }
}

TEST(StoredPathTest, RewritingAPathThatBecameTextDropsTheStaleBytes)
{
    QJsonObject json;
    StoredPath::write(json, QStringLiteral("path"), kOdd);
    StoredPath::write(json, QStringLiteral("path"), kPlain);
    EXPECT_FALSE(json.contains(QStringLiteral("pathBytes")));
    EXPECT_EQ(StoredPath::read(json, QStringLiteral("path")), kPlain);
}

TEST(StoredPathTest, AListGainsAParallelBytesListOnlyWhenSomeEntryNeedsIt)
{
    const std::vector<NativePath> textOnly{kPlain, kSibling};
    QJsonObject json;
    StoredPath::writeList(json, QStringLiteral("excluded"), textOnly);
    EXPECT_EQ(json.keys(), QStringList{QStringLiteral("excluded")});
    EXPECT_EQ(StoredPath::readList(json, QStringLiteral("excluded")), textOnly);

    const std::vector<NativePath> mixed{kPlain, kOdd, kSibling};
    StoredPath::writeList(json, QStringLiteral("excluded"), mixed);
    const QJsonArray bytes = json.value(QStringLiteral("excludedBytes")).toArray();
    ASSERT_EQ(bytes.size(), 3);
    EXPECT_EQ(bytes[0].toString(), QString());
    EXPECT_EQ(bytes[1].toString(), QString::fromLatin1(kOdd.bytes().toBase64()));
    EXPECT_EQ(bytes[2].toString(), QString());
    EXPECT_EQ(StoredPath::readList(json, QStringLiteral("excluded")), mixed);

    QVariantMap map;
    StoredPath::writeList(map, QStringLiteral("excluded"), mixed);
    EXPECT_EQ(map.value(QStringLiteral("excluded")).toStringList().size(), 3);
    EXPECT_EQ(StoredPath::readList(map, QStringLiteral("excluded")), mixed);

    // A bytes list that does not line up (written by something else) is not trusted.
    map.insert(QStringLiteral("excludedBytes"), QVariantList{QString::fromLatin1(kOdd.bytes().toBase64())});
    const std::vector<NativePath> fallback = StoredPath::readList(map, QStringLiteral("excluded"));
    ASSERT_EQ(fallback.size(), 3u);
    EXPECT_EQ(fallback[1], kSibling);
}
