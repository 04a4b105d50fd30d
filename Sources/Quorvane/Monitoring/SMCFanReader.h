#pragma once

#include "FanReading.h"
#include "SMCKeyData.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class SMCDriver;
}

/// Fan speeds from the system management controller: the fan count under "FNum", each
/// fan's actual speed under "F<i>Ac". Each call opens and closes its own connection.
class SMCFanReader
{
public:
    using SMCKeyData = platform::SMCKeyData;
    using SMCKeyDataVersion = platform::SMCKeyData::Version;
    using SMCKeyDataLimit = platform::SMCKeyData::Limit;
    using SMCKeyDataInfo = platform::SMCKeyData::Info;

    /// One reading per fan that answers with 0 or more, in fan order. Blocking.
    static std::vector<FanReading> readAll(platform::SMCDriver& driver);
    static std::vector<FanReading> readAll();

    /// A connection to the controller; absent when it cannot be opened.
    static std::optional<std::uint32_t> openSMC(platform::SMCDriver& driver);
    /// The key's value decoded by its type ("sp78", "flt ", "ui32"); absent for a key that
    /// is not exactly 4 bytes of UTF-8 (without asking the driver), a missing key, a failed
    /// call or another type.
    static std::optional<double> readKey(platform::SMCDriver& driver, std::uint32_t connection,
                                         const QString& key);

    /// The value of a reply's payload for its type; absent for any other type.
    static std::optional<double> decode(std::uint32_t dataType, const std::array<std::uint8_t, 32>& bytes);
};

} // namespace zelvix
