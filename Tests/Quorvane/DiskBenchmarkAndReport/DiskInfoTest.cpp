#include "DiskBenchmarkService.h"
#include "DiskInfoSource.h"
#include "EventWait.h"
#include "FakeUDisks.h"
#include "PrivateBus.h"
#include "fake/FakeSmartStatusReader.h"
#include "fake/FakeToolRunner.h"
#include "linux/UDisksSmartStatusReader.h"

#include <QtConcurrent>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::platform;
using namespace zelvix::test;

namespace {

// Captured from the disk utility of a Mac (trimmed to the lines around the four we read).
const QByteArray kDiskutilInfo = "   Device Identifier:         disk3s1s1\n"
                                 "   Device Node:               /dev/disk3s1s1\n"
                                 "   Whole:                     No\n"
                                 "   Part of Whole:             disk3\n"
                                 "\n"
                                 "   Volume Name:               Macintosh HD\n"
                                 "   Mounted:                   Yes\n"
                                 "   Mount Point:               /\n"
                                 "\n"
                                 "   File System Personality:   APFS\n"
                                 "   Type (Bundle):             apfs\n"
                                 "   Name (User Visible):       APFS\n"
                                 "\n"
                                 "   Protocol:                  Apple Fabric\n"
                                 "   SMART Status:              Verified\n"
                                 "   Disk / Partition UUID:     0D1F8C8E-6C40-4B3B-9B0B-1F6E3A1E2C11\n"
                                 "   Solid State:               Yes\n";

TEST(DiskInfoTest, SmartVerdictFromTheUtilityOutput)
{
    const struct
    {
        const char* name;
        std::optional<QByteArray> output;
        const char* expected;
    } cases[] = {
        {"captured", kDiskutilInfo, "Verified (Dysk sprawny)"},
        {"spaces around", QByteArray("SMART Status:  \t verified  \r\n"), "Verified (Dysk sprawny)"},
        {"failing as printed", QByteArray("   SMART Status:              Failing\n"), "Failing"},
        {"other value untouched", QByteArray("SMART Status: Not Supported\n"), "Not Supported"},
        {"first line wins", QByteArray("SMART Status: About to fail\nSMART Status: Verified\n"),
         "About to fail"},
        {"second colon ends the value", QByteArray("SMART Status: Failing: soon\n"), "Failing"},
        {"no line", QByteArray("   Volume Name:  Data\n"), "Brak danych S.M.A.R.T."},
        {"case matters in the key", QByteArray("smart status: Verified\n"), "Brak danych S.M.A.R.T."},
        {"not UTF-8", QByteArray("SMART Status: \xff\xfe Verified\n"), "Brak danych S.M.A.R.T."},
        {"tool missing", std::nullopt, "Brak danych S.M.A.R.T."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiskBenchmarkService::smartStatusOf(c.output), QString::fromUtf8(c.expected)) << c.name;
}

TEST(DiskInfoTest, DiskNameAndFileSystemFromTheUtilityOutput)
{
    const struct
    {
        const char* name;
        std::optional<QByteArray> output;
        const char* diskName;
        const char* fileSystem;
    } cases[] = {
        {"captured", kDiskutilInfo, "Macintosh HD (Apple Fabric SSD)", "APFS"},
        {"no protocol", QByteArray("Volume Name: Data\nFile System Personality: Case-sensitive APFS\n"),
         "Data", "Case-sensitive APFS"},
        {"empty protocol", QByteArray("Volume Name: Data\nProtocol:   \n"), "Data", "APFS"},
        {"protocol alone", QByteArray("\tProtocol: PCI-Express\n"), "Macintosh HD (PCI-Express SSD)", "APFS"},
        {"none of the lines", QByteArray("Whole: No\n"), "Apple NVMe SSD", "APFS"},
        {"later line wins", QByteArray("Volume Name: A\nVolume Name: B\n"), "B", "APFS"},
        {"tool missing", std::nullopt, "Apple Silicon NVMe SSD", "APFS"},
        {"not UTF-8", QByteArray("Volume Name: \xc3\x28\n"), "Apple Silicon NVMe SSD", "APFS"},
    };
    for (const auto& c : cases) {
        const DiskHardwareInfo info = DiskBenchmarkService::hardwareInfoOf(c.output);
        EXPECT_EQ(info.diskName, QString::fromUtf8(c.diskName)) << c.name;
        EXPECT_EQ(info.fileSystem, QString::fromUtf8(c.fileSystem)) << c.name;
    }
}

TEST(DiskInfoTest, DiskUtilitySourceRunsTheUtilityOnTheRootVolume)
{
    FakeToolRunner runner;
    runner.enqueue(DiskUtilityInfoSource::tool, {"info", "/"}, FakeToolRunner::exited(0, kDiskutilInfo));
    DiskUtilityInfoSource source(runner);
    EXPECT_EQ(source.rootVolumeInfo(), kDiskutilInfo);
    // Absent here: the tool cannot start.
    EXPECT_EQ(source.rootVolumeInfo(), std::nullopt);
}

// `lsblk -J -o NAME,LABEL,MODEL,TRAN,FSTYPE,MOUNTPOINT` of three machines.
const QByteArray kNvmeLaptop = R"({"blockdevices": [
  {"name": "nvme0n1", "label": null, "model": "Samsung SSD 980 PRO 1TB", "tran": "nvme", "fstype": null,
   "mountpoint": null, "children": [
     {"name": "nvme0n1p1", "label": "EFI", "model": null, "tran": "nvme", "fstype": "vfat", "mountpoint": "/boot/efi"},
     {"name": "nvme0n1p2", "label": "system", "model": null, "tran": "nvme", "fstype": "ext4", "mountpoint": "/"}]}]})";
const QByteArray kEncryptedSata = R"({"blockdevices": [
  {"name": "sda", "label": null, "model": "CT500MX500SSD1", "tran": "sata", "fstype": null, "mountpoint": null,
   "children": [
     {"name": "sda1", "label": null, "model": null, "tran": null, "fstype": "crypto_LUKS", "mountpoint": null,
      "children": [
        {"name": "vg-root", "label": null, "model": null, "tran": null, "fstype": "btrfs", "mountpoint": "/"}]}]},
  {"name": "sdb", "label": "Backup", "model": "Portable", "tran": "usb", "fstype": "exfat", "mountpoint": "/media/b"}]})";
const QByteArray kVirtualMachine = R"({"blockdevices": [
  {"name": "zram0", "label": null, "model": null, "tran": null, "fstype": null, "mountpoint": "[SWAP]"},
  {"name": "vda", "label": null, "model": null, "tran": null, "fstype": null, "mountpoint": "/"}]})";

TEST(DiskInfoTest, LinuxSourceDescribesTheRootDeviceInTheUtilityLines)
{
    const struct
    {
        const char* name;
        QByteArray listing;
        const char* diskName;
        const char* fileSystem;
    } cases[] = {
        {"label, nvme", kNvmeLaptop, "system (NVMe SSD)", "ext4"},
        {"model of the disk under LUKS and LVM", kEncryptedSata, "CT500MX500SSD1 (SATA SSD)", "btrfs"},
        // Nothing known counts as nothing asked.
        {"virtual disk that tells nothing", kVirtualMachine, "Apple Silicon NVMe SSD", "APFS"},
        {"not JSON", QByteArray("lsblk: failed"), "Apple Silicon NVMe SSD", "APFS"},
    };
    for (const auto& c : cases) {
        FakeToolRunner runner;
        runner.enqueue(LinuxDiskInfoSource::tool, LinuxDiskInfoSource::arguments(),
                       FakeToolRunner::exited(0, c.listing));
        FakeSmartStatusReader smart;
        LinuxDiskInfoSource source(runner, smart);
        const DiskHardwareInfo info = DiskBenchmarkService::hardwareInfoOf(source.rootVolumeInfo());
        EXPECT_EQ(info.diskName, QString::fromUtf8(c.diskName)) << c.name;
        EXPECT_EQ(info.fileSystem, QString::fromUtf8(c.fileSystem)) << c.name;
    }
    // Neither lsblk nor a verdict: nothing could be asked, as with the utility missing.
    FakeToolRunner runner;
    FakeSmartStatusReader smart;
    EXPECT_EQ(LinuxDiskInfoSource(runner, smart).rootVolumeInfo(), std::nullopt);
}

TEST(DiskInfoTest, LinuxSourceTakesTheVerdictFromTheDiskService)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    const QString serviceName = QStringLiteral("benchmark-udisks-service");
    const QString clientName = QStringLiteral("benchmark-udisks-client");
    ASSERT_TRUE(QDBusConnection::connectToBus(bus.address(), serviceName).isConnected());
    ASSERT_TRUE(QDBusConnection::connectToBus(bus.address(), clientName).isConnected());
    FakeUDisks udisks;
    ASSERT_TRUE(serveUDisks(QDBusConnection(serviceName), udisks));

    const struct
    {
        const char* name;
        std::optional<bool> enabled;
        std::optional<bool> failing;
        const char* expected;
    } cases[] = {
        {"healthy", true, false, "Verified (Dysk sprawny)"},
        {"failing", true, true, "Failing"},
        {"no data", std::nullopt, std::nullopt, "Brak danych S.M.A.R.T."},
    };
    for (const auto& c : cases) {
        udisks.properties.remove(kUDisksDrive + "|org.freedesktop.UDisks2.Drive.Ata|SmartEnabled");
        udisks.properties.remove(kUDisksDrive + "|org.freedesktop.UDisks2.Drive.Ata|SmartFailing");
        udisks.smart(c.enabled, c.failing);
        FakeToolRunner runner;
        runner.enqueue(LinuxDiskInfoSource::tool, FakeToolRunner::exited(0, kVirtualMachine));
        UDisksSmartStatusReader reader{QDBusConnection(clientName)};
        LinuxDiskInfoSource source(runner, reader);
        // Asked from a worker, as the screen and the report do, while this thread serves.
        QFuture<QString> verdict =
            QtConcurrent::run([&] { return DiskBenchmarkService::checkSMARTStatus(source); });
        ASSERT_TRUE(waitUntil([&] { return verdict.isFinished(); })) << c.name;
        EXPECT_EQ(verdict.result(), QString::fromUtf8(c.expected)) << c.name;
    }
    QDBusConnection::disconnectFromBus(clientName);
    QDBusConnection::disconnectFromBus(serviceName);
}

} // namespace
