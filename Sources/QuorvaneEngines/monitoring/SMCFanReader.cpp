/*
 * Converts the sensor reader's fan speeds into named readings.
 */
#include "monitoring/SMCFanReader.h"

#include "FanSensorReader.h"

namespace zelvix {

std::vector<FanReading> SMCFanReader::readAll(platform::FanSensorReader& sensors)
{
    std::vector<FanReading> fans;
    const auto speeds = sensors.fanSpeeds();
    if (!speeds)
        return fans;
    // Numbering counts kept fans, so speeds 900, -1 and 1200 become "Fan 1" and "Fan 2" without a
    // gap.
    for (const platform::FanSpeed& speed : *speeds)
        if (speed.rpm >= 0)
            fans.push_back(FanReading{QStringLiteral("Fan %1").arg(fans.size() + 1), speed.rpm});
    return fans;
}

std::vector<FanReading> SMCFanReader::readAll()
{
    return readAll(platform::FanSensorReader::system());
}

} // namespace zelvix
