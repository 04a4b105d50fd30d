#include "LoginItemsScriptHost.h"

#include "AutostartHiddenLine.h"
#include "LoginItemsManager.h"
#include "Text.h"
#include "linux/DesktopEntryIndex.h"
#include "linux/XdgAutostartLoginService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>

namespace zelvix {

namespace {

const QString tellSystemEvents = QStringLiteral("tell application \"System Events\"\n");
const QString addStart = tellSystemEvents + QStringLiteral("    make new login item at end with properties {path:");
const QString deleteStart = tellSystemEvents + QStringLiteral("    delete login item ");
const QString scriptEnd = QStringLiteral("\nend tell");
// AppleScript's "Can't get" error: the item the script names does not exist.
constexpr int missingItemError = -1728;
constexpr qint64 maxEntryBytes = 1024 * 1024;
const QString desktopSuffix = QStringLiteral(".desktop");

/// Reads the script string literal at `at` ("…" with \\ and \" escapes); moves `at` past it.
std::optional<QString> readLiteral(const QString& source, qsizetype& at)
{
    if (at >= source.size() || source.at(at) != QLatin1Char('"'))
        return std::nullopt;
    QString text;
    for (++at; at < source.size(); ++at) {
        const QChar c = source.at(at);
        if (c == QLatin1Char('"')) {
            ++at;
            return text;
        }
        if (c == QLatin1Char('\\')) {
            if (++at >= source.size())
                return std::nullopt;
            const QChar next = source.at(at);
            if (next != QLatin1Char('\\') && next != QLatin1Char('"'))
                return std::nullopt;
            text.append(next);
            continue;
        }
        text.append(c);
    }
    return std::nullopt;
}

bool skip(const QString& source, qsizetype& at, const QString& expected)
{
    if (QStringView(source).mid(at, expected.size()) != expected)
        return false;
    at += expected.size();
    return true;
}

/// A desktop entry string value: the general escapes for what a line cannot carry.
QString escapedValue(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

/// One autostart entry as the folders resolve it: a user file hides a system file of the
/// same name.
struct AutostartEntry
{
    QString fileName;
    QString path;
    bool inUserFolder = false;
    bool shadowsSystemEntry = false;
    std::optional<platform::DesktopEntry> entry;

    /// The name the list shows and the deletion matches: Name=, else the file's own name.
    QString shownName() const
    {
        if (entry && !entry->name.isEmpty())
            return entry->name;
        return fileName.chopped(desktopSuffix.size());
    }
    bool isShown() const { return entry && !entry->hidden; }
};

std::optional<platform::DesktopEntry> readEntry(const QString& path, const QString& fileName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxEntryBytes)
        return std::nullopt;
    // The plain Name= is what the list shows and the deletion compares.
    return platform::DesktopEntryIndex::parseAnyApplication(file.read(maxEntryBytes), fileName, path, QString());
}

QStringList desktopFiles(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Hidden, QDir::Name);
}

/// The resolved entries, by file name.
QMap<QString, AutostartEntry> resolve(const AutostartFolders& folders)
{
    QMap<QString, AutostartEntry> entries;
    for (const QString& fileName : desktopFiles(folders.user)) {
        const QString path = folders.user + QLatin1Char('/') + fileName;
        entries.insert(fileName, {fileName, path, true, false, readEntry(path, fileName)});
    }
    for (const QString& folder : folders.system) {
        for (const QString& fileName : desktopFiles(folder)) {
            auto existing = entries.find(fileName);
            if (existing != entries.end()) {
                existing->shadowsSystemEntry = existing->shadowsSystemEntry || existing->inUserFolder;
                continue;
            }
            const QString path = folder + QLatin1Char('/') + fileName;
            entries.insert(fileName, {fileName, path, false, false, readEntry(path, fileName)});
        }
    }
    return entries;
}

std::optional<QString> writeAtomically(const QString& folder, const QString& fileName, const QByteArray& content)
{
    if (!QDir().mkpath(folder))
        return t(LocalizedKey::loginItemsErrorCannotCreate, folder);
    // A user entry that links to an application's own file becomes a file of its own: the
    // write must never reach through the link into the application's file.
    const QString path = folder + QLatin1Char('/') + fileName;
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return t(LocalizedKey::loginItemsErrorCannotReplaceLink, path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QByteArray> readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxEntryBytes)
        return std::nullopt;
    return file.read(maxEntryBytes);
}

ScriptOutcome outcomeOf(const std::optional<QString>& error)
{
    return error ? ScriptOutcome::failedWith(missingItemError, *error) : ScriptOutcome::completedWith(std::nullopt);
}

} // namespace

LoginItemsScriptHost::LoginItemsScriptHost(AutostartFolders folders) : m_folders(std::move(folders)) {}

std::optional<LoginItemsScriptHost::AddRequest> LoginItemsScriptHost::addRequest(const QString& source)
{
    qsizetype at = 0;
    if (!skip(source, at, addStart))
        return std::nullopt;
    AddRequest request;
    const auto path = readLiteral(source, at);
    if (!path || !skip(source, at, QStringLiteral(", name:")))
        return std::nullopt;
    const auto name = readLiteral(source, at);
    if (!name || !skip(source, at, QStringLiteral(", hidden:")))
        return std::nullopt;
    if (skip(source, at, QStringLiteral("true")))
        request.hidden = true;
    else if (!skip(source, at, QStringLiteral("false")))
        return std::nullopt;
    if (!skip(source, at, QStringLiteral("}") + scriptEnd) || at != source.size())
        return std::nullopt;
    request.path = *path;
    request.name = *name;
    return request;
}

std::optional<QString> LoginItemsScriptHost::deleteRequest(const QString& source)
{
    qsizetype at = 0;
    if (!skip(source, at, deleteStart))
        return std::nullopt;
    const auto name = readLiteral(source, at);
    if (!name || !skip(source, at, scriptEnd) || at != source.size())
        return std::nullopt;
    return name;
}

std::optional<ScriptOutcome> LoginItemsScriptHost::run(const QString& source) const
{
    if (source == LoginItemsManager::listScript())
        return list();
    if (const auto request = addRequest(source))
        return add(*request);
    if (const auto name = deleteRequest(source))
        return remove(*name);
    return std::nullopt;
}

ScriptOutcome LoginItemsScriptHost::list() const
{
    QString output;
    for (const AutostartEntry& item : resolve(m_folders)) {
        if (!item.isShown())
            continue;
        // A tab or line break inside a name would split its line.
        QString name = item.shownName();
        name.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        output += name + QLatin1Char('\t') + item.path + QLatin1Char('\n');
    }
    return ScriptOutcome::completedWith(output);
}

ScriptOutcome LoginItemsScriptHost::add(const AddRequest& request) const
{
    // `hidden` has no autostart counterpart: Hidden=true there means deleted.
    const QFileInfo chosen(request.path);
    if (!chosen.isAbsolute() || !chosen.isFile() || hasControlCharacter(request.path))
        return outcomeOf(t(LocalizedKey::loginItemsErrorNotAFile, request.path));

    if (request.path.endsWith(desktopSuffix)) {
        // The user's own entry of that name, switched off before, is switched on by taking
        // out its one line; it is never overwritten by the chosen copy.
        if (const auto again = switchOnAgain(chosen.fileName()))
            return *again;
        QFile file(request.path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > maxEntryBytes)
            return outcomeOf(file.errorString());
        const QByteArray content = file.read(maxEntryBytes);
        if (!platform::DesktopEntryIndex::parseAnyApplication(content, chosen.fileName(), request.path, QString()))
            return outcomeOf(t(LocalizedKey::loginItemsErrorNotAnEntry, request.path));
        return outcomeOf(writeAtomically(m_folders.user, chosen.fileName(), content));
    }

    if (!chosen.isExecutable())
        return outcomeOf(t(LocalizedKey::loginItemsErrorNotExecutable, request.path));
    QString fileName = request.name;
    fileName.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (fileName.isEmpty() || fileName.startsWith(QLatin1Char('.')) || hasControlCharacter(fileName))
        return outcomeOf(t(LocalizedKey::loginItemsErrorNameUnusable, request.path));
    const QByteArray content = "[Desktop Entry]\nType=Application\nName=" + escapedValue(request.name).toUtf8() +
                               "\nExec=" +
                               platform::XdgAutostartLoginService::execArgument(request.path).toUtf8() + "\n";
    return outcomeOf(writeAtomically(m_folders.user, fileName + desktopSuffix, content));
}

ScriptOutcome LoginItemsScriptHost::remove(const QString& name) const
{
    const auto entries = resolve(m_folders);
    // The user's own entries first; a system entry is hidden only when none matches.
    for (const bool userPass : {true, false}) {
        for (const AutostartEntry& item : entries) {
            if (item.inUserFolder != userPass || !item.isShown() || item.shownName() != name)
                continue;
            // Switched off by one added line, never by deleting: the user's file keeps all
            // it holds, and a system entry is hidden behind a copy of itself, so switching
            // it on again restores exactly what was there.
            const auto content = readWhole(item.path);
            const auto hidden = content ? AutostartHiddenLine::added(*content) : std::nullopt;
            if (!hidden)
                return outcomeOf(t(LocalizedKey::loginItemsErrorUnreadable, name));
            return outcomeOf(writeAtomically(m_folders.user, item.fileName, *hidden));
        }
    }
    return outcomeOf(t(LocalizedKey::loginItemsErrorNotFound, name));
}

std::optional<ScriptOutcome> LoginItemsScriptHost::switchOnAgain(const QString& fileName) const
{
    const QString path = m_folders.user + QLatin1Char('/') + fileName;
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const auto content = readWhole(path);
    const auto shown = content ? AutostartHiddenLine::removed(*content) : std::nullopt;
    if (!shown)
        return std::nullopt;
    return outcomeOf(writeAtomically(m_folders.user, fileName, *shown));
}

} // namespace zelvix
