#include "LargeFileFinderPresenter.h"

#include "ByteCountFormatter.h"
#include "DateFormat.h"
#include "DuplicateFinderPresenter.h"
#include "file-tools/HomeAbbreviation.h"
#include "tools/SearchQuery.h"
#include "texts/Text.h"

#include <QCollator>
#include <QDateTime>

#include <algorithm>

namespace zelvix::LargeFileFinderPresenter {

QString formatThreshold(std::int64_t bytes)
{
    switch (bytes) {
    case 50'000'000:
        return QStringLiteral("50M");
    case 100'000'000:
        return QStringLiteral("100M");
    case 250'000'000:
        return QStringLiteral("250M");
    case 500'000'000:
        return QStringLiteral("500M");
    case 1'000'000'000:
        return QStringLiteral("1GB");
    default:
        return DuplicateFinderPresenter::bytesText(bytes);
    }
}

QString rawValue(LargeFileSortMode mode)
{
    switch (mode) {
    case LargeFileSortMode::size:
        return QStringLiteral("size");
    case LargeFileSortMode::date:
        return QStringLiteral("date");
    case LargeFileSortMode::name:
        return QStringLiteral("name");
    }
    return {};
}

QCollator nameCollator(const QLocale& locale)
{
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

std::vector<LargeFile> filteredFiles(const std::vector<LargeFile>& files, FileCategory category,
                                     LargeFileAgeFilter age, const QString& query, LargeFileSortMode mode,
                                     LargeFile::Date now, const QCollator& collator)
{
    const QString lowered = SearchQuery::lowered(query);
    std::vector<LargeFile> out;
    for (const LargeFile& file : files) {
        if (category != FileCategory::all && file.category != category)
            continue;
        if (!LargeFileAgeFilters::matches(age, file.date(), now))
            continue;
        if (!lowered.isEmpty() && !SearchQuery::lowered(file.name()).contains(lowered) &&
            !SearchQuery::lowered(file.path()).contains(lowered))
            continue;
        out.push_back(file);
    }
    switch (mode) {
    case LargeFileSortMode::size:
        std::stable_sort(out.begin(), out.end(),
                         [](const LargeFile& a, const LargeFile& b) { return a.sizeBytes > b.sizeBytes; });
        break;
    case LargeFileSortMode::date:
        std::stable_sort(out.begin(), out.end(), [](const LargeFile& a, const LargeFile& b) {
            return a.date().value_or(LargeFile::Date::min()) > b.date().value_or(LargeFile::Date::min());
        });
        break;
    case LargeFileSortMode::name:
        std::stable_sort(out.begin(), out.end(), [&](const LargeFile& a, const LargeFile& b) {
            return collator.compare(a.name(), b.name()) < 0;
        });
        break;
    }
    return out;
}

std::vector<FileCategory> availableCategories(const std::vector<LargeFile>& files)
{
    std::vector<FileCategory> out;
    for (FileCategory category : FileCategories::allCases) {
        if (category == FileCategory::all || std::any_of(files.begin(), files.end(), [&](const LargeFile& f) {
                return f.category == category;
            }))
            out.push_back(category);
    }
    return out;
}

std::int64_t selectedReclaimableBytes(const std::vector<LargeFile>& files, const QSet<QString>& selected)
{
    std::int64_t total = 0;
    for (const LargeFile& file : files) {
        if (selected.contains(file.id))
            total += file.sizeBytes;
    }
    return total;
}

std::vector<LargeFile> selectedFiles(const std::vector<LargeFile>& files, const QSet<QString>& selected)
{
    std::vector<LargeFile> out;
    std::copy_if(files.begin(), files.end(), std::back_inserter(out),
                 [&](const LargeFile& file) { return selected.contains(file.id); });
    return out;
}

QSet<QString> olderThanYearIds(const std::vector<LargeFile>& shown, LargeFile::Date now)
{
    QSet<QString> out;
    for (const LargeFile& file : shown) {
        if (LargeFileAgeFilters::matches(LargeFileAgeFilter::olderThanYear, file.date(), now))
            out.insert(file.id);
    }
    return out;
}

QSet<QString> archiveIds(const std::vector<LargeFile>& shown)
{
    QSet<QString> out;
    for (const LargeFile& file : shown) {
        if (file.category == FileCategory::archives)
            out.insert(file.id);
    }
    return out;
}

bool allShownSelected(const std::vector<LargeFile>& shown, const QSet<QString>& selected)
{
    return !selected.isEmpty() && std::all_of(shown.begin(), shown.end(), [&](const LargeFile& file) {
        return selected.contains(file.id);
    });
}

QString summaryText(const std::vector<LargeFile>& files, const std::vector<LargeFile>& shown,
                    const QSet<QString>& selected)
{
    if (!selected.isEmpty())
        return t("largeFilesReclaimable"_key,
                 DuplicateFinderPresenter::bytesText(selectedReclaimableBytes(files, selected)));
    return QString::number(shown.size()) + QLatin1Char(' ') +
           t(shown.size() == 1 ? "diskScanItemsCountOne"_key : "diskScanItemsCountMany"_key);
}

std::vector<LargeFileItem> fileItems(const std::vector<LargeFile>& shown, const QSet<QString>& selected,
                                     const QString& home, const QLocale& locale)
{
    std::vector<LargeFileItem> rows;
    for (const LargeFile& file : shown) {
        QString dateText;
        if (const auto date = file.date()) {
            const QDateTime moment = QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(*date));
            dateText = platform::DateFormat::mediumDate(moment.date(), locale);
        }
        rows.push_back({file.id, file.name(), FileCategories::symbol(file.category),
                        DuplicateFinderPresenter::bytesText(file.sizeBytes), dateText, abbreviatingHome(file.path(), home),
                        selected.contains(file.id)});
    }
    return rows;
}

std::vector<LargeFile> withoutTrashed(const std::vector<LargeFile>& files, const QSet<QString>& trashed)
{
    std::vector<LargeFile> out;
    std::copy_if(files.begin(), files.end(), std::back_inserter(out),
                 [&](const LargeFile& file) { return !trashed.contains(file.id); });
    return out;
}

} // namespace zelvix::LargeFileFinderPresenter
