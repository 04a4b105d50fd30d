// The vault keeps an item whole wherever it lives: through linked folders, across file
// systems (times and user attributes), under the longest names; and it keeps to its places.
#include "VaultFixture.h"

#include "HostTreeFixture.h"
#include "MemoryAndDisk.h"
#include "PrivateMountNamespace.h"
#include "SafetyError.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/xattr.h>

namespace zelvix {
namespace {

using test::contentsOf;
using test::exists;
using test::fileUrl;
using test::isolate;
using test::modeOf;
using test::thrownBy;

// The content, read without moving the access time that is compared next.
QByteArray unreadContentsOf(const QString& path)
{
    // O_NOATIME is granted only to the file's owner or a privileged process; for others the open
    // fails, the expectation reports it and the result is empty.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOATIME | O_CLOEXEC);
    EXPECT_GE(fd, 0) << path.toStdString() << ": " << std::strerror(errno);
    QByteArray bytes;
    char buffer[65536];
    ssize_t got = 0;
    while (fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    if (fd >= 0)
        ::close(fd);
    return bytes;
}

/// What must come back unchanged: content, mode, both times and the user attributes.
struct Whole
{
    QByteArray content;
    mode_t mode = 0;
    timespec accessed{};
    timespec modified{};
    QMap<QByteArray, QByteArray> attributes;

    // Reads through lstat and the l-variants of the attribute calls, so a link would be described
    // itself, not its target. A missing path fails the expectation and gives an empty Whole, so
    // the caller can go on.
    static Whole of(const QString& path)
    {
        Whole whole;
        const auto st = test::statOf(path);
        EXPECT_TRUE(st) << path.toStdString();
        if (!st)
            return whole;
        if (S_ISREG(st->st_mode))
            whole.content = unreadContentsOf(path);
        whole.mode = mode_t(st->st_mode & 07777);
        whole.accessed = st->st_atim;
        whole.modified = st->st_mtim;
        const QByteArray native = QFile::encodeName(path);
        char names[4096];
        const ssize_t size = ::llistxattr(native.constData(), names, sizeof names);
        // The kernel returns the names back to back, each with its closing zero: for user.a and
        // user.b the list is 14 bytes and the offsets go 0, 7, 14. A failed call gives -1, so the
        // loop never starts.
        for (ssize_t at = 0; at < size; at += ssize_t(std::strlen(names + at)) + 1) {
            char value[4096];
            const ssize_t length = ::lgetxattr(native.constData(), names + at, value, sizeof value);
            // Names outside "user." are left out, so access lists need a check of their own. A
            // value longer than the buffer makes the call return -1 and is left out too.
            if (std::strncmp(names + at, "user.", 5) == 0 && length >= 0)
                whole.attributes.insert(names + at, QByteArray(value, length));
        }
        return whole;
    }

    friend bool operator==(const Whole& a, const Whole& b)
    {
        return a.content == b.content && a.mode == b.mode && a.accessed.tv_sec == b.accessed.tv_sec &&
               a.accessed.tv_nsec == b.accessed.tv_nsec && a.modified.tv_sec == b.modified.tv_sec &&
               a.modified.tv_nsec == b.modified.tv_nsec && a.attributes == b.attributes;
    }
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Whole; without
// it a failed comparison would print raw bytes. The mode is octal, and std::dec follows because
// the base sticks to the stream.
void PrintTo(const Whole& whole, std::ostream* out)
{
    *out << "mode " << std::oct << whole.mode << std::dec << ", atime " << whole.accessed.tv_sec << '.'
         << whole.accessed.tv_nsec << ", mtime " << whole.modified.tv_sec << '.' << whole.modified.tv_nsec
         << ", " << whole.content.size() << " bytes, " << whole.attributes.size() << " attributes";
}

// Times with nanoseconds the kernel would never pick itself: the access time after the
// modification and within the day, so reading never moves it (relatime).
void plantTimesAndAttributes(const QString& path, long salt)
{
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::setxattr(native.constData(), "user.xdg.origin.url", "https://127.0.0.1/x", 19, 0), 0)
        << std::strerror(errno);
    const QByteArray tag = "tag-" + QByteArray::number(qlonglong(salt));
    ASSERT_EQ(::setxattr(native.constData(), "user.zelvix.tag", tag.constData(), size_t(tag.size()), 0), 0);
    const time_t now = ::time(nullptr);
    // The salt gives each item times of its own, so swapped times would show: salt 1 gives
    // 123456790 and 987654320 nanoseconds. It has to stay small, since both values must remain
    // between 0 and 999999999.
    const timespec times[2] = {{now - 3600, 123456789 + salt}, {now - 7200, 987654321 - salt}};
    ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(VaultWholenessTest, ItemsFromAnotherFileSystemKeepTheirTimesAndAttributesBothWays)
{
    if (!QFileInfo(QStringLiteral("/dev/shm")).isDir())
        GTEST_SKIP() << "no /dev/shm";
    test::VaultFixture items(QStringLiteral("/dev/shm"));
    test::VaultFixture data;
    // Within one file system a rename would carry times and attributes along untouched; different
    // devices force the item to be copied.
    ASSERT_NE(test::statOf(items.root())->st_dev, test::statOf(data.root())->st_dev);
    QuarantineManager manager(data.dataFolder());

    const QString file = items.write(QStringLiteral("tagged.bin"), QByteArray(70000, 'q'), 0640);
    const QString tree = items.file(QStringLiteral("tree"));
    const QString inner = items.write(QStringLiteral("tree/inner.txt"), "inner", 0600);
    ::chmod(QFile::encodeName(tree).constData(), 0750);
    // Planted after the files are written, because creating inner.txt moves the modification time
    // of its folder.
    plantTimesAndAttributes(file, 1);
    plantTimesAndAttributes(inner, 2);
    plantTimesAndAttributes(tree, 3);
    const Whole fileBefore = Whole::of(file);
    const Whole innerBefore = Whole::of(inner);
    const Whole treeBefore = Whole::of(tree);
    // Shows that the planting took hold: a failed ASSERT inside the helper returns from the helper
    // alone, not from this test.
    ASSERT_EQ(fileBefore.attributes.size(), 2);

    const QuarantineRecord fileRecord = isolate(manager, file);
    const QuarantineRecord treeRecord = isolate(manager, tree);
    ASSERT_FALSE(exists(file));
    // In the vault already: only the mode is its own (opened up to be read as any user).
    const QByteArray payload = QFile::encodeName(fileRecord.vaultURL.toLocalFile());
    EXPECT_EQ(modeOf(fileRecord.vaultURL.toLocalFile()), 0u);
    // At mode 0 an ordinary owner cannot open the payload either, so it gets its old mode back for
    // the reading, which also makes the mode in the comparison match. It is closed again before
    // the restore.
    ASSERT_EQ(::chmod(payload.constData(), fileBefore.mode), 0);
    const Whole inVault = Whole::of(fileRecord.vaultURL.toLocalFile());
    ASSERT_EQ(::chmod(payload.constData(), 0), 0);
    EXPECT_EQ(inVault, fileBefore);
    EXPECT_EQ(Whole::of(treeRecord.vaultURL.toLocalFile() + QStringLiteral("/inner.txt")), innerBefore);

    manager.restore(fileRecord);
    manager.restore(treeRecord);
    EXPECT_EQ(Whole::of(inner), innerBefore);
    // Putting inner.txt into a folder changes that folder's modification time, so this holds only
    // if the folder's times are set after its contents are in place.
    EXPECT_EQ(Whole::of(tree), treeBefore);
    EXPECT_EQ(Whole::of(file), fileBefore);
    EXPECT_TRUE(data.vaultEntries().isEmpty());
}

// An access list in the kernel's own form: owner rw, user 4321 rw, group r, mask rw, others
// nothing (the file's mode then reads 0660).
QByteArray accessListFor4321()
{
    // The layout is a 4-byte version followed by 8-byte entries of tag, permissions and id, here 4
    // + 5 * 8 = 44 bytes. The fields are little-endian and are appended in the host's own byte
    // order.
    QByteArray acl;
    const auto add = [&acl](quint16 tag, quint16 permissions, quint32 id) {
        acl.append(reinterpret_cast<const char*>(&tag), 2);
        acl.append(reinterpret_cast<const char*>(&permissions), 2);
        acl.append(reinterpret_cast<const char*>(&id), 4);
    };
    const quint32 version = 2;
    acl.append(reinterpret_cast<const char*>(&version), 4);
    // The kernel accepts the entries only in this order. The id matters just for a named user or
    // group; 0xFFFFFFFF marks the other entries as having none.
    add(0x01, 6, 0xFFFFFFFF);
    add(0x02, 6, 4321);
    add(0x04, 4, 0xFFFFFFFF);
    add(0x10, 6, 0xFFFFFFFF);
    add(0x20, 0, 0xFFFFFFFF);
    return acl;
}

QByteArray accessListOf(const QString& path)
{
    char value[1024];
    const ssize_t length =
        ::lgetxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", value, sizeof value);
    return length < 0 ? QByteArray() : QByteArray(value, length);
}

// Between a memory file system and an ext4 disk, both ways: access lists, user attributes and
// nanosecond times come back as they were; a set-user-ID bit does not, and the restore says so.
TEST(VaultWholenessTest, AccessListsSurviveOtherFileSystemsAndDroppedSetIdBitsAreSaid)
{
    if (!test::inPrivateMountNamespace())
        return;
    const test::MemoryAndDisk places;
    ASSERT_TRUE(places.isMounted());
    for (const test::MemoryAndDisk::Direction& c : places.directions()) {
        SCOPED_TRACE(c.name);
        test::VaultFixture items(c.items);
        test::VaultFixture data(c.data);
        QuarantineManager manager(data.dataFolder());
        const QString shared = items.write(QStringLiteral("shared.txt"), "for 4321 too", 0640);
        const QByteArray acl = accessListFor4321();
        if (::setxattr(QFile::encodeName(shared).constData(), "system.posix_acl_access", acl.constData(),
                       size_t(acl.size()), 0) != 0)
            GTEST_SKIP() << "no access lists on " << c.items.toStdString() << ": " << std::strerror(errno);
        const QString tool = items.write(QStringLiteral("tool"), "#!/bin/sh\n", 04755);
        plantTimesAndAttributes(shared, 4);
        plantTimesAndAttributes(tool, 5);
        const Whole sharedBefore = Whole::of(shared);
        Whole toolBefore = Whole::of(tool);
        // Written as 0640, but with an access list the group bits of the mode show the mask, rw
        // here, so 0660 is what has to come back.
        ASSERT_EQ(sharedBefore.mode, 0660u);
        ASSERT_EQ(toolBefore.mode, 04755u);

        const QuarantineRecord sharedRecord = isolate(manager, shared);
        const QuarantineRecord toolRecord = isolate(manager, tool);
        EXPECT_EQ(manager.restore(sharedRecord).droppedModeBits, 0u);
        // 04755 loses 04000 and leaves 0755, the mode expected below; content, times and
        // attributes still have to match in full.
        EXPECT_EQ(manager.restore(toolRecord).droppedModeBits, mode_t(S_ISUID));
        EXPECT_EQ(Whole::of(shared), sharedBefore);
        EXPECT_EQ(accessListOf(shared), acl);
        toolBefore.mode = 0755;
        EXPECT_EQ(Whole::of(tool), toolBefore);
        EXPECT_TRUE(data.vaultEntries().isEmpty());
    }
}

TEST(VaultWholenessTest, TheLongestNamesFitTheirItemFolder)
{
    test::VaultFixture fixture;
    QuarantineManager manager(fixture.dataFolder());
    const QString ascii(255, QLatin1Char('n'));
    QString polish;
    for (int i = 0; i < 127; ++i)
        polish += QChar(u'ą'); // 254 bytes: the cut falls inside a character
    for (const QString& name : {ascii, polish}) {
        SCOPED_TRACE(QFile::encodeName(name).size());
        const QString path = fixture.write(name, "long");
        const QuarantineRecord record = isolate(manager, path);
        const QByteArray payload = QFile::encodeName(record.vaultURL.fileName());
        // The prefix payload_ takes 8 of the 255 bytes and leaves 247. The ASCII name can fill all
        // of them, for 255 in total; the other has two bytes per character, so only 246 fit and
        // the payload is 254 long. Both lengths are therefore accepted.
        EXPECT_LE(payload.size(), 255);
        EXPECT_GE(payload.size(), 254);
        EXPECT_TRUE(payload.startsWith("payload_"));
        EXPECT_TRUE(payload.isValidUtf8());
        EXPECT_TRUE(exists(record.vaultURL.toLocalFile()));
        EXPECT_EQ(record.originalURL.toLocalFile(), path);
        EXPECT_EQ(manager.listQuarantinedItems().size(), 1);

        manager.restore(record);
        EXPECT_EQ(contentsOf(path), QByteArray("long"));
        EXPECT_TRUE(fixture.vaultEntries().isEmpty());
    }
}

TEST(VaultWholenessTest, TheVaultNeverTakesItsOwnFolders)
{
    test::VaultFixture fixture;
    QuarantineManager manager(fixture.dataFolder());
    const QuarantineRecord record = isolate(manager, fixture.write(QStringLiteral("a.txt"), "a"));
    const QString item = fixture.itemFolder(record);
    const QString appData = fixture.dataFolder() + QStringLiteral("/Zelvix");
    // One item's folder, its payload, the vault and the folder above it: taking any of them would
    // move stored items, or the vault itself, into the vault.
    for (const QString& own : {item, record.vaultURL.toLocalFile(), fixture.vault(), appData}) {
        SCOPED_TRACE(own.toStdString());
        const auto refused = thrownBy<SafetyError>([&] { isolate(manager, own); });
        ASSERT_TRUE(refused);
        EXPECT_EQ(*refused, SafetyError::applicationDataPath(own));
    }
    EXPECT_EQ(manager.listQuarantinedItems().size(), 1);
    EXPECT_TRUE(exists(record.vaultURL.toLocalFile()));
}

/// A home folder that is a link to another folder, with a vault of its own.
class LinkedHomeVaultTest : public ::testing::Test
{
protected:
    // For a home ending in disk/alice, path() gives the disk folder and /.. the one above, where
    // the link is made. The body needs host, which is a member and so is built before it runs.
    // EXPECT is used because ASSERT cannot return from a constructor.
    LinkedHomeVaultTest()
    {
        const QString base = QDir::cleanPath(QFileInfo(host.home()).path() + QStringLiteral("/.."));
        home = base + QStringLiteral("/home-link");
        EXPECT_EQ(::symlink(QFile::encodeName(host.home()).constData(), QFile::encodeName(home).constData()),
                  0);
    }

    test::HostTreeFixture host{QStringLiteral("disk/alice")};
    QString home;
};

TEST_F(LinkedHomeVaultTest, FilesReachedThroughTheLinkGoInAndBack)
{
    host.file(QStringLiteral("~/Downloads/setup.sh"), "#!/bin/sh\n");
    QuarantineManager manager(home + QStringLiteral("/.local/share"),
                              platform::HostPaths(host.systemRoot(), home));
    const QString logical = home + QStringLiteral("/Downloads/setup.sh");

    const QuarantineRecord record = isolate(manager, logical);
    // The record keeps the path as it was asked for, through the link, while the next check shows
    // that the file behind it is gone.
    EXPECT_EQ(record.originalURL.toLocalFile(), logical);
    EXPECT_FALSE(exists(host.home() + QStringLiteral("/Downloads/setup.sh")));
    manager.restore(record);
    EXPECT_EQ(contentsOf(logical), QByteArray("#!/bin/sh\n"));
}

TEST_F(LinkedHomeVaultTest, ARestoreNeverLandsInAStartupPlaceItDidNotComeFrom)
{
    host.file(QStringLiteral("~/Downloads/evil.desktop"), "[Desktop Entry]\n");
    host.file(QStringLiteral("~/.config/autostart/helper.desktop"), "[Desktop Entry]\n");
    QuarantineManager manager(home + QStringLiteral("/.local/share"),
                              platform::HostPaths(host.systemRoot(), home));
    const QuarantineRecord download = isolate(manager, home + QStringLiteral("/Downloads/evil.desktop"));
    const QuarantineRecord startup =
        isolate(manager, home + QStringLiteral("/.config/autostart/helper.desktop"));

    // Meanwhile the Downloads folder became a link into the autostart folder.
    const QString downloads = host.home() + QStringLiteral("/Downloads");
    ASSERT_TRUE(QDir(downloads).removeRecursively());
    // A relative target is resolved from the folder that holds the link, so Downloads now leads to
    // .config/autostart in the same home. The record's path is unchanged as text, but its file
    // would land among the start-up entries.
    ASSERT_EQ(::symlink(".config/autostart", QFile::encodeName(downloads).constData()), 0);
    const auto refused = thrownBy<SafetyError>([&] { manager.restore(download); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind(), SafetyError::Kind::persistenceDestination);
    EXPECT_FALSE(exists(host.home() + QStringLiteral("/.config/autostart/evil.desktop")));
    EXPECT_TRUE(exists(download.vaultURL.toLocalFile()));

    // What came from there goes back there.
    manager.restore(startup);
    EXPECT_EQ(contentsOf(host.home() + QStringLiteral("/.config/autostart/helper.desktop")),
              QByteArray("[Desktop Entry]\n"));
}

TEST_F(LinkedHomeVaultTest, ARestoreIsCheckedWhereItReallyLands)
{
    host.file(QStringLiteral("~/Documents/note.txt"), "n");
    QuarantineManager manager(home + QStringLiteral("/.local/share"),
                              platform::HostPaths(host.systemRoot(), home));
    const QuarantineRecord record = isolate(manager, home + QStringLiteral("/Documents/note.txt"));
    QuarantineRecord planted = record;
    // Surplus .. steps stay at the root, so their number need not match the depth of the home
    // folder. Only this copy of the record is changed; what the vault stored stays as written.
    planted.originalURL = fileUrl(home + QStringLiteral("/Documents/../../../../../../../../etc/note.txt"));
    const auto refused = thrownBy<SafetyError>([&] { manager.restore(planted); });
    ASSERT_TRUE(refused);
    // The error names the place as seen from the system root, while the next check looks for the
    // file below the fixture's own root folder.
    EXPECT_EQ(*refused, SafetyError::operatingSystemPath(QStringLiteral("/etc/note.txt")));
    EXPECT_FALSE(exists(host.systemRoot() + QStringLiteral("/etc/note.txt")));
    EXPECT_TRUE(exists(record.vaultURL.toLocalFile()));
}

} // namespace
} // namespace zelvix
