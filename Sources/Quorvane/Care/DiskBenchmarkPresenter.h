#pragma once

#include "DiskBenchmarkCards.h"
#include "care/DiskBenchmarkResult.h"
#include "design/Tint.h"

#include <QString>
#include <QList>

#include <optional>

namespace zelvix {

/// What the disk benchmark screen shows, as fixed texts. Pure functions; any thread.
namespace DiskBenchmarkPresenter {

/// The sample sizes offered, in MB.
inline constexpr int sampleSizes[] = {64, 128, 256, 512};

/// The badge: the result's SMART verdict, or "S.M.A.R.T. OK" before any result; green only for
/// a verified disk, grey without data, red for anything else the disk said.
/// The disk check's verdict in the interface language: verified and no data worded, any
/// other verdict (the tool's own word) as it came. The screen's badge and the system report
/// share it.
QString smartVerdictText(const SmartStatus& status);
QString badgeText(const std::optional<DiskBenchmarkResult>& result);
DiskBenchmark::BadgeTone badgeTone(const std::optional<DiskBenchmarkResult>& result);
/// The tone's colour: the system green, grey or red.
Tint badgeTint(DiskBenchmark::BadgeTone tone);

/// "%.0f" of a speed above 0, else "--".
QString speedText(double megabytesPerSecond);
/// The filled share of a speed card's bar: the speed out of 4000 MB/s, at most all of it.
double barFraction(double megabytesPerSecond);
/// "%.0f" of a present figure, else "--".
QString iopsText(const std::optional<double>& iops);
/// "%.1f MB/s" of a present figure above 0, else "Bloki 4 KB".
QString iopsDetail(const std::optional<double>& megabytesPerSecond);

/// The random cards show while the random test is on or the result holds a random figure.
bool showsRandomCards(bool includeRandom4K, const std::optional<DiskBenchmarkResult>& result);

/// The rating of the average of the two sequential speeds.
QString rating(const DiskBenchmarkResult& result);
/// The disk's name and kind ("<name> (NVMe SSD)"), the name "unknown" in the interface
/// language when no tool told it.
QString diskNameText(const std::optional<QString>& name, const std::optional<QString>& kind);
/// The file system's type, or "unknown" in the interface language when no tool told it.
QString fileSystemText(const std::optional<QString>& fileSystem);
/// "Nośnik: <disk> | Czas: <s>s | Próbka: <n> MB".
QString detailLine(const DiskBenchmarkResult& result);

/// The four sample-size chips, `selectedSizeMB`'s marked.
QList<DiskBenchmarkSizeChip> sizeChips(int selectedSizeMB);

} // namespace DiskBenchmarkPresenter

} // namespace zelvix
