#pragma once

#include "cleanup/ClutterFileItem.h"
#include "ClutterRows.h"
#include "cleanup/DesktopClutterCleaner.h"
#include "RecordListModel.h"
#include "shared/ScanJob.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zelvix {

/// The state of the desktop clutter tab: the last scan's entries with their selection, the
/// kind filter, the trash confirmation and the status banner. Main thread; scans and moves
/// run on the thread pool and publish back here. Nothing serialises them: each batch action
/// ends with its own scan, and only the refresh button waits for a running scan.
class DesktopClutterScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // The list under the filter: all change together.
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY listChanged)
    /// The filtered entries' rows: `clutterRow` records with their ticks.
    Q_PROPERTY(zelvix::RecordListModel* rows READ rowList CONSTANT)
    /// Two rows of filter pills.
    Q_PROPERTY(QList<zelvix::ClutterPillRow> pillRows READ pillRows NOTIFY listChanged)
    // The selection, over the whole list, and what follows from it.
    Q_PROPERTY(QString selectionSummary READ selectionSummary NOTIFY selectionChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)
    Q_PROPERTY(QString selectAllTitle READ selectAllTitle NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString trashButtonTitle READ trashButtonTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString trashConfirmationMessage READ trashConfirmationMessage NOTIFY selectionChanged)
    /// Every selected name, hidden ones too, for the confirmation's list.
    Q_PROPERTY(QStringList selectedNames READ selectedNames NOTIFY selectionChanged)
    /// The banner's text; empty while there is none.
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(bool confirmsTrash READ confirmsTrash NOTIFY confirmsTrashChanged)

public:
    /// What the tab works through.
    struct Services
    {
        std::shared_ptr<const DesktopClutterCleaner> cleaner;
        std::function<void()> playPoofSound;
        std::function<void()> beep;
        /// Shows a file selected in the file manager.
        std::function<void(const QString& path)> reveal;

        /// This user's folders and Trash, the system's sounds and file manager.
        static Services host();
    };

    explicit DesktopClutterScreenModel(QObject* parent = nullptr);
    explicit DesktopClutterScreenModel(Services services, QObject* parent = nullptr);

    const std::vector<ClutterFileItem>& items() const { return m_items; }
    std::optional<ClutterKind> selectedKind() const { return m_selectedKind; }
    bool isLoading() const { return m_scan.isRunning(); }
    bool hasItems() const { return !m_items.empty(); }
    /// The filtered entries' rows, as the list shows them.
    std::vector<ClutterRow> rows() const;
    RecordList<ClutterRow>* rowList() { return &m_rows; }
    QList<ClutterPillRow> pillRows() const;
    QString selectionSummary() const;
    bool allSelected() const;
    QString selectAllTitle() const;
    bool hasSelection() const;
    QString trashButtonTitle() const;
    const QString& statusMessage() const { return m_statusMessage; }
    bool confirmsTrash() const { return m_showConfirmTrash; }
    QString trashConfirmationMessage() const;
    QStringList selectedNames() const;

    /// Scans afresh; every entry found comes selected.
    Q_INVOKABLE void scanClutter();
    /// Shows the entries of `kind` only, or all of them for none.
    void selectKind(std::optional<ClutterKind> kind);
    /// A pill: the filter it stands for.
    Q_INVOKABLE void selectPill(const zelvix::ClutterFilterPill& pill);
    /// A row's toggle, by its position in the whole list.
    Q_INVOKABLE void toggleSelected(int index);
    /// Selects every entry, or none when all were selected.
    Q_INVOKABLE void toggleAll();
    /// The trash button: asks first.
    Q_INVOKABLE void askToTrash();
    Q_INVOKABLE void dismissConfirmation();
    /// The confirmation's "Przenieś do Kosza".
    Q_INVOKABLE void trashSelected();
    /// The archive button.
    Q_INVOKABLE void organizeArchive();
    /// A row's trash button, at once.
    Q_INVOKABLE void deleteSingleItem(int index);
    /// A row's reveal button.
    Q_INVOKABLE void reveal(int index);

signals:
    void isLoadingChanged();
    void listChanged();
    void selectionChanged();
    void statusMessageChanged();
    void confirmsTrashChanged();
    /// A scan's entries have been applied.
    void scanFinished();
    /// A single trash has ended.
    void singleTrashFinished(bool succeeded);

private:
    /// The rows and the selection's properties after a change of the list, the filter or the
    /// selection.
    void publishRows();
    void setStatusMessage(QString message);
    void setShowConfirmTrash(bool show);

    Services m_services;
    RecordList<ClutterRow> m_rows{this};
    std::vector<ClutterFileItem> m_items;
    std::optional<ClutterKind> m_selectedKind;
    /// Overlapping scans race: the last to arrive decides the list.
    ScanJob m_scan{this, {}, ScanJob::Overlap::lastFinishDecides};
    QString m_statusMessage;
    bool m_showConfirmTrash = false;
};

} // namespace zelvix
