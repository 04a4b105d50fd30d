#pragma once

#include "HostPaths.h"
#include "ProtectedPlaces.h"
#include "SafetyError.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace zelvix {

/// Vets a file URL before a tool destroys it or moves it out of its place: empty paths, NUL
/// characters, the macOS protected folders, this system's own places (`ProtectedPlaces`)
/// and symbolic links that lead out of the folders they appear to live in are refused with
/// a `SafetyError`. "." and ".." are folded as written before links are compared, so a
/// path that only climbs is judged by where it lands. Holds no state besides the host and
/// the places it reads once; any thread, any number of calls at once.
class SafetyGuard
{
public:
    static constexpr int maxFilesPerBatch = 500;

    /// The guard on the real host.
    static const SafetyGuard& shared();

    /// Links are resolved inside the host's system root (the home folder as it is).
    /// `applicationPlaces` are the application's own folders, refused with all they hold.
    explicit SafetyGuard(platform::HostPaths hostPaths = platform::HostPaths(),
                         const QStringList& applicationPlaces = ProtectedPlaces::defaultApplicationPlaces(),
                         ProtectedPlaces::User user = ProtectedPlaces::currentUser());

    /// Throws the first refusal; accepts by returning.
    void validatePath(const QUrl& url) const;
    /// The same for a path as the file system stores it (links resolved on its bytes; the
    /// refusals carry its display text).
    void validatePath(const platform::NativePath& path) const;
    /// Refuses more than `maxFilesPerBatch` URLs before looking at any, then validates
    /// them in order and rethrows the first refusal.
    void validateBatch(const QList<QUrl>& urls) const;
    /// `validatePath` for a local path a tool is about to destroy or move.
    void validateLocalPath(const QString& path) const;
    /// Whether `validateLocalPath` accepts the path; for tools that only count refusals.
    bool admits(const QString& path) const;
    bool admits(const platform::NativePath& path) const;

    /// The text and protected-place checks alone (no link traversal rule), for the path a
    /// file is about to be put back at (which need not exist yet).
    void validateDestination(const QUrl& url) const;
    void validateDestination(const platform::NativePath& path) const;

    /// The places this guard protects.
    const ProtectedPlaces& places() const { return m_places; }

    /// Folds the "/private/var", "/private/tmp" and "/private/etc" forms to their short forms.
    static QString canonicalizeMacOSFirmlinks(const QString& path);

    /// The path with every symbolic link in it resolved on this guard's host.
    QString resolvingSymlinks(const QString& path) const;
    platform::NativePath resolvingSymlinks(const platform::NativePath& path) const;

private:
    /// Throws for an empty or NUL-holding path.
    static void checkText(const QString& path);
    /// Throws when the resolved path lies in a protected folder or place.
    void checkProtected(const platform::NativePath& resolved) const;

    platform::HostPaths m_hostPaths;
    ProtectedPlaces m_places;
};

} // namespace zelvix
