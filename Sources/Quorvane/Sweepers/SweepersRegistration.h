#pragma once

#include "PrivacyScanner.h"

#include <QObject>

namespace zelvix {

/// The sweepers' shared engines as QML reaches them (the singleton `Sweepers`).
class SweepersServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PrivacyScanner* privacyScanner READ privacyScanner CONSTANT)

public:
    using QObject::QObject;
    PrivacyScanner* privacyScanner() const;
};

/// Registers the sweepers' QML types not yet declared by `QML_ELEMENT` in the module "Zelvix"
/// 1.0: the cards' state types (`SystemCachesCleanerScreenModel`, `SpotlightIndexDoctorScreenModel`)
/// and the singleton `Sweepers`. Idempotent; main thread.
void registerSweepersTypes();

} // namespace zelvix
