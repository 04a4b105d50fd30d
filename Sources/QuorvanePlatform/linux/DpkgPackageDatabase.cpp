#include "DpkgPackageDatabase.h"

#include <QList>

namespace zelvix::platform::DpkgPackageDatabase {

QHash<QString, QString> parseSearchOutput(const QByteArray& output)
{
    QHash<QString, QString> owners;
    for (const QByteArray& rawLine : output.split('\n')) {
        const QString line = QString::fromUtf8(rawLine);
        if (line.startsWith(QLatin1String("diversion by")) || line.startsWith(QLatin1String("dpkg-query:")))
            continue;
        // Package names never hold ": ", paths may: the first one ends the owners.
        const qsizetype separator = line.indexOf(QLatin1String(": /"));
        if (separator <= 0)
            continue;
        QString package = line.left(separator).section(QLatin1Char(','), 0, 0).trimmed();
        package = package.section(QLatin1Char(':'), 0, 0);
        const QString path = line.mid(separator + 2);
        if (!package.isEmpty() && !owners.contains(path))
            owners.insert(path, package);
    }
    return owners;
}

QHash<QString, PackageFacts> parseStatus(const QByteArray& status)
{
    QHash<QString, PackageFacts> packages;
    QString name;
    QString state;
    PackageFacts facts;
    const auto finish = [&] {
        if (!name.isEmpty() && state.endsWith(QLatin1String(" installed")))
            packages.insert(name, facts);
        name.clear();
        state.clear();
        facts = {};
    };
    QByteArray field;
    for (const QByteArray& rawLine : status.split('\n')) {
        if (rawLine.isEmpty()) {
            finish();
            field.clear();
            continue;
        }
        if (rawLine.startsWith(' ') || rawLine.startsWith('\t')) {
            // A continuation line of a long field; only the configuration files are read.
            if (field == "Conffiles") {
                const QList<QByteArray> parts = rawLine.simplified().split(' ');
                if (parts.size() >= 2 && parts.at(0).startsWith('/') && !parts.contains("obsolete"))
                    facts.conffiles.append({QString::fromUtf8(parts.at(0)), QString::fromLatin1(parts.at(1))});
            }
            continue;
        }
        const qsizetype colon = rawLine.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray key = rawLine.left(colon);
        field = key;
        const QString value = QString::fromUtf8(rawLine.mid(colon + 1)).trimmed();
        if (key == "Package") {
            name = value;
        } else if (key == "Status") {
            state = value;
        } else if (key == "Version") {
            facts.version = value;
        } else if (key == "Installed-Size") {
            bool ok = false;
            const qint64 kibibytes = value.toLongLong(&ok);
            if (ok && kibibytes >= 0)
                facts.installedSizeBytes = kibibytes * 1024;
        }
    }
    finish();
    return packages;
}

} // namespace zelvix::platform::DpkgPackageDatabase
