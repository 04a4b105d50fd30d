#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace zelvix {

class AppLanguagePruner;

/// The language pruner screen's state: the search text and the prune confirmation of its
/// own, everything else read from the pruner, every text and decision from
/// `AppLanguagePrunerPresenter`. Main thread.
class AppLanguagePrunerScreenModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY changed)
    /// "scanning", "empty" or "results".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(bool showsRefresh READ showsRefresh NOTIFY changed)
    Q_PROPERTY(QString foundText READ foundText NOTIFY changed)
    Q_PROPERTY(QString selectVisibleTitle READ selectVisibleTitle NOTIFY changed)
    Q_PROPERTY(QString selectVisibleSymbol READ selectVisibleSymbol NOTIFY changed)
    /// One map per visible application: id, name, languageText, sizeText, selected.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY changed)
    Q_PROPERTY(QString recoverableText READ recoverableText NOTIFY changed)
    /// The result line; empty while there is none.
    Q_PROPERTY(QString actionMessage READ actionMessage NOTIFY changed)
    Q_PROPERTY(bool isPruning READ isPruning NOTIFY changed)
    Q_PROPERTY(bool canPrune READ canPrune NOTIFY changed)
    Q_PROPERTY(bool isConfirmingPrune READ isConfirmingPrune NOTIFY changed)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY changed)

public:
    /// Over the process-wide pruner.
    explicit AppLanguagePrunerScreenModel(QObject* parent = nullptr);
    explicit AppLanguagePrunerScreenModel(AppLanguagePruner& pruner, QObject* parent = nullptr);

    const QString& searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
    QString state() const;
    bool showsRefresh() const;
    QString foundText() const;
    QString selectVisibleTitle() const;
    QString selectVisibleSymbol() const;
    QVariantList rows() const;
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
    void changed();

private:
    QPointer<AppLanguagePruner> m_pruner;
    QString m_searchQuery;
    bool m_isConfirmingPrune = false;
};

} // namespace zelvix
