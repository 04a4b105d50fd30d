#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

namespace zelvix::platform::AptPackageLists {

/// The name of every package the "Packages" index text offers.
QSet<QByteArray> offeringsOf(const QByteArray& packagesText);

/// The name of every package offered by the indexes in apt's lists folder (host path) that came
/// with a signed release file: an "<source>_InRelease" that is a signed message, or an
/// "<source>_Release" beside its "<source>_Release.gpg". The indexes of a source are the
/// files "<source>_…_Packages", plain or LZ4-compressed ("….lz4"); indexes in other forms,
/// and those of a source whose release file is unsigned, offer nothing.
QSet<QByteArray> signedOfferings(const QString& listsFolder);

} // namespace zelvix::platform::AptPackageLists
