#pragma once

#include "AppManagementRows.h"
#include "RecordListModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zelvix {

class AppLanguagePruner;

/// The language pruner screen's state: the search text and the prune confirmation of its
/// own, everything else read from the pruner, every text and decision from
/// `AppLanguagePrunerPresenter`. Main thread.
class AppLanguagePrunerScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    /// "scanning", "empty" or "results".
    Q_PROPERTY(State state READ state NOTIFY prunerStateChanged)
    Q_PROPERTY(bool showsRefresh READ showsRefresh NOTIFY prunerStateChanged)
    Q_PROPERTY(QString foundText READ foundText NOTIFY shownAppsChanged)
    Q_PROPERTY(QString selectVisibleTitle READ selectVisibleTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString selectVisibleSymbol READ selectVisibleSymbol NOTIFY selectionChanged)
    /// One `PrunableAppItem` row per visible application.
    Q_PROPERTY(zelvix::RecordListModel* rows READ rowList CONSTANT)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
    Q_PROPERTY(QString recoverableText READ recoverableText NOTIFY selectionChanged)
    /// The result line; empty while there is none.
    Q_PROPERTY(QString actionMessage READ actionMessage NOTIFY prunerStateChanged)
    Q_PROPERTY(bool isPruning READ isPruning NOTIFY prunerStateChanged)
    Q_PROPERTY(bool canPrune READ canPrune NOTIFY selectionChanged)
    Q_PROPERTY(bool isConfirmingPrune READ isConfirmingPrune NOTIFY confirmingChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY selectionChanged)

public:
    /// What the screen shows in place of its list, or the list.
    enum class State { Scanning, Empty, Results };
    Q_ENUM(State)

    /// Over the process-wide pruner.
    explicit AppLanguagePrunerScreenModel(QObject* parent = nullptr);
    explicit AppLanguagePrunerScreenModel(AppLanguagePruner& pruner, QObject* parent = nullptr);

    const QString& searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
    State state() const;
    bool showsRefresh() const;
    QString foundText() const;
    QString selectVisibleTitle() const;
    QString selectVisibleSymbol() const;
    std::vector<PrunableAppItem> rows() const { return m_rows.rows(); }
    RecordListModel* rowList() { return &m_rows; }
    QString selectedText() const;
    QString recoverableText() const;
    QString actionMessage() const;
    bool isPruning() const;
    bool canPrune() const;
    bool isConfirmingPrune() const { return m_isConfirmingPrune; }
    QString confirmationMessage() const;

    /// Scans when the pruner has no list yet.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setSelected(const QString& id, bool selected);
    Q_INVOKABLE void toggleVisible();
    /// Asks before pruning, when something is selected.
    Q_INVOKABLE void requestPrune();
    Q_INVOKABLE void confirmPrune();
    Q_INVOKABLE void cancelPrune();

signals:
    void searchQueryChanged();
    /// The pruner's scan, prune or result line may have changed.
    void prunerStateChanged();
    /// Which applications show may have changed.
    void shownAppsChanged();
    /// What is selected may have changed.
    void selectionChanged();
    void confirmingChanged();

private:
    /// After the pruner changed: the rows in place and every text it feeds.
    void prunerChanged();
    void refreshRows();
    QPointer<AppLanguagePruner> m_pruner;
    QString m_searchQuery;
    bool m_isConfirmingPrune = false;
    RecordList<PrunableAppItem> m_rows{this};
};

} // namespace zelvix
