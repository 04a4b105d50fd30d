#pragma once

#include "FileCategory.h"
#include "NativePath.h"

#include <QObject>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace zelvix {

/// One file the large-file finder found.
struct LargeFile
{
    using Date = std::chrono::system_clock::time_point;

    /// The row's identity, unique within one scan: the walked path's `identifier()`.
    QString id;
    /// The logical size, not what the file takes on disk.
    std::int64_t sizeBytes = 0;
    std::optional<Date> modifiedDate;
    /// When it was last read, as the mount records it.
    std::optional<Date> accessDate;
    FileCategory category = FileCategory::other;
    /// The file as walked, byte for byte: what the actions take. A record made from text
    /// alone (a sample) leaves it empty and is named by its id.
    platform::NativePath nativePath;

    /// The file to act on.
    platform::NativePath location() const { return nativePath.isEmpty() ? platform::NativePath::fromText(id) : nativePath; }
    /// The path for showing and searching.
    QString path() const { return location().displayText(); }
    /// The last path component, for showing.
    QString name() const { return location().displayName(); }
    /// The date the age filter and the date sort go by: last read, else last changed.
    std::optional<Date> date() const { return accessDate ? accessDate : modifiedDate; }
    bool operator==(const LargeFile&) const = default;
};

/// The ages the large-file list filters by (QML: the namespace `LargeFileAgeFilters`, whose
/// enumeration the age pills carry and the screen takes back,
/// `LargeFileAgeFilters.LargeFileAgeFilter.olderThanYear`).
namespace LargeFileAgeFilters {
Q_NAMESPACE

/// How old the listed files must be.
enum class LargeFileAgeFilter { all, olderThanYear, olderThan6Months, olderThanMonth };
Q_ENUM_NS(LargeFileAgeFilter)

inline constexpr std::array<LargeFileAgeFilter, 4> allCases = {
    LargeFileAgeFilter::all, LargeFileAgeFilter::olderThanYear, LargeFileAgeFilter::olderThan6Months,
    LargeFileAgeFilter::olderThanMonth};

/// The pill's label ("> 1 rok"); also the filter's stored name.
QString label(LargeFileAgeFilter filter);
/// The least age in seconds; 0 for `all`.
std::int64_t minimumAgeSeconds(LargeFileAgeFilter filter);
/// Whether a file of `date` passes at `now`: an undated file passes every filter, a dated
/// one when it is at least the filter's age (inclusive); a future date passes only `all`.
bool matches(LargeFileAgeFilter filter, const std::optional<LargeFile::Date>& date, LargeFile::Date now);

} // namespace LargeFileAgeFilters

using LargeFileAgeFilter = LargeFileAgeFilters::LargeFileAgeFilter;

/// The orders of the large-file list (QML: the namespace `LargeFileSortModes`, whose enumeration
/// the sort pills carry and the screen takes back, `LargeFileSortModes.LargeFileSortMode.name`).
namespace LargeFileSortModes {
Q_NAMESPACE

/// How the large-file list is ordered.
enum class LargeFileSortMode { size, date, name };
Q_ENUM_NS(LargeFileSortMode)

inline constexpr std::array<LargeFileSortMode, 3> allCases = {LargeFileSortMode::size, LargeFileSortMode::date,
                                                              LargeFileSortMode::name};

} // namespace LargeFileSortModes

using LargeFileSortMode = LargeFileSortModes::LargeFileSortMode;

} // namespace zelvix
