#pragma once

#include "DevProjectsSweeperPresenter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace zelvix {

class DevProjectsSweeper;

namespace platform {
class FileRevealer;
}

/// One showing of the developer-project sweeper: the filter, the search text and the
/// confirmation live here and start afresh with each screen; the results, the selection and
/// the last prune's figures are the shared sweeper's. Main thread.
class DevProjectsSweeperScreenModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
    Q_PROPERTY(bool isPruning READ isPruning NOTIFY changed)
    Q_PROPERTY(bool hasArtifacts READ hasArtifacts NOTIFY changed)
    /// The three tiles (`DevProjectsSweeperPresenter::tiles`).
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    /// The pills: raw value, title, whether chosen.
    Q_PROPERTY(QVariantList filters READ filters NOTIFY changed)
    Q_PROPERTY(QString selectedFilter READ selectedFilter NOTIFY changed)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY changed)
    /// The filtered rows (`DevProjectsSweeperPresenter::row`).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool canPrune READ canPrune NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(QString pruneActionTitle READ pruneActionTitle NOTIFY changed)
    Q_PROPERTY(bool showConfirmDialog READ showConfirmDialog NOTIFY changed)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY changed)
    /// The last prune's line, while at least one folder went and no prune runs.
    Q_PROPERTY(bool showSuccessBanner READ showSuccessBanner NOTIFY changed)
    Q_PROPERTY(QString successText READ successText NOTIFY changed)

public:
    /// Over the shared sweeper and the desktop's file manager.
    explicit DevProjectsSweeperScreenModel(QObject* parent = nullptr);
    DevProjectsSweeperScreenModel(DevProjectsSweeper& sweeper, platform::FileRevealer& revealer,
                                  QObject* parent = nullptr);

    bool isScanning() const;
    bool isPruning() const;
    bool hasArtifacts() const;
    QVariantList tiles() const;
    QVariantList filters() const;
    QString selectedFilter() const { return DevProjectsSweeperPresenter::rawValue(m_filter); }
    const QString& searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
    std::vector<DevProjectArtifact> filteredArtifacts() const;
    QVariantList rows() const;
    bool hasSelection() const;
    bool canPrune() const;
    QString pruneActionTitle() const;
    bool showConfirmDialog() const { return m_showConfirmDialog; }
    QString confirmationMessage() const;
    bool showSuccessBanner() const;
    QString successText() const;

    /// The screen is shown: scans when there is nothing to list.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void refresh();
    /// A pill; an unknown raw value does nothing.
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
    void changed();

private:
    QPointer<DevProjectsSweeper> m_sweeper;
    platform::FileRevealer* m_revealer = nullptr;
    DevFilterMode m_filter = DevFilterMode::inactive30;
    QString m_searchQuery;
    bool m_showConfirmDialog = false;
};

} // namespace zelvix
