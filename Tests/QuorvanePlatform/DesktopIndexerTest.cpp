#include "DesktopIndexer.h"
#include "ToolRunner.h"
#include "linux/LinuxDesktopIndexerReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix::platform;

namespace {

// A folder of PATH holding stand-ins of the indexers' tools: each is a script that answers
// `status` as the real one does, and the reader runs it as a child process.
class IndexerTools
{
public:
    void add(const char* program, const QByteArray& output, int exitCode = 0, bool executable = true)
    {
        const QString path = m_folder.filePath(QString::fromLatin1(program));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n[ \"$1\" = status ] || exit 64\nprintf '%s' '" + output + "'\n");
        script.write("exit " + QByteArray::number(exitCode) + "\n");
        script.close();
        auto permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        ASSERT_TRUE(QFile::setPermissions(path, permissions));
    }

    std::optional<DesktopIndexerStatus> read() const
    {
        LinuxDesktopIndexerReader reader({m_folder.path()}, ToolRunner::system());
        return reader.read();
    }

private:
    QTemporaryDir m_folder;
};

TEST(DesktopIndexerReaderTest, ReadsTheIndexerThisSystemRuns)
{
    struct Case
    {
        const char* label;
        const char* program;
        QByteArray output;
        int exitCode;
        DesktopIndexerKind kind;
        DesktopIndexingState state;
    };
    const Case cases[] = {
        {"tracker idle", "tracker3",
         "Currently indexed: 4178 files, 462 folders\nAll data miners are idle, indexing complete\n", 0,
         DesktopIndexerKind::tracker, DesktopIndexingState::active},
        {"tracker paused", "tracker3", "Currently indexed: 12 files, 3 folders\nFile System: Paused\n", 0,
         DesktopIndexerKind::tracker, DesktopIndexingState::paused},
        {"tracker without its miner", "tracker3", "Could not get status: no miner answered\n", 1,
         DesktopIndexerKind::tracker, DesktopIndexingState::unreadable},
        {"baloo running", "balooctl", "Baloo File Indexer is running\nIndexer state: Idle\n", 0,
         DesktopIndexerKind::baloo, DesktopIndexingState::active},
        {"baloo suspended", "balooctl", "Baloo File Indexer is running\nIndexer state: Suspended\n", 0,
         DesktopIndexerKind::baloo, DesktopIndexingState::paused},
        {"baloo disabled", "balooctl", "Baloo is currently disabled. To enable, please run balooctl enable\n", 0,
         DesktopIndexerKind::baloo, DesktopIndexingState::paused},
        {"baloo stopped", "balooctl", "Baloo File Indexer is not running\n", 0, DesktopIndexerKind::baloo,
         DesktopIndexingState::paused},
        {"baloo says nothing", "balooctl", "", 0, DesktopIndexerKind::baloo, DesktopIndexingState::unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        IndexerTools tools;
        tools.add(c.program, c.output, c.exitCode);
        const auto status = tools.read();
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->kind, c.kind);
        EXPECT_EQ(status->state, c.state);
        EXPECT_EQ(status->statusText, QString::fromUtf8(c.output).trimmed());
    }
}

TEST(DesktopIndexerReaderTest, WithoutAnIndexerThereIsNone)
{
    IndexerTools none;
    EXPECT_EQ(none.read(), std::nullopt);
    // A file of the tool's name that cannot be run is no installed indexer.
    IndexerTools notRunnable;
    notRunnable.add("tracker3", "Currently indexed: 1 files\n", 0, false);
    EXPECT_EQ(notRunnable.read(), std::nullopt);
    // Nor does an empty search path find one.
    EXPECT_EQ(LinuxDesktopIndexerReader({}, ToolRunner::system()).read(), std::nullopt);
}

TEST(DesktopIndexerReaderTest, TrackerIsAskedFirstWhereBothAreInstalled)
{
    IndexerTools both;
    both.add("balooctl", "Baloo File Indexer is running\n");
    both.add("tracker3", "All data miners are idle, indexing complete\n");
    const auto status = both.read();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->kind, DesktopIndexerKind::tracker);
    EXPECT_EQ(desktopIndexerName(status->kind), QStringLiteral("Tracker 3"));
    EXPECT_EQ(desktopIndexerName(DesktopIndexerKind::baloo), QStringLiteral("Baloo"));
}

TEST(DesktopIndexerReaderTest, PathFoldersInOrderWithoutEmptyEntries)
{
    EXPECT_EQ(LinuxDesktopIndexerReader::searchPathOf("/usr/local/bin::/usr/bin:"),
              (QStringList{QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin")}));
    EXPECT_TRUE(LinuxDesktopIndexerReader::searchPathOf("").isEmpty());
}

} // namespace
