#pragma once

#include "actions/ActionConfirmationSubject.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// One maintenance row of the actions section.
struct ActionRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(actionRow)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    /// The icon's tint as drawn.
    Q_PROPERTY(QColor tint READ tintColor CONSTANT)
    /// The title's text key.
    Q_PROPERTY(QString titleKey MEMBER titleKey CONSTANT)
    /// The action key's case name.
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    /// The key as a `DashboardState::ActionKey`, what the row hands to `runAction`.
    Q_PROPERTY(int action MEMBER action CONSTANT)
    /// The dashboard state's operation the row runs.
    Q_PROPERTY(QString operation MEMBER operation CONSTANT)
    /// "" when none.
    Q_PROPERTY(QString argument MEMBER argument CONSTANT)
    /// The row's job deletes for good and asks first; the others run on one tap.
    Q_PROPERTY(bool asksConfirmation READ asksConfirmation CONSTANT)
    /// What it asks about; it means something only while `asksConfirmation`.
    Q_PROPERTY(zelvix::ActionConfirmationSubjects::Subject confirmation READ confirmationSubject CONSTANT)

public:
    QString icon;
    Tint tint = Tint::accent;
    QString titleKey;
    QString key;
    int action = 0;
    QString operation;
    QString argument;
    std::optional<ActionConfirmationSubjects::Subject> confirmation;

    QColor tintColor() const { return Tints::color(tint); }
    bool asksConfirmation() const { return confirmation.has_value(); }
    ActionConfirmationSubjects::Subject confirmationSubject() const
    {
        return confirmation.value_or(ActionConfirmationSubjects::Subject::trash);
    }

    friend bool operator==(const ActionRowItem&, const ActionRowItem&) = default;
};

} // namespace zelvix
