/*
 * Reads fan speeds by asking the controller driver for four-character keys. readAll() opens a
 * connection, reads the fan count, then one speed key per fan, and closes the connection at the
 * end. readKey() needs two driver calls, the first for the key's size and type and the second for
 * its bytes, and decode() turns those bytes into a number.
 */
#include "SMCFanReader.h"

#include "SMCDriver.h"

#include <cmath>
#include <cstring>

namespace zelvix {

std::optional<std::uint32_t> SMCFanReader::openSMC(platform::SMCDriver& driver)
{
    return driver.open();
}

std::optional<double> SMCFanReader::decode(std::uint32_t dataType, const std::array<std::uint8_t, 32>& bytes)
{
    if (dataType == platform::SMCDriver::fourCharCode("sp78")) {
        // Signed fixed point with 8 fraction bits, high byte first: 0x1A 0x80 is 6784 / 256 =
        // 26.5, and 0xFF 0x80 is -0.5.
        const auto raw = std::int16_t(std::uint16_t(bytes[0]) << 8 | bytes[1]);
        return double(raw) / 256.0;
    }
    if (dataType == platform::SMCDriver::fourCharCode("flt ")) {
        float value = 0;
        std::memcpy(&value, bytes.data(), sizeof value); // the machine's own byte order
        return double(value);
    }
    if (dataType == platform::SMCDriver::fourCharCode("ui32")) {
        return double(std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
                      std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]));
    }
    return std::nullopt;
}

std::optional<double> SMCFanReader::readKey(platform::SMCDriver& driver, std::uint32_t connection,
                                            const QString& key)
{
    const QByteArray utf8 = key.toUtf8();
    if (utf8.size() != 4)
        return std::nullopt;
    SMCKeyData request;
    // The first character lands in the top byte, so "FNum" becomes 0x464E756D. The inner casts
    // keep a byte above 0x7F from sign-extending over its neighbours.
    request.key = std::uint32_t(std::uint8_t(utf8[0])) << 24 | std::uint32_t(std::uint8_t(utf8[1])) << 16 |
                  std::uint32_t(std::uint8_t(utf8[2])) << 8 | std::uint32_t(std::uint8_t(utf8[3]));
    request.data8 = SMCKeyData::readKeyInfo;
    SMCKeyData reply;
    if (!driver.call(connection, SMCKeyData::readKeyInfo, request, reply) || reply.keyInfo.dataSize == 0)
        return std::nullopt;

    // The size and type from the first reply travel with the second request, so the two calls
    // cannot be swapped.
    request.keyInfo = reply.keyInfo;
    request.data8 = SMCKeyData::readBytes;
    SMCKeyData value;
    if (!driver.call(connection, SMCKeyData::readBytes, request, value))
        return std::nullopt;
    return decode(value.keyInfo.dataType, value.bytes);
}

std::vector<FanReading> SMCFanReader::readAll(platform::SMCDriver& driver)
{
    std::vector<FanReading> fans;
    const auto connection = openSMC(driver);
    if (!connection)
        return fans;
    const auto count = readKey(driver, *connection, QStringLiteral("FNum"));
    // A count that is not a finite positive number reads as no fans.
    if (count && std::isfinite(*count) && *count > 0) {
        // Capped before the cast, because converting a double too large for int is undefined.
        const int n = int(std::min(*count, 64.0));
        for (int i = 0; i < n; ++i) {
            // From i = 10 the key has five bytes and readKey() refuses it, so such a fan is
            // skipped.
            const auto rpm = readKey(driver, *connection, QStringLiteral("F%1Ac").arg(i));
            if (!rpm || !std::isfinite(*rpm) || *rpm < 0)
                continue;
            // The label follows the key's index, not the list position: if fan 0 gives no reading,
            // the first entry is "Fan 2".
            fans.push_back(FanReading{QStringLiteral("Fan %1").arg(i + 1), int(std::min(*rpm, 1.0e9))});
        }
    }
    driver.close(*connection);
    return fans;
}

std::vector<FanReading> SMCFanReader::readAll()
{
    return readAll(platform::SMCDriver::system());
}

} // namespace zelvix
