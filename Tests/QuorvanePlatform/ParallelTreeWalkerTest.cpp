#include "TreeFixture.h"

#include "FileTreeWalker.h"
#include "ParallelTreeWalker.h"

#include <QSet>
#include <QThreadPool>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace zelvix::platform;
using zelvix::test::TreeFixture;

namespace {

QSet<QString> serialPaths(const QString& root, const WalkOptions& options)
{
    QSet<QString> out;
    FileTreeWalker::walk(root, options, [&](const FileEntry& entry, const DirectoryHandle&) {
        out.insert(entry.path);
        return WalkStep::proceed;
    });
    return out;
}

QSet<QString> parallelPaths(const QString& root, const WalkOptions& options, int threads)
{
    QSet<QString> out;
    std::mutex mutex;
    ParallelTreeWalker::walk(root, options, [&](const FileEntry& entry, const DirectoryHandle&) {
        std::lock_guard lock(mutex);
        EXPECT_FALSE(out.contains(entry.path)) << entry.path.toStdString();
        out.insert(entry.path);
        return entry.name.endsWith(QLatin1String(".app")) ? WalkStep::skipChildren : WalkStep::proceed;
    }, threads);
    return out;
}

TEST(ParallelTreeWalkerTest, VisitsWhatTheSerialWalkVisitsOnAnyNumberOfThreads)
{
    TreeFixture tree;
    for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 5; ++b) {
            for (int c = 0; c < 4; ++c)
                tree.makeFile(QStringLiteral("top/a%1/b%2/f%3").arg(a).arg(b).arg(c), c);
        }
    }
    tree.makeFile(QStringLiteral("top/.hidden/x"), 1);
    tree.makeFile(QStringLiteral("top/Tool.app/Contents/inside"), 1);
    tree.makeFile(QStringLiteral("outside/target"), 1);
    tree.makeLink(QStringLiteral("top/link"), tree.path(QStringLiteral("outside")));

    WalkOptions options;
    options.skipHidden = true;
    QSet<QString> expected = serialPaths(tree.path(QStringLiteral("top")), options);
    expected.remove(tree.path(QStringLiteral("top/Tool.app/Contents")));
    expected.remove(tree.path(QStringLiteral("top/Tool.app/Contents/inside")));
    ASSERT_EQ(expected.size(), 6 + 6 * 5 + 6 * 5 * 4 + 2);
    // 0: the walk's own count, several a core.
    for (int threads : {1, 2, 8, 0}) {
        EXPECT_EQ(parallelPaths(tree.path(QStringLiteral("top")), options, threads), expected) << threads;
    }
    EXPECT_FALSE(ParallelTreeWalker::walk(tree.path(QStringLiteral("missing")), options,
                                          [](const FileEntry&, const DirectoryHandle&) { return WalkStep::proceed; }));
    EXPECT_FALSE(ParallelTreeWalker::walk(tree.path(QStringLiteral("top/link")), options,
                                          [](const FileEntry&, const DirectoryHandle&) { return WalkStep::proceed; }));
}

TEST(ParallelTreeWalkerTest, StopEndsTheWalkAndEntriesCarryTheirAccessTime)
{
    TreeFixture tree;
    for (int i = 0; i < 200; ++i)
        tree.makeFile(QStringLiteral("top/d%1/f").arg(i), 1);
    const QString file = tree.makeFile(QStringLiteral("top/dated"), 1);
    const timespec times[2] = {{1'500'000'000, 0}, {1'600'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);

    std::atomic<int> visits{0};
    ParallelTreeWalker::walk(tree.path(QStringLiteral("top")), {}, [&](const FileEntry&, const DirectoryHandle&) {
        return ++visits >= 10 ? WalkStep::stop : WalkStep::proceed;
    }, 4);
    // Visits under way on the other threads when one stopped may still end.
    EXPECT_LT(visits.load(), 100);

    std::mutex mutex;
    std::optional<FileEntry> dated;
    ParallelTreeWalker::walk(tree.path(QStringLiteral("top")), {}, [&](const FileEntry& entry, const DirectoryHandle&) {
        std::lock_guard lock(mutex);
        if (entry.name == QLatin1String("dated"))
            dated = entry;
        return WalkStep::proceed;
    });
    ASSERT_TRUE(dated.has_value());
    EXPECT_EQ(std::chrono::system_clock::to_time_t(dated->accessed), 1'500'000'000);
    EXPECT_EQ(std::chrono::system_clock::to_time_t(dated->modified), 1'600'000'000);
}

TEST(ParallelTreeWalkerTest, WalksStartedFromEveryThreadOfTheSharedPoolAllEnd)
{
    // Walks run from the shared pool's tasks; helpers waiting on those threads would never
    // start.
    TreeFixture tree;
    for (int i = 0; i < 40; ++i)
        tree.makeFile(QStringLiteral("top/d%1/e/f").arg(i), 1);
    const int count = QThreadPool::globalInstance()->maxThreadCount() * 2;
    QList<QFuture<int>> walks;
    for (int i = 0; i < count; ++i) {
        walks.append(QtConcurrent::run([&tree] {
            std::atomic<int> visits{0};
            ParallelTreeWalker::walk(tree.path(QStringLiteral("top")), {}, [&](const FileEntry&, const DirectoryHandle&) {
                ++visits;
                return WalkStep::proceed;
            });
            return visits.load();
        }));
    }
    for (QFuture<int>& walk : walks)
        EXPECT_EQ(walk.result(), 120);
}

} // namespace
