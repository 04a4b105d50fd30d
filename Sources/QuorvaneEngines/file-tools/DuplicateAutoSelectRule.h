#pragma once

#include "duplicates/DuplicateGroup.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zelvix {

/// The duplicate finder's keep rules (QML: the namespace `DuplicateAutoSelectRules`, whose
/// enumeration the rule menu's entries carry and the screen takes back,
/// `DuplicateAutoSelectRules.DuplicateAutoSelectRule.keepNewest`).
namespace DuplicateAutoSelectRules {
Q_NAMESPACE

/// How the copy that stays in each group of duplicates is chosen.
enum class DuplicateAutoSelectRule { keepOldest, keepNewest, keepInDocuments };
Q_ENUM_NS(DuplicateAutoSelectRule)

inline constexpr std::array<DuplicateAutoSelectRule, 3> allCases = {DuplicateAutoSelectRule::keepOldest,
                                                                    DuplicateAutoSelectRule::keepNewest,
                                                                    DuplicateAutoSelectRule::keepInDocuments};

/// The case name ("keepOldest"), which names the rule's menu entry.
QString rawValue(DuplicateAutoSelectRule rule);
/// The rule whose case name is `text`; nothing for any other text.
std::optional<DuplicateAutoSelectRule> fromRawValue(const QString& text);
/// The menu title, a fixed Polish text ("Zachowaj najstarszy (Oryginał)").
QString title(DuplicateAutoSelectRule rule);

/// The files of `group` proposed for removal, every file but the one the rule keeps; empty
/// for a group of fewer than two files.
std::vector<DuplicateFile> selectCopies(DuplicateAutoSelectRule rule, const DuplicateGroup& group);

} // namespace DuplicateAutoSelectRules

using DuplicateAutoSelectRule = DuplicateAutoSelectRules::DuplicateAutoSelectRule;

} // namespace zelvix
