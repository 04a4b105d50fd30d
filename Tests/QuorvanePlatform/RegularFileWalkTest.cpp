// The walk that hands over regular files by name: the same files the serial walk finds with
// hidden entries left out and mounts not entered, on any number of threads, each with its
// folder exactly as walked (name bytes that are no text included), its size and its identity.

#include "FileTreeWalker.h"
#include "PrivateMountNamespace.h"
#include "RegularFileWalk.h"
#include "TreeFixture.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvix::platform;
using zelvix::test::TreeFixture;

namespace {

/// Path bytes to (size, device, inode, modification time in nanoseconds).
using Found = std::map<QByteArray, std::tuple<std::int64_t, std::uint64_t, std::uint64_t, std::int64_t>>;

Found serialFiles(const QString& root)
{
    WalkOptions options;
    options.skipHidden = true;
    options.stopAtMountPoints = true;
    Found out;
    FileTreeWalker::walk(root, options, [&](const FileEntry& entry, const DirectoryHandle&) {
        if (entry.isRegularFile())
            out[entry.nativePath.bytes()] = {
                entry.sizeBytes, entry.device, entry.inode,
                std::chrono::duration_cast<std::chrono::nanoseconds>(entry.modified.time_since_epoch()).count()};
        return WalkStep::proceed;
    });
    return out;
}

Found walkedFiles(const QString& root, int threads)
{
    Found out;
    std::mutex mutex;
    const bool walked = RegularFileWalk::walk(
        NativePath::fromText(root),
        [&](const NativePath& folder, const RegularFileWalk::File& file) {
            const QByteArray name(file.name, qsizetype(file.nameSize));
            EXPECT_EQ(qsizetype(std::strlen(file.name)), name.size());
            std::lock_guard lock(mutex);
            const QByteArray path = folder.child(name).bytes();
            EXPECT_FALSE(out.contains(path)) << path.constData();
            out[path] = {file.sizeBytes, file.device, file.inode, file.modifiedNanoseconds};
        },
        threads);
    EXPECT_TRUE(walked);
    return out;
}

void makeTree(const TreeFixture& tree)
{
    for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 5; ++b) {
            for (int c = 0; c < 4; ++c)
                tree.makeFile(QStringLiteral("top/a%1/b%2/f%3").arg(a).arg(b).arg(c), 10 * a + c);
        }
    }
    for (int i = 0; i < 3000; ++i)
        tree.makeFile(QStringLiteral("top/wide/entry with a long name number %1.bin").arg(i), i % 7);
    tree.makeFile(QStringLiteral("top/.hidden/x"), 1);
    tree.makeFile(QStringLiteral("top/visible/.hidden-file"), 1);
    tree.makeFile(QStringLiteral("top/Zdjęcia ☕/写真"), 3);
    tree.setModified(QStringLiteral("top/Zdjęcia ☕/写真"), TreeFixture::Clock::time_point(std::chrono::seconds(1'500'000'000) + std::chrono::nanoseconds(123'456'789)));
    tree.makeFile(QStringLiteral("outside/target"), 1);
    tree.makeLink(QStringLiteral("top/link-to-folder"), tree.path(QStringLiteral("outside")));
    tree.makeLink(QStringLiteral("top/link-to-file"), tree.path(QStringLiteral("outside/target")));
    tree.makeLink(QStringLiteral("top/a0/loop"), tree.path(QStringLiteral("top")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tree.path(QStringLiteral("top/a1/pipe"))).constData(), 0600), 0);
    // A name whose bytes are no text.
    const QByteArray odd = QFile::encodeName(tree.path(QStringLiteral("top/a2"))) + "/caf\xe9";
    const int fd = ::open(odd.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "abcde", 5), 5);
    ::close(fd);
}

} // namespace

TEST(RegularFileWalkTest, HandsOverWhatTheSerialWalkFindsOnAnyNumberOfThreads)
{
    TreeFixture tree;
    makeTree(tree);
    const Found expected = serialFiles(tree.path(QStringLiteral("top")));
    ASSERT_EQ(expected.size(), std::size_t(6 * 5 * 4 + 3000 + 2));
    // 0: the walk's own count, several a core.
    for (int threads : {1, 2, 8, 0})
        EXPECT_EQ(walkedFiles(tree.path(QStringLiteral("top")), threads), expected) << threads;
    const auto none = [](const NativePath&, const RegularFileWalk::File&) { ADD_FAILURE(); };
    EXPECT_FALSE(RegularFileWalk::walk(NativePath::fromText(tree.path(QStringLiteral("missing"))), none));
    EXPECT_FALSE(RegularFileWalk::walk(NativePath::fromText(tree.path(QStringLiteral("top/link-to-folder"))), none));
    EXPECT_FALSE(RegularFileWalk::walk(NativePath::fromText(tree.path(QStringLiteral("outside/target"))), none));
}

// A folder mounted inside (a bind mount of another folder of the same disk, a memory file
// system) is not entered; a file bound onto a file is handed over, as the serial walk visits it.
TEST(RegularFileWalkTest, MountedFoldersAreNotEntered)
{
    if (!zelvix::test::inPrivateMountNamespace())
        return;
    TreeFixture tree;
    tree.makeFile(QStringLiteral("top/own.bin"), 7);
    tree.makeDir(QStringLiteral("top/bound"));
    tree.makeDir(QStringLiteral("top/memory"));
    tree.makeFile(QStringLiteral("top/file-target.bin"), 2);
    tree.makeFile(QStringLiteral("elsewhere/big.bin"), 9000);
    const auto bound = zelvix::test::ScopedMount::bind(tree.path(QStringLiteral("elsewhere")),
                                                      tree.path(QStringLiteral("top/bound")));
    const auto memory = zelvix::test::ScopedMount::tmpfs(tree.path(QStringLiteral("top/memory")));
    const auto file = zelvix::test::ScopedMount::bind(tree.path(QStringLiteral("elsewhere/big.bin")),
                                                     tree.path(QStringLiteral("top/file-target.bin")));
    ASSERT_TRUE(bound.isMounted() && memory.isMounted() && file.isMounted());
    tree.makeFile(QStringLiteral("top/memory/inside.bin"), 300);

    const Found expected = serialFiles(tree.path(QStringLiteral("top")));
    const Found walked = walkedFiles(tree.path(QStringLiteral("top")), 0);
    EXPECT_EQ(walked, expected);
    QSet<QByteArray> names;
    for (const auto& [path, _] : walked)
        names.insert(path.mid(path.lastIndexOf('/') + 1));
    EXPECT_EQ(names, (QSet<QByteArray>{"own.bin", "file-target.bin"}));
}
