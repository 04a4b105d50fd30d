#pragma once

#include "GuardAlertList.h"
#include "GuardBannerAlertItem.h"
#include "GuardBaselineCardItem.h"
#include "GuardBaselineItem.h"
#include "GuardCategoryRowItem.h"
#include "GuardClamAVItem.h"
#include "GuardDashboardAlertsItem.h"
#include "GuardDiffReportItem.h"
#include "GuardDiffRowItem.h"
#include "GuardFindingCardItem.h"
#include "GuardFindingItem.h"
#include "GuardGraphNodeItem.h"
#include "GuardHeroItem.h"
#include "GuardIntegrityItem.h"
#include "GuardIntegrityReportItem.h"
#include "GuardPillItem.h"
#include "GuardScanCentreItem.h"
#include "GuardScanProgressItem.h"
#include "GuardSessionItem.h"
#include "GuardShieldStatusItem.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zelvix {

/// The Guard screens' rules as QML calls them (the `GuardPresenters` singleton of the
/// "Zelvix" module). Arguments are the controller's typed values, read as their records;
/// answers are small value types (or lists of them) with colours drawn from the presenters'
/// tints. The rules themselves are the presenter functions (`GuardRootPresenter`,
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
    /// The five pills.
    Q_INVOKABLE QList<zelvix::GuardPillItem> pills(zelvix::GuardSubTabs::GuardSubTab selectedSubTab,
                                                   const zelvix::GuardShieldStatusItem& shieldStatus, int quarantinedCount,
                                                   const QString& language = {}) const;
    /// The settings gear (its title is the tooltip; no badge).
    Q_INVOKABLE zelvix::GuardPillItem gear(zelvix::GuardSubTabs::GuardSubTab selectedSubTab,
                                             const QString& language = {}) const;
    /// The newest two alerts.
    Q_INVOKABLE QList<zelvix::GuardBannerAlertItem> bannerAlerts(const zelvix::GuardAlertList& activeAlerts,
                                                                 const QString& language = {}) const;

    // The overview.
    Q_INVOKABLE zelvix::GuardHeroItem hero(const zelvix::GuardShieldStatusItem& shieldStatus,
                                 const QString& language = {}) const;
    /// `language` only makes the binding ask again when the texts change (the severities' names).
    Q_INVOKABLE zelvix::GuardCategoryRowItem categoryRow(const zelvix::GuardSessionItem& latestSession,
                                                         const QString& language = {}) const;
    /// `language` only makes the binding ask again when the texts change.
    Q_INVOKABLE zelvix::GuardIntegrityItem integrity(const zelvix::GuardIntegrityReportItem& report,
                                      const QString& language = {}) const;
    /// Probes now. The session, alerts and integrity report (the other values the overview
    /// redraws for) are not read: they only make a binding ask again.
    Q_INVOKABLE zelvix::GuardClamAVItem clamAV(const zelvix::GuardShieldStatusItem& shieldStatus,
                                               const zelvix::GuardSessionItem& latestSession,
                                               const zelvix::GuardAlertList& activeAlerts,
                                               const zelvix::GuardIntegrityReportItem& integrityReport,
                                               const QString& language = {}) const;
    Q_INVOKABLE zelvix::GuardDashboardAlertsItem dashboardAlerts(const zelvix::GuardAlertList& activeAlerts,
                                                                 const QString& language = {}) const;

    // The scanner.
    Q_INVOKABLE zelvix::GuardScanCentreItem scanCentre(bool isScanning, const zelvix::GuardScanProgressItem& scanProgress,
                                       const zelvix::GuardSessionItem& latestSession,
                                       const QString& language = {}) const;
    Q_INVOKABLE zelvix::GuardBaselineCardItem baselineCard(const zelvix::GuardBaselineItem& activeBaseline,
                                         const zelvix::GuardDiffReportItem& baselineDiffReport,
                                         bool isProcessingBaseline, const QString& language = {}) const;
    /// The baseline difference's rows (the kinds are named in the interface language).
    Q_INVOKABLE QList<zelvix::GuardDiffRowItem> diffRows(const zelvix::GuardDiffReportItem& baselineDiffReport,
                                                         const QString& language = {}) const;

    // The findings (the list itself is `GuardFindingsListModel`).
    /// An empty card for an empty item.
    Q_INVOKABLE zelvix::GuardFindingCardItem findingCard(const zelvix::GuardFindingItem& finding, bool isExpanded,
                                                         const QString& language = {}) const;
    /// Three or four nodes; none for an empty item.
    Q_INVOKABLE QList<zelvix::GuardGraphNodeItem> threatGraph(const zelvix::GuardFindingItem& finding,
                                                              const QString& language = {}) const;
    /// The Guard preference that hides `info` and `low` findings from the findings screen.
    Q_INVOKABLE bool ignoreLowSeverity() const;

private:
    ClamAVProbe m_clamAVProbe;
};

} // namespace zelvix
