#include "MountedVolumes.h"

#include <QFile>

namespace zelvix {
namespace {

// The kernel writes space, tab, line feed and backslash in paths as three octal digits.
QByteArray unescapeOctal(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = true;
            for (char d : digits)
                ok = ok && d >= '0' && d <= '7';
            if (ok) {
                out.append(char(digits.toInt(nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

} // namespace

QStringList parseMountTable(const QByteArray& table)
{
    QStringList mountPoints;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        mountPoints.append(QFile::decodeName(unescapeOctal(fields[4])));
    }
    return mountPoints;
}

std::optional<QStringList> readMountedVolumes(const QString& mountTablePath)
{
    QFile file(mountTablePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // /proc files report no size; read until the end.
    return parseMountTable(file.readAll());
}

} // namespace zelvix
