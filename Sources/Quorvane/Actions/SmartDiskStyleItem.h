#pragma once

#include "SmartDiskBannerAction.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// How the smart disk banner draws an alert kind; all empty for no alert.
struct SmartDiskStyleItem
{
    Q_GADGET
    QML_VALUE_TYPE(smartDiskStyle)
    /// A system colour's name.
    Q_PROPERTY(QString accent MEMBER accent CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle CONSTANT)
    Q_PROPERTY(zelvix::SmartDiskBanner::Action action MEMBER action CONSTANT)
    /// "trash" or "".
    Q_PROPERTY(QString confirmation MEMBER confirmation CONSTANT)

public:
    QString accent;
    QString symbol;
    QString actionTitle;
    SmartDiskBanner::Action action = SmartDiskBanner::Action::NoAction;
    QString confirmation;

    friend bool operator==(const SmartDiskStyleItem&, const SmartDiskStyleItem&) = default;
};

} // namespace zelvix
