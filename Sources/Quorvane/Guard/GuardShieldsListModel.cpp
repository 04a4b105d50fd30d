/*
 * Mirrors the controller's shield status as a flat list of rows for a QML view. A new controller,
 * its status signal or a language change leads to one recompute, which rebuilds the rows through
 * the presenter and signals only what differs from the rows held.
 */
#include "GuardShieldsListModel.h"

#include "GuardControllerFollow.h"

namespace zelvix {

GuardShieldsListModel::GuardShieldsListModel(QObject* parent) : QAbstractListModel(parent)
{
    // Builds rows from a default status, so the list does not wait for a controller.
    recompute();
}

void GuardShieldsListModel::setController(GuardController* controller)
{
    if (!followController(m_controller, controller, this, &GuardController::shieldStatusChanged, &GuardShieldsListModel::recompute))
        return;
    emit controllerChanged();
    recompute();
}

void GuardShieldsListModel::setLanguage(const QString& language)
{
    if (m_language == language)
        return;
    m_language = language;
    emit languageChanged();
    recompute();
}

void GuardShieldsListModel::recompute()
{
    const GuardShieldStatusItem status =
        m_controller ? m_controller->shieldStatusValue() : GuardShieldStatusItem();
    const QList<GuardShieldRow> rows =
        GuardDashboardPresenter::shieldRows(status.record(), status.isRansomwareWatchPartial());
    // A different count, as on the first fill from an empty list, cannot be expressed as row
    // changes, so the model resets.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    // Rows are matched by position: if only row 2 differs, a single dataChanged goes out, for row
    // 2.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] == m_rows[i])
            continue;
        m_rows[i] = rows[i];
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

int GuardShieldsListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GuardShieldsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const GuardShieldRow& row = m_rows[index.row()];
    switch (role) {
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case SymbolRole:
        return row.symbol;
    case FlagRole:
        return row.flag;
    case IsActiveRole:
        return row.isActive;
    case ShieldRole:
        // Handed over as a plain int so that QML can compare it with enum values.
        return int(row.shield);
    default:
        return {};
    }
}

QHash<int, QByteArray> GuardShieldsListModel::roleNames() const
{
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {SymbolRole, "symbol"},
            {FlagRole, "flag"},   {IsActiveRole, "isActive"}, {ShieldRole, "shield"}};
}

} // namespace zelvix
