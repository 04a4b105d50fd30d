#pragma once

#include "SMCDriver.h"

#include <QByteArray>
#include <QHash>

#include <atomic>

namespace zelvix::platform {

/// A controller answering from a table of keys, for tests. Counts calls, opens and
/// closes so a test can see that a connection is always closed.
class FakeSMCDriver final : public SMCDriver
{
public:
    struct Value
    {
        std::uint32_t type = 0;
        QByteArray bytes;
    };

    bool available = true;
    QHash<std::uint32_t, Value> keys;
    std::atomic<int> calls{0};
    std::atomic<int> opened{0};
    std::atomic<int> closed{0};

    void setKey(const char (&key)[5], const char (&type)[5], QByteArray bytes)
    {
        keys.insert(fourCharCode(key), Value{fourCharCode(type), std::move(bytes)});
    }

    std::optional<std::uint32_t> open() override;
    bool call(std::uint32_t connection, std::uint32_t selector, const SMCKeyData& input,
              SMCKeyData& output) override;
    void close(std::uint32_t connection) override;
};

} // namespace zelvix::platform
