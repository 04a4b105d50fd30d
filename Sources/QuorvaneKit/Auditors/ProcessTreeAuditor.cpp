#include "ProcessTreeAuditor.h"

#include "AuditorSupport.h"
#include "GuardPhrase.h"
#include "GuardProcessNames.h"
#include "OwnProcesses.h"
#include "ParallelEach.h"
#include "ProcessExecutable.h"
#include "ProcessSignaller.h"
#include "ProcessTable.h"
#include "ToolRunner.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace zelvix {

namespace {

/// A zombie ('Z') or a dying process ('X'): it runs nothing any more.
/// Processes whose program link and first word one thread reads before another is woken.
constexpr std::size_t processesPerThread = 24;

bool hasEnded(const platform::ProcessStatRecord& record)
{
    return record.state == 'Z' || record.state == 'X';
}

QString lastComponent(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}

bool runsFromTemporaryFolder(const TemporaryPlaces& places, const QString& path)
{
    return places.contains(path) && !path.contains(QLatin1String("/Applications/")) &&
           !path.contains(QLatin1String("/System/"));
}

/// White space that is not a line break.
bool isBlank(QChar c)
{
    return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r');
}

} // namespace

ProcessTreeAuditor::Environment ProcessTreeAuditor::Environment::host()
{
    return {platform::HostPaths(), &platform::ToolRunner::system(), AuditorSupport::sharedValidator(),
            &platform::ProcessTable::system(), &platform::ProcessSignaller::system()};
}

const QSet<QString>& ProcessTreeAuditor::untrustedParentsForShells()
{
    static const QSet<QString> names = {
        QStringLiteral("safari"),
        QStringLiteral("google chrome"),
        QStringLiteral("brave browser"),
        QStringLiteral("microsoft edge"),
        QStringLiteral("arc"),
        QStringLiteral("firefox"),
        QStringLiteral("mail"),
        QStringLiteral("microsoft outlook"),
        QStringLiteral("slack"),
        QStringLiteral("discord"),
        GuardProcessNames::meetingClient,
        QStringLiteral("preview"),
        QStringLiteral("microsoft word"),
        QStringLiteral("microsoft excel"),
        QStringLiteral("microsoft powerpoint"),
        QStringLiteral("pages"),
        QStringLiteral("numbers"),
        QStringLiteral("keynote"),
    };
    return names;
}

const QSet<QString>& ProcessTreeAuditor::linuxUntrustedParents()
{
    static const QSet<QString> names = {
        QStringLiteral("chrome"), QStringLiteral("chromium"),    QStringLiteral("brave"),
        QStringLiteral("msedge"), QStringLiteral("firefox-esr"), QStringLiteral("thunderbird"),
        QStringLiteral("zoom"),   QStringLiteral("soffice.bin"), QStringLiteral("evince"),
    };
    return names;
}

const QSet<QString>& ProcessTreeAuditor::shellExecutables()
{
    static const QSet<QString> names = {"sh",        "bash",   "zsh",     "csh",  "tcsh",
                                        "ksh",       "python", "python3", "perl", "ruby",
                                        "osascript", "curl",   "wget",    "nc",   "netcat"};
    return names;
}

bool ProcessTreeAuditor::isShellName(const QString& lowerName, bool linuxNames)
{
    if (shellExecutables().contains(lowerName))
        return true;
    return linuxNames && (lowerName == QLatin1String("dash") || lowerName == QLatin1String("node") ||
                          lowerName.startsWith(QLatin1String("python3")));
}

const QStringList& ProcessTreeAuditor::protectedExecutableNames()
{
    static const QStringList names = {QStringLiteral("Quorvane"), QStringLiteral("QuorvaneHelper")};
    return names;
}

ProcessTreeAuditor& ProcessTreeAuditor::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static ProcessTreeAuditor& auditor = *new ProcessTreeAuditor;
    return auditor;
}

ProcessTreeAuditor::ProcessTreeAuditor() : ProcessTreeAuditor(Environment::host()) {}

ProcessTreeAuditor::ProcessTreeAuditor(Environment environment) : m_environment(std::move(environment)) {}

QList<ProcessTreeAuditor::RawProcessEntry> ProcessTreeAuditor::parseProcessListing(const QString& text)
{
    QList<RawProcessEntry> entries;
    static const QRegularExpression lineBreak(
        QStringLiteral("\\r\\n|[\\n\\r\\x{2028}\\x{2029}\\x0B\\x0C\\x85]"));
    const QStringList lines = text.split(lineBreak);
    if (lines.size() < 2)
        return entries;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        qsizetype start = 0;
        qsizetype end = line.size();
        while (start < end && isBlank(line[start]))
            ++start;
        while (end > start && isBlank(line[end - 1]))
            --end;
        line = line.mid(start, end - start);
        if (line.isEmpty())
            continue;
        QStringList fields;
        qsizetype position = 0;
        while (fields.size() < 4 && position < line.size()) {
            while (position < line.size() && line[position] == QLatin1Char(' '))
                ++position;
            const qsizetype pieceStart = position;
            while (position < line.size() && line[position] != QLatin1Char(' '))
                ++position;
            if (position > pieceStart)
                fields.append(line.mid(pieceStart, position - pieceStart));
        }
        if (fields.size() < 4 || position >= line.size())
            continue;
        fields.append(line.mid(position + 1));

        RawProcessEntry entry;
        bool pidOk = false, ppidOk = false, cpuOk = false, rssOk = false;
        entry.pid = fields[0].toInt(&pidOk);
        entry.ppid = fields[1].toInt(&ppidOk);
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        entry.cpuUsage = c.toDouble(fields[2], &cpuOk);
        entry.memoryKB = fields[3].toLongLong(&rssOk);
        if (!pidOk || !ppidOk || !cpuOk || !rssOk)
            continue;
        entry.path = fields[4];
        // Where the tool lists names rather than paths (Linux's ps), a name may hold a slash of
        // its own ("kworker/0:0"), and the kernel's threads (kthreadd and its children) run
        // no program at all.
        const bool isPath = entry.path.startsWith(QLatin1Char('/'));
        if (!isPath && (entry.pid == 2 || entry.ppid == 2))
            continue;
        entry.name = isPath ? lastComponent(entry.path) : entry.path;
        entry.ruleNames = {entry.name};
        entries.append(entry);
    }
    return entries;
}

QList<ProcessTreeAuditor::RawProcessEntry> ProcessTreeAuditor::entriesFromProcessTable() const
{
    QList<RawProcessEntry> entries;
    platform::ProcessTable& table = *m_environment.processes;
    const auto records = table.snapshot();
    if (!records)
        return entries;
    // Kernel threads run no program: nothing to reveal, look up or judge. Nor does a process
    // that has ended and waits for its parent to collect it: a killed one would stay listed.
    std::vector<const platform::ProcessStatRecord*> live;
    live.reserve(records->size());
    for (const platform::ProcessStatRecord& record : *records)
        if (!record.isKernelThread && !hasEnded(record))
            live.push_back(&record);
    // Each process's program link and first word cost the kernel a lookup and a rendering of
    // their own, independent of every other process's, so they are read side by side.
    struct Program
    {
        std::optional<platform::ProcessExecutable> executable;
        QString firstArgument;
    };
    std::vector<Program> programs(live.size());
    platform::ParallelEach::run(
        live.size(),
        [&](std::size_t i) {
            programs[i].executable = platform::ProcessExecutable::of(table, live[i]->pid);
            programs[i].firstArgument = table.firstArgument(live[i]->pid).value_or(QString());
        },
        {}, platform::ParallelEach::threadsFor(live.size(), processesPerThread));

    const OwnProcesses own(table);
    // Many processes run the same removed program (the workers of an upgraded service).
    QHash<QString, bool> present;
    entries.reserve(qsizetype(live.size()));
    for (std::size_t i = 0; i < live.size(); ++i) {
        const platform::ProcessStatRecord& record = *live[i];
        const std::optional<platform::ProcessExecutable>& executable = programs[i].executable;
        RawProcessEntry entry;
        entry.fromKernelTable = true;
        entry.pid = record.pid;
        entry.ppid = record.parentPid;
        // Another user's program cannot be read without privileges: the path stays empty.
        entry.path = executable ? executable->shownPath() : QString();
        entry.name = executable ? executable->fileName() : record.name;
        entry.ruleNames = GuardProcessNames::namesForRules(executable ? executable->fileName() : QString(),
                                                           record.name, programs[i].firstArgument);
        if (executable && executable->deleted) {
            auto known = present.constFind(executable->path);
            if (known == present.constEnd())
                known = present.insert(executable->path, AuditorSupport::exists(m_environment.paths, executable->path));
            entry.executableGone = !*known;
        }
        entry.isOwn = own.contains(record.pid, executable ? executable->path : QString());
        // As the process tool computes it: the processor time over the process's lifetime.
        entry.cpuUsage = record.elapsedSeconds > 0 ? record.cpuSeconds / record.elapsedSeconds * 100.0 : 0.0;
        entry.memoryKB = qint64(record.residentBytes / 1024);
        entry.startTime = record.startTime;
        entries.append(std::move(entry));
    }
    return entries;
}

QList<ProcessTreeAuditor::RawProcessEntry> ProcessTreeAuditor::collectRunningProcesses() const
{
    if (m_environment.processes)
        return entriesFromProcessTable();
    const auto text =
        AuditorSupport::toolOutput(*m_environment.runner, processTool,
                                   {QStringLiteral("-axo"), QStringLiteral("pid,ppid,%cpu,rss,comm")});
    return text ? parseProcessListing(*text) : QList<RawProcessEntry>();
}

QList<ProcessTreeNode> ProcessTreeAuditor::auditProcessTree() const
{
    QList<ProcessTreeNode> nodes;
    const QList<RawProcessEntry> entries = collectRunningProcesses();
    if (entries.isEmpty())
        return nodes;
    QHash<qint32, const RawProcessEntry*> byPid;
    byPid.reserve(entries.size());
    for (const RawProcessEntry& entry : entries)
        byPid.insert(entry.pid, &entry);
    // What depends on the program alone is found once for each: a machine runs thousands of
    // processes of a few hundred programs.
    struct ProgramFacts
    {
        bool temporary = false;
        bool exists = false;
        CodeSignStatus status = CodeSignStatus::unsigned_;
    };
    QHash<QString, ProgramFacts> programs;
    const auto factsOf = [&](const QString& shownPath) -> const ProgramFacts& {
        auto known = programs.constFind(shownPath);
        if (known != programs.constEnd())
            return *known;
        ProgramFacts facts;
        facts.temporary = runsFromTemporaryFolder(m_environment.temporaryPlaces, shownPath);
        const QString program = platform::ProcessExecutable::fromLinkText(shownPath).path;
        facts.exists = AuditorSupport::exists(m_environment.paths, program);
        if (facts.exists)
            facts.status = m_environment.signatureOf(program).status;
        return *programs.insert(shownPath, facts);
    };
    const auto containsOneOf = [](const QString& lower, const QSet<QString>& apps) {
        return std::any_of(apps.cbegin(), apps.cend(), [&](const QString& app) { return lower.contains(app); });
    };

    // Whether a name is a shell's, by the process tool's names and by Linux's.
    QHash<QString, bool> shells[2];

    nodes.reserve(entries.size());
    for (const RawProcessEntry& entry : entries) {
        ProcessTreeNode node;
        node.pid = entry.pid;
        node.ppid = entry.ppid;
        node.name = entry.name;
        node.executablePath = entry.path;
        node.cpuUsage = entry.cpuUsage;
        node.memoryMB = entry.memoryKB / 1024;
        node.startTime = entry.startTime;
        const RawProcessEntry* parent = byPid.value(entry.ppid, nullptr);
        if (parent)
            node.parentName = parent->name;

        const bool linuxNames = entry.fromKernelTable;
        const auto shellName = std::find_if(entry.ruleNames.cbegin(), entry.ruleNames.cend(), [&](const QString& name) {
            QHash<QString, bool>& known = shells[linuxNames];
            auto shell = known.constFind(name);
            if (shell == known.constEnd())
                shell = known.insert(name, isShellName(name.toLower(), linuxNames));
            return *shell;
        });
        // The parent matters only to a shell.
        const bool riskyParent =
            shellName != entry.ruleNames.cend() && parent &&
            std::any_of(parent->ruleNames.cbegin(), parent->ruleNames.cend(), [&](const QString& name) {
                const QString lower = name.toLower();
                return containsOneOf(lower, untrustedParentsForShells()) ||
                       (linuxNames && containsOneOf(lower, linuxUntrustedParents()));
            });
        if (riskyParent)
            node.suspiciousReasons.append(
                GuardSentence::of(GuardPhraseKind::reasonShellFromApp, {*node.parentName, *shellName}));
        const ProgramFacts& program = factsOf(entry.path);
        if (program.temporary)
            node.suspiciousReasons.append(
                GuardSentence::of(GuardPhraseKind::reasonHiddenTemporaryFolder, {entry.path}));
        if (entry.executableGone) {
            // What is left of a program whose file is gone lives only in memory.
            node.suspiciousReasons.append(GuardSentence::of(GuardPhraseKind::reasonDeletedProgram, {entry.path}));
        } else if (program.exists) {
            node.codeSignStatus = program.status;
            if (node.codeSignStatus == CodeSignStatus::invalidSignature)
                node.suspiciousReasons.append(GuardSentence::of(
                    GuardPhraseKind::reasonTamperedSignature, {CodeSignStatuses::displayName(node.codeSignStatus)}));
        }
        if (entry.isOwn)
            node.suspiciousReasons.clear();
        node.isSuspicious = !node.suspiciousReasons.isEmpty();
        nodes.append(std::move(node));
    }
    AuditorSupport::sortSuspiciousFirst(
        nodes, [](const ProcessTreeNode& node) { return node.isSuspicious; },
        [](const ProcessTreeNode& node) { return node.name; });
    return nodes;
}

bool ProcessTreeAuditor::terminateProcess(qint32 pid, std::uint64_t startTime) const
{
    if (pid < 2 || pid == qint32(::getpid()) || !m_environment.processes || !m_environment.signaller)
        return false;
    const auto record = m_environment.processes->process(pid);
    if (!record)
        return false;
    const auto program = platform::ProcessExecutable::of(*m_environment.processes, pid);
    const QString executable = program ? program->fileName() : QString();
    for (const QString& own : protectedExecutableNames())
        if (record->name == own || executable == own)
            return false;
    if (OwnProcesses(*m_environment.processes).contains(pid, program ? program->path : QString()))
        return false;
    if (m_environment.signaller->send(pid, startTime, record->name, SIGKILL) !=
        platform::ProcessSignaller::Outcome::sent)
        return false;
    // The kernel ends a killed process a moment after the signal; the tree read again right
    // after the answer must not find it still running.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto now = m_environment.processes->process(pid);
        if (!now || now->startTime != record->startTime || hasEnded(*now))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace zelvix
