/*
 * Checks the path from a Linux mount table to security findings for removable media. The first
 * test builds a fake /sys, /dev and mountinfo table and reads volumes from them; the others hand
 * the sentry volumes directly. The sentry filters external volumes, walks each one for threats and
 * turns the results into findings. Expected values cover both what must be reported and what must
 * be passed over.
 */
#include "USBMountSentry.h"
#include "AuditorFixture.h"
#include "GuardMarkers.h"
#include "linux/MountinfoVolumeSource.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelvix {
namespace {

using platform::MountedVolume;
using test::AuditorFixture;

// Stands in for the mount table, so a test decides which volumes exist without touching the
// machine's real mounts.
class FixedVolumes final : public platform::MountedVolumeSource
{
public:
    // Starts without a value, which means the mount list could not be read; that differs from an
    // empty list, which means nothing is mounted.
    std::optional<QList<MountedVolume>> volumes;
    std::optional<QList<MountedVolume>> mountedVolumes() const override { return volumes; }
};

// An empty optional for removable or internal means unknown, not false. The root flag starts
// false, and the test that needs it sets it afterwards.
MountedVolume volumeAt(const QString& mountPoint, std::optional<bool> removable, std::optional<bool> internal,
                       std::optional<QString> name = std::nullopt)
{
    return {mountPoint, removable, internal, false, std::move(name)};
}

// The default content is one byte, which a later check on the evidence's file size relies on. The
// mode is set with chmod so that the umask cannot alter it. A failed assertion here leaves only
// this helper; the calling test carries on.
void makeFile(const QString& path, mode_t mode, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// ---- the mount table as the sentry sees it on Linux ----

/// A device folder under the fixture's /sys with a /sys/dev/block link to it.
void makeBlockDevice(const QString& sys, const QString& numbers, const QString& diskFolder,
                     const QString& partition, const QByteArray& removable)
{
    // The removable flag belongs to the whole disk, and a partition is a folder below it. For 8:17
    // the link leads to sdb/sdb1 while the flag lies one level up in sdb, so the reader has to
    // climb to find it.
    const QString disk = sys + "/devices/" + diskFolder;
    QDir().mkpath(disk);
    makeFile(disk + "/removable", 0644, removable);
    QString device = disk;
    // With no partition, as for loop0, the link points at the disk folder itself.
    if (!partition.isEmpty()) {
        device = disk + "/" + partition;
        makeFile(device + "/partition", 0644, "1");
    }
    QDir().mkpath(sys + "/dev/block");
    ASSERT_TRUE(QFile::link(device, sys + "/dev/block/" + numbers));
}

TEST(MountinfoVolumeSource, DescribesBlockDeviceMountsOnly)
{
    AuditorFixture machine;
    const QString sys = machine.path("sys");
    const QString dev = machine.path("dev");
    makeBlockDevice(sys, "8:1", "pci0000:00/ata1/host0/block/sda", "sda1", "0");
    makeBlockDevice(sys, "8:2", "pci0000:00/ata1/host0/block/sda", "sda2", "0");
    // The flag file says 0, yet the volume is expected to be removable below, so that flag alone
    // cannot decide; this device's path runs through usb1.
    makeBlockDevice(sys, "8:17", "pci0000:00/0000:00:14.0/usb1/1-1/host6/block/sdb", "sdb1", "0");
    makeBlockDevice(sys, "179:1", "platform/mmc0/block/mmcblk0", "mmcblk0p1", "1");
    makeBlockDevice(sys, "7:0", "virtual/block/loop0", "", "0");
    makeFile(dev + "/sdb1", 0644);
    makeFile(dev + "/sda2", 0644);
    QDir().mkpath(dev + "/disk/by-label");
    // The link name holds the four characters \x20 in place of a space, as udev writes labels; the
    // source must decode them to "My Stick".
    ASSERT_TRUE(QFile::link(dev + "/sdb1", dev + "/disk/by-label/My\\x20Stick"));
    ASSERT_TRUE(QFile::link(dev + "/sda2", dev + "/disk/by-label/Data"));
    const QString table = machine.path("mountinfo");
    // Six of the ten rows should survive. The proc and tmpfs rows have major number 0 and no block
    // device, and the /srv/bind row shows only the /home subtree of 8:1, which is already listed.
    // The squashfs row is dropped for some reason other than its absent device folder, since 8:3
    // has none either and is kept. The mount point's \040 is mountinfo's octal escape for a space.
    makeFile(table, 0644,
             "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
             "23 22 8:2 / /Volumes/Data rw shared:2 - ext4 /dev/sda2 rw\n"
             "40 22 0:35 / /proc rw,nosuid shared:12 - proc proc rw\n"
             "41 22 0:40 / /tmp rw - tmpfs tmpfs rw\n"
             "61 22 8:17 / /media/user/My\\040Stick rw shared:30 - vfat /dev/sdb1 rw\n"
             "62 22 179:1 / /media/user/CARD rw - exfat /dev/mmcblk0p1 rw\n"
             "63 22 7:0 / /mnt/image rw - ext4 /dev/loop0 rw\n"
             "64 22 7:1 / /snap/core/1 ro - squashfs /dev/loop1 ro\n"
             "65 22 8:1 /home /srv/bind rw - ext4 /dev/sda1 rw\n"
             "66 22 8:3 / /data rw - ext4 /dev/sda3 rw\n");

    const platform::MountinfoVolumeSource source(table, sys, dev);
    const auto volumes = source.mountedVolumes();
    ASSERT_TRUE(volumes);
    QStringList mountPoints;
    for (const MountedVolume& volume : *volumes)
        mountPoints.append(volume.mountPoint);
    // Volumes keep the order of the table, which the indexed checks below depend on.
    EXPECT_EQ(mountPoints, (QStringList{"/", "/Volumes/Data", "/media/user/My Stick", "/media/user/CARD",
                                        "/mnt/image", "/data"}));
    EXPECT_TRUE((*volumes)[0].isRootFileSystem);
    EXPECT_EQ((*volumes)[0].isInternal, true);
    EXPECT_EQ((*volumes)[1].localizedName, QStringLiteral("Data"));
    EXPECT_EQ((*volumes)[2].isRemovable, true);
    EXPECT_EQ((*volumes)[2].localizedName, QStringLiteral("My Stick"));
    EXPECT_EQ((*volumes)[3].isRemovable, true);
    // A loop device is neither removable nor internal, so "not removable" must not be read as
    // "built in".
    EXPECT_EQ((*volumes)[4].isRemovable, false);
    EXPECT_EQ((*volumes)[4].isInternal, false);
    EXPECT_FALSE((*volumes)[5].isInternal.has_value()); // no such device in the fixture

    const USBMountSentry sentry(source, machine.signatures());
    QStringList external;
    for (const MountedVolume& volume : sentry.findExternalVolumes())
        external.append(volume.mountPoint);
    // /Volumes/Data is listed although it shares a disk with the root file system. The root itself
    // is left out, and so is /data, about which nothing is known.
    EXPECT_EQ(external,
              (QStringList{"/Volumes/Data", "/media/user/My Stick", "/media/user/CARD", "/mnt/image"}));

    // An unreadable table gives no value instead of an empty list, so callers can tell failure
    // from having no mounts.
    EXPECT_FALSE(platform::MountinfoVolumeSource(machine.path("missing")).mountedVolumes().has_value());
}

// ---- the walk of one volume ----

TEST(USBMountSentry, FindsTheFourKindsOfDanger)
{
    AuditorFixture machine;
    const QString stick = machine.path("stick");
    // Upper case on purpose: autorun names must match whatever their case.
    makeFile(stick + "/AUTORUN.INF", 0644);
    // The mode has no execute bit, so the hidden file is caught by its .sh ending, and two folders
    // down, so the walk must descend.
    makeFile(stick + "/deep/er/.evil.sh", 0644);
    // Names starting with "._" are passed over even when they end in .sh.
    makeFile(stick + "/._resource.sh", 0644);
    makeFile(stick + "/.hidden-notes", 0644);
    // The reverse of .evil.sh: no telling extension, so only the execute bit gives it away.
    makeFile(stick + "/.runme", 0755);
    QDir().mkpath(stick + "/.Trashes/501");
    QDir().mkpath(stick + "/.fseventsd");
    // Of the three hidden system folders created here, this is the one expected among the threats;
    // the other two must stay out.
    QDir().mkpath(stick + "/.Spotlight-V100");
    makeFile(stick + "/Report.pdf.app/Contents/MacOS/Report", 0755);
    makeFile(stick + "/Photo.JPG.command", 0644);
    // Two extensions are not enough; the last one must be executable for the name to count as a
    // disguise.
    makeFile(stick + "/backup.tar.gz", 0644);
    makeFile(stick + "/plain.pdf", 0644);
    // No verdict is set, so the bundle counts as unsigned. Its hidden script must not appear as a
    // threat of its own, because the walk does not look inside bundles.
    makeFile(stick + "/Unsigned.app/Contents/.inside.sh", 0644);
    makeFile(stick + "/AdHoc.app/Contents/Info.plist", 0644);
    // Ad hoc and unnotarized bundles are expected to raise no threat; only a missing or broken
    // signature does.
    machine.setVerdict(stick + "/AdHoc.app", CodeSignStatus::adHoc);
    makeFile(stick + "/Broken.app/Contents/Info.plist", 0644);
    machine.setVerdict(stick + "/Broken.app", CodeSignStatus::invalidSignature);
    makeFile(stick + "/Unnotarized.app/Contents/Info.plist", 0644);
    machine.setVerdict(stick + "/Unnotarized.app", CodeSignStatus::developerIDUnnotarized);

    FixedVolumes volumes;
    volumes.volumes = QList<MountedVolume>{volumeAt(stick, true, false, QStringLiteral("KINGSTON"))};
    const USBMountSentry sentry(volumes, machine.signatures());
    const QList<USBVolumeScanResult> results = sentry.scanAllExternalVolumes();
    ASSERT_EQ(results.size(), 1);
    const USBVolumeScanResult& result = results[0];
    EXPECT_EQ(result.volumeName, QStringLiteral("KINGSTON"));
    EXPECT_TRUE(result.isRemovable);
    EXPECT_FALSE(result.isDMG);

    // The map sorts by name, which makes the comparison independent of the order of the walk. A
    // repeated file name would overwrite the earlier entry.
    QMap<QString, USBThreatItem> byName;
    for (const USBThreatItem& threat : result.threats)
        byName.insert(threat.fileName, threat);
    // Comparing the full set of keys also proves that the harmless files above were not reported.
    EXPECT_EQ(byName.keys(),
              (QStringList{".Spotlight-V100", ".evil.sh", ".runme", "AUTORUN.INF", "Broken.app",
                           "Photo.JPG.command", "Report.pdf.app", "Unsigned.app"}));
    EXPECT_EQ(byName["AUTORUN.INF"].threatType, USBThreatType::autorunScript);
    EXPECT_EQ(byName["AUTORUN.INF"].severity, ThreatSeverity::critical);
    EXPECT_EQ(byName[".evil.sh"].threatType, USBThreatType::hiddenExecutable);
    EXPECT_EQ(byName[".evil.sh"].description.polish(),
              QStringLiteral("Ukryty plik wykonywalny (.evil.sh) umieszczony na nośniku wymiennym."));
    EXPECT_EQ(byName[".Spotlight-V100"].severity, ThreatSeverity::high);
    EXPECT_EQ(byName["Report.pdf.app"].threatType, USBThreatType::doubleExtensionSpoof);
    EXPECT_EQ(
        byName["Report.pdf.app"].description.polish(),
        QStringLiteral(
            "Plik wykonywalny zamaskowany jako dokument: Report.pdf.app (oszukańcze rozszerzenie: .pdf)."));
    // The description keeps the file name as written but gives the false extension in lower case.
    EXPECT_EQ(byName["Photo.JPG.command"].description.polish(),
              QStringLiteral("Plik wykonywalny zamaskowany jako dokument: Photo.JPG.command (oszukańcze "
                             "rozszerzenie: .jpg)."));
    EXPECT_EQ(byName["Unsigned.app"].description.polish(),
              QStringLiteral("Aplikacja na nośniku zewnętrznym nie posiada ważnego podpisu dewelopera: Brak "
                             "podpisu cyfrowego."));
    EXPECT_EQ(
        byName["Broken.app"].description.polish(),
        QStringLiteral("Aplikacja na nośniku zewnętrznym nie posiada ważnego podpisu dewelopera: Uszkodzona "
                       "sygnatura (Zagrożenie!)."));
    // A bundle already reported for its double extension must not be sent to the signature check
    // as well.
    EXPECT_FALSE(machine.asked().contains(stick + "/Report.pdf.app"));
    EXPECT_EQ(byName["Unsigned.app"].volumeURL, QUrl::fromLocalFile(stick));

    const QList<GuardFinding> findings = sentry.findingsFromUSBResults(results);
    ASSERT_EQ(findings.size(), result.threats.size());
    // Looked up by title because the order of findings follows the walk, which the test does not
    // fix.
    const auto autorun = std::find_if(findings.cbegin(), findings.cend(), [](const GuardFinding& f) {
        return f.title.polish() == QStringLiteral("Zagrożenie USB [KINGSTON]: AUTORUN.INF");
    });
    ASSERT_NE(autorun, findings.cend());
    EXPECT_EQ(autorun->category, FindingCategory::usbRemovableThreat);
    // This field holds a marker made from the file name, not a digest of the content, so it can be
    // predicted without reading the file.
    EXPECT_EQ(autorun->evidence.sha256, QStringLiteral("usb_") + GuardMarkers::markerHash("AUTORUN.INF"));
    EXPECT_EQ(autorun->evidence.fileSize, 1);
    EXPECT_EQ(autorun->evidence.matchedRuleName, QStringLiteral("USB_REMOVABLE_THREAT_autorunScript"));
    EXPECT_EQ(autorun->evidence.matchedStrings().value(1), QStringLiteral("Wolumen: KINGSTON"));
    EXPECT_EQ(autorun->executableURL, autorun->targetURL);

    // Converting the same results twice gives new ids but the same hash, so a finding can be
    // recognised across runs only by the hash.
    const QList<GuardFinding> again = sentry.findingsFromUSBResults(results);
    EXPECT_NE(again[0].id, findings[0].id);
    EXPECT_EQ(again[0].evidence.sha256, findings[0].evidence.sha256);
}

TEST(USBMountSentry, CountsAtMostThreeHundredItems)
{
    // The count tops out at 301, not 300: 300 files give 300, 301 give 301, and 450 also give 301,
    // because the item that crosses the limit is still counted.
    const std::pair<int, int> cases[] = {{300, 300}, {301, 301}, {450, 301}};
    for (const auto& [files, counted] : cases) {
        SCOPED_TRACE(files);
        AuditorFixture machine;
        const QString volume = machine.path("big");
        for (int i = 0; i < files; ++i)
            makeFile(volume + QStringLiteral("/autorun.sh-%1").arg(i), 0644);
        FixedVolumes volumes;
        const USBVolumeScanResult result =
            USBMountSentry(volumes, machine.signatures()).scanVolume(volumeAt(volume, {}, {}));
        EXPECT_EQ(result.scannedFilesCount, counted);
        // The volume was built with removable unknown, and the result reports that as false.
        EXPECT_FALSE(result.isRemovable);
    }
}

TEST(USBMountSentry, NamesDiskImagesAndInstallers)
{
    struct Case
    {
        const char* folder;
        std::optional<QString> name;
        bool isDMG;
        const char* volumeName;
    };
    // The folder ending and the volume name are both matched without regard to case. "INSTALLER"
    // marks an image, while "Install Tool" does not contain that whole word. Without a volume
    // name, the last part of the mount point is used.
    const Case cases[] = {
        {"Some.DMG", std::nullopt, true, "Some.DMG"},
        {"plain", QStringLiteral("macOS INSTALLER"), true, "macOS INSTALLER"},
        {"plain", QStringLiteral("Install Tool"), false, "Install Tool"},
        {"plain", std::nullopt, false, "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        AuditorFixture machine;
        const QString folder = machine.path(QString::fromLatin1(c.folder));
        QDir().mkpath(folder);
        FixedVolumes volumes;
        const USBVolumeScanResult result =
            USBMountSentry(volumes, machine.signatures()).scanVolume(volumeAt(folder, false, false, c.name));
        EXPECT_EQ(result.isDMG, c.isDMG);
        EXPECT_EQ(result.volumeName, QString::fromLatin1(c.volumeName));
    }
}

TEST(USBMountSentry, NoExternalVolumeGivesNothing)
{
    AuditorFixture machine;
    FixedVolumes volumes;
    const USBMountSentry none(volumes, machine.signatures());
    // An unreadable mount list gives an empty result, not an error.
    EXPECT_TRUE(none.scanAllExternalVolumes().isEmpty());

    // Marked removable on purpose: being the root file system must outweigh that flag.
    MountedVolume root = volumeAt("/", true, false);
    root.isRootFileSystem = true;
    // /home is known to be internal and /boot is unknown in both respects; neither may count as
    // external. These are real paths, so a wrong filter would make the scan below walk the
    // machine's own folders.
    volumes.volumes = QList<MountedVolume>{root, volumeAt("/home", false, true), volumeAt("/boot", {}, {})};
    const USBMountSentry systemOnly(volumes, machine.signatures());
    EXPECT_TRUE(systemOnly.findExternalVolumes().isEmpty());
    EXPECT_TRUE(systemOnly.findingsFromUSBResults(systemOnly.scanAllExternalVolumes()).isEmpty());
}

} // namespace
} // namespace zelvix
