#include "LargeFile.h"

namespace zelvix::LargeFileAgeFilters {

QString label(LargeFileAgeFilter filter)
{
    switch (filter) {
    case LargeFileAgeFilter::all:
        return QStringLiteral("Wszystkie");
    case LargeFileAgeFilter::olderThanYear:
        return QStringLiteral("> 1 rok");
    case LargeFileAgeFilter::olderThan6Months:
        return QStringLiteral("> 6 mies.");
    case LargeFileAgeFilter::olderThanMonth:
        return QStringLiteral("> 1 mies.");
    }
    return {};
}

std::int64_t minimumAgeSeconds(LargeFileAgeFilter filter)
{
    switch (filter) {
    case LargeFileAgeFilter::all:
        return 0;
    case LargeFileAgeFilter::olderThanYear:
        return 31'536'000;
    case LargeFileAgeFilter::olderThan6Months:
        return 15'552'000;
    case LargeFileAgeFilter::olderThanMonth:
        return 2'592'000;
    }
    return 0;
}

bool matches(LargeFileAgeFilter filter, const std::optional<LargeFile::Date>& date, LargeFile::Date now)
{
    if (!date || filter == LargeFileAgeFilter::all)
        return true;
    return now - *date >= std::chrono::seconds(minimumAgeSeconds(filter));
}

} // namespace zelvix::LargeFileAgeFilters
