/*
 * Answers false for each identifier through one shared object, built on the first call to
 * `system`.
 */
#include "maintenance/RunningApplications.h"

namespace zelvix {
namespace {

class HostRunningApplications final : public RunningApplications
{
public:
    bool isRunning(const QString&) const override { return false; }
};

} // namespace

RunningApplications& RunningApplications::system()
{
    static HostRunningApplications applications;
    return applications;
}

} // namespace zelvix
