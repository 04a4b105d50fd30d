#pragma once

#include "SMCKeyData.h"

#include <cstdint>
#include <optional>

namespace zelvix::platform {

/// The system management controller's user client: open a connection, send key-data
/// records (the command in `data8`, method index = the command), close. Any thread.
class SMCDriver
{
public:
    virtual ~SMCDriver() = default;
    /// A connection to the controller; absent when the machine has none or it refuses.
    virtual std::optional<std::uint32_t> open() = 0;
    /// One structure-method call; false when the call fails.
    virtual bool call(std::uint32_t connection, std::uint32_t selector, const SMCKeyData& input,
                      SMCKeyData& output) = 0;
    virtual void close(std::uint32_t connection) = 0;

    /// Packs a four-character code, first character in the highest byte.
    static constexpr std::uint32_t fourCharCode(const char (&text)[5])
    {
        return std::uint32_t(std::uint8_t(text[0])) << 24 | std::uint32_t(std::uint8_t(text[1])) << 16 |
               std::uint32_t(std::uint8_t(text[2])) << 8 | std::uint32_t(std::uint8_t(text[3]));
    }

    static SMCDriver& system();
};

} // namespace zelvix::platform
