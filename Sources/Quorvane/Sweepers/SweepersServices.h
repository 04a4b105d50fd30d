#pragma once

#include "PrivacyScanner.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The sweepers' shared engines as QML reaches them (the singleton `Sweepers`).
class SweepersServices : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Sweepers)
    QML_SINGLETON
    Q_PROPERTY(zelvix::PrivacyScanner* privacyScanner READ privacyScanner CONSTANT)

public:
    using QObject::QObject;
    PrivacyScanner* privacyScanner() const;
};

} // namespace zelvix
