#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace zelvix::platform::DpkgPackageDatabase {

/// What the package database records of one installed package.
struct PackageFacts
{
    QString version;
    /// "Installed-Size" (kibibytes in the database) in bytes.
    std::optional<std::int64_t> installedSizeBytes;
    /// The configuration files and the MD5 recorded for each as installed ("Conffiles"),
    /// obsolete ones left out.
    QList<std::pair<QString, QString>> conffiles;

    bool operator==(const PackageFacts&) const = default;
};

/// The owners in `dpkg -S` output, path → package: "vim-gtk3:amd64: /usr/bin/vim" gives
/// "vim-gtk3"; of several owners ("a, b: /path") the first; diversion lines and messages
/// about paths no package owns are skipped.
QHash<QString, QString> parseSearchOutput(const QByteArray& output);

/// The installed packages of a "status" file (paragraphs whose Status ends in "installed"),
/// by package name.
QHash<QString, PackageFacts> parseStatus(const QByteArray& status);

} // namespace zelvix::platform::DpkgPackageDatabase
