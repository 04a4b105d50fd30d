#pragma once

#include "HostPaths.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// Finds an installed application by its bundle identifier: the top-level ".app" bundles of
/// the system, system-provided and personal Applications folders, in that order, compared by
/// the "CFBundleIdentifier" of their Info.plist. Subfolders are not searched. Nothing is
/// cached; unreadable folders and lists are skipped. Reads only; any thread.
class ApplicationLocator
{
public:
    static inline const QString systemApplications = QStringLiteral("/Applications");
    static inline const QString providedApplications = QStringLiteral("/System/Applications");
    static inline const QString personalApplications = QStringLiteral("Applications");

    ApplicationLocator() = default;
    explicit ApplicationLocator(platform::HostPaths paths) : m_paths(std::move(paths)) {}

    /// The logical path of the first bundle whose identifier equals `bundleIdentifier`
    /// exactly; absent when none does.
    std::optional<QString> applicationPath(const QString& bundleIdentifier) const;

    /// The three folders searched, as logical paths, in order.
    QStringList searchFolders() const;

    const platform::HostPaths& paths() const { return m_paths; }

private:
    platform::HostPaths m_paths;
};

} // namespace zelvix
