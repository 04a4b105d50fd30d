#pragma once

#include "DevProjectsSweeperPresenter.h"
#include "RecordListModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class DevProjectsSweeper;

namespace platform {
class FileRevealer;
}

/// One showing of the developer-project sweeper: the filter, the search text and the
/// confirmation live here and start afresh with each screen; the results, the selection and
/// the last prune's figures are the shared sweeper's. Every property is worked out again when
/// the sweeper or an input changes and reports only when its value changed; the lists update
/// their rows in place. Main thread.
class DevProjectsSweeperScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(bool isPruning READ isPruning NOTIFY isPruningChanged)
    Q_PROPERTY(bool hasArtifacts READ hasArtifacts NOTIFY hasArtifactsChanged)
    /// The three tiles, `DevProjectTile`s.
    Q_PROPERTY(zelvix::RecordListModel* tiles READ tiles CONSTANT)
    /// The pills, `DevFilterPill`s.
    Q_PROPERTY(zelvix::RecordListModel* filters READ filters CONSTANT)
    Q_PROPERTY(QString selectedFilter READ selectedFilter NOTIFY selectedFilterChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    /// The filtered rows, `DevProjectItem`s.
    Q_PROPERTY(zelvix::RecordListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool canPrune READ canPrune NOTIFY canPruneChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY hasSelectionChanged)
    Q_PROPERTY(QString pruneActionTitle READ pruneActionTitle NOTIFY pruneActionTitleChanged)
    Q_PROPERTY(bool showConfirmDialog READ showConfirmDialog NOTIFY showConfirmDialogChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY confirmationMessageChanged)
    /// The last prune's line, while at least one folder went and no prune runs.
    Q_PROPERTY(bool showSuccessBanner READ showSuccessBanner NOTIFY showSuccessBannerChanged)
    Q_PROPERTY(QString successText READ successText NOTIFY successTextChanged)

public:
    /// Over the shared sweeper and the desktop's file manager.
    explicit DevProjectsSweeperScreenModel(QObject* parent = nullptr);
    DevProjectsSweeperScreenModel(DevProjectsSweeper& sweeper, platform::FileRevealer& revealer,
                                  QObject* parent = nullptr);

    bool isScanning() const { return m_isScanning; }
    bool isPruning() const { return m_isPruning; }
    bool hasArtifacts() const { return m_hasArtifacts; }
    RecordListModel* tiles() const { return m_tiles; }
    RecordListModel* filters() const { return m_filters; }
    QString selectedFilter() const { return DevProjectsSweeperPresenter::rawValue(m_filter); }
    const QString& searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
    RecordListModel* rows() const { return m_rows; }
    bool hasSelection() const { return m_hasSelection; }
    bool canPrune() const { return m_hasSelection && !m_isPruning; }
    const QString& pruneActionTitle() const { return m_pruneActionTitle; }
    bool showConfirmDialog() const { return m_showConfirmDialog; }
    const QString& confirmationMessage() const { return m_confirmationMessage; }
    bool showSuccessBanner() const { return m_showSuccessBanner; }
    const QString& successText() const { return m_successText; }

    /// The screen is shown: scans when there is nothing to list.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void refresh();
    /// A pill, by its raw value; an unknown one does nothing.
    Q_INVOKABLE void selectFilter(const QString& raw);
    Q_INVOKABLE void toggleSelection(const QString& id);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void deselectAll();
    Q_INVOKABLE void reveal(const QString& id);
    /// The clean button: asks first.
    Q_INVOKABLE void askToPrune();
    Q_INVOKABLE void confirmPrune();
    Q_INVOKABLE void dismissConfirmation();

signals:
    void isScanningChanged();
    void isPruningChanged();
    void hasArtifactsChanged();
    void selectedFilterChanged();
    void searchQueryChanged();
    void canPruneChanged();
    void hasSelectionChanged();
    void pruneActionTitleChanged();
    void showConfirmDialogChanged();
    void confirmationMessageChanged();
    void showSuccessBannerChanged();
    void successTextChanged();

private:
    /// Works every property out again from the sweeper and this screen's inputs.
    void update();
    void setShowConfirmDialog(bool shown);
    const DevProjectArtifact* findArtifact(const QString& id) const;

    QPointer<DevProjectsSweeper> m_sweeper;
    platform::FileRevealer* m_revealer = nullptr;
    DevFilterMode m_filter = DevFilterMode::inactive30;
    QString m_searchQuery;
    bool m_showConfirmDialog = false;

    bool m_isScanning = false;
    bool m_isPruning = false;
    bool m_hasArtifacts = false;
    bool m_hasSelection = false;
    QString m_pruneActionTitle;
    QString m_confirmationMessage;
    bool m_showSuccessBanner = false;
    QString m_successText;
    RecordList<DevProjectTile>* m_tiles;
    RecordList<DevFilterPill>* m_filters;
    RecordList<DevProjectItem>* m_rows;
};

} // namespace zelvix
