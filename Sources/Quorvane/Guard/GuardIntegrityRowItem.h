/*
 * A plain record of texts and a color that QML reads as a value type, held in a list by
 * `GuardIntegrityItem`.
 */
#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One protection of the overview's integrity card as it draws
/// (`GuardDashboardPresenter::integrityRows`).
struct GuardIntegrityRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardIntegrityRow)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString pillText MEMBER pillText CONSTANT)

public:
    QString title;
    QString detail;
    QString symbol;
    QColor color;
    QString pillText;

    // The defaulted comparison of `GuardIntegrityItem` compares its row list through this one, so
    // a single changed text here makes the whole card unequal.
    friend bool operator==(const GuardIntegrityRowItem&, const GuardIntegrityRowItem&) = default;
};

} // namespace zelvix
