/*
 * Picks which file of a duplicate group stays and returns the others, and maps the rules to their
 * identifiers and menu titles. A selection enters through `selectCopies`, which turns away groups
 * too small to have a copy and hands the rest to one helper per rule. The date rules sort a copy
 * of the files and drop the front one; the folder rule searches the group in its own order and
 * falls back to the oldest file.
 */
#include "file-tools/DuplicateAutoSelectRule.h"

#include "texts/Text.h"

#include <algorithm>

namespace zelvix::DuplicateAutoSelectRules {
namespace {

using Date = DuplicateFile::Date;

/// Every file but the first of the files ordered by `earlier` (stable, so ties keep the
/// group's order).
template <typename Before>
std::vector<DuplicateFile> allButFirst(std::vector<DuplicateFile> files, Before earlier)
{
    std::stable_sort(files.begin(), files.end(), earlier);
    // Needs at least one file, as erasing at the start of an empty vector is undefined; the size
    // check in `selectCopies` ensures it.
    files.erase(files.begin());
    return files;
}

std::vector<DuplicateFile> keepingOldest(const DuplicateGroup& group)
{
    // An undated file counts as the newest here, so a dated original wins.
    return allButFirst(group.files, [](const DuplicateFile& a, const DuplicateFile& b) {
        return a.modifiedDate.value_or(Date::max()) < b.modifiedDate.value_or(Date::max());
    });
}

std::vector<DuplicateFile> keepingNewest(const DuplicateGroup& group)
{
    // An undated file counts as the oldest here, so it stays only when no file has a later date.
    return allButFirst(group.files, [](const DuplicateFile& a, const DuplicateFile& b) {
        return a.modifiedDate.value_or(Date::min()) > b.modifiedDate.value_or(Date::min());
    });
}

bool isInDocumentsFolder(const DuplicateFile& file)
{
    return file.path().contains(QLatin1String("/Documents/")) || file.path().contains(QLatin1String("/Dokumenty/"));
}

std::vector<DuplicateFile> keepingInDocuments(const DuplicateGroup& group)
{
    // With several files in such folders the first in group order stays, whatever its date.
    const auto kept = std::find_if(group.files.begin(), group.files.end(), isInDocumentsFolder);
    if (kept == group.files.end())
        return keepingOldest(group);
    std::vector<DuplicateFile> copies;
    for (const DuplicateFile& file : group.files) {
        // Compared by id, not by position, so the remaining files keep the group's order.
        if (file.id != kept->id)
            copies.push_back(file);
    }
    return copies;
}

} // namespace

QString rawValue(DuplicateAutoSelectRule rule)
{
    switch (rule) {
    case DuplicateAutoSelectRule::keepOldest:
        return QStringLiteral("keepOldest");
    case DuplicateAutoSelectRule::keepNewest:
        return QStringLiteral("keepNewest");
    case DuplicateAutoSelectRule::keepInDocuments:
        return QStringLiteral("keepInDocuments");
    }
    return {};
}

std::optional<DuplicateAutoSelectRule> fromRawValue(const QString& text)
{
    // Reads the names back through `rawValue`, so a rule left out of `allCases` would not be
    // found.
    for (DuplicateAutoSelectRule rule : allCases) {
        if (rawValue(rule) == text)
            return rule;
    }
    return std::nullopt;
}

QString title(DuplicateAutoSelectRule rule)
{
    switch (rule) {
    case DuplicateAutoSelectRule::keepOldest:
        return t("duplicatesKeepOldestOriginal"_key);
    case DuplicateAutoSelectRule::keepNewest:
        return t("duplicatesKeepNewest"_key);
    case DuplicateAutoSelectRule::keepInDocuments:
        return t("duplicatesPreferDocuments"_key);
    }
    return {};
}

std::vector<DuplicateFile> selectCopies(DuplicateAutoSelectRule rule, const DuplicateGroup& group)
{
    if (group.files.size() < 2)
        return {};
    switch (rule) {
    case DuplicateAutoSelectRule::keepOldest:
        return keepingOldest(group);
    case DuplicateAutoSelectRule::keepNewest:
        return keepingNewest(group);
    case DuplicateAutoSelectRule::keepInDocuments:
        return keepingInDocuments(group);
    }
    return {};
}

} // namespace zelvix::DuplicateAutoSelectRules
