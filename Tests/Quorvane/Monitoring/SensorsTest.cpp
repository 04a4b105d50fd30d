#include "HIDTemperatureSensors.h"
#include "MonitoringFakes.h"
#include "SMCFanReader.h"
#include "SMCReader.h"
#include "TestEnvironment.h"
#include "fake/FakeSMCDriver.h"
#include "linux/HwmonSMCDriver.h"
#include "linux/HwmonTemperatureSensorReader.h"

#include <QDir>

#include <cstring>
#include <gtest/gtest.h>

namespace zelvix {
namespace {

using platform::FakeSMCDriver;
using platform::TemperatureSensor;

platform::HostPaths fixtureHost()
{
    return platform::HostPaths(test::fixturePath(QStringLiteral("Monitoring/host")), QDir::homePath());
}

QByteArray bigEndian32(std::uint32_t v)
{
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

QByteArray nativeFloat(float f)
{
    QByteArray b(4, '\0');
    std::memcpy(b.data(), &f, 4);
    return b;
}

TEST(SMCReaderTest, ProcessorPackageSensorsTakePrecedence)
{
    test::FixedSensors sensors;
    sensors.list = {TemperatureSensor{QStringLiteral("pACC MTR Temp Sensor0"), 41.5},
                    TemperatureSensor{QStringLiteral("NAND CH0 temp"), 48.0}};
    EXPECT_EQ(SMCReader::experimentalCPUTemperatureCelsius(sensors), 41.5);
    sensors.list.erase(sensors.list.begin());
    EXPECT_EQ(SMCReader::experimentalCPUTemperatureCelsius(sensors), 48.0);
    sensors.list.clear();
    EXPECT_FALSE(SMCReader::experimentalCPUTemperatureCelsius(sensors));
}

TEST(HIDTemperatureSensorsTest, KeepsNamedReadingsAboveZeroAndBelow150)
{
    test::FixedSensors sensors;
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
    for (const auto& s : sensors)
        names.append(s.product.value_or(QStringLiteral("?")));
    EXPECT_EQ(names, (QStringList{"pACC coretemp Package id 0", "coretemp Core 0", "nvme Composite",
                                  "nvme temp2", "acpitz temp1"}));
    EXPECT_EQ(sensors[0].celsius, 41.5);
    // The NVMe drive is hotter, but the package sensor answers for the processor; the
    // 150 °C and -273 °C readings are dropped.
    EXPECT_EQ(SMCReader::experimentalCPUTemperatureCelsius(reader), 41.5);
}

TEST(SMCFanReaderTest, FansFromAFakeDriver)
{
    FakeSMCDriver driver;
    driver.setKey("FNum", "ui32", bigEndian32(2));
    driver.setKey("F0Ac", "flt ", nativeFloat(1843.7f));
    auto fans = SMCFanReader::readAll(driver);
    ASSERT_EQ(fans.size(), 1u) << "the second fan's key is missing";
    EXPECT_EQ(fans[0], (FanReading{QStringLiteral("Fan 1"), 1843}));
    EXPECT_EQ(driver.opened, driver.closed);

    driver.setKey("F1Ac", "flt ", nativeFloat(-1.0f));
    EXPECT_EQ(SMCFanReader::readAll(driver).size(), 1u) << "a negative speed is left out";
    driver.setKey("FNum", "ui32", bigEndian32(0));
    EXPECT_TRUE(SMCFanReader::readAll(driver).empty());
    EXPECT_EQ(driver.opened, driver.closed);

    FakeSMCDriver absent;
    absent.available = false;
    EXPECT_TRUE(SMCFanReader::readAll(absent).empty());
}

TEST(SMCFanReaderTest, KeysMustBeFourBytesAndDecodeByType)
{
    FakeSMCDriver driver;
    driver.setKey("TC0P", "sp78", QByteArray("\x2d\x80", 2));
    driver.setKey("ABCD", "ui32", bigEndian32(70000));
    driver.setKey("WXYZ", "ui8 ", QByteArray("\x05", 1));
    const std::uint32_t connection = *SMCFanReader::openSMC(driver);
    EXPECT_FALSE(SMCFanReader::readKey(driver, connection, QStringLiteral("FNu")));
    EXPECT_FALSE(SMCFanReader::readKey(driver, connection, QStringLiteral("FNumX")));
    EXPECT_FALSE(SMCFanReader::readKey(driver, connection, QStringLiteral("Féé"))) << "3 characters, 5 bytes";
    EXPECT_EQ(driver.calls, 0);
    EXPECT_EQ(SMCFanReader::readKey(driver, connection, QStringLiteral("TC0P")), 45.5);
    EXPECT_EQ(SMCFanReader::readKey(driver, connection, QStringLiteral("ABCD")), 70000.0);
    EXPECT_FALSE(SMCFanReader::readKey(driver, connection, QStringLiteral("WXYZ"))) << "an undecoded type";
    EXPECT_FALSE(SMCFanReader::readKey(driver, connection, QStringLiteral("NONE")));
    driver.close(connection);

    std::array<std::uint8_t, 32> negative{};
    negative[0] = 0xFF;
    negative[1] = 0x00;
    EXPECT_EQ(SMCFanReader::decode(platform::SMCDriver::fourCharCode("sp78"), negative), -1.0);
}

TEST(HwmonSMCDriverTest, AnswersFanKeysFromHwmon)
{
    platform::HwmonSMCDriver driver(fixtureHost());
    const auto fans = SMCFanReader::readAll(driver);
    ASSERT_EQ(fans.size(), 2u);
    EXPECT_EQ(fans[0], (FanReading{QStringLiteral("Fan 1"), 2400}));
    EXPECT_EQ(fans[1], (FanReading{QStringLiteral("Fan 2"), 0}));

    platform::HwmonSMCDriver none(platform::HostPaths(QStringLiteral("/nonexistent-root"), QDir::homePath()));
    EXPECT_TRUE(SMCFanReader::readAll(none).empty()) << "no controller";
}

} // namespace
} // namespace zelvix
