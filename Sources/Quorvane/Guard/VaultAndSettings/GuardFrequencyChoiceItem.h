#pragma once

#include "AutoScanFrequency.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One button of the settings' frequency grid: the frequency's stored label (its row id, and
/// the name of the button), its text in the interface language, the frequency a press chooses
/// and whether it is the chosen one.
struct GuardFrequencyChoiceItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardFrequencyChoice)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(zelvix::AutoScanFrequencies::AutoScanFrequency frequency MEMBER frequency CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString id;
    QString label;
    AutoScanFrequency frequency = AutoScanFrequency::disabled;
    bool selected = false;

    friend bool operator==(const GuardFrequencyChoiceItem&, const GuardFrequencyChoiceItem&) = default;
};

} // namespace zelvix
