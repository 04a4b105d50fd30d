#pragma once

#include "FileCategory.h"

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

    /// The path as walked; unique within one scan.
    QString id;
    /// The logical size, not what the file takes on disk.
    std::int64_t sizeBytes = 0;
    std::optional<Date> modifiedDate;
    /// When it was last read, as the mount records it.
    std::optional<Date> accessDate;
    FileCategory category = FileCategory::other;

    const QString& path() const { return id; }
    /// The last path component.
    QString name() const { return id.mid(id.lastIndexOf(QLatin1Char('/')) + 1); }
    /// The date the age filter and the date sort go by: last read, else last changed.
    std::optional<Date> date() const { return accessDate ? accessDate : modifiedDate; }
    bool operator==(const LargeFile&) const = default;
};

/// How old the listed files must be.
enum class LargeFileAgeFilter { all, olderThanYear, olderThan6Months, olderThanMonth };

namespace LargeFileAgeFilters {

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

} // namespace zelvix
