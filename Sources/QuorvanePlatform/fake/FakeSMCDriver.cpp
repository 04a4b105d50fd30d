#include "FakeSMCDriver.h"

#include <algorithm>
#include <cstring>

namespace zelvix::platform {

std::optional<std::uint32_t> FakeSMCDriver::open()
{
    if (!available)
        return std::nullopt;
    ++opened;
    return 7u;
}

void FakeSMCDriver::close(std::uint32_t)
{
    ++closed;
}

bool FakeSMCDriver::call(std::uint32_t connection, std::uint32_t selector, const SMCKeyData& input,
                         SMCKeyData& output)
{
    ++calls;
    if (connection != 7u || selector != input.data8)
        return false;
    output = SMCKeyData{};
    output.key = input.key;
    const auto it = keys.constFind(input.key);
    if (input.data8 == SMCKeyData::readKeyInfo) {
        if (it != keys.constEnd()) {
            output.keyInfo.dataSize = std::uint32_t(it->bytes.size());
            output.keyInfo.dataType = it->type;
        }
        return true;
    }
    if (input.data8 == SMCKeyData::readBytes && it != keys.constEnd()) {
        output.keyInfo = input.keyInfo;
        std::memcpy(output.bytes.data(), it->bytes.constData(),
                    std::min<std::size_t>(std::size_t(it->bytes.size()), output.bytes.size()));
        return true;
    }
    return false;
}

} // namespace zelvix::platform
