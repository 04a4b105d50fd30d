/*
 * Hands out one process-wide purge object, built on the first call.
 */
#include "monitoring/HelperMemoryPurge.h"

#include "monitoring/PlistHelperMemoryPurge.h"

namespace zelvix {

HelperMemoryPurge& HelperMemoryPurge::system()
{
    static PlistHelperMemoryPurge purge;
    return purge;
}

} // namespace zelvix
