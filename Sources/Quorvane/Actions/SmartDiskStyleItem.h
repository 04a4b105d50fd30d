#pragma once

#include "actions/ActionConfirmationSubject.h"
#include "actions/SmartDiskBannerAction.h"
#include "design/Tint.h"
#include "TintColor.h"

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
    /// The action deletes for good and asks first.
    Q_PROPERTY(bool asksConfirmation READ asksConfirmation CONSTANT)
    /// What it asks about; it means something only while `asksConfirmation`.
    Q_PROPERTY(zelvix::ActionConfirmationSubjects::Subject confirmation READ confirmationSubject CONSTANT)

public:
    std::optional<Tint> accent;
    QString symbol;
    QString actionTitle;
    SmartDiskBanner::Action action = SmartDiskBanner::Action::NoAction;
    std::optional<ActionConfirmationSubjects::Subject> confirmation;

    QColor accentColor() const { return accent ? Tints::color(*accent) : QColor(Qt::transparent); }
    bool asksConfirmation() const { return confirmation.has_value(); }
    ActionConfirmationSubjects::Subject confirmationSubject() const
    {
        return confirmation.value_or(ActionConfirmationSubjects::Subject::trash);
    }

    friend bool operator==(const SmartDiskStyleItem&, const SmartDiskStyleItem&) = default;
};

} // namespace zelvix
