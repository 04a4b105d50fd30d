#pragma once

#include <QObject>

namespace zelvix {

/// What the scanner's centre card shows (QML: the namespace `GuardScanCentreStates`,
/// `GuardScanCentreStates.SCANNING`).
namespace GuardScanCentreStates {
Q_NAMESPACE

enum class GuardScanCentreState {
    /// No scan yet, or one cancelled with nothing to sum up.
    READY,
    /// A scan runs: its phase, counter and ring.
    SCANNING,
    /// The latest session's summary.
    FINISHED,
};
Q_ENUM_NS(GuardScanCentreState)
} // namespace GuardScanCentreStates

using GuardScanCentreState = GuardScanCentreStates::GuardScanCentreState;

} // namespace zelvix
