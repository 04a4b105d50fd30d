#pragma once

#include <sys/types.h>

namespace zelvix {

/// What a restore could not give back as it was. The set-user-ID and set-group-ID bits are
/// never set again on a restored item (a file the Guard judged a threat does not get its
/// privileges back on its own); the ones it had are named here, so the user is told.
struct QuarantineRestoreOutcome
{
    /// The bits of `S_ISUID | S_ISGID` the item had and no longer has.
    mode_t droppedModeBits = 0;

    friend bool operator==(const QuarantineRestoreOutcome&, const QuarantineRestoreOutcome&) = default;
};

} // namespace zelvix
