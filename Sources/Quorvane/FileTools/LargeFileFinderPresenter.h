#pragma once

#include "FileCategory.h"
#include "LargeFile.h"
#include "LargeFileItem.h"

#include <QLocale>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QCollator;

namespace zelvix {

/// What the large-file screen shows, as pure functions of its state.
namespace LargeFileFinderPresenter {

/// The thresholds the configuration bar offers, in order.
inline constexpr std::array<std::int64_t, 5> kThresholds = {50'000'000, 100'000'000, 250'000'000, 500'000'000,
                                                            1'000'000'000};
inline constexpr std::int64_t kDefaultThreshold = 100'000'000;

/// The pill's label: "50M" ... "1GB"; any other size in the file style.
QString formatThreshold(std::int64_t bytes);
/// The name of a sort mode ("size"), which names its pill.
QString rawValue(LargeFileSortMode mode);

/// A collator for the name sort: case ignored, digit runs by value ("clip2" before
/// "clip10"), in `locale`. Make it once and keep it.
QCollator nameCollator(const QLocale& locale);

/// The files shown: of `category` (all for `all`), passing `age` at `now`, whose name or
/// path contains the lower-cased, untrimmed `query`; ordered by `mode`, ties kept in the
/// order of `files`. The date sort puts the newest first and undated files last.
std::vector<LargeFile> filteredFiles(const std::vector<LargeFile>& files, FileCategory category,
                                     LargeFileAgeFilter age, const QString& query, LargeFileSortMode mode,
                                     LargeFile::Date now, const QCollator& collator);
/// `all`, then each kind some file is of, in declaration order.
std::vector<FileCategory> availableCategories(const std::vector<LargeFile>& files);

/// The sizes of every file of `files` whose id is selected, shown or not.
std::int64_t selectedReclaimableBytes(const std::vector<LargeFile>& files, const QSet<QString>& selected);
/// The selected files of `files`, in their order.
std::vector<LargeFile> selectedFiles(const std::vector<LargeFile>& files, const QSet<QString>& selected);
/// The ids of the shown files undated or at least 365 days old at `now`.
QSet<QString> olderThanYearIds(const std::vector<LargeFile>& shown, LargeFile::Date now);
/// The ids of the shown archives and installers.
QSet<QString> archiveIds(const std::vector<LargeFile>& shown);
/// Whether the select-all toggle reads "Deselect All": something is selected and every
/// shown file is.
bool allShownSelected(const std::vector<LargeFile>& shown, const QSet<QString>& selected);
/// The bottom bar's summary: the reclaimable size while something is selected, else the
/// number of shown files with "item" or "items".
QString summaryText(const std::vector<LargeFile>& files, const std::vector<LargeFile>& shown,
                    const QSet<QString>& selected);
/// `files` without those whose id is in `trashed`, in order.
/// The rows of `shown`: sizes in the file style, the modification day in `locale`, paths with
/// `home` as "~", ticked as in `selected`.
std::vector<LargeFileItem> fileItems(const std::vector<LargeFile>& shown, const QSet<QString>& selected,
                                     const QString& home, const QLocale& locale);
std::vector<LargeFile> withoutTrashed(const std::vector<LargeFile>& files, const QSet<QString>& trashed);

} // namespace LargeFileFinderPresenter

} // namespace zelvix
