#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace zelvix {

/// The cleanup hub's rules as QML calls them (the `CleanupPresenter` singleton of the
/// "Zelvix" module), forwarding to `SmartCleanPresenter` and `SpaceHogsPresenter`, which tests
/// reach directly. Byte amounts are numbers as the models publish them. A trailing `language`
/// (or revision) argument only makes a binding evaluate again when it changes. Stateless; main
/// thread.
class CleanupPresenter : public QObject
{
    Q_OBJECT

public:
    explicit CleanupPresenter(QObject* parent = nullptr);

    /// The hub's one byte format (file style): "1.5 MB", "Zero KB".
    Q_INVOKABLE QString bytes(const QVariant& byteCount) const;

    /// "scanning", "results" or "empty".
    Q_INVOKABLE QString smartCleanContent(bool isScanning, int categoryCount) const;
    Q_INVOKABLE QString percentText(double scanProgress) const;
    Q_INVOKABLE QString itemCountText(int itemCount, const QString& language = {}) const;
    /// { symbol, accent } of a category's check box for its state ("all", "partial", "none").
    Q_INVOKABLE QVariantMap selectionMark(const QString& selectionState) const;
    Q_INVOKABLE QString itemMark(bool selected) const;
    /// "row", "confirmation" or "progress".
    Q_INVOKABLE QString deleteArea(bool isDeleting, bool isConfirmingDelete) const;
    Q_INVOKABLE bool canDelete(const QVariant& selectedTotalBytes) const;
    Q_INVOKABLE double progressFraction(int deletedItemCount, int totalItemsToDelete) const;
    Q_INVOKABLE QString progressText(int deletedItemCount, int totalItemsToDelete,
                                     const QVariant& freedBytesSoFar, const QString& language = {}) const;
    /// { categories: [{ title, amount }], emptiedForGood (text, empty without Trash items) }
    /// for the `DiskScanModel` given.
    Q_INVOKABLE QVariantMap deleteConfirmation(QObject* model, int selectionRevision,
                                               const QString& language = {}) const;

    /// A zone card's buttons for a zone map as the inspector publishes it
    /// (`SpaceHogsPresenter::zoneButtonValues`).
    Q_INVOKABLE QVariantList zoneButtons(const QVariantMap& zone, bool confirming) const;
    Q_INVOKABLE int shownItemCount(int itemCount, bool confirming) const;
    Q_INVOKABLE bool showsTotalBanner(const QVariant& totalHogBytes) const;
};

} // namespace zelvix
