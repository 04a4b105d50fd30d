#pragma once

#include "InternetSocketTable.h"

namespace zelvix::platform {

/// A socket table set by a test; `rows` absent reads as a kernel that refused the query.
class FakeInternetSocketTable final : public InternetSocketTable
{
public:
    std::optional<std::vector<InternetSocket>> rows = std::vector<InternetSocket>{};

    std::optional<std::vector<InternetSocket>> sockets() override { return rows; }
};

} // namespace zelvix::platform
