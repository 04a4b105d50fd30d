#pragma once

#include "ScanSession.h"
#include "design/Tint.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// One chip of the findings' filter bar: "Wszystkie" (no severity) or one severity.
struct GuardFilterChip
{
    std::optional<ThreatSeverity> severity;
    /// "Krytyczny (2)".
    QString text;
    Tint tint = Tint::secondary;
    bool isSelected = false;

    friend bool operator==(const GuardFilterChip&, const GuardFilterChip&) = default;
};

/// One category section of the grouped list.
struct GuardFindingGroup
{
    FindingCategory category = FindingCategory::userLaunchAgent;
    QString title;
    /// "(n)".
    QString countText;
    QList<GuardFinding> findings;
};

/// Everything the findings list shows for one state of its filter and grouping.
struct GuardFindingsList
{
    /// "Wykrycia (n)", counting the active findings whatever the filter.
    QString headerTitle;
    /// The CSV button, with at least one active finding.
    bool showsExport = false;
    /// "Izoluj Wszystkie", while an active finding of the screen can be moved into the vault.
    bool showsQuarantineAll = false;
    /// "Izolować 2 elementy?" (the noun as the count needs it): what the controller's batch moves, every active finding of the
    /// session that can be moved, also those the severity filter or the low-severity setting
    /// leave off the screen.
    QString quarantineAllQuestion;
    QList<GuardFilterChip> chips;
    /// The active findings that pass the filter, in the session's order.
    QList<GuardFinding> shown;
    /// While grouping: the shown findings by category, the most severe group first.
    QList<GuardFindingGroup> groups;
    /// The empty state's explanation and whether it offers "Wyczyść filtr".
    QString emptyText;
    bool showsClearFilter = false;
};

/// The Guard findings screen's rules.
namespace GuardFindingsPresenter {

/// The session's findings neither ignored nor quarantined, in order; with
/// `ignoreLowSeverity` also without `info` and `low` ones, as that setting promises.
QList<GuardFinding> activeFindings(const std::optional<ScanSession>& session, bool ignoreLowSeverity);
/// The active findings of the filter's severity (all without a filter), order kept.
QList<GuardFinding> shownFindings(const QList<GuardFinding>& active, std::optional<ThreatSeverity> filter);
/// "Wszystkie", then one chip per severity from `critical` down that an active finding has.
QList<GuardFilterChip> chips(const QList<GuardFinding>& active, std::optional<ThreatSeverity> filter);
/// By category, groups ordered by their worst severity (a stable sort: groups whose worst
/// severities tie keep the order of their first findings).
QList<GuardFindingGroup> groups(const QList<GuardFinding>& shown);
/// The empty state's explanation: the filter's level named, or the all-clear text.
QString emptyText(std::optional<ThreatSeverity> filter);
GuardFindingsList list(const std::optional<ScanSession>& session, std::optional<ThreatSeverity> filter,
                       bool groupByCategory, bool ignoreLowSeverity);
/// The active findings "Izoluj Wszystkie" hands to the vault: those that can be moved.
QList<GuardFinding> quarantineAllTargets(const QList<GuardFinding>& active);
/// "Izolować 2 elementy?" (the noun as the count needs it).
QString quarantineAllQuestion(qsizetype count);

} // namespace GuardFindingsPresenter

} // namespace zelvix
