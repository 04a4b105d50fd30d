#pragma once

#include "updater/UpdateManifest.h"

#include <QByteArray>
#include <QString>

namespace zelvix {

/// The blocking checks of an update, in the order they must pass. Any thread; each throws
/// `UpdateInstallError` on the first failure.
namespace UpdatePreparation {

/// The publisher's signature over the record's version and digest, then the archive's own
/// digest against it (the archive is removed when it differs).
void verifyArchive(const UpdateManifest& manifest, const QString& archivePath, const QByteArray& publicKey);

/// What the unpacked bundle must declare.
struct Expected
{
    /// The signed version: the bundle must declare exactly this.
    QString signedVersion;
    /// The running application's identifier and version.
    QString bundleIdentifier;
    QString runningVersion;
};

/// Unpacks "<runFolder>/update.zip" into "<runFolder>/work", removes the archive, finds the
/// bundle and checks it; returns the bundle's path.
QString unpackAndCheck(const QString& runFolder, const Expected& expected);

/// The first top-level "*.app" of `folder` that is a real folder and not hidden.
QString locateBundle(const QString& folder);

/// The bundle declares this application, a version newer than the running one, and the
/// signed version.
void validateBundle(const QString& bundle, const Expected& expected);

} // namespace UpdatePreparation

} // namespace zelvix
