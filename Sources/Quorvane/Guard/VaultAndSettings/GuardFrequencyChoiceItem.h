#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One button of the settings' frequency grid: the frequency's stored label (also its row id) and
/// whether it is the chosen one.
struct GuardFrequencyChoiceItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardFrequencyChoice)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString id;
    QString label;
    bool selected = false;

    friend bool operator==(const GuardFrequencyChoiceItem&, const GuardFrequencyChoiceItem&) = default;
};

} // namespace zelvix
