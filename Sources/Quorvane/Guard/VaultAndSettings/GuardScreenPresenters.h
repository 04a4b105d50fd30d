#pragma once

#include "GuardHardeningHeaderItem.h"
#include "GuardHardeningReportItem.h"
#include "GuardHardeningRow.h"
#include "GuardSettingsModel.h"
#include "GuardVaultCard.h"
#include "GuardVaultList.h"
#include "GuardVaultSummaryItem.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The vault and settings screens' rules as QML calls them (the `GuardScreenPresenters`
/// singleton of the "Zelvix" module). The screens pass the controller's values as they
/// received them (the records in their QML value types) and get back what to draw;
/// the rules are `GuardVaultPresenter` and `GuardSettingsPresenter`, which tests reach
/// directly. Main thread.
class GuardScreenPresenters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit GuardScreenPresenters(QObject* parent = nullptr);

    /// For the controller's `quarantinedItems`.
    Q_INVOKABLE zelvix::GuardVaultSummaryItem vaultSummary(const zelvix::GuardVaultList& records) const;
    /// The records' cards in the list's order.
    Q_INVOKABLE QList<zelvix::GuardVaultCard> vaultCards(const zelvix::GuardVaultList& records) const;
    /// "W kwarantannie: 3 plików".
    /// `language` is not read; passing `Texts.language` redraws the text when the interface
    /// language changes.
    Q_INVOKABLE QString quarantineCountText(int count, const QString& language = {}) const;
    /// For the controller's `hardeningReport`.
    Q_INVOKABLE zelvix::GuardHardeningHeaderItem hardeningHeader(const zelvix::GuardHardeningReportItem& report) const;
    /// The report's checks in order; none without a report.
    Q_INVOKABLE QList<zelvix::GuardHardeningRow> hardeningRows(const zelvix::GuardHardeningReportItem& report) const;

    /// A settings screen's state over the shared preferences, owned by `owner`: each showing
    /// of the screen takes a fresh copy of what is stored.
    Q_INVOKABLE zelvix::GuardSettingsModel* newSettingsModel(QObject* owner) const;
};

} // namespace zelvix
