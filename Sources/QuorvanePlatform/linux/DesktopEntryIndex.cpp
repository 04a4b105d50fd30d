#include "DesktopEntryIndex.h"

#include "FileSystemError.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>

namespace zelvix::platform {
namespace {

// Programs that only start something else: an entry running one of them cannot be told
// from the program by its process.
bool isLauncherProgram(const QString& program)
{
    static const QStringList launchers = {
        QStringLiteral("sh"),      QStringLiteral("bash"),    QStringLiteral("dash"),
        QStringLiteral("zsh"),     QStringLiteral("fish"),    QStringLiteral("env"),
        QStringLiteral("flatpak"), QStringLiteral("snap"),    QStringLiteral("perl"),
        QStringLiteral("ruby"),    QStringLiteral("java"),    QStringLiteral("mono"),
        QStringLiteral("gjs"),     QStringLiteral("wine"),    QStringLiteral("xdg-open"),
        QStringLiteral("gio"),     QStringLiteral("pkexec"),  QStringLiteral("sudo"),
        QStringLiteral("nice"),    QStringLiteral("ionice"),  QStringLiteral("gtk-launch"),
        QStringLiteral("kioclient5"), QStringLiteral("kstart5"), QStringLiteral("exo-open"),
        QStringLiteral("su-to-root"),
    };
    return launchers.contains(program) || program.startsWith(QLatin1String("python")) ||
           program.startsWith(QLatin1String("node"));
}

// The general escapes of string values: \s \n \t \r \\.
QString unescapeValue(const QString& raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
            out.append(c);
            continue;
        }
        const QChar next = raw.at(++i);
        switch (next.unicode()) {
        case 's': out.append(QLatin1Char(' ')); break;
        case 'n': out.append(QLatin1Char('\n')); break;
        case 't': out.append(QLatin1Char('\t')); break;
        case 'r': out.append(QLatin1Char('\r')); break;
        case '\\': out.append(QLatin1Char('\\')); break;
        default:
            out.append(c);
            out.append(next);
        }
    }
    return out;
}

bool isTrue(const QString& value)
{
    return value == QLatin1String("true");
}

QString programOf(const QString& exec, const QString& tryExec)
{
    QString program;
    if (const auto words = DesktopEntryIndex::splitExec(exec)) {
        for (const QString& word : *words) {
            const QString name = QFileInfo(word).fileName();
            if (name == QLatin1String("env") || (word.contains(QLatin1Char('=')) && !word.startsWith(QLatin1Char('/'))))
                continue;
            program = name;
            break;
        }
    }
    if (program.isEmpty() || isLauncherProgram(program))
        program = QFileInfo(tryExec).fileName();
    return isLauncherProgram(program) ? QString() : program;
}

} // namespace

DesktopEntryIndex::DesktopEntryIndex(QStringList folders, QString localeName, Selection selection)
    : m_folders(std::move(folders)), m_localeName(std::move(localeName)), m_selection(selection)
{
}

QStringList DesktopEntryIndex::standardFolders()
{
    QStringList folders;
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    folders << dataHome + QStringLiteral("/applications");
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share/:/usr/share/");
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        QString folder = dir;
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        folders << folder + QStringLiteral("/applications");
    }
    folders.removeDuplicates();
    return folders;
}

std::optional<DesktopEntry> DesktopEntryIndex::parse(const QByteArray& content, const QString& id,
                                                     const QString& filePath, const QString& localeName)
{
    auto entry = parseAnyApplication(content, id, filePath, localeName);
    if (!entry || entry->hidden || entry->terminal)
        return std::nullopt;
    return entry;
}

std::optional<DesktopEntry> DesktopEntryIndex::parseAnyApplication(const QByteArray& content, const QString& id,
                                                                   const QString& filePath,
                                                                   const QString& localeName)
{
    return parseEntry(content, id, filePath, localeName, false);
}

std::optional<DesktopEntry> DesktopEntryIndex::parseAutostartEntry(const QByteArray& content, const QString& id,
                                                                   const QString& filePath)
{
    return parseEntry(content, id, filePath, QString(), true);
}

std::optional<DesktopEntry> DesktopEntryIndex::parseEntry(const QByteArray& content, const QString& id,
                                                          const QString& filePath, const QString& localeName,
                                                          bool typeOptional)
{
    QHash<QString, QString> values;
    bool inMainGroup = false;
    for (const QByteArray& rawLine : content.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The last of duplicate keys wins, as GLib's key-file reader (the session's) takes it.
        values.insert(key, line.mid(equals + 1).trimmed());
    }
    const bool untyped = typeOptional && !values.contains(QStringLiteral("Type"));
    if (!untyped && values.value(QStringLiteral("Type")) != QLatin1String("Application"))
        return std::nullopt;

    DesktopEntry entry;
    entry.id = id;
    entry.filePath = filePath;
    const QString language = localeName.section(QLatin1Char('_'), 0, 0);
    for (const QString& key : {QStringLiteral("Name[%1]").arg(localeName), QStringLiteral("Name[%1]").arg(language),
                               QStringLiteral("Name")}) {
        if (values.contains(key)) {
            entry.name = unescapeValue(values.value(key));
            break;
        }
    }
    entry.exec = unescapeValue(values.value(QStringLiteral("Exec")));
    entry.tryExec = unescapeValue(values.value(QStringLiteral("TryExec")));
    entry.startupWMClass = unescapeValue(values.value(QStringLiteral("StartupWMClass")));
    entry.workingDirectory = unescapeValue(values.value(QStringLiteral("Path")));
    entry.icon = unescapeValue(values.value(QStringLiteral("Icon")));
    entry.noDisplay = isTrue(values.value(QStringLiteral("NoDisplay")));
    entry.hidden = isTrue(values.value(QStringLiteral("Hidden")));
    entry.terminal = isTrue(values.value(QStringLiteral("Terminal")));
    entry.autostartDisabled =
        values.value(QStringLiteral("X-GNOME-Autostart-enabled")).compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
    entry.program = programOf(entry.exec, entry.tryExec);
    return entry;
}

std::optional<QStringList> DesktopEntryIndex::splitExec(const QString& exec)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    // GLib, which starts the session's entries, also reads single quotes (nothing escaped
    // inside) and a backslash outside quotes, as a shell does.
    bool singleQuoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (singleQuoted) {
            if (c == QLatin1Char('\''))
                singleQuoted = false;
            else
                word.append(c);
        } else if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word.append(exec.at(++i));
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word.append(c);
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else if (c == QLatin1Char('\'')) {
            singleQuoted = true;
            inWord = true;
        } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
            word.append(exec.at(++i));
            inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word.append(c);
            inWord = true;
        }
    }
    if (quoted || singleQuoted)
        return std::nullopt;
    if (inWord)
        words << word;
    return words;
}

QString DesktopEntryIndex::programWord(const DesktopEntry& entry)
{
    if (entry.program.isEmpty())
        return {};
    for (const QString& word : splitExec(entry.exec).value_or(QStringList())) {
        if (QFileInfo(word).fileName() == entry.program)
            return word;
    }
    // Named by TryExec only.
    return QFileInfo(entry.tryExec).fileName() == entry.program ? entry.tryExec : QString();
}

QStringList DesktopEntryIndex::commandLine(const DesktopEntry& entry)
{
    const auto words = splitExec(entry.exec);
    if (!words || words->isEmpty())
        return {};
    QStringList command;
    for (const QString& word : *words) {
        if (word == QLatin1String("%i")) {
            if (!entry.icon.isEmpty())
                command << QStringLiteral("--icon") << entry.icon;
            continue;
        }
        QString expanded;
        bool dropped = false;
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word.at(i) != QLatin1Char('%') || i + 1 == word.size()) {
                expanded.append(word.at(i));
                continue;
            }
            const QChar code = word.at(++i);
            switch (code.unicode()) {
            case '%': expanded.append(QLatin1Char('%')); break;
            case 'c': expanded.append(entry.name); break;
            case 'k': expanded.append(entry.filePath); break;
            case 'f': case 'F': case 'u': case 'U':
                // No files are passed: an argument that is only the code disappears.
                dropped = word.size() == 2;
                break;
            default:
                // Deprecated and unknown codes expand to nothing.
                dropped = word.size() == 2;
            }
        }
        if (!dropped)
            command << expanded;
    }
    return command;
}

void DesktopEntryIndex::scan(const QString& folder, const QString& prefix, Snapshot& into,
                             QHash<QString, QDateTime>& stamps) const
{
    const QFileInfo info(folder);
    stamps.insert(folder, info.exists() ? info.lastModified() : QDateTime());
    if (!info.isDir())
        return;
    const QDir dir(folder);
    const auto children = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                            QDir::Name);
    for (const QFileInfo& child : children) {
        if (child.isDir()) {
            scan(child.filePath(), prefix + child.fileName() + QLatin1Char('-'), into, stamps);
            continue;
        }
        if (!child.fileName().endsWith(QLatin1String(".desktop")))
            continue;
        const QString id = prefix + child.completeBaseName();
        if (into.byId.contains(id))
            continue; // an earlier folder's entry wins
        // Read without marking the entry read: its access time tells when it last started the program.
        QByteArray content;
        try {
            RegularFile file = RegularFile::open(child.filePath(), {.keepAccessTime = true});
            content = file.readUpTo(1 << 20);
        } catch (const FileSystemError&) {
            continue;
        }
        auto entry = m_selection == Selection::installed
                         ? parseAnyApplication(content, id, child.filePath(), m_localeName)
                         : parse(content, id, child.filePath(), m_localeName);
        if (!entry || entry->hidden)
            continue;
        into.idByPath.insert(entry->filePath, id);
        if (!entry->program.isEmpty())
            into.idsByProgram[entry->program].append(id);
        for (const QString& windowClass : {entry->startupWMClass, id, id.section(QLatin1Char('.'), -1)}) {
            if (!windowClass.isEmpty() && !into.idByWindowClass.contains(windowClass.toLower()))
                into.idByWindowClass.insert(windowClass.toLower(), id);
        }
        into.byId.insert(id, std::move(*entry));
    }
}

bool DesktopEntryIndex::changed() const
{
    for (auto it = m_stamps.constBegin(); it != m_stamps.constEnd(); ++it) {
        const QFileInfo info(it.key());
        if ((info.exists() ? info.lastModified() : QDateTime()) != it.value())
            return true;
    }
    return false;
}

std::shared_ptr<const DesktopEntryIndex::Snapshot> DesktopEntryIndex::snapshot()
{
    QMutexLocker lock(&m_mutex);
    if (m_snapshot && !changed())
        return m_snapshot;
    auto fresh = std::make_shared<Snapshot>();
    QHash<QString, QDateTime> stamps;
    for (const QString& folder : m_folders)
        scan(folder, QString(), *fresh, stamps);
    for (QStringList& ids : fresh->idsByProgram)
        std::sort(ids.begin(), ids.end());
    m_stamps = std::move(stamps);
    m_snapshot = std::move(fresh);
    return m_snapshot;
}

} // namespace zelvix::platform
