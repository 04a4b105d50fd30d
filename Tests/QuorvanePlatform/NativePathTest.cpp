/*
 * Pins the rule that a file path is its bytes, while text is a view that can lose some of them.
 * Two names run through the tests: one that is not UTF-8, and the valid name that its lossy
 * decoding turns into, so a detour through text shows up as the wrong file. Around them the tests
 * check exact text, equality and hashing, splitting and joining, containment, mapping under a
 * system root, and the round trip through file URLs.
 */
#include "HostPaths.h"
#include "NativePath.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

using namespace zelvix::platform;

namespace {

// The byte 0xff never occurs in UTF-8, so this name has no exact text. The X after it is not a hex
// digit, which ends the escape there.
const QByteArray kInvalid = QByteArrayLiteral("/home/ala/doc\xffX.txt");
// The name a lossy decode of kInvalid would encode back to: a real, different file.
const QByteArray kReplacementSibling = QByteArrayLiteral("/home/ala/doc\xef\xbf\xbdX.txt");

} // namespace

TEST(NativePathTest, OnlyBytesThatAreUtf8HaveAnExactText)
{
    struct Case
    {
        QByteArray bytes;
        bool exact;
    };
    const Case cases[] = {
        {QByteArrayLiteral("/home/ala/plain.txt"), true},
        {QByteArrayLiteral("/home/ala/za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87.txt"), true},
        {kReplacementSibling, true},
        {QByteArrayLiteral("/home/ala/two\nlines"), true},
        {QByteArrayLiteral("/home/ala/-rf"), true},
        {kInvalid, false},
        // Latin-1 bytes from an old archive.
        {QByteArrayLiteral("/home/ala/caf\xe9"), false},
        // An overlong form and an encoded surrogate are not UTF-8 either.
        {QByteArrayLiteral("/home/ala/\xc0\xaf"), false},
        {QByteArrayLiteral("/home/ala/\xed\xa0\x80"), false},
        // Text decoding drops a byte-order mark at the very start, but keeps one inside.
        {QByteArrayLiteral("\xef\xbb\xbfname"), false},
        {QByteArrayLiteral("/home/ala/\xef\xbb\xbfname"), true},
    };
    for (const Case& c : cases) {
        const NativePath path(c.bytes);
        EXPECT_EQ(path.isExactText(), c.exact) << c.bytes.toHex().toStdString();
        // EXPECT_EQ does not stop the test, so exactness is asked again here before the optional
        // text is dereferenced.
        if (c.exact && path.isExactText()) {
            EXPECT_EQ(path.exactText()->toUtf8(), c.bytes);
        }
        EXPECT_EQ(path.bytes(), c.bytes);
    }
}

TEST(NativePathTest, AnInvalidNameShowsLikeItsSiblingButStaysADifferentPath)
{
    const NativePath odd(kInvalid);
    const NativePath sibling(kReplacementSibling);
    EXPECT_EQ(odd.displayText(), sibling.displayText());
    EXPECT_EQ(odd.displayName(), QStringLiteral("doc\uFFFDX.txt"));
    EXPECT_NE(odd, sibling);
    // Unequal keys may share a hash, so this asks for more than equality does; the set below goes
    // through std::hash instead of calling qHash directly.
    EXPECT_NE(qHash(odd), qHash(sibling));
    const std::unordered_set<NativePath> set{odd, sibling};
    EXPECT_EQ(set.size(), 2u);
    // The lossy route is exactly the one that lands on the sibling.
    EXPECT_EQ(NativePath::fromText(odd.displayText()), sibling);
}

TEST(NativePathTest, ComponentsSplitAndJoinOnBytes)
{
    struct Case
    {
        QByteArray path;
        QByteArray parent;
        QByteArray name;
    };
    // The root is its own parent with an empty name, "/top" keeps the slash as its parent, and a
    // bare relative name has an empty parent.
    const Case cases[] = {
        {kInvalid, "/home/ala", "doc\xffX.txt"},
        {"/top", "/", "top"},
        {"/", "/", ""},
        {"relative", "", "relative"},
        {"/a/\xfe\xff/b", "/a/\xfe\xff", "b"},
    };
    for (const Case& c : cases) {
        const NativePath path(c.path);
        EXPECT_EQ(path.parentPath().bytes(), c.parent) << c.path.toStdString();
        EXPECT_EQ(path.fileName(), c.name) << c.path.toStdString();
    }
    // Joining to the root must not double the slash.
    EXPECT_EQ(NativePath("/").child("x").bytes(), QByteArray("/x"));
    EXPECT_EQ(NativePath("/home/ala").child("doc\xffX.txt"), NativePath(kInvalid));
}

TEST(NativePathTest, WithinComparesWholeComponents)
{
    const NativePath folder("/home/ala/\xff");
    EXPECT_TRUE(NativePath("/home/ala/\xff/x").isWithin(folder));
    EXPECT_TRUE(folder.isWithin(folder));
    // The folder's bytes are a plain prefix of this path, but its last component goes on with
    // 0xfe, so a bare prefix test would wrongly accept it.
    EXPECT_FALSE(NativePath("/home/ala/\xff\xfe/x").isWithin(folder));
    EXPECT_TRUE(folder.isWithin(NativePath("/")));
    EXPECT_FALSE(folder.isWithin(NativePath()));
}

TEST(NativePathTest, HostPathsMapTheBytesUnderTheSystemRootAndLeaveTheHomeAlone)
{
    const HostPaths paths(QStringLiteral("/tmp/fixture"), QStringLiteral("/home/ala"));
    // "/home/ala\xff/x" starts with the home's bytes yet lies in another folder, so it is mapped,
    // while a relative path passes through as it is.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"/etc/\xff.conf", "/tmp/fixture/etc/\xff.conf"},
        {kInvalid, kInvalid},
        {"/home/ala\xff/x", "/tmp/fixture/home/ala\xff/x"},
        {"relative/\xff", "relative/\xff"},
    };
    for (const auto& [logical, mapped] : cases)
        EXPECT_EQ(paths.map(NativePath(logical)).bytes(), mapped) << logical.toStdString();
    EXPECT_EQ(HostPaths(QStringLiteral("/"), QStringLiteral("/home/ala")).map(NativePath("/etc/\xff")).bytes(),
              QByteArray("/etc/\xff"));
}

TEST(NativePathTest, LocalFileUrlsAndIdentifiersCarryTheBytes)
{
    const QByteArray paths[] = {
        kInvalid, kReplacementSibling, "/home/ala/two\nlines", "/home/ala/100% #1?.txt", "/home/ala/caf\xe9",
    };
    std::set<QString> identifiers;
    for (const QByteArray& bytes : paths) {
        const NativePath path(bytes);
        EXPECT_EQ(NativePath::fromLocalFileUrl(path.toLocalFileUrl()), path) << bytes.toHex().toStdString();
        // insert() reports false for a duplicate, so the invalid name and its look-alike sibling
        // must get different identifiers.
        EXPECT_TRUE(identifiers.insert(path.identifier()).second) << bytes.toHex().toStdString();
        if (path.isExactText()) {
            EXPECT_EQ(path.identifier(), *path.exactText());
        }
    }
    // What a file manager drops, and what Qt makes of a text path.
    EXPECT_EQ(NativePath::fromLocalFileUrl(QUrl::fromEncoded("file:///home/ala/doc%FFX.txt")), NativePath(kInvalid));
    // Here "%20" is part of the file name. fromLocalFile encodes its percent sign, so decoding
    // must happen exactly once to give it back.
    EXPECT_EQ(NativePath::fromLocalFileUrl(QUrl::fromLocalFile(QStringLiteral("/home/ala/a b%20.txt"))),
              NativePath("/home/ala/a b%20.txt"));
    EXPECT_EQ(NativePath::fromLocalFileUrl(QUrl(QStringLiteral("https://127.0.0.1/etc/passwd"))), std::nullopt);
}
