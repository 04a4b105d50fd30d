#pragma once

#include "DeleteConfirmationCard.h"
#include "DiskScanModel.h"
#include "SmartCleanPresenter.h"
#include "SpaceHogZoneRow.h"
#include "SpaceHogsPresenter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The cleanup hub's rules as QML calls them (the `CleanupPresenter` singleton of the
/// "Zelvix" module, one per engine), forwarding to `SmartCleanPresenter` and
/// `SpaceHogsPresenter`, which tests reach directly. A trailing `language` (or revision)
/// argument only makes a binding evaluate again when it changes. Stateless; main thread.
class CleanupPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CleanupPresenter(QObject* parent = nullptr);

    /// The hub's one byte format (file style): "1.5 MB", "Zero KB", in the interface language.
    /// Byte counts come as QML numbers; `language` is not read: passing `Texts.language` makes a
    /// binding format the size again when the language changes.
    Q_INVOKABLE QString bytes(double byteCount, const QString& language = {}) const;

    Q_INVOKABLE zelvix::SmartCleanPresenter::Content smartCleanContent(bool isScanning,
                                                                       int categoryCount) const;
    Q_INVOKABLE QString percentText(double scanProgress) const;
    Q_INVOKABLE QString itemCountText(int itemCount, const QString& language = {}) const;
    Q_INVOKABLE QString itemMark(bool selected) const;
    Q_INVOKABLE zelvix::SmartCleanPresenter::DeleteArea deleteArea(bool isDeleting,
                                                                   bool isConfirmingDelete) const;
    Q_INVOKABLE bool canDelete(double selectedTotalBytes) const;
    Q_INVOKABLE double progressFraction(int deletedItemCount, int totalItemsToDelete) const;
    Q_INVOKABLE QString progressText(int deletedItemCount, int totalItemsToDelete, double freedBytesSoFar,
                                     const QString& language = {}) const;
    /// The confirmation of deleting `model`'s selection; empty for no model.
    Q_INVOKABLE zelvix::DeleteConfirmationCard deleteConfirmation(zelvix::DiskScanModel* model,
                                                                  int selectionRevision,
                                                                  const QString& language = {}) const;

    /// A zone card's buttons (`SpaceHogsPresenter::zoneButtons`).
    Q_INVOKABLE QList<zelvix::SpaceHogsPresenter::ZoneButtonSpec>
    zoneButtons(const zelvix::SpaceHogZoneRow& zone, bool confirming) const;
    Q_INVOKABLE int shownItemCount(int itemCount, bool confirming) const;
    /// The items a zone card lists (`SpaceHogsPresenter::shownItemCount` of them, in order).
    Q_INVOKABLE QList<zelvix::CleanupItemRow> shownItems(const zelvix::SpaceHogZoneRow& zone,
                                                         bool confirming) const;
    Q_INVOKABLE bool showsTotalBanner(double totalHogBytes) const;
};

} // namespace zelvix
