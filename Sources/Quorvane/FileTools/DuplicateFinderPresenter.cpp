#include "DuplicateFinderPresenter.h"

#include "texts/ByteSizes.h"
#include "FileCategory.h"
#include "file-tools/HomeAbbreviation.h"
#include "texts/Text.h"

#include <QSet>

#include <algorithm>

namespace zelvix::DuplicateFinderPresenter {
namespace {

QString lastComponent(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool matches(const DuplicateGroup& group, const QString& lowered)
{
    return std::any_of(group.files.begin(), group.files.end(), [&](const DuplicateFile& file) {
        return lastComponent(file.path()).toLower().contains(lowered) || file.path().toLower().contains(lowered);
    });
}

} // namespace

std::vector<DuplicateGroup> filteredGroups(const std::vector<DuplicateGroup>& groups, FileCategory category,
                                           const QString& query)
{
    const QString lowered = query.toLower();
    std::vector<DuplicateGroup> out;
    for (const DuplicateGroup& group : groups) {
        if (category != FileCategory::all && group.category() != category)
            continue;
        if (!query.isEmpty() && !matches(group, lowered))
            continue;
        out.push_back(group);
    }
    return out;
}

std::vector<FileCategory> availableCategories(const std::vector<DuplicateGroup>& groups)
{
    std::vector<FileCategory> out{FileCategory::all};
    for (FileCategory category : FileCategories::allCases) {
        if (category == FileCategory::all)
            continue;
        if (std::any_of(groups.begin(), groups.end(),
                        [&](const DuplicateGroup& group) { return group.category() == category; }))
            out.push_back(category);
    }
    return out;
}

bool showsCategoryBar(const std::vector<FileCategory>& available)
{
    return available.size() >= 3;
}

std::vector<std::vector<FileCategory>> categoryRows(const std::vector<FileCategory>& available)
{
    if (available.size() < 5)
        return {available};
    const auto split = available.begin() + std::ptrdiff_t((available.size() + 1) / 2);
    return {{available.begin(), split}, {split, available.end()}};
}

QString counterText(std::size_t shown, std::size_t total)
{
    return QString::number(shown) + QStringLiteral(" / ") + QString::number(total);
}

QString keptFileId(const DuplicateGroup& group, const KeepSelections& keep)
{
    const auto chosen = keep.constFind(group.id);
    if (chosen != keep.constEnd())
        return *chosen;
    return group.files.empty() ? QString() : group.files.front().id;
}

std::int64_t totalWastedBytes(const std::vector<DuplicateGroup>& groups)
{
    std::int64_t total = 0;
    for (const DuplicateGroup& group : groups)
        total += group.wastedBytes();
    return total;
}

void applyRule(DuplicateAutoSelectRule rule, const std::vector<DuplicateGroup>& groups, KeepSelections& keep)
{
    for (const DuplicateGroup& group : groups) {
        QSet<QString> copies;
        for (const DuplicateFile& copy : DuplicateAutoSelectRules::selectCopies(rule, group))
            copies.insert(copy.id);
        const auto kept = std::find_if(group.files.begin(), group.files.end(),
                                       [&](const DuplicateFile& file) { return !copies.contains(file.id); });
        if (kept != group.files.end())
            keep.insert(group.id, kept->id);
    }
}

std::vector<DuplicateFile> removalList(const std::vector<DuplicateGroup>& groups, const KeepSelections& keep)
{
    std::vector<DuplicateFile> out;
    for (const DuplicateGroup& group : groups) {
        const QString kept = keptFileId(group, keep);
        for (const DuplicateFile& file : group.files) {
            if (file.id != kept)
                out.push_back(file);
        }
    }
    return out;
}

std::vector<DuplicateGroup> withoutMoved(const std::vector<DuplicateGroup>& groups, const QStringList& moved)
{
    const QSet<QString> gone(moved.begin(), moved.end());
    std::vector<DuplicateGroup> out;
    for (DuplicateGroup group : groups) {
        std::erase_if(group.files, [&](const DuplicateFile& file) { return gone.contains(file.id); });
        if (group.files.size() >= 2)
            out.push_back(std::move(group));
    }
    return out;
}

std::vector<std::vector<FileCategoryPill>> categoryPills(const std::vector<FileCategory>& available,
                                                         FileCategory selected)
{
    std::vector<std::vector<FileCategoryPill>> rows;
    for (const auto& row : categoryRows(available)) {
        std::vector<FileCategoryPill> pills;
        for (FileCategory category : row) {
            pills.push_back({{FileCategories::rawValue(category), FileCategories::title(category),
                              FileCategories::symbol(category), category == selected},
                             category});
        }
        rows.push_back(std::move(pills));
    }
    return rows;
}

QList<CategoryPillRow> categoryPillRows(const std::vector<std::vector<FileCategoryPill>>& rows)
{
    QList<CategoryPillRow> out;
    out.reserve(qsizetype(rows.size()));
    for (const auto& row : rows)
        out.append({QList<FileCategoryPill>(row.begin(), row.end())});
    return out;
}

std::vector<DuplicateGroupItem> groupItems(const std::vector<DuplicateGroup>& shown, const KeepSelections& keep,
                                           const QString& home)
{
    std::vector<DuplicateGroupItem> rows;
    for (const DuplicateGroup& group : shown) {
        DuplicateGroupItem row;
        row.id = group.id;
        row.symbol = FileCategories::symbol(group.category());
        row.sizeText = bytesText(group.files.empty() ? 0 : group.files.front().sizeBytes);
        row.countText = t("duplicatesFilesCount"_key, int(group.files.size()));
        for (const DuplicateFile& file : group.files)
            row.files.append({file.id, abbreviatingHome(file.path(), home)});
        row.keptFileId = keptFileId(group, keep);
        rows.push_back(std::move(row));
    }
    return rows;
}

QString bytesText(std::int64_t bytes)
{
    return ByteSizes::text(bytes, platform::ByteCountStyle::file);
}

QString freedText(std::int64_t bytes)
{
    return t("resultFreedAmount"_key, bytesText(bytes));
}

QString wastedText(std::int64_t bytes)
{
    return t("duplicatesWasted"_key, bytesText(bytes));
}

} // namespace zelvix::DuplicateFinderPresenter
