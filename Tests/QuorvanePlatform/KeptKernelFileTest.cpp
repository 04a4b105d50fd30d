/*
 * Checks that one KeptKernelFile gives the current content on each read, first over an ordinary
 * file that is rewritten between reads and then over a file in /proc. The ordinary file goes
 * through missing, small, large, shorter and empty content, and the /proc test starts a thread to
 * make the kernel's text change.
 */
#include "linux/KeptKernelFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace zelvix::platform {
namespace {

// Truncates and refills the same file, so a descriptor already open on it sees the new content; a
// file put in its place would not be seen. The content is flushed when file closes on return.
void writeInPlace(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    file.write(content);
}

TEST(KeptKernelFileTest, EachReadTakesTheWholeFileFromItsStart)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stat"));
    const KeptKernelFile file(path);
    // Not there yet: nothing, and the next read tries again.
    EXPECT_FALSE(file.read());
    // A text that grows past the first buffer, then shrinks, through the one descriptor.
    const struct
    {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"small", QByteArray("cpu  1 2 3 4\n")},
        {"larger than the first buffer", QByteArray(40'000, 'x') + "\nend\n"},
        {"shorter again", QByteArray("cpu  5 6 7 8\n")},
        {"empty", QByteArray()},
    };
    for (const auto& [what, content] : cases) {
        writeInPlace(path, content);
        const auto read = file.read();
        // An empty file must still give a value, an empty one, unlike the missing file above.
        ASSERT_TRUE(read) << what;
        EXPECT_EQ(*read, content) << what;
    }
    // Copies share the descriptor and read the same.
    const KeptKernelFile copy = file;
    writeInPlace(path, "MemTotal: 1 kB\n");
    EXPECT_EQ(copy.read(), QByteArray("MemTotal: 1 kB\n"));
    EXPECT_EQ(file.read(), QByteArray("MemTotal: 1 kB\n"));
}

// Returns the number on the Threads line, or -1 without one. The leading newline ties the match to
// the start of a line, and "\nThreads:" is 9 characters long: in "\nThreads:\t3\n" the rest up to
// the next newline is "\t3", trimmed to 3.
int threadsIn(const QByteArray& status)
{
    const qsizetype at = status.indexOf("\nThreads:");
    return at < 0 ? -1 : status.mid(at + 9, status.indexOf('\n', at + 1) - at - 9).trimmed().toInt();
}

TEST(KeptKernelFileTest, RendersAKernelFileAfreshOnEveryRead)
{
    const KeptKernelFile status(QStringLiteral("/proc/self/status"));
    const auto before = status.read();
    ASSERT_TRUE(before);
    const int threads = threadsIn(*before);
    ASSERT_GT(threads, 0);
    std::promise<void> release;
    // The thread blocks on the future, so it surely still exists while the status is read.
    std::thread waiting([ended = release.get_future()]() mutable { ended.wait(); });
    const auto during = status.read();
    // Released and joined before the next assertion, because returning with a joinable std::thread
    // would terminate the program.
    release.set_value();
    waiting.join();
    ASSERT_TRUE(during);
    EXPECT_EQ(threadsIn(*during), threads + 1);
}

} // namespace
} // namespace zelvix::platform
