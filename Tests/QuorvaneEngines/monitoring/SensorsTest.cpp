/*
 * Checks the path of temperatures and fan speeds from sysfs files to the values shown. The hwmon
 * readers turn chip folders into named sensors, and the classes above them filter the readings,
 * choose a processor temperature or number the fans. Those upper classes are tested mostly with
 * fake sensors, and the readers with the fixture tree or with small trees written into temporary
 * folders. A missing source and a source without usable values are kept apart in the fan reader,
 * but both become an empty list one level up.
 */
#include "monitoring/HIDTemperatureSensors.h"
#include "MonitoringFakes.h"
#include "monitoring/SMCFanReader.h"
#include "monitoring/SMCReader.h"
#include "TestEnvironment.h"
#include "fake/FakeFanSensorReader.h"
#include "linux/HwmonFanSensorReader.h"
#include "linux/HwmonTemperatureSensorReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <gtest/gtest.h>

namespace zelvix {
namespace {

using platform::TemperatureSensor;

platform::HostPaths fixtureHost()
{
    return platform::HostPaths(test::fixturePath(QStringLiteral("Monitoring/host")), QDir::homePath());
}

/// Writes `value` to "<root>/sys/class/<path>", making its folders.
void writeSysClassFile(const QTemporaryDir& root, const QString& path, const QByteArray& value)
{
    const QString whole = root.path() + "/sys/class/" + path;
    QDir().mkpath(QFileInfo(whole).path());
    QFile file(whole);
    // A fatal assertion leaves only this helper, not the test that called it, which goes on with
    // its next line.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The data may still sit in the buffer; the file is closed when the helper returns, so readers
    // created afterwards find it complete.
    file.write(value);
}

TEST(SMCReaderTest, ProcessorPackageSensorsTakePrecedence)
{
    test::FixedSensors sensors;
    // The flag decides, not the name: a package sensor named like any other still answers.
    sensors.list = {TemperatureSensor{QStringLiteral("coretemp Package id 0"), 41.5, true},
                    TemperatureSensor{QStringLiteral("coretemp Package id 1"), 44.0, true},
                    TemperatureSensor{QStringLiteral("NAND CH0 temp"), 48.0}};
    // The higher of the two package readings is taken, 44.0, even though the drive is hotter at
    // 48.0.
    EXPECT_EQ(SMCReader::experimentalCPUTemperatureCelsius(sensors), 44.0);
    // Removes the two package sensors at the front, so the remaining sensor has to answer in their
    // place.
    sensors.list.erase(sensors.list.begin(), sensors.list.begin() + 2);
    EXPECT_EQ(SMCReader::experimentalCPUTemperatureCelsius(sensors), 48.0);
    sensors.list.clear();
    EXPECT_FALSE(SMCReader::experimentalCPUTemperatureCelsius(sensors));
}

TEST(HIDTemperatureSensorsTest, KeepsNamedReadingsAboveZeroAndBelow150)
{
    test::FixedSensors sensors;
    // Both bounds are exclusive: 0.0 and 150.0 are dropped, 0.5 and 149.9 stay. An entry without a
    // name or without a reading is dropped too, and the two left keep their order.
    sensors.list = {{QStringLiteral("zero"), 0.0},  {QStringLiteral("negative"), -4.0},
                    {QStringLiteral("hot"), 150.0}, {QStringLiteral("ok"), 149.9},
                    {std::nullopt, 50.0},           {QStringLiteral("no reading"), std::nullopt},
                    {QStringLiteral("warm"), 0.5}};
    const auto readings = HIDTemperatureSensors::readAll(sensors);
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_EQ(readings[0], (HIDTemperatureSensors::Reading{QStringLiteral("ok"), 149.9}));
    EXPECT_EQ(readings[1].name, QStringLiteral("warm"));
}

TEST(HwmonTemperatureSensorReaderTest, NamesSensorsByChipAndLabelAndMarksThePackage)
{
    platform::HwmonTemperatureSensorReader reader(fixtureHost());
    const auto sensors = reader.sensors();
    QStringList names;
    QStringList packages;
    for (const auto& s : sensors) {
        names.append(s.product.value_or(QStringLiteral("?")));
        if (s.processorPackage)
            packages.append(names.back());
    }
    // A sensor without a label takes the name of its input, as in temp2 and temp1, so two
    // unlabelled inputs of one chip can still be told apart.
    EXPECT_EQ(names, (QStringList{"coretemp Package id 0", "coretemp Core 0", "nvme Composite", "nvme temp2",
                                  "acpitz temp1"}));
    EXPECT_EQ(packages, QStringList{"coretemp Package id 0"});
    EXPECT_EQ(sensors[0].celsius, 41.5);
    // The NVMe drive is hotter, but the package sensor answers for the processor; the
    // 150 °C and -273 °C readings are dropped.
    EXPECT_EQ(SMCReader::experimentalCPUTemperatureCelsius(reader), 41.5);
}

TEST(HwmonTemperatureSensorReaderTest, MarksEachKindOfPackageSensorAndOnlyThose)
{
    struct Case
    {
        const char* chip;
        const char* label;
        bool package;
    };
    // The chip and the label decide together: k10temp is marked for Tctl but not for Tccd1, and
    // coretemp for a package but not for a core.
    const Case cases[] = {
        {"coretemp", "Package id 1", true}, {"coretemp", "Core 3", false}, {"k10temp", "Tctl", true},
        {"k10temp", "Tccd1", false},        {"zenpower", "Tdie", true},    {"amdgpu", "edge", false},
        {"nvme", "Composite", false},
    };
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    int index = 0;
    for (const Case& c : cases) {
        // Each case becomes a chip of its own, numbered by its place in the table. The checks
        // below pair sensors and cases by index, so the reader has to return the chips in that
        // order.
        const QString chip = QStringLiteral("hwmon/hwmon%1/").arg(index++);
        writeSysClassFile(root, chip + "name", QByteArray(c.chip) + "\n");
        writeSysClassFile(root, chip + "temp1_label", QByteArray(c.label) + "\n");
        // The kernel gives thousandths of a degree, so this is 50 °C, well inside the accepted
        // range; no case is lost to the filter.
        writeSysClassFile(root, chip + "temp1_input", "50000\n");
    }
    const auto sensors =
        platform::HwmonTemperatureSensorReader(platform::HostPaths(root.path(), QDir::homePath())).sensors();
    ASSERT_EQ(sensors.size(), std::size(cases));
    for (std::size_t i = 0; i < sensors.size(); ++i) {
        EXPECT_EQ(sensors[i].product, QStringLiteral("%1 %2").arg(cases[i].chip, cases[i].label));
        EXPECT_EQ(sensors[i].processorPackage, cases[i].package) << cases[i].chip << " " << cases[i].label;
    }

    // Without hwmon the thermal zones answer, the package zone marked by its type.
    QTemporaryDir zones;
    ASSERT_TRUE(zones.isValid());
    const QStringList types{"acpitz", "x86_pkg_temp", "cpu-thermal"};
    // The zones get 40, 41 and 42 °C. This tree has no hwmon folder, which is what makes the
    // reader turn to thermal zones.
    for (int i = 0; i < types.size(); ++i) {
        const QString zone = QStringLiteral("thermal/thermal_zone%1/").arg(i);
        writeSysClassFile(zones, zone + "type", types[i].toUtf8() + "\n");
        writeSysClassFile(zones, zone + "temp", QByteArray::number(40000 + i * 1000) + "\n");
    }
    const auto zoneSensors =
        platform::HwmonTemperatureSensorReader(platform::HostPaths(zones.path(), QDir::homePath())).sensors();
    ASSERT_EQ(zoneSensors.size(), 3u);
    // A zone is named by its type alone, with no label after it.
    EXPECT_EQ(zoneSensors[0].product, QStringLiteral("acpitz"));
    EXPECT_FALSE(zoneSensors[0].processorPackage);
    EXPECT_EQ(zoneSensors[1].product, QStringLiteral("x86_pkg_temp"));
    EXPECT_TRUE(zoneSensors[1].processorPackage);
    EXPECT_TRUE(zoneSensors[2].processorPackage);
}

TEST(SMCFanReaderTest, NamesTheFansTheSensorsReportInTheirOrder)
{
    platform::FakeFanSensorReader sensors;
    // Fan numbers run on across chips, so the first fan of hwmon4 becomes Fan 3. A fan standing
    // still at 0 keeps its entry and its number.
    sensors.speeds = std::vector<platform::FanSpeed>{{"hwmon3/fan1", 1843}, {"hwmon3/fan2", 0}, {"hwmon4/fan1", 900}};
    EXPECT_EQ(SMCFanReader::readAll(sensors),
              (std::vector<FanReading>{{"Fan 1", 1843}, {"Fan 2", 0}, {"Fan 3", 900}}));
    sensors.speeds = std::vector<platform::FanSpeed>{};
    EXPECT_TRUE(SMCFanReader::readAll(sensors).empty());
    // Unlike the empty list before it, this means that nothing could be read; the result is the
    // same empty list.
    sensors.speeds = std::nullopt;
    EXPECT_TRUE(SMCFanReader::readAll(sensors).empty()) << "no sensors";
}

TEST(HwmonFanSensorReaderTest, ReadsEveryChipsFansInNumericOrderAndSkipsUnreadableOnes)
{
    platform::HwmonFanSensorReader fixture(fixtureHost());
    // A stopped fan is reported with speed 0, not left out.
    EXPECT_EQ(fixture.fanSpeeds(),
              (std::vector<platform::FanSpeed>{{"hwmon2/fan1", 2400}, {"hwmon2/fan2", 0}}));

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const auto write = [&](const QString& name, const QByteArray& value) {
        writeSysClassFile(root, "hwmon/" + name, value);
    };
    // Written first, but expected last. Chips and fans are ordered by number: as text, hwmon10
    // would come before hwmon2 and fan10 before fan2.
    write("hwmon10/fan1_input", "1000\n");
    write("hwmon2/fan10_input", "3000\n");
    write("hwmon2/fan2_input", "2000\n");
    // From here on nothing may show up in the result: a negative speed, a word instead of a
    // number, a label without an input, and a folder whose name has no number.
    write("hwmon2/fan3_input", "-5\n");
    write("hwmon2/fan4_input", "spinning\n");
    write("hwmon2/fan5_label", "CPU\n");
    write("hwmonX/fan1_input", "9\n");
    platform::HwmonFanSensorReader planted(platform::HostPaths(root.path(), QDir::homePath()));
    EXPECT_EQ(planted.fanSpeeds(), (std::vector<platform::FanSpeed>{
                                       {"hwmon2/fan2", 2000}, {"hwmon2/fan10", 3000}, {"hwmon10/fan1", 1000}}));

    platform::HwmonFanSensorReader none(platform::HostPaths(QStringLiteral("/nonexistent-root"), QDir::homePath()));
    // No hwmon folder at all gives no value, which is different from a list with no fans in it.
    EXPECT_EQ(none.fanSpeeds(), std::nullopt);
}

} // namespace
} // namespace zelvix
