#pragma once

#include <array>
#include <cstdint>

namespace zelvix::platform {

/// The record exchanged with the system management controller's driver, as request and
/// reply. Field order as the driver defines it; natural alignment.
struct SMCKeyData
{
    struct Version
    {
        std::uint8_t major = 0;
        std::uint8_t minor = 0;
        std::uint8_t build = 0;
        std::uint8_t reserved = 0;
        std::uint16_t release = 0;
    };
    struct Limit
    {
        std::uint16_t version = 0;
        std::uint16_t length = 0;
        std::uint32_t cpuPLimit = 0;
        std::uint32_t gpuPLimit = 0;
        std::uint32_t memPLimit = 0;
    };
    struct Info
    {
        std::uint32_t dataSize = 0;
        /// Four-character type code, first character in the highest byte.
        std::uint32_t dataType = 0;
        std::uint8_t dataAttributes = 0;
    };

    /// Commands carried in `data8`.
    static constexpr std::uint8_t readKeyInfo = 9;
    static constexpr std::uint8_t readBytes = 5;

    /// Four-character key code, first character in the highest byte.
    std::uint32_t key = 0;
    Version vers;
    Limit pLimitData;
    Info keyInfo;
    std::uint8_t result = 0;
    std::uint8_t status = 0;
    std::uint8_t data8 = 0;
    std::uint32_t data32 = 0;
    std::array<std::uint8_t, 32> bytes{};
};

} // namespace zelvix::platform
