#include "HelperMemoryPurge.h"

#include "PlistHelperMemoryPurge.h"

namespace zelvix {

HelperMemoryPurge& HelperMemoryPurge::system()
{
    static PlistHelperMemoryPurge purge;
    return purge;
}

} // namespace zelvix
