#pragma once

#include "DuplicateGroup.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zelvix {

/// How the copy that stays in each group of duplicates is chosen.
enum class DuplicateAutoSelectRule { keepOldest, keepNewest, keepInDocuments };

namespace DuplicateAutoSelectRules {

inline constexpr std::array<DuplicateAutoSelectRule, 3> allCases = {DuplicateAutoSelectRule::keepOldest,
                                                                    DuplicateAutoSelectRule::keepNewest,
                                                                    DuplicateAutoSelectRule::keepInDocuments};

/// The case name ("keepOldest").
QString rawValue(DuplicateAutoSelectRule rule);
/// The rule whose case name is `text`; nothing for any other text.
std::optional<DuplicateAutoSelectRule> fromRawValue(const QString& text);
/// The menu title, a fixed Polish text ("Zachowaj najstarszy (Oryginał)").
QString title(DuplicateAutoSelectRule rule);

/// The files of `group` proposed for removal, every file but the one the rule keeps; empty
/// for a group of fewer than two files.
std::vector<DuplicateFile> selectCopies(DuplicateAutoSelectRule rule, const DuplicateGroup& group);

} // namespace DuplicateAutoSelectRules

} // namespace zelvix
