#include "XdgAutostartLoginItems.h"

#include "AutostartHiddenLine.h"
#include "DesktopEntryIndex.h"
#include "XdgAutostartLoginService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>

#include <algorithm>

namespace zelvix::platform {

namespace {

constexpr qint64 maxEntryBytes = 1024 * 1024;
const QString desktopSuffix = QStringLiteral(".desktop");

LoginItemsRefusal refusal(LoginItemsRefusal::Reason reason, const QString& subject)
{
    return {reason, subject};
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
    std::optional<DesktopEntry> entry;

    /// The name the list shows and the deletion matches: Name=, else the file's own name.
    QString shownName() const
    {
        if (entry && !entry->name.isEmpty())
            return entry->name;
        return fileName.chopped(desktopSuffix.size());
    }
    bool isShown() const { return entry && entry->startsAtLogin(); }
};

std::optional<DesktopEntry> readEntry(const QString& path, const QString& fileName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxEntryBytes)
        return std::nullopt;
    // The plain Name= is what the list shows and the deletion compares; the Guard reads the
    // same entries with the same reader.
    return DesktopEntryIndex::parseAutostartEntry(file.read(maxEntryBytes), fileName, path);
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

std::optional<LoginItemsRefusal> writeAtomically(const QString& folder, const QString& fileName, const QByteArray& content)
{
    if (!QDir().mkpath(folder))
        return LoginItemsRefusal{LoginItemsRefusal::Reason::cannotCreateFolder, folder};
    // A user entry that links to an application's own file becomes a file of its own: the
    // write must never reach through the link into the application's file.
    const QString path = folder + QLatin1Char('/') + fileName;
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return LoginItemsRefusal{LoginItemsRefusal::Reason::cannotReplaceLink, path};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return LoginItemsRefusal{LoginItemsRefusal::Reason::writeFailed, file.errorString()};
    return std::nullopt;
}

std::optional<QByteArray> readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxEntryBytes)
        return std::nullopt;
    return file.read(maxEntryBytes);
}

} // namespace

XdgAutostartLoginItems::XdgAutostartLoginItems(AutostartFolders folders) : m_folders(std::move(folders)) {}

std::vector<LoginItemRecord> XdgAutostartLoginItems::list() const
{
    std::vector<LoginItemRecord> items;
    for (const AutostartEntry& item : resolve(m_folders)) {
        if (item.isShown())
            items.push_back({item.shownName(), item.path});
    }
    return items;
}

std::optional<LoginItemsRefusal> XdgAutostartLoginItems::add(const QString& path, const QString& name)
{
    using Reason = LoginItemsRefusal::Reason;
    const QFileInfo chosen(path);
    if (!chosen.isAbsolute() || !chosen.isFile() || hasControlCharacter(path))
        return refusal(Reason::notAFile, path);

    if (path.endsWith(desktopSuffix)) {
        // The user's own entry of that name, switched off before, is switched on by undoing
        // exactly that; it is never overwritten by the chosen copy.
        if (const auto shown = show(chosen.fileName()); !shown || shown->reason != Reason::notFound)
            return shown;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > maxEntryBytes)
            return refusal(Reason::writeFailed, file.errorString());
        const QByteArray content = file.read(maxEntryBytes);
        if (!DesktopEntryIndex::parseAnyApplication(content, chosen.fileName(), path, QString()))
            return refusal(Reason::notAnEntry, path);
        return writeAtomically(m_folders.user, chosen.fileName(), content);
    }

    if (!chosen.isExecutable())
        return refusal(Reason::notExecutable, path);
    QString fileName = name;
    fileName.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (fileName.isEmpty() || fileName.startsWith(QLatin1Char('.')) || hasControlCharacter(fileName))
        return refusal(Reason::nameUnusable, path);
    const QByteArray content = "[Desktop Entry]\nType=Application\nName=" + escapedValue(name).toUtf8() +
                               "\nExec=" + XdgAutostartLoginService::execArgument(path).toUtf8() + "\n";
    return writeAtomically(m_folders.user, fileName + desktopSuffix, content);
}

std::optional<LoginItemsRefusal> XdgAutostartLoginItems::hide(const QString& name)
{
    const auto entries = resolve(m_folders);
    // The user's own entries first; a system entry is hidden only when none matches.
    for (const bool userPass : {true, false}) {
        for (const AutostartEntry& item : entries) {
            if (item.inUserFolder != userPass || !item.isShown() || item.shownName() != name)
                continue;
            // Switched off by its deciding key, never by deleting: the user's file keeps all
            // it holds, and a system entry is hidden behind a copy of itself, so switching
            // it on again restores exactly what was there.
            const auto content = readWhole(item.path);
            const auto hidden = content ? AutostartHiddenLine::added(*content) : std::nullopt;
            if (!hidden)
                return refusal(LoginItemsRefusal::Reason::unreadable, name);
            return writeAtomically(m_folders.user, item.fileName, *hidden);
        }
    }
    return refusal(LoginItemsRefusal::Reason::notFound, name);
}

std::optional<LoginItemsRefusal> XdgAutostartLoginItems::show(const QString& fileName)
{
    // Only a file of the user folder itself, never a path that leads out of it.
    if (fileName.contains(QLatin1Char('/')) || fileName.startsWith(QLatin1Char('.')) || !fileName.endsWith(desktopSuffix))
        return refusal(LoginItemsRefusal::Reason::notFound, fileName);
    const QString path = m_folders.user + QLatin1Char('/') + fileName;
    const auto content = QFileInfo(path).isFile() ? readWhole(path) : std::nullopt;
    const auto shown = content ? AutostartHiddenLine::removed(*content) : std::nullopt;
    if (!shown)
        return refusal(LoginItemsRefusal::Reason::notFound, fileName);
    return writeAtomically(m_folders.user, fileName, *shown);
}

LoginItems& LoginItems::system()
{
    static XdgAutostartLoginItems items;
    return items;
}

} // namespace zelvix::platform
