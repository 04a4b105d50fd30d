/*
 * Turns a scan session's findings into what the findings list shows: header, filter chips, visible
 * findings, category groups and the quarantine question. `list` ties the steps together:
 * `activeFindings` narrows the session, the header and chips count that narrowed list,
 * `shownFindings` then applies the chosen severity, and `groups` works on what is left. The
 * quarantine question goes back to the session with the low-severity setting off, so its number
 * can be larger than the header's. Nothing is kept between calls.
 */
#include "guard/GuardFindingsPresenter.h"
#include "guard-texts/GuardKindNames.h"
#include "PolishPlural.h"

#include "guard/GuardSeverityTints.h"
#include "NumberFormat.h"
#include "texts/Text.h"

#include <algorithm>
#include <numeric>

namespace zelvix::GuardFindingsPresenter {
namespace {

using platform::NumberFormat::integer;

QString chipText(const QString& label, qsizetype count)
{
    return label + QStringLiteral(" (") + integer(count) + QLatin1Char(')');
}

} // namespace

QList<GuardFinding> activeFindings(const std::optional<ScanSession>& session, bool ignoreLowSeverity)
{
    QList<GuardFinding> active;
    if (!session)
        return active;
    for (const GuardFinding& finding : session->findings) {
        if (!GuardFindings::isActive(finding))
            continue;
        // Depends on the enum's values rising with severity: `low` and whatever ranks beneath it
        // drop out together.
        if (ignoreLowSeverity && finding.severity <= ThreatSeverity::low)
            continue;
        active.append(finding);
    }
    return active;
}

QList<GuardFinding> shownFindings(const QList<GuardFinding>& active, std::optional<ThreatSeverity> filter)
{
    if (!filter)
        return active;
    QList<GuardFinding> shown;
    std::copy_if(active.begin(), active.end(), std::back_inserter(shown),
                 [&](const GuardFinding& finding) { return finding.severity == *filter; });
    return shown;
}

QList<GuardFilterChip> chips(const QList<GuardFinding>& active, std::optional<ThreatSeverity> filter)
{
    QList<GuardFilterChip> made;
    // The "all" chip is added even for an empty list, and it is the selected one exactly when no
    // filter is set.
    made.append({std::nullopt, chipText(t("guardFindingsFilterAll"_key), active.size()),
                 Tint::secondary, !filter});
    for (auto it = ThreatSeverities::allCases.rbegin(); it != ThreatSeverities::allCases.rend(); ++it) {
        const ThreatSeverity severity = *it;
        const auto count = std::count_if(active.begin(), active.end(), [&](const GuardFinding& finding) {
            return finding.severity == severity;
        });
        // A filter set to a severity that no active finding has any more therefore leaves no chip
        // selected; `showsClearFilter` in `list` is still true then.
        if (count == 0)
            continue;
        made.append({severity, chipText(GuardKindNames::of(severity), count),
                     GuardSeverityTints::severity(severity), filter == severity});
    }
    return made;
}

QList<GuardFindingGroup> groups(const QList<GuardFinding>& shown)
{
    QList<GuardFindingGroup> made;
    // Runs parallel to `made`: `worst[i]` is the highest severity seen so far in `made[i]`, so
    // both must grow together.
    QList<ThreatSeverity> worst;
    for (const GuardFinding& finding : shown) {
        auto group = std::find_if(made.begin(), made.end(),
                                  [&](const GuardFindingGroup& g) { return g.category == finding.category; });
        if (group == made.end()) {
            made.append({finding.category, GuardKindNames::of(finding.category), {}, {}});
            worst.append(finding.severity);
            // Appending can move the list's storage, so the iterator is taken afresh instead of
            // reusing the one from the search.
            group = made.end() - 1;
        }
        group->findings.append(finding);
        const qsizetype index = group - made.begin();
        worst[index] = std::max(worst[index], finding.severity);
    }
    // Sorts positions rather than the groups themselves, which keeps `worst` matched to `made`.
    // For findings A low, B critical, A high, `worst` is {high, critical}, `order` becomes {1, 0}
    // and B comes first.
    QList<qsizetype> order(made.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return worst[a] > worst[b]; });
    QList<GuardFindingGroup> sorted;
    for (qsizetype index : order) {
        GuardFindingGroup group = made[index];
        // The count is written only here because the groups are complete once the first loop has
        // ended.
        group.countText = QLatin1Char('(') + integer(group.findings.size()) + QLatin1Char(')');
        sorted.append(group);
    }
    return sorted;
}

QString emptyText(std::optional<ThreatSeverity> filter)
{
    if (!filter)
        return t("guardFindingsAllClean"_key);
    return t("guardFindingsNoneAtLevel"_key, GuardKindNames::of(*filter));
}

GuardFindingsList list(const std::optional<ScanSession>& session, std::optional<ThreatSeverity> filter,
                       bool groupByCategory, bool ignoreLowSeverity)
{
    GuardFindingsList made;
    const QList<GuardFinding> active = activeFindings(session, ignoreLowSeverity);
    made.headerTitle = t("guardFindingsHeader"_key, active.size());
    made.showsExport = !active.isEmpty();
    made.showsQuarantineAll = !quarantineAllTargets(active).isEmpty();
    // Counted without the low-severity setting, unlike the button flag above. With that setting
    // on, one movable `high` and one movable `low` finding show the button and a question about 2
    // items; the `low` one alone hides the button.
    made.quarantineAllQuestion =
        quarantineAllQuestion(quarantineAllTargets(activeFindings(session, false)).size());
    made.chips = chips(active, filter);
    made.shown = shownFindings(active, filter);
    if (groupByCategory)
        made.groups = groups(made.shown);
    // Filled in from the filter alone, even when `shown` has entries.
    made.emptyText = emptyText(filter);
    made.showsClearFilter = filter.has_value();
    return made;
}

QList<GuardFinding> quarantineAllTargets(const QList<GuardFinding>& active)
{
    QList<GuardFinding> targets;
    std::copy_if(active.begin(), active.end(), std::back_inserter(targets),
                 [](const GuardFinding& finding) { return finding.isQuarantinable; });
    return targets;
}

QString quarantineAllQuestion(qsizetype count)
{
    // The number and its noun are joined into one phrase first, and that phrase is then placed in
    // the question.
    return t("guardQuarantineAllQuestion"_key,
             platform::PolishPlural::counted(count, t("guardNounItemOne"_key),
                                             t("guardNounItemFew"_key),
                                             t("guardNounItemMany"_key)));
}

} // namespace zelvix::GuardFindingsPresenter
