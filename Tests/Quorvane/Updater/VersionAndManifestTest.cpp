/*
 * Checks how version strings are split and compared, and how the JSON of an update feed becomes an
 * UpdateManifest and back. The version tests run tables of strings through numericComponents() and
 * compare(). The manifest tests mostly start from the record of validFeed(), alter it, and expect
 * decode() either to return the values or to throw UpdateManifestError. The tests share no state,
 * so their order doesn't matter.
 */
#include "updater/AppVersion.h"
#include "updater/UpdateManifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

TEST(AppVersionTest, ComponentsDropEmptyPartsAndReadOthersAsZero)
{
    // A part counts only if the whole of it is a signed 64-bit integer; otherwise it becomes 0 and
    // keeps its place. So "0-beta", "r2", a lone sign, " 2" with its space and a number of twenty
    // nines all read as 0. Empty parts vanish instead, which moves later ones up: "1..2." gives 1
    // and 2, not 1, 0, 2.
    const struct
    {
        QString version;
        QList<std::int64_t> components;
    } cases[] = {
        {QStringLiteral("2.4.1"), {2, 4, 1}},
        {QStringLiteral("2.0-beta"), {2, 0}},
        {QStringLiteral("r2.0"), {0, 0}},
        {QStringLiteral("1..2."), {1, 2}},
        {QString(), {}},
        {QStringLiteral("."), {}},
        {QStringLiteral("+3.1"), {3, 1}},
        {QStringLiteral("-1"), {-1}},
        {QStringLiteral("99999999999999999999.1"), {0, 1}},
        {QStringLiteral("1. 2"), {1, 0}},
        {QStringLiteral("+.-"), {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppVersion::numericComponents(c.version), c.components) << c.version.toStdString();
}

TEST(AppVersionTest, CompareOrdersNumericallyWithMissingPartsAsZero)
{
    // The first differing part decides, so 2.0 beats 1.99.99. Parts compare as numbers: 1.10 is
    // above 1.9, where comparing text would say the opposite. The shorter side is filled with
    // zeros, so "r2.0", read as 0.0, falls below 0.0.1 at the third part. The result is expected
    // to be exactly -1, 0 or 1, not just any negative or positive number.
    const struct
    {
        QString left;
        QString right;
        int order;
    } cases[] = {
        {QStringLiteral("2.0"), QStringLiteral("1.99.99"), 1},
        {QStringLiteral("1.10"), QStringLiteral("1.9"), 1},
        {QStringLiteral("1.2"), QStringLiteral("1.2.0"), 0},
        {QStringLiteral("1.2.0"), QStringLiteral("1.2"), 0},
        {QStringLiteral("2.0-beta"), QStringLiteral("2"), 0},
        {QStringLiteral("r2.0"), QStringLiteral("0.0.1"), -1},
        {QStringLiteral("r2.0"), QStringLiteral("0"), 0},
        {QString(), QStringLiteral("0"), 0},
        {QStringLiteral("."), QString(), 0},
        {QStringLiteral("-1"), QStringLiteral("0"), -1},
        {QStringLiteral("1.9"), QStringLiteral("1.10"), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppVersion::compare(c.left, c.right), c.order)
            << c.left.toStdString() << " vs " << c.right.toStdString();
}

// Holds just the eight required keys and no optional one, so a test that breaks one key knows that
// key caused the failure.
QJsonObject validFeed()
{
    return QJsonObject{
        {QStringLiteral("version"), QStringLiteral("2.4.1")},
        {QStringLiteral("build"), 42},
        {QStringLiteral("downloadURL"), QStringLiteral("https://127.0.0.1/Zelvix-2.4.1.zip")},
        {QStringLiteral("sha256"), QString(64, u'a')},
        {QStringLiteral("changelogURL"), QStringLiteral("https://127.0.0.1/changes")},
        {QStringLiteral("minimumSystemVersion"), QStringLiteral("13.0")},
        {QStringLiteral("highlights"), QJsonArray{QStringLiteral("Faster")}},
        {QStringLiteral("publishedAt"), QStringLiteral("2026-12-01")},
    };
}

QByteArray bodyOf(const QJsonObject& object)
{
    return QJsonDocument(object).toJson();
}

TEST(UpdateManifestTest, DecodesRequiredAndOptionalKeys)
{
    QJsonObject feed = validFeed();
    // Null in an optional key counts as absent, and a key the manifest doesn't know is ignored.
    feed.insert(QStringLiteral("signature"), QJsonValue::Null);
    feed.insert(QStringLiteral("unknownKey"), 7);
    const UpdateManifest manifest = UpdateManifest::decode(bodyOf(feed));
    EXPECT_EQ(manifest.version, QStringLiteral("2.4.1"));
    EXPECT_EQ(manifest.build, 42);
    EXPECT_EQ(manifest.downloadURL, QUrl(QStringLiteral("https://127.0.0.1/Zelvix-2.4.1.zip")));
    EXPECT_EQ(manifest.highlights, QStringList{QStringLiteral("Faster")});
    EXPECT_FALSE(manifest.signature);
    EXPECT_FALSE(manifest.releaseNotes);

    // Present but empty differs from absent: an optional without a value never equals an empty
    // list, so these checks fail if decode() drops the key.
    feed.insert(QStringLiteral("signature"), QString());
    feed.insert(QStringLiteral("releaseNotes"), QJsonArray());
    const UpdateManifest present = UpdateManifest::decode(bodyOf(feed));
    EXPECT_EQ(present.signature, QString());
    EXPECT_EQ(present.releaseNotes, QStringList());
}

TEST(UpdateManifestTest, EachRequiredKeyMissingNullOrMistypedFails)
{
    const QStringList required{QStringLiteral("version"),      QStringLiteral("build"),
                               QStringLiteral("downloadURL"),  QStringLiteral("sha256"),
                               QStringLiteral("changelogURL"), QStringLiteral("minimumSystemVersion"),
                               QStringLiteral("highlights"),   QStringLiteral("publishedAt")};
    // Each round starts from a fresh valid feed, so exactly one key is wrong at a time.
    for (const QString& key : required) {
        QJsonObject missing = validFeed();
        missing.remove(key);
        EXPECT_THROW(UpdateManifest::decode(bodyOf(missing)), UpdateManifestError) << key.toStdString();
        QJsonObject null = validFeed();
        null.insert(key, QJsonValue::Null);
        EXPECT_THROW(UpdateManifest::decode(bodyOf(null)), UpdateManifestError) << key.toStdString();
        QJsonObject mistyped = validFeed();
        // `true` is the wrong type for the text keys and the list alike. The build gets the text
        // "42" to show that digits in a string aren't converted to a number.
        mistyped.insert(key,
                        key == QStringLiteral("build") ? QJsonValue(QStringLiteral("42")) : QJsonValue(true));
        EXPECT_THROW(UpdateManifest::decode(bodyOf(mistyped)), UpdateManifestError) << key.toStdString();
    }
}

TEST(UpdateManifestTest, BuildMustBeIntegralWithin64BitsAndUrlsWellFormed)
{
    const struct
    {
        const char* key;
        // Raw JSON text put in as the value, quotes included where it is a string.
        QByteArray literal;
        bool valid;
    } cases[] = {
        {"build", "42.0", true},
        {"build", "-7", true},
        {"build", "9223372036854775807", true},
        {"build", "42.5", false},
        {"build", "9223372036854775808", false},
        {"build", "1e30", false},
        {"downloadURL", "\"https://127.0.0.1/a b\"", false},
        {"downloadURL", "\"\"", false},
        {"changelogURL", "\"http://[::1\"", false},
        {"highlights", "[\"a\", 1]", false},
        {"releaseNotes", "\"text\"", false},
        {"minimumOSVersion", "14", false},
    };
    // 42.0 passes because its value is whole, though written with a fraction. 9223372036854775807
    // is the largest signed 64-bit value and the next number up must fail; as doubles the two
    // would be equal, so decoding through a double couldn't tell them apart. Optional keys may be
    // missing, but a wrong type in them still throws.
    for (const auto& c : cases) {
        QJsonObject feed = validFeed();
        // The literal is swapped in after serialising because a QJsonValue wouldn't keep its
        // spelling, such as 42.0 or a number beyond 64 bits. The quotes are replaced too, so the
        // body reads "build":42.5 and not "build":"42.5".
        feed.insert(QString::fromLatin1(c.key), QStringLiteral("PLACEHOLDER"));
        QByteArray body = QJsonDocument(feed).toJson(QJsonDocument::Compact);
        body.replace("\"PLACEHOLDER\"", c.literal);
        if (c.valid)
            EXPECT_NO_THROW(UpdateManifest::decode(body)) << c.key << " " << c.literal.constData();
        else
            EXPECT_THROW(UpdateManifest::decode(body), UpdateManifestError)
                << c.key << " " << c.literal.constData();
    }
    // Valid JSON that isn't an object and text that isn't JSON at all end in the same exception
    // type.
    EXPECT_THROW(UpdateManifest::decode("[]"), UpdateManifestError);
    EXPECT_THROW(UpdateManifest::decode("{"), UpdateManifestError);
}

TEST(UpdateManifestTest, EncodeThenDecodeRoundTrips)
{
    UpdateManifest manifest = UpdateManifest::decode(bodyOf(validFeed()));
    EXPECT_EQ(UpdateManifest::decode(manifest.encode()), manifest);
    // An absent optional key is left out of the output. The search covers the raw bytes, so no
    // other key or value in the feed may contain this word.
    EXPECT_FALSE(manifest.encode().contains("signature"));
    manifest.signature = QStringLiteral("c2ln");
    // JSON allows a slash to be escaped, so the note shows that the text comes back unchanged
    // either way.
    manifest.releaseNotes = QStringList{QStringLiteral("Notes/with slash")};
    manifest.minimumOSVersion = QString();
    // This value has no exact double, so it survives only if the build is written and read as an
    // integer.
    manifest.build = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(UpdateManifest::decode(manifest.encode()), manifest);
}

TEST(UpdateManifestTest, MinimumUsesTheOsKeyWhenPresentAndIsAlwaysMetOnLinux)
{
    UpdateManifest manifest = UpdateManifest::decode(bodyOf(validFeed()));
    manifest.minimumSystemVersion = QStringLiteral("13.4.1");
    EXPECT_EQ(manifest.minimumVersionTriple(), (std::array<std::int64_t, 3>{13, 4, 1}));
    // Once the OS key is set, the 99.0 here no longer counts, and the missing parts of "14" are
    // filled with zeros.
    manifest.minimumSystemVersion = QStringLiteral("99.0");
    manifest.minimumOSVersion = QStringLiteral("14");
    EXPECT_EQ(manifest.minimumVersionTriple(), (std::array<std::int64_t, 3>{14, 0, 0}));
    // An empty OS key still takes precedence: the result is 0.0.0, not a return to 99.0.
    manifest.minimumOSVersion = QString();
    EXPECT_EQ(manifest.minimumVersionTriple(), (std::array<std::int64_t, 3>{0, 0, 0}));
    EXPECT_TRUE(manifest.isSystemCompatible());
}

} // namespace
} // namespace zelvix
