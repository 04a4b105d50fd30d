#pragma once

#include "SmartDiskBannerAction.h"
#include "Tint.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// How the smart disk banner draws an alert kind; all empty for no alert.
struct SmartDiskStyleItem
{
    Q_GADGET
    QML_VALUE_TYPE(smartDiskStyle)
    /// The accent as drawn; transparent for no alert.
    Q_PROPERTY(QColor accent READ accentColor CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle CONSTANT)
    Q_PROPERTY(zelvix::SmartDiskBanner::Action action MEMBER action CONSTANT)
    /// "trash" or "".
    Q_PROPERTY(QString confirmation MEMBER confirmation CONSTANT)

public:
    std::optional<Tint> accent;
    QString symbol;
    QString actionTitle;
    SmartDiskBanner::Action action = SmartDiskBanner::Action::NoAction;
    QString confirmation;

    QColor accentColor() const { return accent ? Tints::color(*accent) : QColor(Qt::transparent); }

    friend bool operator==(const SmartDiskStyleItem&, const SmartDiskStyleItem&) = default;
};

} // namespace zelvix
