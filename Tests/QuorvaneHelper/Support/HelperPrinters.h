#pragma once

#include "HelperResponse.h"

#include <ostream>

namespace zelvix {

/// Readable failure messages for replies in assertions.
inline void PrintTo(const HelperResponse& response, std::ostream* out)
{
    *out << response.encode().constData();
}

} // namespace zelvix
