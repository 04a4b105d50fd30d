#pragma once

#include <QString>

namespace zelvix {

/// One fan's speed, built by `SMCFanReader::readAll()`.
struct FanReading
{
    /// "Fan 1", "Fan 2", ...
    QString name;
    int rpm = 0;

    friend bool operator==(const FanReading&, const FanReading&) = default;
};

} // namespace zelvix
