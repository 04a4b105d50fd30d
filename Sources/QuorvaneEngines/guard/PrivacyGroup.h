#pragma once

#include "guard/PrivacySection.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <span>

namespace zelvix {

/// The three groups of the Guard privacy hub (QML: the namespace `PrivacyGroups`, whose
/// enumeration the group tabs carry and the hub's navigation takes).
namespace PrivacyGroups {
Q_NAMESPACE

/// In the order every list of groups follows.
enum class PrivacyGroup { privacy, network, system };
Q_ENUM_NS(PrivacyGroup)

inline constexpr std::array<PrivacyGroup, 3> allCases = {PrivacyGroup::privacy, PrivacyGroup::network,
                                                         PrivacyGroup::system};

/// The group's fixed Polish title, also its identity ("Prywatność", "Sieć & Porty",
/// "System & Kernel").
QString rawValue(PrivacyGroup group);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<PrivacyGroup> fromRawValue(const QString& raw);
/// The case name ("privacy"), which names the group's tab.
QString caseName(PrivacyGroup group);
std::optional<PrivacyGroup> fromCaseName(const QString& name);
/// The system symbol of the group's tab and overview header.
QString icon(PrivacyGroup group);
/// The group's fixed, ordered sections: 4, 2 and 7 of them.
std::span<const PrivacySection> sections(PrivacyGroup group);
/// The first group, in group order, whose sections hold `section`; every section has one.
std::optional<PrivacyGroup> groupOf(PrivacySection section);

} // namespace PrivacyGroups

using PrivacyGroup = PrivacyGroups::PrivacyGroup;

} // namespace zelvix
