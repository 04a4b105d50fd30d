#pragma once

#include "GuardController.h"
#include "GuardDashboardPresenter.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The overview's seven switchable shields (`GuardDashboardPresenter::shieldRows`) over the
/// controller's shield status. A changed flag or a new language updates the rows in place, so
/// a switch that was flipped keeps its delegate. Roles: title, subtitle, symbol, flag,
/// isActive, shield (`GuardController::Shield`). Main thread.
class GuardShieldsListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        zelvix::GuardController* controller READ controller WRITE setController NOTIFY controllerChanged)
    /// The interface language; a change only makes the texts be read again.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, SymbolRole, FlagRole, IsActiveRole, ShieldRole };
    Q_ENUM(Role)

    explicit GuardShieldsListModel(QObject* parent = nullptr);

    GuardController* controller() const { return m_controller; }
    void setController(GuardController* controller);
    QString language() const { return m_language; }
    void setLanguage(const QString& language);
    const QList<GuardShieldRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void controllerChanged();
    void languageChanged();

private:
    void recompute();

    QPointer<GuardController> m_controller;
    QString m_language;
    QList<GuardShieldRow> m_rows;
};

} // namespace zelvix
