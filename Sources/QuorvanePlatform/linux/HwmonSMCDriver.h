#pragma once

#include "HostPaths.h"
#include "SMCDriver.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

namespace zelvix::platform {

/// A controller that answers from hwmon's fans (/sys/class/hwmon/hwmon*/fan*_input, in
/// revolutions per minute). It knows the keys "FNum" (the fan count, type "ui32") and
/// "F<i>Ac" (fan i's actual speed, type "flt "); every other key reads as missing
/// (data size 0). A connection fixes the fan list it saw when it was opened. Opening
/// fails when the machine has no hwmon folder.
class HwmonSMCDriver final : public SMCDriver
{
public:
    explicit HwmonSMCDriver(HostPaths paths = HostPaths());

    std::optional<std::uint32_t> open() override;
    bool call(std::uint32_t connection, std::uint32_t selector, const SMCKeyData& input,
              SMCKeyData& output) override;
    void close(std::uint32_t connection) override;

private:
    /// The key's current value: type code and payload; absent when the key is missing.
    std::optional<std::pair<std::uint32_t, QByteArray>> valueOf(const QStringList& fans,
                                                                std::uint32_t key) const;

    HostPaths m_paths;
    QMutex m_mutex;
    std::uint32_t m_nextConnection = 1;
    QHash<std::uint32_t, QStringList> m_connections;
};

} // namespace zelvix::platform
