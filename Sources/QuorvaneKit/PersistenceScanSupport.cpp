/*
 * Gives the location scanners their common tools: listing folders, taking paths apart, building
 * items, reading text and asking system tools or the signature validator. Logical paths go through
 * HostPaths only at the moment a file is touched, so items keep the logical form. Failures in
 * listing and reading come back as an empty optional rather than an exception, which lets a scan
 * pass over what it cannot read.
 */
#include "PersistenceScanner_p.h"

#include "DirectoryHandle.h"
#include "FileSystemError.h"
#include "PathProbe.h"
#include "PlainText.h"
#include "RegularFile.h"
#include "SpacesAndTabs.h"
#include "SystemToolCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

#include <sys/stat.h>

namespace zelvix::persistence {

std::optional<std::vector<ListedEntry>> listFolder(const platform::HostPaths& paths, const QString& folder,
                                                   HiddenEntries hidden)
{
    // The handle refuses a folder that is itself a link; the locations list such folders, so
    // the link is resolved first and the entries keep the logical folder's path.
    const QString resolved = QFileInfo(paths.map(folder)).canonicalFilePath();
    // canonicalFilePath is empty for a missing folder or a dangling link. That yields no value,
    // whereas a readable folder with nothing in it yields an empty vector.
    if (resolved.isEmpty())
        return std::nullopt;
    const platform::DirectoryHandle handle = platform::DirectoryHandle::open(resolved);
    auto entries = handle.entries();
    if (!entries)
        return std::nullopt;
    // Each child is built from the logical folder and the entry's native name, so a name that is
    // not UTF-8 keeps its bytes even though the text path cannot show them.
    const platform::NativePath logicalFolder = platform::NativePath::fromText(folder);
    std::vector<ListedEntry> result;
    result.reserve(entries->size());
    for (platform::FileEntry& entry : *entries) {
        if (hidden == HiddenEntries::skipped && entry.isHidden())
            continue;
        // The name is copied out first because the entry itself is moved into the result below.
        QString name = entry.name;
        platform::NativePath nativePath = logicalFolder.child(entry.nativeName);
        result.push_back(ListedEntry{name, joinPath(folder, name), std::move(entry), std::move(nativePath)});
    }
    return result;
}

QString joinPath(const QString& folder, const QString& name)
{
    // A folder already ending in a slash gets no second one: "/" and "etc" give "/etc", "/etc" and
    // "cron.d" give "/etc/cron.d".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString lastComponent(const QString& path)
{
    QString trimmed = path;
    // Trailing slashes go first, so "/a/b/" gives "b". The size check keeps a lone "/", whose last
    // component is then empty.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

QString lowerExtension(const QString& path)
{
    const QString name = lastComponent(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 marks a hidden file, not an extension: ".bashrc" has none, while
    // "a.tar.GZ" gives "gz".
    if (dot <= 0)
        return QString();
    return name.mid(dot + 1).toLower();
}

QString baseName(const QString& path)
{
    const QString name = lastComponent(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Splits at the same dot as lowerExtension: "a.tar.gz" becomes "a.tar", and ".bashrc" stays
    // whole.
    return dot <= 0 ? name : name.left(dot);
}

PersistenceScanItem startingEntry(const QString& path, const GuardSentence& name, FindingCategory category,
                                  const QString& label)
{
    PersistenceScanItem item;
    item.id = path;
    item.name = name;
    item.category = category;
    // The file both declares the entry and is what it starts, so the two URLs are the same.
    item.configurationURL = item.executableURL = fileUrl(path);
    item.label = label;
    item.runAtLoad = true;
    return item;
}

PersistenceScanItem startingEntry(const ListedEntry& entry, const GuardSentence& name,
                                  FindingCategory category, const QString& label)
{
    PersistenceScanItem item = startingEntry(entry.path, name, category, label);
    // Replaces the id and configuration URL taken from the text path with ones made from the
    // native path. It leaves executableURL alone, so that has to be copied again afterwards.
    identifyByFile(item, entry.nativePath);
    item.executableURL = item.configurationURL;
    return item;
}

void identifyByFile(PersistenceScanItem& item, const platform::NativePath& path, const QString& suffix)
{
    item.id = path.displayText() + suffix;
    // Clearing first matters when the item already carried the bytes of another path.
    item.nativeId.reset();
    // The suffix is added to the bytes as well as to the text, so both forms name the same entry
    // within the file. The URL below leaves it out, since it names the file alone.
    if (!path.isExactText())
        item.nativeId = platform::NativePath(path.bytes() + suffix.toUtf8());
    item.configurationURL = fileUrl(path);
}

QUrl fileUrl(const platform::NativePath& logicalPath)
{
    // Exact text takes the other overload, which also makes a relative path absolute.
    if (const auto text = logicalPath.exactText())
        return fileUrl(*text);
    return logicalPath.toLocalFileUrl();
}

QUrl fileUrl(const QString& logicalPath)
{
    // A relative path names a file in the current folder.
    return QUrl::fromLocalFile(
        QDir::isAbsolutePath(logicalPath) ? logicalPath : QDir::current().absoluteFilePath(logicalPath));
}

bool exists(const platform::HostPaths& paths, const QString& logicalPath)
{
    // An empty path names no file, so it is answered before the mapping sees it.
    if (logicalPath.isEmpty())
        return false;
    return platform::PathProbe::exists(paths.map(logicalPath));
}

std::optional<std::int64_t> sizeOf(const platform::HostPaths& paths, const QString& logicalPath)
{
    // The entry's own attributes, as the file manager's attribute read gives them.
    struct stat st
    {
    };
    // lstat does not follow links: for a symbolic link this is the size of the link itself, not of
    // its target.
    if (::lstat(QFile::encodeName(paths.map(logicalPath)).constData(), &st) != 0)
        return std::nullopt;
    return std::int64_t(st.st_size);
}

std::optional<QString> readUtf8Text(const platform::HostPaths& paths, const QString& logicalPath)
{
    return readUtf8Text(paths, platform::NativePath::fromText(logicalPath));
}

std::optional<QString> readUtf8Text(const platform::HostPaths& paths, const platform::NativePath& logicalPath)
{
    QByteArray bytes;
    try {
        platform::RegularFile file = platform::RegularFile::open(paths.map(logicalPath), {});
        // The bound is so high that in practice the whole file is read into memory.
        bytes = file.readUpTo(std::numeric_limits<qsizetype>::max() - 1);
    } catch (const platform::FileSystemError&) {
        return std::nullopt;
    }
    // Text that is not valid UTF-8 gives no value, just like a file that cannot be read, so a
    // caller cannot tell the two apart.
    return platform::PlainText::decodeUtf8Strictly(bytes);
}

std::optional<platform::PropertyListDictionary> readDictionary(const platform::HostPaths& paths,
                                                               const QString& logicalPath)
{
    return platform::PropertyList::readFile(paths.map(logicalPath), std::numeric_limits<qsizetype>::max() - 1)
        .dictionary();
}

QList<ActiveLine> activeLines(const QString& text)
{
    QList<ActiveLine> lines;
    const QStringList pieces = text.split(QLatin1Char('\n'));
    // Every piece is counted, also blank and comment lines, so the number is the line's place in
    // the file: in "# a\n\nrun" the one active line is "run" with number 3.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString trimmed = platform::SpacesAndTabs::trimmed(pieces.at(i));
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        lines.append(ActiveLine{int(i + 1), std::move(trimmed)});
    }
    return lines;
}

QString normalizedCronLine(const QString& line)
{
    QString normalized;
    bool inBlank = false;
    for (const QChar c : line.trimmed()) {
        const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('\t');
        if (blank && inBlank)
            continue;
        normalized += blank ? QLatin1Char(' ') : c;
        inBlank = blank;
    }
    return normalized;
}

bool containsAny(const QString& lowerText, std::initializer_list<const char*> fragments)
{
    // The comparison is case-sensitive, so the caller passes text already in lower case and the
    // fragments must be lower case too. An empty list gives false.
    for (const char* fragment : fragments) {
        if (lowerText.contains(QLatin1String(fragment)))
            return true;
    }
    return false;
}

QString standardizedPath(const platform::HostPaths& paths, const QString& path)
{
    QString expanded = path;
    // Only the caller's own home is expanded; "~name/x" stays as it is. mid(1) keeps the slash, so
    // "~/bin" becomes the home folder followed by "/bin".
    if (expanded == QLatin1String("~"))
        expanded = paths.homeDirectory();
    else if (expanded.startsWith(QLatin1String("~/")))
        expanded = paths.homeDirectory() + expanded.mid(1);
    if (expanded.isEmpty())
        return expanded;
    // cleanPath works on the text alone: it folds "." and ".." and doubled slashes without looking
    // at the disk or resolving links.
    return QDir::cleanPath(expanded);
}

QString firstExecutableOf(const platform::HostPaths& paths, const QString& bundle)
{
    const auto listing =
        listFolder(paths, joinPath(bundle, QStringLiteral("Contents/MacOS")), HiddenEntries::included);
    // Takes the first entry in listing order without checking that it can be executed, and falls
    // back to the bundle's own path when the folder is unreadable or empty.
    if (!listing || listing->empty())
        return bundle;
    return listing->front().path;
}

std::optional<QString> toolOutput(const PersistenceScanner& scanner, const QString& tool,
                                  const QStringList& arguments)
{
    const platform::ToolResult result =
        SystemToolCommand::run(scanner.toolRunner(), scanner.hostPaths(), tool, arguments);
    // Only a failed launch is checked here. A tool that ran and reported an error still has its
    // output returned, provided it is valid UTF-8.
    if (!result.launched)
        return std::nullopt;
    return platform::PlainText::decodeUtf8Strictly(result.standardOutput);
}

CodeSigningReport verdictOf(const PersistenceScanner& scanner, const QString& logicalPath)
{
    // The validator receives the URL of the logical path, not of the mapped one.
    return scanner.codeSignValidator().validate(fileUrl(logicalPath));
}

bool isTrusted(const PersistenceScanner& scanner, const QString& logicalPath)
{
    return CodeSignStatuses::isTrusted(verdictOf(scanner, logicalPath).status);
}

} // namespace zelvix::persistence
