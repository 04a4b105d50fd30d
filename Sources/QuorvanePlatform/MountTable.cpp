#include "MountTable.h"

#include <QFile>

namespace zelvix::platform::MountTable {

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

QList<MountTableEntry> parse(const QByteArray& table)
{
    QList<MountTableEntry> entries;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        MountTableEntry entry;
        entry.mountId = fields[0].toULongLong();
        entry.deviceNumbers = QString::fromLatin1(fields[2]);
        entry.root = QFile::decodeName(unescapeOctal(fields[3]));
        entry.mountPoint = QFile::decodeName(unescapeOctal(fields[4]));
        // Optional fields run up to a lone "-"; the type and the source follow it.
        const qsizetype separator = fields.indexOf(QByteArrayLiteral("-"), 6);
        if (separator >= 0 && separator + 2 < fields.size()) {
            entry.fileSystemType = QString::fromUtf8(unescapeOctal(fields[separator + 1]));
            entry.source = QFile::decodeName(unescapeOctal(fields[separator + 2]));
        }
        entries.append(entry);
    }
    return entries;
}

} // namespace zelvix::platform::MountTable
