/*
 * Finds the lines of environment and PAM files that bring extra libraries, modules or programs
 * into a session, and makes one item for each. Both scans take the same path: `placeFiles` names
 * the files, `activeLines` drops blanks and comments, and a small parser splits the line. A line
 * with a finding is named by `lineEntry`, gets a fixed reason and, unless it only lists library
 * folders, goes through `checkCommand` for reasons about the library or program itself. A file
 * that cannot be read as UTF-8 is skipped.
 */
#include "PersistenceScanner_p.h"

#include "GuardPhrase.h"

#include <QDir>
#include <QRegularExpression>

namespace zelvix::persistence {

namespace {

// Variables that make the loader put a library, or a folder of them, into every program.
const QStringList kLoaderVariables = {QStringLiteral("LD_PRELOAD"), QStringLiteral("LD_AUDIT"),
                                      QStringLiteral("LD_LIBRARY_PATH")};

struct Assignment
{
    QString name;
    QString value;
};

// "NAME=value", "export NAME=value" (environment.d, /etc/environment) and pam_env's
// "NAME DEFAULT=value OVERRIDE=value" (~/.pam_environment); quotes around the value dropped.
std::optional<Assignment> assignmentOf(const QString& line)
{
    // Tried first, and it cannot take a pam_env line, because "=" must follow the name.
    // "LD_PRELOAD DEFAULT=/a.so OVERRIDE=/b.so" therefore falls to the second pattern, which
    // captures "/a.so OVERRIDE=/b.so"; the cut below leaves "/a.so".
    static const QRegularExpression plain(QStringLiteral("^(?:export\\s+)?([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*(.*)$"));
    static const QRegularExpression pamEnv(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s+(?:DEFAULT|OVERRIDE)=(.*)$"));
    QRegularExpressionMatch match = plain.match(line);
    if (!match.hasMatch())
        match = pamEnv.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    QString value = match.captured(2).trimmed();
    // A pam_env line may give both values; the first one is enough to name the library.
    value = value.section(QRegularExpression(QStringLiteral("\\s+(?:DEFAULT|OVERRIDE)=")), 0, 0);
    // Quotes go only after the second value is cut off, since "/a.so" OVERRIDE="/b.so" begins and
    // ends with a quote too and would lose the wrong pair. The size test keeps `front()` off an
    // empty value.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return Assignment{match.captured(1), value};
}

// Where the system keeps PAM modules: /lib/security, /usr/lib64/security,
// /usr/lib/x86_64-linux-gnu/security and the like.
bool isSystemModule(const QString& module)
{
    // PAM looks up a bare name such as pam_unix.so in its own module folder, so it counts as the
    // system's.
    if (!module.contains(QLatin1Char('/')))
        return true;
    // Allows at most one folder between lib and security:
    // /usr/lib/x86_64-linux-gnu/security/pam_unix.so matches, /usr/local/lib/security/pam_x.so
    // does not.
    static const QRegularExpression systemFolder(QStringLiteral("^/(usr/)?lib(64)?(/[^/]+)?/security/[^/]+$"));
    // `cleanPath` folds doubled slashes but also resolves "..", so the raw text is tested as well:
    // a module path with ".." counts as foreign even when it leads back into a system folder.
    return systemFolder.match(QDir::cleanPath(module)).hasMatch() && !module.contains(QLatin1String(".."));
}

// pam_exec.so's own options, before the command it runs.
bool isPamExecOption(const QString& word)
{
    static const QRegularExpression option(
        QStringLiteral("^(debug|expose_authtok|quiet|quiet_log|seteuid|stdout|log=.*|type=.*)$"));
    return option.match(word).hasMatch();
}

// A rule's words: "[...]" controls kept as one word.
QStringList ruleWords(const QString& line)
{
    // "auth [success=1 default=ignore] pam_unix.so nullok" gives four words. Split at the blank
    // inside the brackets, it would no longer have the module as third word, where `scanPamRules`
    // reads it.
    QStringList words;
    QString word;
    int depth = 0;
    for (const QChar c : line) {
        if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']') && depth > 0)
            --depth;
        if (depth == 0 && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (!word.isEmpty())
                words.append(word);
            word.clear();
            continue;
        }
        word += c;
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

} // namespace

QList<PersistenceScanItem> scanEnvironmentFiles(const PersistenceScanner& scanner)
{
    QList<ListedEntry> files;
    for (const ListedEntry& file : placeFiles(scanner, StartupParseForm::environmentAssignments)) {
        // environment.d reads only its "*.conf" files; the file places are read whole.
        const bool inFolder = file.path.contains(QLatin1String("/environment.d/"));
        if (!inFolder || lowerExtension(file.name) == QLatin1String("conf"))
            files.append(file);
    }
    QList<PersistenceScanItem> items;
    for (const ListedEntry& file : files) {
        const std::optional<QString> text = readUtf8Text(scanner.hostPaths(), file.nativePath);
        if (!text)
            continue;
        for (const ActiveLine& line : activeLines(*text)) {
            const std::optional<Assignment> assignment = assignmentOf(line.text);
            if (!assignment || !kLoaderVariables.contains(assignment->name))
                continue;
            PersistenceScanItem item = lineEntry(
                file, line,
                GuardSentence::plain(placeTitle(scanner, file.path) + QStringLiteral(": ") + assignment->name),
                FindingCategory::dylibInsert);
            item.suspiciousReasons.append(GuardSentence::of(GuardPhraseKind::reasonEnvironmentPreload,
                                                            {assignment->name + QLatin1Char('=') + assignment->value}));
            // LD_LIBRARY_PATH lists folders to search and names no library, so there is nothing to
            // check as a program.
            if (assignment->name != QLatin1String("LD_LIBRARY_PATH")) {
                // Each library named is what the loader starts inside every program.
                const QStringList libraries =
                    assignment->value.split(QRegularExpression(QStringLiteral("[:\\s]+")), Qt::SkipEmptyParts);
                std::optional<QUrl> first;
                for (const QString& library : libraries) {
                    // Cleared before each call so that `first` can take the URL of the earliest
                    // library for which one was set; later libraries still add their reasons. With
                    // an empty value the loop does not run and the item ends without a URL.
                    item.executableURL.reset();
                    checkCommand(scanner, {library}, item);
                    if (!first)
                        first = item.executableURL;
                }
                item.executableURL = first;
            }
            item.rawMetadata = {{QStringLiteral("variable"), assignment->name},
                                {QStringLiteral("value"), assignment->value},
                                {QStringLiteral("path"), file.path}};
            items.append(item);
        }
    }
    return items;
}

QList<PersistenceScanItem> scanPamRules(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const ListedEntry& file : placeFiles(scanner, StartupParseForm::pamRules)) {
        const std::optional<QString> text = readUtf8Text(scanner.hostPaths(), file.nativePath);
        if (!text)
            continue;
        // pam.conf names the service first; the files of pam.d are each one service.
        const bool namesService = file.name == QLatin1String("pam.conf") && !file.path.contains(QLatin1String("/pam.d/"));
        for (const ActiveLine& line : activeLines(*text)) {
            QStringList words = ruleWords(line.text);
            if (namesService && !words.isEmpty())
                words.removeFirst();
            // A rule needs type, control and module, and the size test also keeps `first()` off an
            // empty list. An "@include" line names another file, not a module.
            if (words.size() < 3 || words.first().startsWith(QLatin1Char('@')))
                continue;
            const QString module = words.at(2);
            const QStringList arguments = words.mid(3);
            const bool runsProgram = lastComponent(module) == QLatin1String("pam_exec.so");
            const bool foreign = !isSystemModule(module);
            // A line such as "auth include common-auth" ends here, since its third word has no
            // slash and is not pam_exec.so.
            if (!runsProgram && !foreign)
                continue;
            PersistenceScanItem item = lineEntry(
                file, line, GuardSentence::plain(placeTitle(scanner, file.path) + QStringLiteral(": ") + module),
                FindingCategory::authorizationPlugin);
            if (foreign) {
                item.suspiciousReasons.append(GuardSentence::of(GuardPhraseKind::reasonPamForeignModule, {module}));
                checkCommand(scanner, {module}, item);
            }
            if (runsProgram) {
                qsizetype i = 0;
                // Stops at the first word that is no option; the rest belongs to the command. From
                // "quiet log=/var/log/x /bin/job debug" two words are skipped and the command is
                // "/bin/job debug".
                while (i < arguments.size() && isPamExecOption(arguments.at(i)))
                    ++i;
                const QStringList command = arguments.mid(i);
                item.suspiciousReasons.append(GuardSentence::of(GuardPhraseKind::reasonPamRunsProgram,
                                                                {command.join(QLatin1Char(' '))}));
                // A foreign pam_exec.so, such as /opt/pam_exec.so, carries both reasons and goes
                // into the next check with the URL its module was given above. Otherwise the URL
                // is cleared, so that it can come from the command.
                if (!foreign)
                    item.executableURL.reset();
                checkCommand(scanner, command, item);
            }
            item.rawMetadata = {{QStringLiteral("pamRule"), line.text},
                                {QStringLiteral("module"), module},
                                {QStringLiteral("path"), file.path}};
            items.append(item);
        }
    }
    return items;
}

} // namespace zelvix::persistence
