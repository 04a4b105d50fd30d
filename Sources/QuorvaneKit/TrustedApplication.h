#pragma once

#include "FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvix {

/// The installed application's executable: the only program the helper daemon serves.
/// It is named by a root-owned record written at installation; the record holds the
/// absolute path followed by one line feed.
struct TrustedApplication
{
    QString executablePath;
    platform::FileIdentity executable;

    /// The folder the application is installed in: its bundle ("….app") when the executable
    /// sits in the bundle's "Contents/MacOS", else the executable's own folder.
    QString folder() const;

    /// Reads the record at `recordPath`. Empty (with the reason) unless the record and
    /// the executable it names are trusted files (see `platform::SecurePath`).
    static std::optional<TrustedApplication> load(const QString& recordPath, QString* reason = nullptr);
    /// The record's content for an executable path.
    static QByteArray recordContent(const QString& executablePath);
};

} // namespace zelvix
