#pragma once

#include "DashboardProcessItem.h"
#include "details/InsightCardLevel.h"
#include "details/ProcessRowLooks.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One row of the process table as the page draws it: the dashboard's row it came from
/// (handed back to the dashboard's actions unchanged), its figures, its one status badge, and
/// which buttons and detail-line parts it shows, all decided by `ProcessDetailRowPresenter`.
struct ProcessDetailRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(processDetailRowItem)
    /// The row's place in the table's view: a process keeps it while shown, and a process that
    /// comes in takes the one a process that went left (its delegate lives on). The process
    /// itself is `entry` (pid and start time).
    Q_PROPERTY(QString rowId MEMBER id CONSTANT)
    /// The delegate's object name, "processRow_<pid>".
    Q_PROPERTY(QString rowName MEMBER rowName CONSTANT)
    Q_PROPERTY(zelvix::DashboardProcessItem entry MEMBER entry CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    /// The metric in the page's unit ("35.0", "2.0 GB").
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    /// The metric's severity.
    Q_PROPERTY(zelvix::InsightCardLevels::Level level MEMBER level CONSTANT)
    /// The bar's share of the largest bar; 0 without a bar.
    Q_PROPERTY(double barFraction MEMBER barFraction CONSTANT)
    /// False when the metric has no bar.
    Q_PROPERTY(bool hasBar MEMBER hasBar CONSTANT)
    /// The detail line's lead ("⏱ " or "") and the rest of it (`ProcessListRules`).
    Q_PROPERTY(QString subDetailLead MEMBER subDetailLead CONSTANT)
    Q_PROPERTY(QString subDetail MEMBER subDetail CONSTANT)
    /// The rest in three parts, drawn apart (`ProcessListRules::SubDetailParts`).
    Q_PROPERTY(QString subDetailHead MEMBER subDetailHead CONSTANT)
    Q_PROPERTY(QString diskTrafficSymbol MEMBER diskTrafficSymbol CONSTANT)
    Q_PROPERTY(QString diskTraffic MEMBER diskTraffic CONSTANT)
    /// A regular application's own icon as a data URL, else "".
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool canQuit MEMBER canQuit CONSTANT)
    Q_PROPERTY(bool isPaused MEMBER isPaused CONSTANT)
    Q_PROPERTY(bool isEfficiencyMode MEMBER isEfficiencyMode CONSTANT)
    Q_PROPERTY(bool isUnresponsive MEMBER isUnresponsive CONSTANT)
    Q_PROPERTY(bool isProtectedByGuardian MEMBER isProtectedByGuardian CONSTANT)
    /// The one badge beside the name, or none.
    Q_PROPERTY(zelvix::ProcessStatusBadges::Badge statusBadge MEMBER statusBadge CONSTANT)
    /// The badge's name ("leak"), symbol and label (`ProcessDetailRowPresenter`).
    Q_PROPERTY(QString statusBadgeName MEMBER statusBadgeName CONSTANT)
    Q_PROPERTY(QString statusBadgeSymbol MEMBER statusBadgeSymbol CONSTANT)
    Q_PROPERTY(QString statusBadgeText MEMBER statusBadgeText CONSTANT)
    /// "Force Quit" for an unresponsive process, else "Quit".
    Q_PROPERTY(QString quitText MEMBER quitText CONSTANT)
    Q_PROPERTY(bool showsRejuvenate MEMBER showsRejuvenate CONSTANT)
    Q_PROPERTY(bool showsEfficiency MEMBER showsEfficiency CONSTANT)
    Q_PROPERTY(bool showsPause MEMBER showsPause CONSTANT)
    Q_PROPERTY(bool showsInspect MEMBER showsInspect CONSTANT)
    Q_PROPERTY(bool showsQuit MEMBER showsQuit CONSTANT)
    Q_PROPERTY(bool showsDetailLine MEMBER showsDetailLine CONSTANT)
    Q_PROPERTY(bool showsSubDetail MEMBER showsSubDetail CONSTANT)
    Q_PROPERTY(bool showsEfficiencyBadge MEMBER showsEfficiencyBadge CONSTANT)
    Q_PROPERTY(bool showsGuardianBadge MEMBER showsGuardianBadge CONSTANT)

public:
    QString id;
    QString rowName;
    DashboardProcessItem entry;
    QString name;
    QString value;
    InsightCardLevel level = InsightCardLevel::Good;
    double barFraction = 0;
    bool hasBar = false;
    QString subDetailLead;
    QString subDetail;
    QString subDetailHead;
    QString diskTrafficSymbol;
    QString diskTraffic;
    QString icon;
    bool canQuit = false;
    bool isPaused = false;
    bool isEfficiencyMode = false;
    bool isUnresponsive = false;
    bool isProtectedByGuardian = false;
    ProcessStatusBadge statusBadge = ProcessStatusBadge::None;
    QString statusBadgeName;
    QString statusBadgeSymbol;
    QString statusBadgeText;
    QString quitText;
    bool showsRejuvenate = false;
    bool showsEfficiency = false;
    bool showsPause = false;
    bool showsInspect = false;
    bool showsQuit = false;
    bool showsDetailLine = false;
    bool showsSubDetail = false;
    bool showsEfficiencyBadge = false;
    bool showsGuardianBadge = false;

    friend bool operator==(const ProcessDetailRowItem&, const ProcessDetailRowItem&) = default;
};

} // namespace zelvix
