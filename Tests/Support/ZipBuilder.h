#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace zelvix::test {

/// One member of a test zip archive.
struct ZipEntry
{
    enum class Type { file, folder, symlink };

    QString path;
    Type type = Type::file;
    /// A file's bytes.
    QByteArray bytes;
    /// A link's target.
    QString target;
    unsigned mode = 0644;

    static ZipEntry file(QString path, QByteArray bytes, unsigned mode = 0644)
    {
        return {std::move(path), Type::file, std::move(bytes), {}, mode};
    }
    static ZipEntry folder(QString path) { return {std::move(path), Type::folder, {}, {}, 0755}; }
    static ZipEntry symlink(QString path, QString target)
    {
        return {std::move(path), Type::symlink, {}, std::move(target), 0777};
    }
};

/// Zip archives made in memory (libarchive), members in the order given, stored as written
/// (no normalisation of paths), so tests can make the hostile ones too.
QByteArray makeZip(const QList<ZipEntry>& entries);

/// A minimal application bundle's members under "<name>/": Info.plist declaring
/// `identifier` and `version`, and an executable "Contents/MacOS/Quorvane" holding `program`.
QList<ZipEntry> bundleEntries(const QString& name, const QString& identifier, const QString& version,
                              const QByteArray& program = "#!/bin/sh\n");

/// The Info.plist text of such a bundle.
QByteArray infoPlist(const QString& identifier, const QString& version);

/// `size` bytes that do not compress (the same ones each run), so an archive holding them
/// is about as large.
QByteArray incompressibleBytes(qsizetype size);

} // namespace zelvix::test
