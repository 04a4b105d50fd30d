#pragma once

#include "GuardControllerStandIn.h"

namespace zelvix {

/// Stands in for the Guard controller on the privacy hub's screens, for the screenshot run and
/// the screen tests: the recording stand-in of the Guard screens, whose hub values are set
/// directly as the records the controller publishes and whose hub actions
/// are recorded as "name(argument)" and otherwise not done. Main thread.
class PrivacyHubSampleController : public GuardControllerStandIn
{
    Q_OBJECT

public:
    void revealPath(const QString& path) override { recordHub("revealPath", path); }
};

} // namespace zelvix
