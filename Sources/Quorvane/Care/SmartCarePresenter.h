#pragma once

#include "care/SmartCareAction.h"
#include "SmartCareBadgeItem.h"
#include "care/SmartCareScanDetails.h"
#include "care/SmartCareState.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace zelvix {

/// What the smart care card is drawn from: the scanner's state and figures.
struct SmartCareFigures
{
    SmartCareState state;
    std::int64_t cleanupWastedBytes = 0;
    qint64 threatsCount = 0;
    qint64 hungAppsCount = 0;
    SmartCareScanDetails details;
    std::vector<UnresponsiveApplication> unresponsive;
};

/// The smart care card's texts, tints and visibility.
struct SmartCareCard
{
    QString cleanupValue;
    QString guardValue;
    Tint guardTint = Tint::green;
    QString perfValue;
    /// The three cards' spinners.
    bool isScanning = false;
    bool showsDetailsButton = false;
    QString detailsToggleText;
    QString detailsChevron;
    bool showsPanel = false;
    /// The details panel's six figures.
    QList<SmartCareBadgeItem> badges;
    SmartCareAction action = SmartCareAction::Start;
    QString runText;
    /// The scanning line or the run's current step.
    QString progressText;
    QString completedText;
    /// Empty when no application was closed.
    QString closedAppsText;
    /// The question before a run: what goes, and the applications to be closed (empty when
    /// none are).
    QString confirmMessage;
    QString confirmQuitApps;
};

namespace SmartCarePresenter {

SmartCareCard card(const SmartCareFigures& figures, bool isDetailsExpanded);
/// The bytes a run deletes outside the Trash: caches, old crash reports and messenger caches.
std::int64_t deletedOutsideTrash(const SmartCareScanDetails& details);

} // namespace SmartCarePresenter

} // namespace zelvix
