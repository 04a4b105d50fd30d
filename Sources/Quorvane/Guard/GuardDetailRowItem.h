#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One line of a finding card's details as it draws (`GuardFindingCardPresenter`).
struct GuardDetailRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardDetailRow)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool copyable MEMBER copyable CONSTANT)
    Q_PROPERTY(bool showsCopy MEMBER showsCopy CONSTANT)

public:
    QString icon;
    QString label;
    QString value;
    bool copyable = false;
    bool showsCopy = false;

    friend bool operator==(const GuardDetailRowItem&, const GuardDetailRowItem&) = default;
};

} // namespace zelvix
