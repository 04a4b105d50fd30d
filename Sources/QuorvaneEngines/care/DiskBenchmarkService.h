#pragma once

#include "care/DiskBenchmarkResult.h"
#include "care/DiskHardwareInfo.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

namespace zelvix {

class BenchmarkFileIO;
class DiskInfoSource;

/// Measures the start-up disk over a scratch file with the caches kept out of the way, and
/// asks the system for the disk's SMART verdict and description. Stateless: runs may overlap.
namespace DiskBenchmarkService {

/// Called on the running thread with the fraction done (0 to 1) and a status text; must
/// return at once.
using Progress = std::function<void(double fraction, const QString& text)>;

/// What a run works with; `system()` is this machine.
struct Environment
{
    BenchmarkFileIO* io = nullptr;
    /// Where the scratch file goes.
    QString folder;
    /// A new upper-case canonical UUID for each scratch file.
    std::function<QString()> newIdentifier;
    /// A monotonic clock in nanoseconds.
    std::function<std::int64_t()> nanoseconds;
    /// A uniformly distributed integer below the bound (which is at least 1).
    std::function<std::uint32_t(std::uint32_t bound)> uniform;
    DiskInfoSource* diskInfo = nullptr;
    /// The moment a result is assembled.
    std::function<QDateTime()> now;
    /// Asked between transfers: true ends the run at once, its scratch file removed, with
    /// `DiskBenchmarkCancelled`. Unset: never.
    std::function<bool()> cancelled;

    /// This machine; its runs end when `cancelRunsForQuit` is called.
    static Environment system();
};

/// Thrown by a run that was cancelled; not a failure the screen shows.
struct DiskBenchmarkCancelled : std::exception
{
    const char* what() const noexcept override { return "disk benchmark cancelled"; }
};

/// The start of every scratch file's name.
inline const char* const scratchPrefix = "zelvix_disk_speedtest_";

/// Ends every run on this machine's environment at its next transfer, for good: the
/// application is quitting and must not wait for a run to finish.
void cancelRunsForQuit();

/// The scratch folder: the temporary folder, or the user's cache folder of the app when the
/// temporary one lives in memory (a benchmark there would measure memory).
QString scratchFolder();

/// One whole run, blocking: call it off the main thread. It first removes the scratch files
/// earlier runs of this user left behind (see `BenchmarkFileIO::sweepLeftovers`), and holds
/// its own locked while it runs. Throws `DiskBenchmarkError` or `DiskBenchmarkCancelled`.
DiskBenchmarkResult runBenchmark(int fileSizeMB, bool includeRandom4K, const Progress& progress);
DiskBenchmarkResult runBenchmark(int fileSizeMB, bool includeRandom4K, const Progress& progress,
                                 const Environment& environment);

/// Verified, the verdict as the utility printed it, or no data when there is no readable
/// verdict. Blocking.
SmartStatus checkSMARTStatus();
SmartStatus checkSMARTStatus(DiskInfoSource& source);
/// The disk's name and file system, each absent when the system did not tell it. Blocking.
DiskHardwareInfo checkDiskHardwareInfo();
DiskHardwareInfo checkDiskHardwareInfo(DiskInfoSource& source);

/// The verdict in the disk utility's output (absent output: the tool could not start).
SmartStatus smartStatusOf(const std::optional<QByteArray>& output);
/// A verdict as a state: verified when it names "verified" (in any case), else the verdict
/// trimmed as the tool's own word.
SmartStatus smartVerdictOf(const QString& verdict);
/// The disk utility's description: the Mac's disk name ("Macintosh HD (Apple Fabric SSD)")
/// and file system, and its lines as facts.
DiskHardwareInfo hardwareInfoOf(const std::optional<QByteArray>& output);

} // namespace DiskBenchmarkService

} // namespace zelvix
