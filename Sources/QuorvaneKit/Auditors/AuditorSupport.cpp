#include "AuditorSupport.h"

#include "CodeSignValidator.h"
#include "RegularFile.h"
#include "ToolOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <sqlite3.h>

namespace zelvix::AuditorSupport {

SignatureLookup sharedValidator()
{
    return
        [](const QString& path) { return CodeSignValidator::shared().validate(QUrl::fromLocalFile(path)); };
}

std::optional<QStringList> listVisibleEntries(const platform::HostPaths& paths, const QString& folder)
{
    const QDir dir(paths.map(folder));
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    // QDir leaves hidden entries out unless asked, and keeps the file system's order unsorted.
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted);
    return names;
}

std::optional<QByteArray> readWholeFile(const platform::HostPaths& paths, const QString& file,
                                        qint64 maxBytes)
{
    try {
        platform::RegularFile handle = platform::RegularFile::open(paths.map(file));
        QByteArray bytes = handle.readUpTo(maxBytes + 1);
        if (bytes.size() > maxBytes)
            return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool walkLogical(const platform::HostPaths& paths, const QString& folder,
                 const platform::WalkOptions& options, const LogicalVisitor& visit)
{
    const QString hostFolder = paths.map(folder);
    return platform::FileTreeWalker::walk(
        hostFolder, options, [&](const platform::FileEntry& entry, const platform::DirectoryHandle&) {
            return visit(entry, folder + entry.path.mid(hostFolder.size()));
        });
}

bool exists(const platform::HostPaths& paths, const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo::exists(paths.map(path));
}

std::optional<QString> toolOutput(platform::ToolRunner& runner, const QString& executable,
                                  const QStringList& arguments)
{
    return platform::toolOutputText(runner, executable, arguments);
}

std::optional<QString> columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = sqlite3_column_text(statement, column);
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column));
}

QStringList splitAtWhiteSpace(const QString& text)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return text.split(whiteSpace, Qt::SkipEmptyParts);
}

QString lowerExtension(const QString& name)
{
    const QString last = name.section(QLatin1Char('/'), -1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : last.mid(dot + 1).toLower();
}

} // namespace zelvix::AuditorSupport
