#pragma once

#include "GuardAlertList.h"
#include "GuardBannerAlertItem.h"
#include "GuardBaselineItem.h"
#include "GuardDiffReportItem.h"
#include "GuardFindingItem.h"
#include "GuardHeroItem.h"
#include "GuardIntegrityReportItem.h"
#include "GuardPillItem.h"
#include "GuardScanProgressItem.h"
#include "GuardSessionItem.h"
#include "GuardShieldStatusItem.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zelvix {

/// The Guard screens' rules as QML calls them (the `GuardPresenters` singleton of the
/// "Zelvix" module). Arguments are the controller's typed values, read as their records;
/// answers are maps with colours drawn from the presenters' tints. The
/// rules themselves are the presenter functions (`GuardRootPresenter`,
/// `GuardDashboardPresenter`, `GuardScanPresenter`, `GuardFindingsPresenter`,
/// `GuardFindingCardPresenter`, `GuardThreatGraphPresenter`), which tests reach directly.
/// A trailing `language` argument makes a binding re-evaluate when the interface language
/// changes. Main thread.
class GuardPresenters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using ClamAVProbe = std::function<std::optional<QString>()>;

    /// Probes the signature engine's ClamAV socket paths.
    explicit GuardPresenters(QObject* parent = nullptr);
    GuardPresenters(ClamAVProbe clamAVProbe, QObject* parent = nullptr);

    // The root screen.
    /// Five `GuardPillItem` values.
    Q_INVOKABLE QVariantList pills(const QString& selectedSubTab,
                                   const zelvix::GuardShieldStatusItem& shieldStatus, int quarantinedCount,
                                   const QString& language = {}) const;
    /// The settings gear (its title is the tooltip; no badge).
    Q_INVOKABLE zelvix::GuardPillItem gear(const QString& selectedSubTab, const QString& language = {}) const;
    /// The newest two, as `GuardBannerAlertItem` values.
    Q_INVOKABLE QVariantList bannerAlerts(const zelvix::GuardAlertList& activeAlerts) const;

    // The overview.
    Q_INVOKABLE zelvix::GuardHeroItem hero(const zelvix::GuardShieldStatusItem& shieldStatus,
                                 const QString& language = {}) const;
    /// { shows, badges: [{ countText, label, color }] }
    Q_INVOKABLE QVariantMap categoryRow(const zelvix::GuardSessionItem& latestSession) const;
    /// { present, scoreText, scoreColor, rows: [{ title, detail, symbol, color, pillText }] }.
    /// `language` only makes the binding ask again when the texts change.
    Q_INVOKABLE QVariantMap integrity(const zelvix::GuardIntegrityReportItem& report,
                                      const QString& language = {}) const;
    /// Probes now: { title, subtitle, isFound }. `redraw` (the other values the row follows)
    /// only makes a binding ask again.
    Q_INVOKABLE QVariantMap clamAV(const zelvix::GuardShieldStatusItem& shieldStatus, const QVariant& redraw,
                                   const QString& language = {}) const;
    /// { header, shown: [{ id, alert, title, message, color, showsQuarantine }], moreText }
    Q_INVOKABLE QVariantMap dashboardAlerts(const zelvix::GuardAlertList& activeAlerts) const;

    // The scanner.
    /// { state ("ready", "scanning", "finished"), title, counterText, currentItem,
    /// summaryText, summaryFindingsText, summaryFindingsColor, progressValue, arcEnd,
    /// percentText, findingsShortcutText, cancelText }
    Q_INVOKABLE QVariantMap scanCentre(bool isScanning, const zelvix::GuardScanProgressItem& scanProgress,
                                       const zelvix::GuardSessionItem& latestSession,
                                       const QString& language = {}) const;
    /// { hasBaseline, headerTrailingText, buttonsEnabled, showsSpinner, showsComparison,
    /// comparisonSummary, comparisonSymbol, comparisonColor }
    Q_INVOKABLE QVariantMap baselineCard(const zelvix::GuardBaselineItem& activeBaseline,
                                         const zelvix::GuardDiffReportItem& baselineDiffReport,
                                         bool isProcessingBaseline) const;
    /// [{ id, marker, markerColor, name, nameColor, trailingText }]
    Q_INVOKABLE QVariantList diffRows(const zelvix::GuardDiffReportItem& baselineDiffReport) const;

    // The findings (the list itself is `GuardFindingsListModel`).
    /// { id, title, severityColor, severityLabel, categoryName, targetPath, signatureText,
    /// signatureSymbol, signatureColor, showsQuarantine, detailsToggleText,
    /// detailsToggleSymbol, sha256, detailRows: [{ icon, label, value, copyable, showsCopy }],
    /// matchedStrings }
    Q_INVOKABLE QVariantMap findingCard(const zelvix::GuardFindingItem& finding, bool isExpanded) const;
    /// Three or four maps { title, subtitle, details, icon, badge, color }; none for an empty
    /// item.
    Q_INVOKABLE QVariantList threatGraph(const zelvix::GuardFindingItem& finding) const;
    /// The Guard preference that hides `info` and `low` findings from the findings screen.
    Q_INVOKABLE bool ignoreLowSeverity() const;

private:
    ClamAVProbe m_clamAVProbe;
};

} // namespace zelvix
