#include "ProcessVisibility.h"

#include <unistd.h>

namespace zelvix::platform::ProcessVisibility {

bool seesEveryUser()
{
    // Reading another user's /proc/<pid>/{exe,maps,environ,fd} takes the rights root has.
    return ::geteuid() == 0;
}

} // namespace zelvix::platform::ProcessVisibility
