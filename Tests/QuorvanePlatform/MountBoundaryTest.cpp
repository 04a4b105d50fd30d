#include "MountBoundary.h"
#include "PrivateMountNamespace.h"
#include "TreeFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {
namespace {

struct OpenFolder
{
    explicit OpenFolder(const QString& path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~OpenFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd;
};

dev_t deviceOf(const QString& path)
{
    struct stat st{};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_dev;
}

// A same-disk bind mount shares its parent's device number; only the mount itself tells it.
TEST(MountBoundary, TellsMountPointsFromPlainEntries)
{
    if (!test::inPrivateMountNamespace())
        return;
    test::TreeFixture tree;
    tree.makeFile("Documents/thesis.txt", 300);
    tree.makeFile("cache/app/plain/kept.bin", 10);
    tree.makeDir("cache/app/bound");
    tree.makeDir("cache/app/memory");
    tree.makeLink("cache/app/toBound", tree.path("cache/app/bound"));
    tree.makeFile("cache/app/boundFile", 5);
    const auto bound = test::ScopedMount::bind(tree.path("Documents"), tree.path("cache/app/bound"));
    const auto memory = test::ScopedMount::tmpfs(tree.path("cache/app/memory"));
    // A file bound onto a file: a mount's root as a folder can be.
    const auto boundFile = test::ScopedMount::bind(tree.path("Documents/thesis.txt"), tree.path("cache/app/boundFile"));
    ASSERT_TRUE(bound.isMounted() && memory.isMounted() && boundFile.isMounted());
    ASSERT_EQ(deviceOf(tree.path("cache/app/bound")), deviceOf(tree.path("cache/app")))
        << "the fixture needs a bind mount the device number cannot tell";

    const OpenFolder app(tree.path("cache/app"));
    ASSERT_GE(app.fd, 0);
    const auto own = platform::mountIdAt(app.fd, "");
    ASSERT_TRUE(own) << "this kernel reports no mount ids";

    struct Case
    {
        const char* name;
        bool mountPoint;
        bool sameMount;
    };
    const Case cases[] = {
        {"plain", false, true},
        {"bound", true, false},
        {"memory", true, false},
        {"boundFile", true, false},
        {"toBound", false, true}, // a link is judged as a link, never followed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::isMountPointAt(app.fd, c.name), c.mountPoint);
        const auto id = platform::mountIdAt(app.fd, c.name);
        ASSERT_TRUE(id);
        EXPECT_EQ(*id == *own, c.sameMount);
    }
    EXPECT_FALSE(platform::isMountPointAt(app.fd, "missing"));
    EXPECT_FALSE(platform::mountIdAt(app.fd, "missing"));

    // Opened from inside, the bound folder knows itself as a mount's root.
    const OpenFolder inside(tree.path("cache/app/bound"));
    EXPECT_TRUE(platform::isMountPointAt(inside.fd, ""));
    EXPECT_EQ(platform::mountIdAt(inside.fd, ""), platform::mountIdAt(app.fd, "bound"));
    EXPECT_FALSE(platform::isMountPointAt(inside.fd, "thesis.txt"));
    EXPECT_FALSE(platform::isMountPointAt(app.fd, ""));
}

// The mount table is read once and kept; a mount made or undone after a read is seen by the
// next question all the same.
TEST(MountBoundary, AMountMadeAfterTheTableWasReadIsSeen)
{
    if (!test::inPrivateMountNamespace())
        return;
    test::TreeFixture tree;
    tree.makeDir("cache/app/later");
    tree.makeFile("cache/app/plain.bin", 5);
    const QByteArray app = QFile::encodeName(tree.path("cache/app"));
    EXPECT_FALSE(platform::holdsMountPoint(app));
    {
        const auto later = test::ScopedMount::tmpfs(tree.path("cache/app/later"));
        ASSERT_TRUE(later.isMounted());
        EXPECT_EQ(platform::mountPointsWithin(app), QByteArrayList{QByteArrayLiteral("later")});
        EXPECT_TRUE(platform::userMountPoints().contains(tree.path("cache/app/later")));
    }
    EXPECT_FALSE(platform::holdsMountPoint(app));
    EXPECT_FALSE(platform::userMountPoints().contains(tree.path("cache/app/later")));
}

} // namespace
} // namespace zelvix
