#include "HelperService.h"
#include "DnsCacheFlush.h"
#include "fake/FakeToolRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;
using platform::FakeToolRunner;

namespace {

const QString notListed =
    QStringLiteral("Odmowa: ścieżka nie znajduje się na liście zamontowanych wolumenów.");

class HelperServiceTest : public ::testing::Test
{
protected:
    QString host(const QString& path) const { return m_root.path() + path; }

    void write(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(host(path)).path());
        QFile file(host(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void install(const QString& tool)
    {
        write(tool, "#!/bin/sh\n");
        QFile::setPermissions(host(tool), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void mountTable(const QStringList& mountPoints)
    {
        QByteArray table;
        int id = 20;
        for (const QString& point : mountPoints)
            table += QByteArray::number(id++) + " 1 8:1 / " + point.toUtf8().replace(' ', "\\040") +
                     " rw - ext4 /dev/x rw\n";
        write(QStringLiteral("/proc/self/mountinfo"), table);
    }

    QTemporaryDir m_root;
    FakeToolRunner m_runner;
    HelperHost m_host{m_runner, m_root.path()};
    HelperService m_service{m_host};
};

} // namespace

TEST_F(HelperServiceTest, ToolRunsMapStatusAndOutputToTheReply)
{
    install(HelperService::purgeTool);
    const QString purge = host(HelperService::purgeTool);
    m_runner.enqueue(purge, FakeToolRunner::exited(0, "ignored"));
    m_runner.enqueue(purge, FakeToolRunner::exited(1, "purge: out of luck\n"));
    m_runner.enqueue(purge, FakeToolRunner::exited(2, ""));
    m_runner.enqueue(purge, FakeToolRunner::exited(1, "\xff\xfe bad"));
    m_runner.enqueue(purge, FakeToolRunner::notLaunched(QStringLiteral("Permission denied")));

    EXPECT_EQ(m_service.purgeMemory(), OperationOutcome::succeeded());
    EXPECT_EQ(m_service.purgeMemory(), OperationOutcome::failed(QStringLiteral("purge: out of luck\n")));
    EXPECT_EQ(m_service.purgeMemory(), OperationOutcome::failed(QString()));
    EXPECT_EQ(m_service.purgeMemory(), OperationOutcome::failed(std::nullopt));
    EXPECT_EQ(m_service.purgeMemory(), OperationOutcome::failed(QStringLiteral("Permission denied")));

    const auto request = m_runner.requests().front();
    EXPECT_TRUE(request.arguments.isEmpty());
    EXPECT_TRUE(request.mergeOutput);
}

TEST_F(HelperServiceTest, WithoutAPurgeToolThePageCacheIsDroppedThroughProc)
{
    write(HelperService::dropCachesPath, "");
    EXPECT_EQ(m_service.purgeMemory(), OperationOutcome::succeeded());
    QFile written(host(HelperService::dropCachesPath));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("1\n"));
    EXPECT_TRUE(m_runner.requests().empty());

    QFile::remove(host(HelperService::dropCachesPath));
    EXPECT_EQ(m_service.purgeMemory(), OperationOutcome::failed(QStringLiteral(
                                           "/proc/sys/vm/drop_caches: No such file or directory")));
}

TEST_F(HelperServiceTest, DnsFlushIsTheSystemsOneFlush)
{
    const QString resolvectl = host(DnsCacheFlush::resolverTool);
    m_runner.enqueue(resolvectl, FakeToolRunner::exited(0));
    EXPECT_EQ(m_service.flushDNSCache(), OperationOutcome::succeeded());
    EXPECT_EQ(m_runner.commandLines().back(), (QStringList{resolvectl, QStringLiteral("flush-caches")}));

    m_runner.enqueue(resolvectl, FakeToolRunner::exited(1, "Failed to flush caches: Access denied\n"));
    EXPECT_EQ(m_service.flushDNSCache(),
              OperationOutcome::failed(QStringLiteral("Failed to flush caches: Access denied\n")));

    // No resolver installed: said as such, with the tool's name; no macOS tool is asked.
    EXPECT_EQ(m_service.flushDNSCache(),
              OperationOutcome::failed(QStringLiteral("Błąd operacji: /usr/bin/resolvectl")));
    EXPECT_EQ(m_runner.commandLines().size(), 3u);
}

TEST_F(HelperServiceTest, ReindexAcceptsOnlyMountedVolumesAndPassesThePathUnchanged)
{
    QDir().mkpath(host(QStringLiteral("/media/Backup Disk")));
    QDir().mkpath(host(QStringLiteral("/home/users")));
    mountTable({QStringLiteral("/"), QStringLiteral("/media/Backup Disk")});
    install(HelperService::mdutilTool);
    const QString mdutil = host(HelperService::mdutilTool);

    m_runner.enqueue(mdutil, FakeToolRunner::exited(0));
    EXPECT_EQ(m_service.reindexVolume(QStringLiteral("/")), OperationOutcome::succeeded());
    EXPECT_EQ(m_runner.commandLines().back(),
              (QStringList{mdutil, QStringLiteral("-E"), QStringLiteral("/")}));

    m_runner.enqueue(mdutil, FakeToolRunner::exited(1, "mdutil: indexing disabled"));
    EXPECT_EQ(m_service.reindexVolume(QStringLiteral("/media/Backup Disk/")),
              OperationOutcome::failed(QStringLiteral("mdutil: indexing disabled")));
    EXPECT_EQ(m_runner.commandLines().back(),
              (QStringList{mdutil, QStringLiteral("-E"), QStringLiteral("/media/Backup Disk/")}));

    // Absent here (Spotlight is the other system's): not available on this system, nothing run.
    QFile::remove(mdutil);
    const int before = int(m_runner.requests().size());
    const auto absent = m_service.reindexVolume(QStringLiteral("/"));
    EXPECT_EQ(absent.failure, GuardSentence::of(GuardPhraseKind::hardeningNoAdviceHere));
    EXPECT_EQ(absent.text(), QStringLiteral("niedostępne w tym systemie"));
    EXPECT_EQ(int(m_runner.requests().size()), before);

    const int runs = int(m_runner.requests().size());
    EXPECT_EQ(m_service.reindexVolume(QStringLiteral("/home/users")), OperationOutcome::failed(notListed));
    EXPECT_EQ(
        m_service.reindexVolume(QStringLiteral("/nowhere/x")),
        OperationOutcome::failed(QStringLiteral("Ścieżka nie jest zamontowanym wolumenem: /nowhere/x")));
    QFile::remove(host(QStringLiteral("/proc/self/mountinfo")));
    EXPECT_EQ(m_service.reindexVolume(QStringLiteral("/")), OperationOutcome::failed(notListed));
    EXPECT_EQ(int(m_runner.requests().size()), runs);
}

TEST_F(HelperServiceTest, EveryMessageIsAnsweredOnceAndTheVersionIsFour)
{
    int answers = 0;
    QString version;
    m_service.helperVersion([&](QString v) {
        ++answers;
        version = v;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(version, QStringLiteral("4"));

    std::optional<GuardSentence> failure;
    m_service.reindexVolume(QStringLiteral("/missing"), [&](bool success, std::optional<GuardSentence> told) {
        ++answers;
        EXPECT_FALSE(success);
        failure = told;
    });
    m_service.quarantineSystemPersistenceFile(QStringLiteral("/etc/passwd"), QStringLiteral("/x"),
                                              [&](bool success, std::optional<GuardSentence>) {
                                                  ++answers;
                                                  EXPECT_FALSE(success);
                                              });
    EXPECT_EQ(answers, 3);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->polish(), QStringLiteral("Ścieżka nie jest zamontowanym wolumenem: /missing"));
    EXPECT_EQ(*failure, GuardSentence::of(GuardPhraseKind::helperNotMounted, {QStringLiteral("/missing")}));
}

TEST_F(HelperServiceTest, RefusalsAreTheKitsSentencesAndAToolsOwnWordsStayPlainText)
{
    install(HelperService::purgeTool);
    const QString purge = host(HelperService::purgeTool);
    // A tool's output is its own, even when it reads like one of the daemon's refusals.
    m_runner.enqueue(purge, FakeToolRunner::exited(1, notListed.toUtf8()));
    m_runner.enqueue(purge, FakeToolRunner::notLaunched(QStringLiteral("Permission denied")));
    mountTable({QStringLiteral("/")});
    QDir().mkpath(host(QStringLiteral("/home/users")));

    const struct
    {
        OperationOutcome outcome;
        GuardSentence failure;
    } cases[] = {
        {m_service.purgeMemory(), GuardSentence::plain(notListed)},
        {m_service.purgeMemory(), GuardSentence::plain(QStringLiteral("Permission denied"))},
        {m_service.reindexVolume(QStringLiteral("/home/users")),
         GuardSentence::of(GuardPhraseKind::helperNotListed)},
        {m_service.reindexVolume(QStringLiteral("/nowhere/x")),
         GuardSentence::of(GuardPhraseKind::helperNotMounted, {QStringLiteral("/nowhere/x")})},
        {m_service.flushDNSCache(),
         GuardSentence::of(GuardPhraseKind::helperOperationFailed, {DnsCacheFlush::resolverTool})},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.outcome.success);
        EXPECT_EQ(c.outcome.failure, c.failure) << qPrintable(c.failure.polish());
    }
}
