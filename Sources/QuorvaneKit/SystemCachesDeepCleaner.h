#pragma once

#include "HostPaths.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

namespace zelvix {

namespace platform {
class DesktopCacheRefresher;
class ToolRunner;
} // namespace platform

/// Refreshes system caches the user cannot easily reach (font databases, the preview
/// thumbnail cache, the icon database, the DNS cache), deletes the user's old crash and
/// diagnostic reports and restarts the Dock. Keeps no state: every operation blocks its
/// thread until its child processes have ended, and any thread may call it (smart care calls
/// `flushDNSCache` and `cleanCrashReports` from its worker).
class SystemCachesDeepCleaner
{
public:
    using Clock = std::chrono::system_clock;

    /// What one refresh of everything achieved.
    struct DeepCleanResult
    {
        bool fonts = false;
        bool quickLook = false;
        bool icons = false;
        bool dns = false;
        int removedCrashReports = 0;
        std::int64_t freedCrashBytes = 0;

        bool operator==(const DeepCleanResult&) const = default;
    };

    /// The crash reports removed and the bytes they held.
    struct CrashReportCleanup
    {
        int removedCount = 0;
        std::int64_t freedBytes = 0;

        bool operator==(const CrashReportCleanup&) const = default;
    };

    /// What the cleaner works through; the pointed-to services must outlive it.
    struct Environment
    {
        platform::HostPaths paths;
        platform::ToolRunner* runner = nullptr;
        /// The desktop's font and thumbnail caches, used in place of the font database and
        /// preview tools; null runs those tools.
        platform::DesktopCacheRefresher* desktopCaches = nullptr;
        std::function<Clock::time_point()> now;

        /// This host: real home and tools, the desktop's caches, the system clock.
        static Environment host();
    };

    static inline const QString fontTool = QStringLiteral("/usr/bin/atsutil");
    static inline const QString quickLookTool = QStringLiteral("/usr/bin/qlmanage");
    static inline const QString launchServicesTool =
        QStringLiteral("/System/Library/Frameworks/CoreServices.framework/Frameworks/"
                       "LaunchServices.framework/Support/lsregister");
    static inline const QString killallTool = QStringLiteral("/usr/bin/killall");
    /// Below the home folder.
    static inline const QString crashReportsFolder = QStringLiteral("Library/Logs/DiagnosticReports");

    /// The one cleaner of the process, over this host; made on first use.
    static SystemCachesDeepCleaner& shared();

    /// A cleaner over this host.
    SystemCachesDeepCleaner();
    explicit SystemCachesDeepCleaner(Environment environment);

    bool cleanFontCaches() const;
    /// True only when the preview caches were really refreshed (both runs of the preview
    /// tool exited 0, or the thumbnail cache was emptied).
    bool cleanQuickLookCaches() const;
    /// False without running anything when the register tool is not at its path.
    bool rebuildLaunchServicesIconCache() const;
    /// The system's one DNS flush (`DnsCacheFlush`); true only when the resolver flushed.
    bool flushDNSCache() const;
    /// Permanently removes the crash and diagnostic reports (".ips", ".crash", ".diag",
    /// ".panic", any case) directly in the reports folder whose modification lies strictly
    /// before now minus `olderThanDays` days. Hidden entries and folders are never removed,
    /// links are judged and removed as links; a missing or unreadable folder gives (0, 0).
    CrashReportCleanup cleanCrashReports(int olderThanDays) const;
    /// Restarts the Dock; whether it worked is not asked.
    void restartDock() const;
    /// All of the above in order: fonts, preview caches, icons, DNS, reports older than
    /// 7 days, Dock.
    DeepCleanResult cleanAllDeepCaches() const;

private:
    Environment m_env;
};

} // namespace zelvix
