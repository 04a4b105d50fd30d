#pragma once

#include "guard/GuardSubTab.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One sub-tab button of the Guard root as it draws (`GuardRootPresenter::pills` and `gear`):
/// the sub-tab, its case name (which names the button), its symbol and title, and the badge (empty text: none; the gear
/// has none).
struct GuardPillItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardPill)
    Q_PROPERTY(zelvix::GuardSubTabs::GuardSubTab tab MEMBER tab CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)
    Q_PROPERTY(QString badgeText MEMBER badgeText CONSTANT)
    Q_PROPERTY(QColor badgeColor MEMBER badgeColor CONSTANT)

public:
    GuardSubTab tab = GuardSubTab::DASHBOARD;
    QString name;
    QString symbol;
    QString title;
    bool isSelected = false;
    QString badgeText;
    QColor badgeColor;

    friend bool operator==(const GuardPillItem&, const GuardPillItem&) = default;
};

} // namespace zelvix
