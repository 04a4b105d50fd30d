#include "apps/LaunchAgentManager.h"

#include "PropertyList.h"
#include "ToolRunner.h"
#include "TrashService.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace zelvix {

namespace {

QString trimmedField(QString field)
{
    qsizetype start = 0;
    qsizetype end = field.size();
    auto blank = [&](qsizetype i) { return field.at(i) == QLatin1Char(' ') || field.at(i) == QLatin1Char('\t'); };
    while (start < end && blank(start))
        ++start;
    while (end > start && blank(end - 1))
        --end;
    return field.mid(start, end - start);
}

/// A decimal signed 32-bit number: an optional sign, then digits only.
std::optional<std::int32_t> processId(const QString& text)
{
    qsizetype digitsFrom = (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) ? 1 : 0;
    if (digitsFrom == text.size())
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

/// "Label" when it is text; "Program" when text, else the first of "ProgramArguments".
std::optional<QString> programOf(const platform::PropertyListDictionary& list)
{
    if (auto program = list.string(QStringLiteral("Program")))
        return program;
    const auto arguments = list.stringArray(QStringLiteral("ProgramArguments"));
    if (arguments && !arguments->isEmpty())
        return arguments->first();
    return std::nullopt;
}

QString baseName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

} // namespace

LaunchAgentManager::LaunchAgentManager(platform::ToolRunner& runner, platform::HostPaths paths,
                                       platform::TrashService& trash, unsigned userId)
    : m_runner(runner), m_paths(std::move(paths)), m_trash(trash), m_userId(userId)
{
}

QString LaunchAgentManager::launchctlPath()
{
    return QStringLiteral("/bin/launchctl");
}

LaunchAgentManager LaunchAgentManager::host()
{
    return LaunchAgentManager(platform::ToolRunner::system(), platform::HostPaths::real(),
                              platform::TrashService::system(), ::getuid());
}

QString LaunchAgentManager::directoryPath(LaunchScope scope) const
{
    switch (scope) {
    case LaunchScope::userAgents: return m_paths.home(QStringLiteral("Library/LaunchAgents"));
    case LaunchScope::systemAgents: return QStringLiteral("/Library/LaunchAgents");
    case LaunchScope::systemDaemons: return QStringLiteral("/Library/LaunchDaemons");
    }
    return {};
}

RunningServices LaunchAgentManager::parseRunningServices(const QByteArray& output)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(output);
    if (decoder.hasError())
        return {};
    RunningServices running;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line is the column header.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const qsizetype firstTab = line.indexOf(QLatin1Char('\t'));
        const qsizetype secondTab = firstTab < 0 ? -1 : line.indexOf(QLatin1Char('\t'), firstTab + 1);
        if (secondTab < 0)
            continue;
        const QString pidText = trimmedField(line.left(firstTab));
        const QString label = trimmedField(line.mid(secondTab + 1));
        if (pidText == QLatin1String("-")) {
            running.remove(label);
            continue;
        }
        if (const auto pid = processId(pidText))
            running.insert(label, *pid);
    }
    return running;
}

RunningServices LaunchAgentManager::queryRunningServices() const
{
    platform::ToolRequest request;
    request.executable = launchctlPath();
    request.arguments = {QStringLiteral("list")};
    const platform::ToolResult result = m_runner.run(request);
    if (!result.launched)
        return {};
    return parseRunningServices(result.standardOutput);
}

bool LaunchAgentManager::programExists(const QString& program)
{
    if (program.contains(QLatin1Char('/')))
        return QFileInfo::exists(program);
    // A bare command name is what launchd finds on its own search path.
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/sbin/", "/sbin/"}) {
        if (QFileInfo::exists(QLatin1String(folder) + program))
            return true;
    }
    return false;
}

std::vector<LaunchAgentItem> LaunchAgentManager::list(LaunchScope scope,
                                                      const std::optional<RunningServices>& running) const
{
    const RunningServices table = running ? *running : queryRunningServices();
    const QString folder = m_paths.map(directoryPath(scope));
    std::vector<LaunchAgentItem> items;
    // Hidden entries are left out (QDir lists them only with QDir::Hidden).
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (entry.suffix().toLower() != QLatin1String("plist"))
            continue;
        const platform::PropertyListFile file = platform::PropertyList::readFile(entry.filePath(), maxPropertyListBytes);
        const auto dictionary = file.dictionary();
        if (file.status != platform::PropertyListFile::Status::parsed || !dictionary)
            continue;
        LaunchAgentItem item;
        item.id = entry.filePath();
        item.plistPath = entry.filePath();
        item.name = baseName(entry.fileName());
        item.label = dictionary->string(QStringLiteral("Label")).value_or(QString());
        item.programPath = programOf(*dictionary);
        item.isOrphaned = item.programPath && !item.programPath->isEmpty() && !programExists(*item.programPath);
        item.scope = scope;
        item.sizeBytes = file.sizeBytes;
        if (!item.label.isEmpty() && table.contains(item.label)) {
            item.activePid = table.value(item.label);
            item.isRunning = true;
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<LaunchAgentItem> LaunchAgentManager::listAll() const
{
    const RunningServices running = queryRunningServices();
    std::vector<LaunchAgentItem> items;
    for (LaunchScope scope : {LaunchScope::userAgents, LaunchScope::systemAgents, LaunchScope::systemDaemons}) {
        auto scoped = list(scope, running);
        std::move(scoped.begin(), scoped.end(), std::back_inserter(items));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(), [&collator](const LaunchAgentItem& a, const LaunchAgentItem& b) {
        if (a.isOrphaned != b.isOrphaned)
            return a.isOrphaned;
        if (a.isRunning != b.isRunning)
            return a.isRunning;
        return collator.compare(a.title(), b.title()) < 0;
    });
    return items;
}

bool LaunchAgentManager::runLaunchctl(const QStringList& arguments, QString* failure) const
{
    platform::ToolRequest request;
    request.executable = launchctlPath();
    request.arguments = arguments;
    const platform::ToolResult result = m_runner.run(request);
    if (result.succeeded())
        return true;
    if (failure) {
        const QString errorOutput = QString::fromUtf8(result.standardError).trimmed();
        *failure = !result.launched ? result.launchError
                   : !errorOutput.isEmpty()
                       ? errorOutput
                       : QStringLiteral("launchctl %1 exited with status %2.").arg(arguments.first()).arg(result.exitCode);
    }
    return false;
}

void LaunchAgentManager::stop(const LaunchAgentItem& item) const
{
    if (item.label.isEmpty())
        return;
    const QString target = QStringLiteral("gui/%1/%2").arg(m_userId).arg(item.label);
    QString bootoutFailure;
    QString stopFailure;
    const bool bootedOut = runLaunchctl({QStringLiteral("bootout"), target}, &bootoutFailure);
    const bool stopped = runLaunchctl({QStringLiteral("stop"), item.label}, &stopFailure);
    if (!bootedOut && !stopped)
        throw LaunchAgentError(stopFailure.isEmpty() ? bootoutFailure : stopFailure);
}

LaunchAgentManager::Removal LaunchAgentManager::remove(const LaunchAgentItem& item) const
{
    runLaunchctl({QStringLiteral("bootout"), QStringLiteral("gui/%1").arg(m_userId), item.plistPath});
    runLaunchctl({QStringLiteral("unload"), item.plistPath});
    return m_trash.moveToTrash(item.plistPath) ? Removal::trashed : Removal::trashRefused;
}

void LaunchAgentManager::deletePermanently(const LaunchAgentItem& item)
{
    // unlink(2): removes a link itself and refuses a folder.
    if (::unlink(QFile::encodeName(item.plistPath).constData()) != 0)
        throw LaunchAgentError(QStringLiteral("Couldn't delete %1: %2")
                                   .arg(item.plistPath, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace zelvix
