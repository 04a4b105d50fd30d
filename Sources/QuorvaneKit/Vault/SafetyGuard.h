#pragma once

#include "HostPaths.h"
#include "SafetyError.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace zelvix {

/// Vets a file URL before the security module moves it out of its place: empty paths, NUL
/// characters, the operating system's protected folders and symbolic links that lead out of
/// the folders they appear to live in are refused with a `SafetyError`. Holds no state
/// besides the host it resolves links on; any thread, any number of calls at once.
class SafetyGuard
{
public:
    static constexpr int maxFilesPerBatch = 500;

    /// The guard on the real host.
    static const SafetyGuard& shared();

    /// Links are resolved inside the host's system root (the home folder as it is).
    explicit SafetyGuard(platform::HostPaths hostPaths = platform::HostPaths());

    /// Throws the first refusal; accepts by returning.
    void validatePath(const QUrl& url) const;
    /// Refuses more than `maxFilesPerBatch` URLs before looking at any, then validates
    /// them in order and rethrows the first refusal.
    void validateBatch(const QList<QUrl>& urls) const;

    /// The text and protected-folder checks alone (no link traversal rule), for a place a
    /// file is about to be put back into.
    void validateDestination(const QUrl& url) const;

    /// Folds the "/private/var", "/private/tmp" and "/private/etc" forms to their short forms.
    static QString canonicalizeMacOSFirmlinks(const QString& path);

    /// The path with every symbolic link in it resolved on this guard's host.
    QString resolvingSymlinks(const QString& path) const;

private:
    /// Throws for an empty or NUL-holding path.
    static void checkText(const QString& path);
    /// Throws when the resolved path lies in a protected folder.
    static void checkProtected(const QString& resolved);

    platform::HostPaths m_hostPaths;
};

} // namespace zelvix
