#include "PersistenceScanner_p.h"

#include <QDir>
#include <QHash>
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

// "NAME=value" in front of a command or among env's operands.
bool isAssignment(const QString& word)
{
    static const QRegularExpression assignment(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*="));
    return assignment.match(word).hasMatch();
}

bool isShell(const QString& program)
{
    static const QRegularExpression names(QStringLiteral("^(sh|bash|dash|zsh)$"));
    return names.match(lastComponent(program)).hasMatch();
}

// Options of the wrappers below that take the next word as their value.
bool takesValue(const QString& wrapper, const QString& option)
{
    static const QHash<QString, QStringList> valued = {
        {QStringLiteral("env"), {QStringLiteral("-u"), QStringLiteral("--unset"), QStringLiteral("-C"),
                                 QStringLiteral("--chdir")}},
        {QStringLiteral("exec"), {QStringLiteral("-a")}},
        {QStringLiteral("nice"), {QStringLiteral("-n"), QStringLiteral("--adjustment")}},
        {QStringLiteral("ionice"), {QStringLiteral("-c"), QStringLiteral("--class"), QStringLiteral("-n"),
                                    QStringLiteral("--classdata")}},
    };
    return valued.value(wrapper).contains(option);
}

// The command a wrapper runs: what follows its options (and env's assignments); absent when
// the first word is no wrapper. env's "-S" hands it a whole command line.
std::optional<QStringList> unwrapped(const QStringList& words)
{
    const QString wrapper = lastComponent(words.first());
    static const QStringList wrappers = {QStringLiteral("env"),    QStringLiteral("nohup"),
                                         QStringLiteral("setsid"), QStringLiteral("exec"),
                                         QStringLiteral("nice"),   QStringLiteral("ionice"),
                                         QStringLiteral("busybox")};
    if (!wrappers.contains(wrapper))
        return std::nullopt;
    qsizetype i = 1;
    while (i < words.size()) {
        const QString& word = words.at(i);
        if (word == QLatin1String("--")) {
            ++i;
            break;
        }
        if (wrapper == QLatin1String("env") && (word == QLatin1String("-S") || word.startsWith(QLatin1String("--split-string")))) {
            const qsizetype equals = word.indexOf(QLatin1Char('='));
            const QString line = equals > 0 ? word.mid(equals + 1) : words.value(i + 1);
            return splitCommandLine(line) + words.mid(equals > 0 ? i + 1 : i + 2);
        }
        if (wrapper == QLatin1String("env") && isAssignment(word)) {
            ++i;
            continue;
        }
        // busybox takes no options before its applet; nice's "-5" is an adjustment.
        if (wrapper != QLatin1String("busybox") && word.startsWith(QLatin1Char('-')) && word.size() > 1) {
            i += takesValue(wrapper, word) ? 2 : 1;
            continue;
        }
        break;
    }
    return words.mid(i);
}

// A shell's "-c" (alone or in a cluster such as "-ec"): the first operand after the options is
// a command line, not a script.
struct ShellOperand
{
    QString word;
    bool isCommandLine = false;
};
std::optional<ShellOperand> shellOperand(const QStringList& words)
{
    bool commandLine = false;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (word == QLatin1String("-o") || word == QLatin1String("+o")) {
            ++i;
            continue;
        }
        if (word == QLatin1String("--")) {
            if (i + 1 < words.size())
                return ShellOperand{words.at(i + 1), commandLine};
            return std::nullopt;
        }
        if ((word.startsWith(QLatin1Char('-')) || word.startsWith(QLatin1Char('+'))) && word.size() > 1) {
            if (!word.startsWith(QLatin1String("--")) && word.mid(1).contains(QLatin1Char('c')))
                commandLine = true;
            continue;
        }
        return ShellOperand{word, commandLine};
    }
    return std::nullopt;
}

struct Judged
{
    bool programSet = false;
    /// A missing program breaks an entry that starts it; a script's line may be guarded by a
    /// test for that very program, so there it is no fault.
    bool missingIsFault = true;
};

void judgeWords(const PersistenceScanner& scanner, QStringList words, PersistenceScanItem& item, Judged& judged,
                int depth);

// Every simple command of a shell line, each judged as a command of its own.
void judgeShellLine(const PersistenceScanner& scanner, const QString& line, PersistenceScanItem& item,
                    Judged& judged, int depth)
{
    for (const QStringList& command : splitShellCommands(line))
        judgeWords(scanner, command, item, judged, depth + 1);
}

void appendOnce(QList<GuardSentence>& reasons, const GuardSentence& reason)
{
    if (!reasons.contains(reason))
        reasons.append(reason);
}

// The program a command runs, through the wrappers and shells in front of it, judged by the
// launch-job rules: missing, in a temporary folder, in a hidden one.
void judgeWords(const PersistenceScanner& scanner, QStringList words, PersistenceScanItem& item, Judged& judged,
                int depth)
{
    const platform::HostPaths& paths = scanner.hostPaths();
    // Deep enough for any honest command; a deeper one has hidden nothing the text checks miss.
    if (depth > 8)
        return;
    while (!words.isEmpty() && isAssignment(words.first()))
        words.removeFirst();
    if (words.isEmpty())
        return;
    // A wrapper given nothing to run ("env" alone) is itself the program.
    if (auto inner = unwrapped(words); inner && !inner->isEmpty()) {
        judgeWords(scanner, *inner, item, judged, depth + 1);
        return;
    }
    QString program = resolvedProgram(paths, words.first());
    QString written = words.first();
    if (isShell(program)) {
        if (const auto operand = shellOperand(words)) {
            if (operand->isCommandLine) {
                judgeShellLine(scanner, operand->word, item, judged, depth);
                return;
            }
            // "sh /tmp/x.sh": the script is the program that matters.
            if (operand->word.contains(QLatin1Char('/'))) {
                written = operand->word;
                program = standardizedPath(paths, operand->word);
            }
        }
    } else if (isInterpreter(program)) {
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString& word = words.at(i);
            // "-c" and "-e" hand the interpreter its code, not a script.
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
    const bool first = !judged.programSet;
    if (QDir::isAbsolutePath(program)) {
        if (first) {
            item.executableURL = fileUrl(program);
            judged.programSet = true;
        }
        if (judged.missingIsFault && !isExpandedLater(program) && !exists(paths, program)) {
            if (first)
                item.isOrphaned = true;
            appendOnce(item.suspiciousReasons, reasons::orphaned);
        }
    }
    const QString lowerProgram = written.toLower();
    // The home folder is the user's own, wherever it lies (a test's home may sit in /tmp).
    const bool inHome = program.startsWith(paths.homeDirectory() + QLatin1Char('/'));
    if (!inHome && scanner.temporaryPlaces().contains(written))
        appendOnce(item.suspiciousReasons, reasons::temporaryFolderReason(written));
    if (lowerProgram.contains(QLatin1String("/.")) && !lowerProgram.contains(QLatin1String("/../")))
        appendOnce(item.suspiciousReasons, reasons::hiddenFolder);
}

} // namespace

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

QList<QStringList> splitShellCommands(const QString& line)
{
    QList<QStringList> commands;
    QString piece;
    QChar quote;
    const auto flush = [&] {
        const QStringList words = splitCommandLine(piece);
        if (!words.isEmpty())
            commands.append(words);
        piece.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            piece += c;
            if (c == QLatin1Char('\\') && quote == QLatin1Char('"') && i + 1 < line.size())
                piece += line.at(++i);
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            piece += c;
            piece += line.at(++i);
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            piece += c;
            continue;
        }
        // "2>&1" and "&>" redirect; they end no command.
        const bool redirect = c == QLatin1Char('&') &&
                              ((i > 0 && (line.at(i - 1) == QLatin1Char('>') || line.at(i - 1) == QLatin1Char('<'))) ||
                               (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('>')));
        if (!redirect && (c == QLatin1Char(';') || c == QLatin1Char('&') || c == QLatin1Char('|') ||
                          c == QLatin1Char('\n') || c == QLatin1Char('(') || c == QLatin1Char(')') ||
                          c == QLatin1Char('`'))) {
            flush();
            continue;
        }
        piece += c;
    }
    flush();
    return commands;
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

void checkCommand(const PersistenceScanner& scanner, const QStringList& words, PersistenceScanItem& item,
                  bool missingIsFault)
{
    if (words.isEmpty())
        return;
    Judged judged;
    judged.missingIsFault = missingIsFault;
    judgeWords(scanner, words, item, judged, 0);
    checkCommandText(words.join(QLatin1Char(' ')), item);
}

void checkShellLine(const PersistenceScanner& scanner, const QString& line, PersistenceScanItem& item)
{
    Judged judged;
    judgeShellLine(scanner, line, item, judged, 0);
    checkCommandText(line, item);
}

void checkScriptLine(const PersistenceScanner& scanner, const QString& line, PersistenceScanItem& item)
{
    Judged judged;
    judged.programSet = item.executableURL.has_value();
    judged.missingIsFault = false;
    judgeShellLine(scanner, line, item, judged, 0);
}

bool pipesDownloadIntoShell(const QString& lowerText)
{
    static const QRegularExpression forms[] = {
        // "curl -s URL|sh", "wget -qO- URL | sudo bash"
        QRegularExpression(QStringLiteral(
            "\\b(curl|wget)\\b[^|]*\\|\\s*(sudo\\s+)?(env\\s+)?(/\\S*/)?(sh|bash|zsh|dash|ksh)\\b")),
        // sh -c "$(curl URL)", eval "`wget -O- URL`"
        QRegularExpression(QStringLiteral(
            "\\b(sh|bash|zsh|dash|ksh|eval)\\b[^;&|]*?(\\$\\(|`)\\s*(sudo\\s+)?(curl|wget)\\b")),
        // bash <(wget -qO- URL), source <(curl URL), . <(curl URL)
        QRegularExpression(QStringLiteral(
            "(\\b(sh|bash|zsh|dash|ksh|source)\\b|(^|[\\s;&|(])\\.)\\s+<\\(\\s*(curl|wget)\\b")),
    };
    for (const QRegularExpression& form : forms) {
        if (form.match(lowerText).hasMatch())
            return true;
    }
    return false;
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
