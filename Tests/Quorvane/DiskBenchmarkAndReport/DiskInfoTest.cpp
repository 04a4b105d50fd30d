/*
 * Checks how disk name, file system and S.M.A.R.T. verdict are read from "Key: value" text, and
 * how that text is obtained on each platform. The first tests feed output of the Mac disk utility
 * straight to the parsers in DiskBenchmarkService. The Linux source writes the same kind of lines
 * from lsblk, the mounted device's facts and the disk service, so its tests pass its answer
 * through those same parsers and compare the final strings. The last test covers the reader of
 * those device facts, using a mount table and a sysfs tree built in a temporary folder. A missing
 * answer is std::nullopt throughout, and it must end as "unknown" texts, not as an error.
 */
#include "DiskBenchmarkService.h"
#include "DiskInfoSource.h"
#include "EventWait.h"
#include "FakeUDisks.h"
#include "PrivateBus.h"
#include "fake/FakeSmartStatusReader.h"
#include "fake/FakeToolRunner.h"
#include "linux/SysfsMountedDeviceFacts.h"
#include "linux/UDisksSmartStatusReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

// The value is what lies between the first colon and the next one, trimmed: "  \t verified  \r\n"
// becomes "verified", and "Failing: soon" becomes "Failing". Only the verified value, in either
// case, is replaced by the Polish wording; others pass through as printed. The key itself must
// match in case, and output that is not valid UTF-8 is rejected whole, even though the word
// Verified is in it.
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

// The name is built as "volume (protocol SSD)", and the bracket appears only when the protocol has
// a value. The "SSD" follows from the protocol alone: the "protocol alone" case has no Solid State
// line and still gives "nieznany (PCI-Express SSD)". Unlike the S.M.A.R.T. verdict, where the
// first line counts, a repeated key here takes its last value, so A then B gives B.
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
        // What the output does not say stays unknown: no Mac disk or file system is assumed.
        {"empty protocol", QByteArray("Volume Name: Data\nProtocol:   \n"), "Data", "nieznany"},
        {"protocol alone", QByteArray("\tProtocol: PCI-Express\n"), "nieznany (PCI-Express SSD)", "nieznany"},
        {"none of the lines", QByteArray("Whole: No\n"), "nieznany", "nieznany"},
        {"later line wins", QByteArray("Volume Name: A\nVolume Name: B\n"), "B", "nieznany"},
        {"tool missing", std::nullopt, "nieznany", "nieznany"},
        {"not UTF-8", QByteArray("Volume Name: \xc3\x28\n"), "nieznany", "nieznany"},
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
    // Just one answer is queued, for exactly these arguments. The first call uses it up, which
    // leaves the second with none and so covers the failure path.
    runner.enqueue(DiskUtilityInfoSource::tool, {"info", "/"}, FakeToolRunner::exited(0, kDiskutilInfo));
    DiskUtilityInfoSource source(runner);
    EXPECT_EQ(source.rootVolumeInfo(), kDiskutilInfo);
    // Absent here: the tool cannot start.
    EXPECT_EQ(source.rootVolumeInfo(), std::nullopt);
}

// Gives the prepared facts for "/" only. A source that asked about another mount point would get
// empty facts, and the cases that depend on this fallback would fail.
class FixedDeviceFacts final : public MountedDeviceFactsReader
{
public:
    explicit FixedDeviceFacts(MountedDeviceFacts facts) : m_facts(std::move(facts)) {}
    MountedDeviceFacts facts(const QString& mountPoint) const override
    {
        return mountPoint == QLatin1String("/") ? m_facts : MountedDeviceFacts{};
    }

private:
    MountedDeviceFacts m_facts;
};

// `lsblk -J -o NAME,LABEL,MODEL,TRAN,FSTYPE,MOUNTPOINT` of three machines.
const QByteArray kNvmeLaptop = R"({"blockdevices": [
  {"name": "nvme0n1", "label": null, "model": "Samsung SSD 980 PRO 1TB", "tran": "nvme", "fstype": null,
   "mountpoint": null, "children": [
     {"name": "nvme0n1p1", "label": "EFI", "model": null, "tran": "nvme", "fstype": "vfat", "mountpoint": "/boot/efi"},
     {"name": "nvme0n1p2", "label": "system", "model": null, "tran": "nvme", "fstype": "ext4", "mountpoint": "/"}]}]})";
// The root file system lies two levels below the disk, and neither level in between repeats the
// model or the transport, so both must be taken from the ancestor sda. The second disk has a label
// and a model of its own that must not leak into the answer.
const QByteArray kEncryptedSata = R"({"blockdevices": [
  {"name": "sda", "label": null, "model": "CT500MX500SSD1", "tran": "sata", "fstype": null, "mountpoint": null,
   "children": [
     {"name": "sda1", "label": null, "model": null, "tran": null, "fstype": "crypto_LUKS", "mountpoint": null,
      "children": [
        {"name": "vg-root", "label": null, "model": null, "tran": null, "fstype": "btrfs", "mountpoint": "/"}]}]},
  {"name": "sdb", "label": "Backup", "model": "Portable", "tran": "usb", "fstype": "exfat", "mountpoint": "/media/b"}]})";
// The root sits directly on a disk with every descriptive field null, behind a swap device that is
// listed first and must be passed over.
const QByteArray kVirtualMachine = R"({"blockdevices": [
  {"name": "zram0", "label": null, "model": null, "tran": null, "fstype": null, "mountpoint": "[SWAP]"},
  {"name": "vda", "label": null, "model": null, "tran": null, "fstype": null, "mountpoint": "/"}]})";

// The partition's label comes before the disk's model, and lsblk comes before the device facts:
// the first case yields "system" and ext4 although the facts offer "QEMU HARDDISK" and xfs.
// Without a label the disk's model is used, as with CT500MX500SSD1. The facts fill in only what
// lsblk leaves open, and since they carry no transport, the last case has a name without a
// bracket.
TEST(DiskInfoTest, LinuxSourceDescribesTheRootDeviceInTheUtilityLines)
{
    const MountedDeviceFacts nothing;
    const MountedDeviceFacts thisMachine{std::nullopt, QStringLiteral("ext4")};
    const MountedDeviceFacts sataDisk{QStringLiteral("QEMU HARDDISK"), QStringLiteral("xfs")};
    const struct
    {
        const char* name;
        QByteArray listing;
        MountedDeviceFacts system;
        const char* diskName;
        const char* fileSystem;
    } cases[] = {
        {"label, nvme", kNvmeLaptop, sataDisk, "system (NVMe SSD)", "ext4"},
        {"model of the disk under LUKS and LVM", kEncryptedSata, nothing, "CT500MX500SSD1 (SATA SSD)",
         "btrfs"},
        // Nothing known counts as nothing asked.
        {"virtual disk that tells nothing", kVirtualMachine, nothing, "nieznany", "nieznany"},
        {"not JSON", QByteArray("lsblk: failed"), nothing, "nieznany", "nieznany"},
        // Without a udev database lsblk knows neither; the mount table and sysfs may.
        {"this machine: virtio disk, no model file", kVirtualMachine, thisMachine, "nieznany", "ext4"},
        {"lsblk failed, sysfs answers", QByteArray("lsblk: failed"), sataDisk, "QEMU HARDDISK", "xfs"},
    };
    for (const auto& c : cases) {
        FakeToolRunner runner;
        runner.enqueue(LinuxDiskInfoSource::tool, LinuxDiskInfoSource::arguments(),
                       FakeToolRunner::exited(0, c.listing));
        // No verdict is set up, since these cases compare only the name and the file system.
        FakeSmartStatusReader smart;
        const FixedDeviceFacts devices(c.system);
        LinuxDiskInfoSource source(runner, smart, devices);
        const DiskHardwareInfo info = DiskBenchmarkService::hardwareInfoOf(source.rootVolumeInfo());
        EXPECT_EQ(info.diskName, QString::fromUtf8(c.diskName)) << c.name;
        EXPECT_EQ(info.fileSystem, QString::fromUtf8(c.fileSystem)) << c.name;
    }
    // Neither lsblk, nor the system's files, nor a verdict: nothing could be asked, as with
    // the utility missing.
    FakeToolRunner runner;
    FakeSmartStatusReader smart;
    const FixedDeviceFacts devices(nothing);
    EXPECT_EQ(LinuxDiskInfoSource(runner, smart, devices).rootVolumeInfo(), std::nullopt);
}

// Runs the real D-Bus reader against a fake disk service on a private bus, so the machine's own
// disks play no part. Service and client use separate named connections, which makes each query
// travel over the bus.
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
        // The fake outlives the loop, so both properties are cleared before each case. Otherwise
        // "no data", which comes after "failing", could still find the values left by it.
        udisks.properties.remove(kUDisksDrive + "|org.freedesktop.UDisks2.Drive.Ata|SmartEnabled");
        udisks.properties.remove(kUDisksDrive + "|org.freedesktop.UDisks2.Drive.Ata|SmartFailing");
        udisks.smart(c.enabled, c.failing);
        FakeToolRunner runner;
        // This listing tells nothing about the root disk, so the verdict is the only thing that
        // varies between cases.
        runner.enqueue(LinuxDiskInfoSource::tool, FakeToolRunner::exited(0, kVirtualMachine));
        UDisksSmartStatusReader reader{QDBusConnection(clientName)};
        LinuxDiskInfoSource source(runner, reader);
        // Asked from a worker, as the screen and the report do, while this thread serves.
        QFuture<QString> verdict =
            QtConcurrent::run([&] { return DiskBenchmarkService::checkSMARTStatus(source); });
        // This thread has to keep handling events while it waits, because the fake service answers
        // from here. Blocking on the future instead would leave the worker waiting for a reply
        // that could not be sent.
        ASSERT_TRUE(waitUntil([&] { return verdict.isFinished(); })) << c.name;
        EXPECT_EQ(verdict.result(), QString::fromUtf8(c.expected)) << c.name;
    }
    // Qt keeps named connections in its own table until they are dropped by name; leaving the
    // scope would not close them.
    QDBusConnection::disconnectFromBus(clientName);
    QDBusConnection::disconnectFromBus(serviceName);
}

// A sysfs tree as the kernel lays it out: /sys/dev/block/MAJ:MIN links to the device's
// folder, a partition's folder sits in its disk's, and the disk's model is device/model.
class SysfsTree
{
public:
    // The device folder is made even without a model, so that the absent model file is the only
    // difference, as on a virtio disk.
    void disk(const QString& numbers, const QString& folder, const std::optional<QByteArray>& model)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("sys/dev/block"));
        QDir(m_dir.path()).mkpath(QStringLiteral("sys/") + folder + QStringLiteral("/device"));
        if (model)
            write(QStringLiteral("sys/") + folder + QStringLiteral("/device/model"), *model);
        link(numbers, folder);
    }
    // Call disk() first: it creates sys/dev/block, which the link needs. `folder` must lie
    // directly inside the disk's folder, because a partition gets no device/model of its own and
    // the reader has to find the model one level up.
    void partition(const QString& numbers, const QString& folder)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("sys/") + folder);
        write(QStringLiteral("sys/") + folder + QStringLiteral("/partition"), "2\n");
        link(numbers, folder);
    }
    // Opening for writing truncates the file, so a second call replaces the whole table.
    void mountTable(const QByteArray& table) { write(QStringLiteral("mountinfo"), table); }
    // The reader is given paths into the temporary folder, so it is useful only while this tree
    // exists.
    SysfsMountedDeviceFacts reader() const
    {
        return SysfsMountedDeviceFacts(m_dir.filePath(QStringLiteral("mountinfo")),
                                       m_dir.filePath(QStringLiteral("sys")));
    }

private:
    // The parent folder must already exist, since opening a file does not create it.
    void write(const QString& relative, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void link(const QString& numbers, const QString& folder)
    {
        // The target is relative to the link's own folder: from sys/dev/block, "../../" leads back
        // to sys, under which `folder` lies.
        ASSERT_TRUE(QFile::link(QStringLiteral("../../") + folder,
                                m_dir.filePath(QStringLiteral("sys/dev/block/") + numbers)));
    }
    QTemporaryDir m_dir;
};

TEST(DiskInfoTest, SysfsAndTheMountTableNameTheRootDevice)
{
    // This machine: ext4 straight on a virtio disk, which has no model file.
    SysfsTree vm;
    vm.disk(QStringLiteral("254:0"), QStringLiteral("devices/pci0000:00/0000:00:05.0/virtio2/block/vda"),
            std::nullopt);
    // The third field is the device number, the fourth the root within the file system and the
    // fifth the mount point. The /proc line also has "/" as its fourth field, so matching the
    // wrong column would report proc for "/".
    vm.mountTable("22 28 0:21 / /proc rw,relatime - proc proc rw\n"
                  "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard,resv_strict,resuid=65534\n"
                  "29 28 0:26 / /mnt/x ro,nosuid - tmpfs model_tools_unavailable ro,size=4k\n");
    EXPECT_EQ(vm.reader().facts(QStringLiteral("/")),
              (MountedDeviceFacts{std::nullopt, QStringLiteral("ext4")}));
    // Device 0:26 has no entry in the tree, so there is no model; "model_tools_unavailable" is
    // merely the mount's source and must not be taken for one.
    EXPECT_EQ(vm.reader().facts(QStringLiteral("/mnt/x")),
              (MountedDeviceFacts{std::nullopt, QStringLiteral("tmpfs")}));

    // A laptop: "/" on the second partition of an NVMe disk whose model is padded.
    SysfsTree laptop;
    const QString nvme = QStringLiteral("devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1");
    // The padding and the newline must be trimmed for the comparison below to hold.
    laptop.disk(QStringLiteral("259:0"), nvme, QByteArray("Samsung SSD 980 PRO 1TB                 \n"));
    laptop.partition(QStringLiteral("259:2"), nvme + QStringLiteral("/nvme0n1p2"));
    laptop.mountTable("26 1 259:2 / / rw,relatime - btrfs /dev/nvme0n1p2 rw\n"
                      "27 26 259:2 /@home /home rw,relatime - btrfs /dev/nvme0n1p2 rw\n");
    // The path followed is 259:2, then the nvme0n1p2 folder, then its parent nvme0n1, whose
    // device/model holds the name.
    EXPECT_EQ(laptop.reader().facts(QStringLiteral("/")),
              (MountedDeviceFacts{QStringLiteral("Samsung SSD 980 PRO 1TB"), QStringLiteral("btrfs")}));

    // A later mount on "/" hides the first; a device missing from sysfs has no model.
    laptop.mountTable(
        "26 1 259:2 / / rw - btrfs /dev/nvme0n1p2 rw\n40 26 0:50 / / rw - overlay overlay rw\n");
    // Taking the first "/" line would give btrfs and the Samsung model; the last one names 0:50,
    // which has no link in the tree.
    EXPECT_EQ(laptop.reader().facts(QStringLiteral("/")),
              (MountedDeviceFacts{std::nullopt, QStringLiteral("overlay")}));

    SysfsTree nothing;
    EXPECT_EQ(nothing.reader().facts(QStringLiteral("/")), MountedDeviceFacts{}) << "no mount table";
}

} // namespace
