#include "PersistenceScanner_p.h"

#include <QDir>
#include <QRegularExpression>

namespace zelvix::persistence {

namespace {

// Where the service manager, cron and the desktop look up a bare program name.
const QStringList kCommandFolders = {
    QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/sbin"),
    QStringLiteral("/usr/bin"),        QStringLiteral("/sbin"),          QStringLiteral("/bin"),
};

// Programs that run the script named by their first operand: that script is what starts.
bool isInterpreter(const QString& program)
{
    static const QRegularExpression names(
        QStringLiteral("^(sh|bash|dash|zsh|ksh|fish|python[0-9.]*|perl[0-9.]*|ruby[0-9.]*|node|php[0-9.]*)$"));
    return names.match(lastComponent(program)).hasMatch();
}

// A value the system fills in when it starts the entry: its file cannot be checked now.
bool isExpandedLater(const QString& path)
{
    return path.contains(QLatin1Char('$')) || path.contains(QLatin1Char('%')) ||
           path.contains(QLatin1Char('`'));
}

} // namespace

bool startsInTemporaryFolder(const QString& lowerPath)
{
    for (const char* folder : {"/tmp", "/var/tmp", "/private/tmp", "/dev/shm"}) {
        if (lowerPath.startsWith(QLatin1String(folder)))
            return true;
    }
    return false;
}

QStringList splitCommandLine(const QString& command)
{
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else if (c == QLatin1Char('\\') && quote == QLatin1Char('"') && i + 1 < command.size())
                word += command.at(++i);
            else
                word += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            inWord = true;
        } else if (c == QLatin1Char('\\') && i + 1 < command.size()) {
            word += command.at(++i);
            inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

QString resolvedProgram(const platform::HostPaths& paths, const QString& program)
{
    if (program.isEmpty() || program.contains(QLatin1Char('/')) || isExpandedLater(program))
        return standardizedPath(paths, program);
    for (const QString& folder : kCommandFolders) {
        const QString candidate = joinPath(folder, program);
        if (exists(paths, candidate))
            return candidate;
    }
    return program;
}

void checkCommand(const platform::HostPaths& paths, const QStringList& words, PersistenceScanItem& item)
{
    if (words.isEmpty())
        return;
    QString program = resolvedProgram(paths, words.first());
    QString written = words.first();
    // "sh /tmp/x.sh": the script is the program that matters.
    if (isInterpreter(program)) {
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString& word = words.at(i);
            // "-c" hands the shell a command line, not a script.
            if (word == QLatin1String("-c") || word == QLatin1String("-e"))
                break;
            if (word.startsWith(QLatin1Char('-')))
                continue;
            if (word.contains(QLatin1Char('/')) && !word.contains(QLatin1Char(' '))) {
                written = word;
                program = standardizedPath(paths, word);
            }
            break;
        }
    }
    if (QDir::isAbsolutePath(program)) {
        item.executableURL = fileUrl(program);
        if (!isExpandedLater(program) && !exists(paths, program)) {
            item.isOrphaned = true;
            item.suspiciousReasons.append(reasons::orphaned);
        }
    }
    const QString lowerProgram = written.toLower();
    // The home folder is the user's own, wherever it lies (a test's home may sit in /tmp).
    const bool inHome = program.startsWith(paths.homeDirectory() + QLatin1Char('/'));
    if (!inHome && startsInTemporaryFolder(lowerProgram))
        item.suspiciousReasons.append(reasons::temporaryFolderReason(written));
    if (lowerProgram.contains(QLatin1String("/.")) && !lowerProgram.contains(QLatin1String("/../")))
        item.suspiciousReasons.append(reasons::hiddenFolder);
    checkCommandText(words.join(QLatin1Char(' ')), item);
}

bool pipesDownloadIntoShell(const QString& lowerText)
{
    static const QRegularExpression pipedToShell(
        QStringLiteral("\\b(curl|wget)\\b[^|]*\\|\\s*(sudo\\s+)?(sh|bash|zsh|dash)\\b"));
    return pipedToShell.match(lowerText).hasMatch();
}

void checkCommandText(const QString& command, PersistenceScanItem& item)
{
    const QString lower = command.toLower();
    if (pipesDownloadIntoShell(lower))
        item.suspiciousReasons.append(reasons::downloadAndRun);
    if (containsAny(lower, {"base64 --decode", "base64 -d"}))
        item.suspiciousReasons.append(reasons::base64Payload);
}

} // namespace zelvix::persistence
