/*
 * Exercises UserDefaults against real property-list files: values are set through one instance or
 * written as raw XML, then read back through typed lookups. The fixture gives each test its own
 * temporary folder, and path() names a file in it that does not exist until something writes it.
 * Where persistence matters, a second instance on the same path does the reading, so the answer
 * has to come from the file and not from the first instance's memory. The last test needs no
 * fixture, as it only asks for the default location.
 */
#include "UserDefaults.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace zelvix::platform;

namespace {

class UserDefaultsTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("domain.plist")); }
    void writeFile(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir m_dir;
};

QByteArray plistWith(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
           "</dict></plist>\n";
}

} // namespace

TEST_F(UserDefaultsTest, EveryTypeSurvivesARealFileReadByASecondInstance)
{
    // Property-list dates in XML keep whole seconds.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    {
        // The inner block ends this instance's life before the second one opens the file.
        UserDefaults d(QStringLiteral("test"), path());
        d.set(QStringLiteral("b"), true);
        d.set(QStringLiteral("i"), qint64(-42));
        // A whole number stored as a double: it has to come back as a double, not as an integer,
        // which the typeId check below pins down.
        d.set(QStringLiteral("r"), 150.0);
        d.set(QStringLiteral("s"), QStringLiteral("zażółć"));
        d.set(QStringLiteral("d"), when);
        // The length is given because the first byte is zero; without it QByteArray would stop
        // there and store nothing.
        d.set(QStringLiteral("data"), QByteArray("\x00\x01\xff", 3));
        d.set(QStringLiteral("a"), QStringList{QStringLiteral("x"), QStringLiteral("y")});
        d.set(QStringLiteral("m"), QVariantMap{{QStringLiteral("k"), 1.5}});
    }
    UserDefaults again(QStringLiteral("test"), path());
    EXPECT_EQ(again.object(QStringLiteral("b")), QVariant(true));
    EXPECT_EQ(again.object(QStringLiteral("i")).toLongLong(), -42);
    EXPECT_EQ(again.object(QStringLiteral("r")).typeId(), QMetaType::Double);
    EXPECT_EQ(again.object(QStringLiteral("r")).toDouble(), 150.0);
    EXPECT_EQ(again.object(QStringLiteral("s")).toString(), QStringLiteral("zażółć"));
    EXPECT_EQ(again.object(QStringLiteral("d")).toDateTime(), when);
    EXPECT_EQ(again.object(QStringLiteral("data")).toByteArray(), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(again.stringArray(QStringLiteral("a")),
              QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(again.object(QStringLiteral("m")).toMap().value(QStringLiteral("k")).toDouble(), 1.5);
}

TEST_F(UserDefaultsTest, TypedLookupsFollowFoundationRules)
{
    // Texts count as true for YES and true, numbers when they are not zero, and an absent key is
    // false.
    writeFile(plistWith("<key>yes</key><string>YES</string><key>true</key><string>true</string>"
                        "<key>no</key><string>no</string><key>one</key><integer>1</integer>"
                        "<key>zero</key><real>0</real><key>num</key><integer>7</integer>"
                        "<key>mixed</key><array><string>a</string><integer>2</integer></array>"));
    UserDefaults d(QStringLiteral("test"), path());
    EXPECT_TRUE(d.boolean(QStringLiteral("yes")));
    EXPECT_TRUE(d.boolean(QStringLiteral("true")));
    EXPECT_FALSE(d.boolean(QStringLiteral("no")));
    EXPECT_TRUE(d.boolean(QStringLiteral("one")));
    EXPECT_FALSE(d.boolean(QStringLiteral("zero")));
    EXPECT_FALSE(d.boolean(QStringLiteral("absent")));
    EXPECT_EQ(d.string(QStringLiteral("num")), QStringLiteral("7"));
    // One integer among the strings is enough to refuse the whole array; it is not shortened to
    // its string elements. An array has no single-string form either.
    EXPECT_FALSE(d.stringArray(QStringLiteral("mixed")).has_value());
    EXPECT_FALSE(d.string(QStringLiteral("mixed")).has_value());
}

TEST_F(UserDefaultsTest, NumberLookupsReadNumbersAndNumericTextsElseZero)
{
    // Spaces around a numeric text are accepted, while a decimal comma makes the text no number at
    // all, so "6,5" reads as 0 and not as 6.
    writeFile(plistWith("<key>int</key><integer>7</integer><key>real</key><real>6.5</real>"
                        "<key>text</key><string> 6.5 </string><key>whole</key><string>42</string>"
                        "<key>negative</key><real>-2.75</real><key>flag</key><true/>"
                        "<key>word</key><string>six</string><key>comma</key><string>6,5</string>"
                        "<key>list</key><array><integer>1</integer></array>"));
    UserDefaults d(QStringLiteral("test"), path());
    // Integers are cut toward zero, not rounded or floored: 6.5 gives 6 and -2.75 gives -2. A true
    // flag counts as 1; a word, a list and an absent key give 0 instead of an error.
    const struct
    {
        const char* key;
        double real;
        qint64 integer;
    } cases[] = {
        {"int", 7.0, 7},  {"real", 6.5, 6}, {"text", 6.5, 6},  {"whole", 42.0, 42}, {"negative", -2.75, -2},
        {"flag", 1.0, 1}, {"word", 0.0, 0}, {"comma", 0.0, 0}, {"list", 0.0, 0},    {"absent", 0.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(d.real(QLatin1String(c.key)), c.real);
        EXPECT_EQ(d.integer(QLatin1String(c.key)), c.integer);
    }
}

TEST_F(UserDefaultsTest, CorruptOrForeignFilesReadEmptyAndAreReplacedOnWrite)
{
    // Four ways to be unusable: plain text, XML cut off in the middle, a valid list whose root is
    // an array instead of a dictionary, and an empty file. The replace() relies on plistWith("")
    // putting the two dict tags side by side.
    const QByteArray bad[] = {
        QByteArray("not a plist at all"), QByteArray("<?xml version=\"1.0\"?><plist><dict><key>x"),
        plistWith("").replace("<dict></dict>", "<array><string>a</string></array>"), QByteArray()};
    for (const QByteArray& bytes : bad) {
        writeFile(bytes);
        UserDefaults d(QStringLiteral("test"), path());
        EXPECT_TRUE(d.keys().isEmpty());
        // A set on top of the unusable content has to leave a file that a new instance can read.
        d.set(QStringLiteral("k"), true);
        UserDefaults again(QStringLiteral("test"), path());
        EXPECT_EQ(again.object(QStringLiteral("k")), QVariant(true));
    }
}

TEST_F(UserDefaultsTest, NothingIsWrittenUntilTheFirstChangeAndRemovalDropsTheKey)
{
    // Constructing an instance must not create the file; the first set() does, and at once, since
    // the file is looked for while d is still alive.
    UserDefaults d(QStringLiteral("test"), path());
    EXPECT_FALSE(QFile::exists(path()));
    d.set(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_TRUE(QFile::exists(path()));
    d.remove(QStringLiteral("k"));
    // A new instance is asked, so the removal must have reached the file.
    EXPECT_FALSE(UserDefaults(QStringLiteral("test"), path()).contains(QStringLiteral("k")));
}

TEST(UserDefaultsLocationTest, DomainFileLivesUnderTheConfigurationFolder)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Setting the variable makes the expected path a fixed one: the configuration folder, then
    // zelvix, then the domain name with .plist added.
    qputenv("XDG_CONFIG_HOME", "/tmp/zelvix-config-probe");
    EXPECT_EQ(UserDefaults::defaultFilePath(QStringLiteral("com.zelvix.app")),
              QStringLiteral("/tmp/zelvix-config-probe/zelvix/com.zelvix.app.plist"));
    qputenv("XDG_CONFIG_HOME", saved);
}
