/*
 * Checks how a disk's name, kind, file system and SMART verdict are derived from raw system
 * output: Mac disk utility text, lsblk JSON, a sysfs tree with a mount table, and a UDisks service
 * on D-Bus. On Linux the facts of one mounted device are gathered first and then turned into
 * display texts by DiskHardwareInfo::fromFacts, while the verdict comes separately from a SMART
 * reader. A fact that no source tells stays an unset optional from the parser to the record, and
 * the tables here pin that down. Parsers run on fixed text, readers on a fake runner, a temporary
 * folder or a private bus. One test compares the record with the live tools of the machine it runs
 * on.
 */
#include "care/DiskBenchmarkService.h"
#include "care/DiskInfoSource.h"
#include "EventWait.h"
#include "FakeUDisks.h"
#include "PrivateBus.h"
#include "fake/FakeSmartStatusReader.h"
#include "fake/FakeToolRunner.h"
#include "linux/LsblkMountedDeviceFacts.h"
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

/// A text of a case table; null for a fact the system did not tell.
std::optional<QString> told(const char* text)
{
    // The null check has to come first: QString::fromUtf8 turns a null pointer into a null
    // QString, and an optional holding that is still set, so it would not equal an unknown fact.
    return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

// The verdict is the trimmed text between the first and second colon of the SMART line: "SMART
// Status: Failing: soon" gives "Failing". "Verified" is recognised in either case, as the
// "verified" row shows; other texts are handed on as printed.
TEST(DiskInfoTest, SmartVerdictFromTheUtilityOutput)
{
    // Four rows share this value: a missing line, a key in the wrong case, bytes that do not
    // decode and a missing tool all end as "no data" instead of an error or a guessed verdict.
    const SmartStatus none = SmartStatus::noData();
    const struct
    {
        const char* name;
        // Unset means the utility gave no output at all, which is a different input from output
        // without the wanted line.
        std::optional<QByteArray> output;
        SmartStatus expected;
    } cases[] = {
        {"captured", kDiskutilInfo, SmartStatus::verified()},
        {"spaces around", QByteArray("SMART Status:  \t verified  \r\n"), SmartStatus::verified()},
        {"failing as printed", QByteArray("   SMART Status:              Failing\n"), SmartStatus::reported("Failing")},
        {"other value untouched", QByteArray("SMART Status: Not Supported\n"), SmartStatus::reported("Not Supported")},
        {"first line wins", QByteArray("SMART Status: About to fail\nSMART Status: Verified\n"),
         SmartStatus::reported("About to fail")},
        {"second colon ends the value", QByteArray("SMART Status: Failing: soon\n"), SmartStatus::reported("Failing")},
        {"no line", QByteArray("   Volume Name:  Data\n"), none},
        {"case matters in the key", QByteArray("smart status: Verified\n"), none},
        {"not UTF-8", QByteArray("SMART Status: \xff\xfe Verified\n"), none},
        {"tool missing", std::nullopt, none},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; the row name in the
    // message tells which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(DiskBenchmarkService::smartStatusOf(c.output), c.expected) << c.name;
}

// The kind is the protocol text with " SSD" appended, so "PCI-Express" becomes "PCI-Express SSD"
// even without a "Solid State" line; a blank protocol gives no kind. Repeated lines differ from
// the SMART verdict: there the first line wins, here "Volume Name: A" followed by "Volume Name: B"
// gives "B".
TEST(DiskInfoTest, DiskNameAndFileSystemFromTheUtilityOutput)
{
    const struct
    {
        const char* name;
        std::optional<QByteArray> output;
        // The three expected texts are plain pointers so that a row can write nullptr for an
        // unknown fact; told() turns them into optionals for the comparison.
        const char* diskName;
        const char* diskKind;
        const char* fileSystem;
    } cases[] = {
        {"captured", kDiskutilInfo, "Macintosh HD", "Apple Fabric SSD", "APFS"},
        {"no protocol", QByteArray("Volume Name: Data\nFile System Personality: Case-sensitive APFS\n"),
         "Data", nullptr, "Case-sensitive APFS"},
        // What the output does not say stays unknown: no Mac disk or file system is assumed.
        {"empty protocol", QByteArray("Volume Name: Data\nProtocol:   \n"), "Data", nullptr, nullptr},
        {"protocol alone", QByteArray("\tProtocol: PCI-Express\n"), nullptr, "PCI-Express SSD", nullptr},
        {"none of the lines", QByteArray("Whole: No\n"), nullptr, nullptr, nullptr},
        {"later line wins", QByteArray("Volume Name: A\nVolume Name: B\n"), "B", nullptr, nullptr},
        {"tool missing", std::nullopt, nullptr, nullptr, nullptr},
        {"not UTF-8", QByteArray("Volume Name: \xc3\x28\n"), nullptr, nullptr, nullptr},
        // A volume whose label is the word a screen uses for "unknown" is still that label.
        {"label reads as unknown", QByteArray("Volume Name: nieznany\n"), "nieznany", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const DiskHardwareInfo info = DiskBenchmarkService::hardwareInfoOf(c.output);
        // Comparing optionals keeps "unknown" apart from an empty text: an empty disk name would
        // fail a row that expects nullptr.
        EXPECT_EQ(info.diskName, told(c.diskName)) << c.name;
        EXPECT_EQ(info.diskKind, told(c.diskKind)) << c.name;
        EXPECT_EQ(info.fileSystem, told(c.fileSystem)) << c.name;
    }
}

TEST(DiskInfoTest, DiskUtilitySourceRunsTheUtilityOnTheRootVolume)
{
    FakeToolRunner runner;
    // Just one answer is queued, for exactly this tool and these arguments. The first call below
    // uses it up, so the second call meets a tool that does not start.
    runner.enqueue(DiskUtilityInfoSource::tool, {"info", "/"}, FakeToolRunner::exited(0, kDiskutilInfo));
    DiskUtilityInfoSource source(runner);
    // The source returns the output bytes unchanged; picking lines out of them is left to the
    // parsers tested above.
    EXPECT_EQ(source.rootVolumeInfo(), kDiskutilInfo);
    // Absent here: the tool cannot start.
    EXPECT_EQ(source.rootVolumeInfo(), std::nullopt);
}

// Device facts fixed at construction, for tests that need a known answer without lsblk or sysfs.
class FixedDeviceFacts final : public MountedDeviceFactsReader
{
public:
    explicit FixedDeviceFacts(MountedDeviceFacts facts) : m_facts(std::move(facts)) {}
    MountedDeviceFacts facts(const QString& mountPoint) const override
    {
        // Any other mount point gets all-unset facts, so a caller that asked for the wrong path
        // would show up as missing facts.
        return mountPoint == QLatin1String("/") ? m_facts : MountedDeviceFacts{};
    }

private:
    MountedDeviceFacts m_facts;
};

// `lsblk -J -o NAME,LABEL,MODEL,TRAN,ROTA,FSTYPE,MOUNTPOINT` of three machines.
const QByteArray kNvmeLaptop = R"({"blockdevices": [
  {"name": "nvme0n1", "label": null, "model": "Samsung SSD 980 PRO 1TB", "tran": "nvme", "rota": false,
   "fstype": null, "mountpoint": null, "children": [
     {"name": "nvme0n1p1", "label": "EFI", "model": null, "tran": "nvme", "rota": false, "fstype": "vfat", "mountpoint": "/boot/efi"},
     {"name": "nvme0n1p2", "label": "system", "model": null, "tran": "nvme", "rota": false, "fstype": "ext4", "mountpoint": "/"}]}]})";
// An older lsblk writes ROTA as text.
const QByteArray kEncryptedSata = R"({"blockdevices": [
  {"name": "sda", "label": null, "model": "CT500MX500SSD1", "tran": "SATA", "rota": "0", "fstype": null, "mountpoint": null,
   "children": [
     {"name": "sda1", "label": null, "model": null, "tran": null, "rota": "0", "fstype": "crypto_LUKS", "mountpoint": null,
      "children": [
        {"name": "vg-root", "label": null, "model": null, "tran": null, "rota": "0", "fstype": "btrfs", "mountpoint": "/"}]}]},
  {"name": "sdb", "label": "Backup", "model": "Portable", "tran": "usb", "rota": "1", "fstype": "exfat", "mountpoint": "/media/b"}]})";
// This machine: no udev database, so lsblk knows only the kernel's rotational flag.
const QByteArray kVirtualMachine = R"({"blockdevices": [
  {"name": "zram0", "label": null, "model": null, "tran": null, "rota": false, "fstype": null, "mountpoint": "[SWAP]"},
  {"name": "vda", "label": null, "model": null, "tran": null, "rota": true, "fstype": null, "mountpoint": "/"}]})";

// Builds the expected facts with all five values spelled out. The first four parameters have the
// same type, so swapping two of them still compiles; keep the order model, file system, label,
// transport, rotational.
MountedDeviceFacts facts(std::optional<QString> model, std::optional<QString> fileSystem,
                         std::optional<QString> label, std::optional<QString> transport,
                         std::optional<bool> rotational)
{
    // This initialises by position and therefore depends on the declaration order of the members
    // of MountedDeviceFacts.
    return {std::move(model), std::move(fileSystem), std::move(label), std::move(transport), rotational};
}

// The file system and label come from the entry mounted at the path, the model and transport from
// the disk above it where the entry has none. In the encrypted listing "/" is on vg-root, two
// levels below sda: btrfs is its own, not the crypto_LUKS of sda1, while the model CT500MX500SSD1
// and "SATA", lowered to "sata", come from sda. ROTA "0" as text reads as false.
TEST(DiskInfoTest, LsblkListingGivesTheFactsOfTheMountedDevice)
{
    const struct
    {
        const char* name;
        QByteArray listing;
        const char* mountPoint;
        // Default-constructed facts, with everything unset, are the result both for a path that is
        // not mounted and for text that is not JSON.
        MountedDeviceFacts expected;
    } cases[] = {
        {"label on an NVMe partition", kNvmeLaptop, "/",
         facts("Samsung SSD 980 PRO 1TB", "ext4", "system", "nvme", false)},
        {"disk under LUKS and LVM, ROTA as text", kEncryptedSata, "/",
         facts("CT500MX500SSD1", "btrfs", std::nullopt, "sata", false)},
        {"a spinning USB disk", kEncryptedSata, "/media/b", facts("Portable", "exfat", "Backup", "usb", true)},
        {"virtio disk that tells only ROTA", kVirtualMachine, "/",
         facts(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true)},
        {"nothing mounted there", kVirtualMachine, "/home", MountedDeviceFacts{}},
        {"not JSON", QByteArray("lsblk: failed"), "/", MountedDeviceFacts{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LsblkMountedDeviceFacts::parse(c.listing, QString::fromUtf8(c.mountPoint)), c.expected) << c.name;
}

// The two sources are merged fact by fact: a value from lsblk is kept, and a gap is filled from
// the second reader.
TEST(DiskInfoTest, WhatLsblkLeavesOpenComesFromSysfs)
{
    // Without a udev database: lsblk gives ROTA, sysfs and the mount table the rest.
    const FixedDeviceFacts sysfs(facts(std::nullopt, "ext4", std::nullopt, "virtio", true));
    // The reader below sees answers queued later on this runner, so one reader can be taken
    // through a sparse listing, a missing tool and a full listing.
    FakeToolRunner runner;
    // This listing tells ROTA alone for "/", so ext4 and virtio in the first result can come only
    // from the fixed facts.
    runner.enqueue(LsblkMountedDeviceFacts::tool, LsblkMountedDeviceFacts::arguments(),
                   FakeToolRunner::exited(0, kVirtualMachine));
    const LsblkMountedDeviceFacts reader(runner, sysfs);
    EXPECT_EQ(reader.facts(QStringLiteral("/")), facts(std::nullopt, "ext4", std::nullopt, "virtio", true));
    // lsblk missing: sysfs alone.
    EXPECT_EQ(reader.facts(QStringLiteral("/")), facts(std::nullopt, "ext4", std::nullopt, "virtio", true));
    // lsblk's own facts win over sysfs's.
    runner.enqueue(LsblkMountedDeviceFacts::tool, LsblkMountedDeviceFacts::arguments(),
                   FakeToolRunner::exited(0, kNvmeLaptop));
    // Here the sources disagree: lsblk says nvme and not rotational, the fixed facts virtio and
    // rotational. A reported false has to count as known, or the true of the second source would
    // replace it.
    EXPECT_EQ(reader.facts(QStringLiteral("/")), facts("Samsung SSD 980 PRO 1TB", "ext4", "system", "nvme", false));
}

// The name is the label if there is one, else the model: "Backup" wins over "Portable". The kind
// is the transport, written "NVMe" for nvme and in capitals for the others, with " SSD" added when
// rotation is known to be false. So "sata" with false gives "SATA SSD", and "ata" with unknown
// rotation gives just "ATA".
TEST(DiskInfoTest, TheRecordNamesOnlyWhatTheSystemReports)
{
    const struct
    {
        const char* name;
        // This member hides the facts() helper inside the struct only; the initialisers of the
        // table stand outside that scope and still call the helper.
        MountedDeviceFacts facts;
        const char* diskName;
        const char* diskKind;
        const char* fileSystem;
    } cases[] = {
        {"label, NVMe, solid-state", facts("Samsung SSD 980 PRO 1TB", "ext4", "system", "nvme", false),
         "system", "NVMe SSD", "ext4"},
        {"model, SATA, solid-state", facts("CT500MX500SSD1", "btrfs", std::nullopt, "sata", false),
         "CT500MX500SSD1", "SATA SSD", "btrfs"},
        // A rotational disk is never called an SSD.
        {"this machine: rotational virtio disk", facts(std::nullopt, "ext4", std::nullopt, "virtio", true),
         nullptr, "VIRTIO", "ext4"},
        {"spinning USB disk", facts("Portable", "exfat", "Backup", "usb", true), "Backup", "USB", "exfat"},
        {"rotation unknown", facts("Disk", "xfs", std::nullopt, "ata", std::nullopt), "Disk", "ATA", "xfs"},
        {"nothing known", MountedDeviceFacts{}, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const DiskHardwareInfo info = DiskHardwareInfo::fromFacts(c.facts);
        EXPECT_EQ(info.diskName, told(c.diskName)) << c.name;
        EXPECT_EQ(info.diskKind, told(c.diskKind)) << c.name;
        EXPECT_EQ(info.fileSystem, told(c.fileSystem)) << c.name;
        // The record also keeps the facts it was made from, so details that the three texts drop,
        // such as the model beside a label, remain available.
        EXPECT_EQ(info.facts, c.facts) << c.name;
    }
    // No verdict is set on this fake, which is why the source below has to report no data.
    FakeSmartStatusReader smart;
    const FixedDeviceFacts devices(facts(std::nullopt, "ext4", std::nullopt, "virtio", true));
    // Takes the same virtio facts through the whole source, to show that it asks for "/" and
    // builds its record by the same rules as fromFacts.
    EXPECT_EQ(LinuxDiskInfoSource(smart, devices).hardwareInfo().diskKind, QStringLiteral("VIRTIO"));
    EXPECT_EQ(LinuxDiskInfoSource(smart, devices).smartStatus(), SmartStatus::noData());
}

/// One line of a machine tool's output, trimmed; empty when the tool gave nothing.
QString toolLine(const QString& tool, const QStringList& arguments)
{
    ToolRequest request;
    request.executable = tool;
    request.arguments = arguments;
    // This runs the real tool on the machine, unlike the fake runner used in the tests above.
    const ToolResult result = ToolRunner::system().run(request);
    // A failed run and an empty answer look the same to callers, so each of them has to decide
    // whether empty is acceptable. Trimming removes column padding, which would otherwise spoil
    // comparisons with texts such as "0".
    return result.succeeded() ? QString::fromUtf8(result.standardOutput).section(QLatin1Char('\n'), 0, 0).trimmed()
                              : QString();
}

// Needs a Linux machine with findmnt and lsblk. The expected values are read live, so the test
// holds on different hardware.
TEST(DiskInfoTest, TheRecordAgreesWithThisMachinesTools)
{
    // The record as this machine's lsblk, sysfs and mount table give it, beside findmnt and
    // lsblk asked about the one device.
    const MountedDeviceFacts root = MountedDeviceFactsReader::system().facts(QStringLiteral("/"));
    const QString fileSystem = toolLine(QStringLiteral("/usr/bin/findmnt"), {"-n", "-o", "FSTYPE", "/"});
    // Without an answer from findmnt there is nothing to compare with, so the test stops here.
    ASSERT_FALSE(fileSystem.isEmpty());
    EXPECT_EQ(root.fileSystemType, fileSystem);
    const QString source = toolLine(QStringLiteral("/usr/bin/findmnt"), {"-n", "-o", "SOURCE", "/"});
    // In a container, for example, "/" may be an overlay whose source is no device node; lsblk
    // could not be asked about it. The file system has already been compared by then.
    if (!source.startsWith(QLatin1String("/dev/")))
        GTEST_SKIP() << "\"/\" is not on a block device here: " << source.toStdString();
    // The option -d leaves out the devices below this one and -n the heading; toolLine keeps just
    // the first line, so a heading would be taken for the value.
    const QString rota = toolLine(LsblkMountedDeviceFacts::tool, {"-d", "-n", "-o", "ROTA", source});
    // Checked before use, because the comparison below would read any unexpected text as "not
    // rotational".
    ASSERT_TRUE(rota == QLatin1String("0") || rota == QLatin1String("1")) << rota.toStdString();
    EXPECT_EQ(root.rotational, rota == QLatin1String("1"));
    const QString transport = toolLine(LsblkMountedDeviceFacts::tool, {"-d", "-n", "-o", "TRAN", source});
    // An empty TRAN is no contradiction: lsblk may not know the transport while sysfs does, as on
    // a virtio disk without a udev database.
    if (!transport.isEmpty())
        EXPECT_EQ(root.transport, transport.toLower());
    const DiskHardwareInfo info = DiskHardwareInfo::fromFacts(root);
    EXPECT_EQ(info.fileSystem, fileSystem);
    // Checks one direction only: a rotational disk must not be called an SSD. An unknown kind
    // becomes an empty text and passes.
    if (rota == QLatin1String("1"))
        EXPECT_FALSE(info.diskKind.value_or(QString()).contains(QLatin1String("SSD")));
}

// Takes the verdict over a real D-Bus round trip: this thread serves the fake disk service while a
// worker thread asks through the reader.
TEST(DiskInfoTest, LinuxSourceTakesTheVerdictFromTheDiskService)
{
    // A bus of its own keeps the test independent of the system bus and of any real disk service
    // there.
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    const QString serviceName = QStringLiteral("benchmark-udisks-service");
    const QString clientName = QStringLiteral("benchmark-udisks-client");
    ASSERT_TRUE(QDBusConnection::connectToBus(bus.address(), serviceName).isConnected());
    // Client and service use separate connections, so that the calls cross the bus as they would
    // between two processes.
    ASSERT_TRUE(QDBusConnection::connectToBus(bus.address(), clientName).isConnected());
    FakeUDisks udisks;
    ASSERT_TRUE(serveUDisks(QDBusConnection(serviceName), udisks));

    const struct
    {
        const char* name;
        // Unset stands for a drive that does not offer the property; the row "no data" leaves both
        // out.
        std::optional<bool> enabled;
        std::optional<bool> failing;
        SmartStatus expected;
    } cases[] = {
        {"healthy", true, false, SmartStatus::verified()},
        {"failing", true, true, SmartStatus::reported("Failing")},
        {"no data", std::nullopt, std::nullopt, SmartStatus::noData()},
    };
    for (const auto& c : cases) {
        // The fake is shared by all rows, so both properties are cleared first; otherwise the
        // values of the "failing" row could still be there when the "no data" row runs.
        udisks.properties.remove(kUDisksDrive + "|org.freedesktop.UDisks2.Drive.Ata|SmartEnabled");
        udisks.properties.remove(kUDisksDrive + "|org.freedesktop.UDisks2.Drive.Ata|SmartFailing");
        udisks.smart(c.enabled, c.failing);
        UDisksSmartStatusReader reader{QDBusConnection(clientName)};
        // The verdict does not depend on device facts, so empty ones are enough to build the
        // source.
        const FixedDeviceFacts devices(MountedDeviceFacts{});
        LinuxDiskInfoSource source(reader, devices);
        // Asked from a worker, as the screen and the report do, while this thread serves.
        QFuture<SmartStatus> verdict =
            QtConcurrent::run([&] { return DiskBenchmarkService::checkSMARTStatus(source); });
        // Waiting by polling keeps this thread free to answer the calls of the worker. Blocking on
        // the future instead would leave the service silent and the worker without its reply.
        ASSERT_TRUE(waitUntil([&] { return verdict.isFinished(); })) << c.name;
        EXPECT_EQ(verdict.result(), c.expected) << c.name;
    }
    // Qt keeps named connections for the whole process. Dropping the names lets a repeated run
    // connect to its new bus instead of getting the old connection back.
    QDBusConnection::disconnectFromBus(clientName);
    QDBusConnection::disconnectFromBus(serviceName);
}

// A sysfs tree as the kernel lays it out: /sys/dev/block/MAJ:MIN links to the device's
// folder, a partition's folder sits in its disk's, and the disk's model is device/model.
class SysfsTree
{
public:
    // Adds a whole disk under its MAJ:MIN numbers. An unset model or rotational flag leaves the
    // file out altogether, which is how a virtio disk without a model looks to the reader.
    void disk(const QString& numbers, const QString& folder, const std::optional<QByteArray>& model,
              const std::optional<QByteArray>& rotational = std::nullopt)
    {
        // The folder for the links has to exist before link() runs, since QFile::link does not
        // create missing parents.
        QDir(m_dir.path()).mkpath(QStringLiteral("sys/dev/block"));
        QDir(m_dir.path()).mkpath(QStringLiteral("sys/") + folder + QStringLiteral("/device"));
        QDir(m_dir.path()).mkpath(QStringLiteral("sys/") + folder + QStringLiteral("/queue"));
        if (model)
            write(QStringLiteral("sys/") + folder + QStringLiteral("/device/model"), *model);
        if (rotational)
            write(QStringLiteral("sys/") + folder + QStringLiteral("/queue/rotational"), *rotational);
        link(numbers, folder);
    }
    // Adds a partition; its folder is expected to lie inside that of a disk added before. It gets
    // no model or queue of its own, so a reader has to climb to the disk for those facts.
    void partition(const QString& numbers, const QString& folder)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("sys/") + folder);
        write(QStringLiteral("sys/") + folder + QStringLiteral("/partition"), "2\n");
        link(numbers, folder);
    }
    // Opening for writing truncates the file, so a second call replaces the whole table; the
    // laptop case below relies on this.
    void mountTable(const QByteArray& table) { write(QStringLiteral("mountinfo"), table); }
    // The reader is given paths inside the temporary folder, so it must be used while the tree
    // still exists.
    SysfsMountedDeviceFacts reader() const
    {
        return SysfsMountedDeviceFacts(m_dir.filePath(QStringLiteral("mountinfo")),
                                       m_dir.filePath(QStringLiteral("sys")));
    }

private:
    // ASSERT_TRUE needs a function returning void and leaves only this one: a failure is recorded,
    // but the caller carries on.
    void write(const QString& relative, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void link(const QString& numbers, const QString& folder)
    {
        // The target is relative to the folder of the link: from sys/dev/block, "../../" leads
        // back to sys, so the link resolves wherever the temporary folder lies.
        ASSERT_TRUE(QFile::link(QStringLiteral("../../") + folder,
                                m_dir.filePath(QStringLiteral("sys/dev/block/") + numbers)));
    }
    // Removes the whole tree from the disk when the object is destroyed.
    QTemporaryDir m_dir;
};

// In a mount table row the third field holds the device numbers, the fifth the mount point, and
// the file system follows the lone "-". The numbers lead through sys/dev/block to the device
// folder, whose path reveals the transport: the row with 254:0 at "/" leads to a path through
// virtio2, hence "virtio".
TEST(DiskInfoTest, SysfsAndTheMountTableNameTheRootDevice)
{
    // This machine: ext4 straight on a virtio disk, which has no model file.
    SysfsTree vm;
    vm.disk(QStringLiteral("254:0"), QStringLiteral("devices/pci0000:00/0000:00:05.0/virtio2/block/vda"),
            std::nullopt, QByteArray("1\n"));
    // The tmpfs row has numbers 0:26, for which the tree holds no link, so its file system is all
    // that can be learned.
    vm.mountTable("22 28 0:21 / /proc rw,relatime - proc proc rw\n"
                  "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard,resv_strict,resuid=65534\n"
                  "29 28 0:26 / /mnt/x ro,nosuid - tmpfs model_tools_unavailable ro,size=4k\n");
    EXPECT_EQ(vm.reader().facts(QStringLiteral("/")), facts(std::nullopt, "ext4", std::nullopt, "virtio", true));
    EXPECT_EQ(vm.reader().facts(QStringLiteral("/mnt/x")),
              (MountedDeviceFacts{std::nullopt, QStringLiteral("tmpfs")}));

    // A laptop: "/" on the second partition of an NVMe disk whose model is padded.
    SysfsTree laptop;
    const QString nvme = QStringLiteral("devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1");
    laptop.disk(QStringLiteral("259:0"), nvme, QByteArray("Samsung SSD 980 PRO 1TB                 \n"),
                QByteArray("0\n"));
    // The root is mounted from 259:2, but model and rotation were written for 259:0, so the
    // expected facts prove the step from partition to disk. The padding after the model must be
    // gone as well.
    laptop.partition(QStringLiteral("259:2"), nvme + QStringLiteral("/nvme0n1p2"));
    laptop.mountTable("26 1 259:2 / / rw,relatime - btrfs /dev/nvme0n1p2 rw\n"
                      "27 26 259:2 /@home /home rw,relatime - btrfs /dev/nvme0n1p2 rw\n");
    EXPECT_EQ(laptop.reader().facts(QStringLiteral("/")),
              facts("Samsung SSD 980 PRO 1TB", "btrfs", std::nullopt, "nvme", false));

    // A USB stick: its path runs through the USB bus and then a SCSI host's ATA-looking names.
    SysfsTree stick;
    // The disk itself is mounted here, without a partition, so its own folder already holds the
    // model and the rotational flag.
    stick.disk(QStringLiteral("8:16"),
               QStringLiteral("devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb"),
               QByteArray("Flash Disk\n"), QByteArray("1\n"));
    stick.mountTable("50 28 8:16 / /media/stick rw - vfat /dev/sdb rw\n");
    EXPECT_EQ(stick.reader().facts(QStringLiteral("/media/stick")),
              facts("Flash Disk", "vfat", std::nullopt, "usb", true));

    // A later mount on "/" hides the first; a device missing from sysfs has no model.
    laptop.mountTable(
        "26 1 259:2 / / rw - btrfs /dev/nvme0n1p2 rw\n40 26 0:50 / / rw - overlay overlay rw\n");
    // The second row has numbers 0:50, which the tree does not link. Model, transport and rotation
    // must be unset and not left over from the hidden btrfs row.
    EXPECT_EQ(laptop.reader().facts(QStringLiteral("/")),
              (MountedDeviceFacts{std::nullopt, QStringLiteral("overlay")}));

    // The temporary folder is empty here, so neither the mount table nor the sys folder exists;
    // the reader answers with all-unset facts.
    SysfsTree nothing;
    EXPECT_EQ(nothing.reader().facts(QStringLiteral("/")), MountedDeviceFacts{}) << "no mount table";
}

} // namespace
