#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>

namespace zelvix::test {

/// Every entry below `root` as one line, sorted: "d <path>" for a folder, "l <path> -> <target>"
/// for a link, "f <path> <size> <sha-256>" for a file (paths relative to `root`), so two
/// listings differ exactly where a byte, a name or an entry changed.
inline QStringList byteListing(const QString& root)
{
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = base.relativeFilePath(info.filePath());
        if (info.isSymLink()) {
            lines << QStringLiteral("l ") + relative + QStringLiteral(" -> ") + info.symLinkTarget();
        } else if (info.isDir()) {
            lines << QStringLiteral("d ") + relative;
        } else {
            QFile file(info.filePath());
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (file.open(QIODevice::ReadOnly))
                hash.addData(&file);
            lines << QStringLiteral("f ") + relative + QLatin1Char(' ') + QString::number(info.size()) +
                         QLatin1Char(' ') + QString::fromLatin1(hash.result().toHex());
        }
    }
    lines.sort();
    return lines;
}

/// The lines of `before` that `after` no longer holds, in order.
inline QStringList linesGone(const QStringList& before, const QStringList& after)
{
    QStringList gone;
    for (const QString& line : before) {
        if (!after.contains(line))
            gone << line;
    }
    return gone;
}

/// The sum of the file sizes in listing lines (folders and links add nothing).
inline std::int64_t listedFileBytes(const QStringList& lines)
{
    std::int64_t total = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("f ")))
            total += line.section(QLatin1Char(' '), -2, -2).toLongLong();
    }
    return total;
}

} // namespace zelvix::test
