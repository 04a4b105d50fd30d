#pragma once

#include "CategoryPillRow.h"
#include "file-tools/DuplicateAutoSelectRule.h"
#include "duplicates/DuplicateGroup.h"
#include "DuplicateGroupItem.h"
#include "FileCategory.h"
#include "FileCategoryPill.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QList>

#include <cstdint>
#include <vector>

namespace zelvix::DuplicateFinderPresenter {

/// Per group id, the id of the file that stays.
using KeepSelections = QHash<QString, QString>;

/// The groups shown: those of `category` (by their first file; `all` keeps every group)
/// whose files' names or paths contain `query` in any case. The query is not trimmed.
std::vector<DuplicateGroup> filteredGroups(const std::vector<DuplicateGroup>& groups, FileCategory category,
                                           const QString& query);
/// `all`, then each kind that is the kind of some group, in declaration order.
std::vector<FileCategory> availableCategories(const std::vector<DuplicateGroup>& groups);
/// The bar shows with `all` and at least two real kinds.
bool showsCategoryBar(const std::vector<FileCategory>& available);
/// The pills in rows: one row below five, else (n + 1) / 2 and the rest.
std::vector<std::vector<FileCategory>> categoryRows(const std::vector<FileCategory>& available);

/// The category bar's pills in their rows, `selected` marked.
std::vector<std::vector<FileCategoryPill>> categoryPills(const std::vector<FileCategory>& available,
                                                         FileCategory selected);
/// The rows as the QML bar takes them.
QList<CategoryPillRow> categoryPillRows(const std::vector<std::vector<FileCategoryPill>>& rows);

/// The header's counter ("2 / 5").
QString counterText(std::size_t shown, std::size_t total);

/// The id of the file that stays in `group`: the chosen one, else the first.
QString keptFileId(const DuplicateGroup& group, const KeepSelections& keep);
/// One copy's size times the number of copies, summed over every group.
std::int64_t totalWastedBytes(const std::vector<DuplicateGroup>& groups);
/// Sets, for every group, the first file the rule does not propose as a copy as the one
/// that stays; a group the rule leaves without such a file keeps its entry.
void applyRule(DuplicateAutoSelectRule rule, const std::vector<DuplicateGroup>& groups, KeepSelections& keep);
/// Every file but the kept one of every group, in order.
std::vector<DuplicateFile> removalList(const std::vector<DuplicateGroup>& groups, const KeepSelections& keep);
/// The groups without the files that moved; a group left with fewer than two files goes.
std::vector<DuplicateGroup> withoutMoved(const std::vector<DuplicateGroup>& groups, const QStringList& moved);

/// The cards of `shown`: each file's path with `home` as "~", and the file that stays.
std::vector<DuplicateGroupItem> groupItems(const std::vector<DuplicateGroup>& shown, const KeepSelections& keep,
                                           const QString& home);

/// Sizes in the file style ("1.5 MB").
QString bytesText(std::int64_t bytes);
/// "Freed 1.5 MB".
QString freedText(std::int64_t bytes);
/// "Wasted space: 1.5 MB".
QString wastedText(std::int64_t bytes);

} // namespace zelvix::DuplicateFinderPresenter
