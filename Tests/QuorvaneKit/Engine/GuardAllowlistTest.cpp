#include "GuardAllowlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

class GuardAllowlistTest : public ::testing::Test
{
protected:
    QString path() const { return m_home.path() + QStringLiteral("/Zelvix/Guard/guard_allowlist.json"); }
    void writeFile(const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile(const QString& name) const
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_home;
};

TEST_F(GuardAllowlistTest, NoFileStartsEmptyAndTheFirstAddCreatesIt)
{
    GuardAllowlist allowlist(path());
    EXPECT_TRUE(allowlist.sortedEntries().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path()).absolutePath()));

    EXPECT_TRUE(allowlist.add(QStringLiteral("/tmp/x")));
    EXPECT_EQ(readFile(path()), QByteArray(R"(["\/tmp\/x"])"));
    EXPECT_TRUE(allowlist.remove(QStringLiteral("/tmp/x")));
    EXPECT_EQ(readFile(path()), QByteArray("[]"));
}

TEST_F(GuardAllowlistTest, SavedArrayIsSortedByCodePointWhateverTheInsertionOrder)
{
    GuardAllowlist allowlist(path());
    for (const QString& entry :
         {QStringLiteral("com.vendor.app"), QStringLiteral("Zeta"), QStringLiteral("alpha"),
          QStringLiteral("/Users/x"), QStringLiteral("\U0001F600"), QStringLiteral("\uFFFD")})
        allowlist.add(entry);
    EXPECT_EQ(readFile(path()),
              QByteArray("[\"\\/Users\\/"
                         "x\",\"Zeta\",\"alpha\",\"com.vendor.app\",\"\xEF\xBF\xBD\",\"\xF0\x9F\x98\x80\"]"));

    // Reading back accepts the file as written, and comparisons are exact.
    GuardAllowlist reread(path());
    EXPECT_TRUE(reread.contains(QStringLiteral("/Users/x")));
    EXPECT_FALSE(reread.contains(QStringLiteral("zeta")));
}

TEST_F(GuardAllowlistTest, UnchangedSetsAreRewrittenAndDuplicatesCollapse)
{
    writeFile(R"(["b","/a","b"])");
    GuardAllowlist allowlist(path());
    EXPECT_EQ(allowlist.sortedEntries(), (QStringList{QStringLiteral("/a"), QStringLiteral("b")}));
    QFile::remove(path());
    EXPECT_TRUE(allowlist.remove(QStringLiteral("absent")));
    EXPECT_EQ(readFile(path()), QByteArray(R"(["\/a","b"])"));
    QFile::remove(path());
    EXPECT_TRUE(allowlist.add(QStringLiteral("b")));
    EXPECT_EQ(readFile(path()), QByteArray(R"(["\/a","b"])"));
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral(".corrupt")));
}

TEST_F(GuardAllowlistTest, UndecodableFilesGiveAnEmptyListAndAreKeptAsideOnTheFirstChange)
{
    const QByteArray contents[] = {"not json", R"({"a":"b"})", R"(["a",1])", ""};
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.constData());
        QFile::remove(path() + QStringLiteral(".corrupt"));
        writeFile(content);
        GuardAllowlist allowlist(path());
        EXPECT_TRUE(allowlist.sortedEntries().isEmpty());
        EXPECT_EQ(readFile(path()), content) << "creation repairs nothing";
        EXPECT_TRUE(allowlist.add(QStringLiteral("x")));
        EXPECT_EQ(readFile(path()), QByteArray(R"(["x"])"));
        EXPECT_EQ(readFile(path() + QStringLiteral(".corrupt")), content);
        // Only the first save sets the old file aside.
        EXPECT_TRUE(allowlist.add(QStringLiteral("y")));
        EXPECT_EQ(readFile(path() + QStringLiteral(".corrupt")), content);
    }
}

TEST_F(GuardAllowlistTest, UnwritableFolderAnswersFalseButKeepsTheChange)
{
    writeFile("[]");
    // A file where the folder should be makes every write fail, even for root.
    const QString blocked = m_home.path() + QStringLiteral("/blocked/guard_allowlist.json");
    QFile marker(m_home.path() + QStringLiteral("/blocked"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    GuardAllowlist allowlist(blocked);
    EXPECT_FALSE(allowlist.add(QStringLiteral("kept")));
    EXPECT_TRUE(allowlist.contains(QStringLiteral("kept")));
}

} // namespace
} // namespace zelvix
