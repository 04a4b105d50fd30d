#pragma once

#include "maintenance/AppLeftoverItem.h"

#include "HostPaths.h"

#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <vector>

namespace zelvix {

/// Finds data that removed applications left in "Library/Application Support" and
/// "Library/Saved Application State": entries that match no installed application, have
/// not changed for 14 days and are large enough to matter. Only reports; never changes
/// anything. Stateless; any thread (never the main thread: it measures whole trees).
class AppLeftoversInspector
{
public:
    using Clock = std::chrono::system_clock;

    explicit AppLeftoversInspector(platform::HostPaths paths = platform::HostPaths(),
                                   std::function<Clock::time_point()> now = &Clock::now);

    /// The leftovers, largest first (equal sizes keep the order found).
    std::vector<AppLeftoverItem> scanLeftovers() const;

    /// Lower-cased names, names without blanks and bundle identifiers of installed applications.
    QSet<QString> collectInstalledAppSignatures() const;
    /// Whether the entry name belongs to an installed application.
    static bool isKnownInstalledApp(const QString& name, const QSet<QString>& installedApps);
    /// The name shown for an entry ("com.example.myEditor" gives "Myeditor").
    static QString cleanDisplayName(const QString& name);
    /// True when the lower-cased name starts with one of the built-in skip prefixes.
    static bool hasSkipPrefix(const QString& name);

private:
    platform::HostPaths m_paths;
    std::function<Clock::time_point()> m_now;
};

} // namespace zelvix
