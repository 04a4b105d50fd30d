#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One sub-tab button of the Guard root as it draws (`GuardRootPresenter::pills` and `gear`):
/// the sub-tab's case name, its symbol and title, and the badge (empty text: none; the gear
/// has none).
struct GuardPillItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardPill)
    Q_PROPERTY(QString tab MEMBER tab CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)
    Q_PROPERTY(QString badgeText MEMBER badgeText CONSTANT)
    Q_PROPERTY(QColor badgeColor MEMBER badgeColor CONSTANT)

public:
    QString tab;
    QString symbol;
    QString title;
    bool isSelected = false;
    QString badgeText;
    QColor badgeColor;

    friend bool operator==(const GuardPillItem&, const GuardPillItem&) = default;
};

} // namespace zelvix
