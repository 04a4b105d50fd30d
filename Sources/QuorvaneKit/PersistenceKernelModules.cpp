/*
 * Turns udev rules, kernel module lists and modprobe configuration into persistence items. Both
 * scans walk the place files of a parse form, pass over a file that yields no text, and build one
 * item for each active line that names a command or module. Commands from udev and modprobe also
 * go through the shared command checks, which work on the item itself, while a plain module line
 * is listed without such a check. Metadata is assigned whole after those checks, so that order
 * decides what the item finally carries.
 */
#include "PersistenceScanner_p.h"

#include <QRegularExpression>

namespace zelvix::persistence {

namespace {

// Where udev finds a program named without a folder.
const QStringList kUdevProgramFolders = {QStringLiteral("/usr/lib/udev"), QStringLiteral("/lib/udev")};

// The commands of one rule line: RUN (but RUN{builtin}), PROGRAM and IMPORT{program} values.
QStringList udevCommands(const QString& line)
{
    // Group 1 is the key, group 2 the word in RUN's braces, group 3 the quoted value. A key must
    // open the line or follow a comma or blank, so a longer key that merely ends in RUN does not
    // match. Comparisons with "==" fail because a quote has to follow the first "=".
    static const QRegularExpression assignment(
        QStringLiteral("(?:^|[\\s,])(RUN(?:\\{(\\w+)\\})?|PROGRAM|IMPORT\\{program\\})\\s*(?:\\+=|:=|=)\\s*\"([^\"]*)\""));
    QStringList commands;
    auto matches = assignment.globalMatch(line);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Group 2 is empty for a bare RUN, PROGRAM and IMPORT, so these go on. For RUN+="/bin/a",
        // RUN{builtin}+="kmod load" the result is "/bin/a" alone.
        if (match.captured(2) == QLatin1String("builtin"))
            continue;
        const QString command = match.captured(3).trimmed();
        if (!command.isEmpty())
            commands.append(command);
    }
    return commands;
}

// Works on its own copy of the words and swaps the first one for a full path. The first folder
// that holds the program wins; a name found in neither folder comes back unchanged.
QStringList withUdevProgram(const PersistenceScanner& scanner, QStringList words)
{
    // The empty test has to come first, since first() may not be called on an empty list.
    if (words.isEmpty() || words.first().contains(QLatin1Char('/')))
        return words;
    for (const QString& folder : kUdevProgramFolders) {
        const QString candidate = joinPath(folder, words.first());
        if (exists(scanner.hostPaths(), candidate)) {
            words.first() = candidate;
            break;
        }
    }
    return words;
}

// modules-load.d and /etc/modules take ";" comments too; the first word is the module.
QString moduleOf(const QString& line)
{
    if (line.startsWith(QLatin1Char(';')))
        return QString();
    // value(0) gives an empty string when there is no word, which the caller takes as "no module".
    // "loop max_loop=8" gives "loop".
    return splitCommandLine(line).value(0);
}

} // namespace

QList<PersistenceScanItem> scanUdevRules(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const ListedEntry& file : placeFiles(scanner, StartupParseForm::udevRules, QStringLiteral("rules"))) {
        const std::optional<QString> text = readUtf8Text(scanner.hostPaths(), file.nativePath);
        if (!text)
            continue;
        for (const ActiveLine& line : activeLines(*text)) {
            const QStringList commands = udevCommands(line.text);
            if (commands.isEmpty())
                continue;
            // The rule stays one item however many commands it holds. The name quotes the first
            // command; the loop below checks them all.
            PersistenceScanItem item = lineEntry(
                file, line, GuardSentence::of(GuardPhraseKind::nameUdevRule, {file.name, commands.first()}),
                FindingCategory::systemExtension);
            // Keeps the first program URL that any command yields. If the first of three commands
            // gives none and the other two do, the second one's URL is kept.
            std::optional<QUrl> program;
            for (const QString& command : commands) {
                // The same item serves each round, so a URL left by the command before must be
                // cleared or it could pass for this command's own.
                item.executableURL.reset();
                checkCommand(scanner, withUdevProgram(scanner, splitCommandLine(command)), item);
                if (!program)
                    program = item.executableURL;
            }
            // Undoes what the last round left in the item; stays unset when no command gave a URL.
            item.executableURL = program;
            item.rawMetadata = {{QStringLiteral("udevRule"), line.text}, {QStringLiteral("path"), file.path}};
            items.append(item);
        }
    }
    return items;
}

QList<PersistenceScanItem> scanKernelModules(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    QList<ListedEntry> lists;
    // A list outside modules-load.d, such as /etc/modules, is kept whatever its extension, while
    // /etc/modules-load.d/notes.txt is dropped.
    for (const ListedEntry& entry : placeFiles(scanner, StartupParseForm::moduleLists)) {
        // modules-load.d reads only its "*.conf" files.
        if (!entry.path.contains(QLatin1String("/modules-load.d/")) || lowerExtension(entry.name) == QLatin1String("conf"))
            lists.append(entry);
    }
    for (const ListedEntry& file : lists) {
        const std::optional<QString> text = readUtf8Text(scanner.hostPaths(), file.nativePath);
        if (!text)
            continue;
        for (const ActiveLine& line : activeLines(*text)) {
            const QString module = moduleOf(line.text);
            if (module.isEmpty())
                continue;
            PersistenceScanItem item = lineEntry(
                file, line, GuardSentence::of(GuardPhraseKind::nameKernelModule, {module, file.name}),
                FindingCategory::kernelExtension);
            item.rawMetadata = {{QStringLiteral("module"), module}, {QStringLiteral("path"), file.path}};
            items.append(item);
        }
    }
    // "install <module> <command>": modprobe runs the command through the shell instead of
    // loading the module.
    static const QRegularExpression install(QStringLiteral("^install\\s+(\\S+)\\s+(.+)$"));
    for (const ListedEntry& file : placeFiles(scanner, StartupParseForm::modprobeConfiguration, QStringLiteral("conf"))) {
        const std::optional<QString> text = readUtf8Text(scanner.hostPaths(), file.nativePath);
        if (!text)
            continue;
        for (const ActiveLine& line : activeLines(*text)) {
            // "install usb_storage /bin/true" gives the module "usb_storage" and the command
            // "/bin/true". Lines with other keywords, or with no command after the module, do not
            // match and make no item.
            const QRegularExpressionMatch match = install.match(line.text);
            if (!match.hasMatch())
                continue;
            const QString module = match.captured(1);
            PersistenceScanItem item = lineEntry(
                file, line, GuardSentence::of(GuardPhraseKind::nameModprobeCommand, {file.name, module}),
                FindingCategory::kernelExtension);
            // Passed on unsplit, because the shell, not a word list, decides what this text runs.
            checkShellLine(scanner, match.captured(2), item);
            item.rawMetadata = {{QStringLiteral("module"), module},
                                {QStringLiteral("modprobeInstall"), match.captured(2)},
                                {QStringLiteral("path"), file.path}};
            items.append(item);
        }
    }
    return items;
}

} // namespace zelvix::persistence
