/*
 * Judges the machine's protections one by one, each as good, bad or unknown with a short word of
 * evidence. The helpers answer with an optional bool, where absent means that the source could not
 * be read, and the public checks turn that into a verdict at the end. This is why the code
 * compares with `== true` and `== false`: a plain test would confuse "no" with "cannot tell".
 * Nothing is cached between checks, so they can be called in any order, and some wait on external
 * tools or the system bus.
 */
#include "LinuxHostPostureReader.h"

#include "AptSettings.h"
#include "FirewallRules.h"
#include "MountTable.h"
#include "ProcNetListeningSocketReader.h"
#include "ToolRunner.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace zelvix::platform {

namespace {

// Upper bound on what `read()` takes from one file; a longer file is cut here, not refused.
constexpr qint64 kMaxSettingsBytes = 4 * 1024 * 1024;

// An unknown verdict drops its evidence, so no source is named for an answer that was not reached.
PostureReading reading(PostureVerdict verdict, const QString& evidence = {})
{
    return {verdict, verdict == PostureVerdict::unknown ? QString() : evidence};
}

/// The tool's standard output when it ran and exited with status 0.
std::optional<QByteArray> answer(ToolRunner& runner, const QString& executable, const QStringList& arguments)
{
    ToolRequest request;
    request.executable = executable;
    request.arguments = arguments;
    request.timeout = std::chrono::seconds(10);
    const ToolResult result = runner.run(request);
    // All kinds of failure become absent, so that empty output from a successful run stays
    // distinct from a tool that is missing or refused to answer.
    if (!result.launched || result.timedOut || result.crashed || result.exitCode != 0)
        return std::nullopt;
    return result.standardOutput;
}

} // namespace

HostPostureReader& HostPostureReader::system()
{
    // The reader is never deleted, so its destructor does not run during process exit.
    static LinuxHostPostureReader* reader = new LinuxHostPostureReader(HostPaths(), ToolRunner::system());
    return *reader;
}

HostPostureReader& HostPostureReader::nothingKnown()
{
    // Touches no file, bus or tool: each answer is a value-initialised reading.
    class NothingKnown final : public HostPostureReader
    {
    public:
        PostureReading firewall() override { return {}; }
        PostureReading remoteLogin() override { return {}; }
        PostureReading automaticUpdates() override { return {}; }
        PostureReading diskEncryption() override { return {}; }
        PostureReading mandatoryAccessControl() override { return {}; }
        PostureReading pingReplies() override { return {}; }
    };
    static NothingKnown reader;
    return reader;
}

LinuxHostPostureReader::LinuxHostPostureReader(HostPaths paths, ToolRunner& runner, QDBusConnection systemBus)
    : m_paths(std::move(paths)), m_runner(runner), m_systemBus(std::move(systemBus))
{
}

// An empty file gives an empty array and an unreadable one gives absent; callers rely on the
// difference.
std::optional<QByteArray> LinuxHostPostureReader::read(const QString& logicalPath) const
{
    QFile file(m_paths.map(logicalPath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Files of /proc and /sys report no size: read until the end, up to the bound.
    QByteArray bytes = file.read(kMaxSettingsBytes);
    // A failed read also returns an empty array, so only the error state tells it from an empty
    // file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<bool> LinuxHostPostureReader::firewalldRunning()
{
    const QString service = QStringLiteral("org.fedoraproject.FirewallD1");
    // `interface()` is null without a connection and is dereferenced just below.
    if (!m_systemBus.isConnected() || !m_systemBus.interface())
        return std::nullopt;
    // The bus is asked about the name first: an unregistered service is a definite no, whereas a
    // failed property call would only mean unknown.
    const QDBusReply<bool> registered = m_systemBus.interface()->isServiceRegistered(service);
    if (!registered.isValid())
        return std::nullopt;
    if (!registered.value())
        return false;
    // A firewalld that owns its name but failed to load its rules reports another state.
    QDBusInterface properties(service, QStringLiteral("/org/fedoraproject/FirewallD1"),
                              QStringLiteral("org.freedesktop.DBus.Properties"), m_systemBus);
    const QDBusReply<QDBusVariant> state =
        properties.call(QStringLiteral("Get"), service, QStringLiteral("state"));
    if (!state.isValid())
        return std::nullopt;
    return state.value().variant().toString() == QLatin1String("RUNNING");
}

// A manager that is switched on settles the question. One that is off or cannot be read does not,
// as rules may have been loaded by other means, so the kernel's own rules are asked next.
PostureReading LinuxHostPostureReader::firewall()
{
    if (const auto conf = read(QStringLiteral("/etc/ufw/ufw.conf")); conf && FirewallRules::ufwEnabled(*conf) == true)
        return reading(PostureVerdict::good, QStringLiteral("ufw"));
    if (firewalldRunning() == true)
        return reading(PostureVerdict::good, QStringLiteral("firewalld"));
    // The kernel shows its rules to root alone; an unread ruleset says nothing.
    std::optional<bool> filters;
    QString seen;
    if (const auto json = answer(m_runner, QStringLiteral("/usr/sbin/nft"), {QStringLiteral("-j"), QStringLiteral("list"), QStringLiteral("ruleset")})) {
        filters = FirewallRules::nftablesFiltersInput(*json);
        seen = QStringLiteral("nftables");
    }
    // Also entered when nft answered false, because the legacy iptables tables are kept apart from
    // nftables and may hold the filter.
    if (filters != true) {
        for (const QString& tool : {QStringLiteral("/usr/sbin/iptables-legacy"), QStringLiteral("/usr/sbin/iptables")}) {
            const auto rules = answer(m_runner, tool, {QStringLiteral("-S"), QStringLiteral("INPUT")});
            const std::optional<bool> legacy = rules ? FirewallRules::iptablesFiltersInput(*rules) : std::nullopt;
            // A yes overrides whatever was known, while a no only fills a gap. If nft said false
            // and iptables-legacy says true, the result is true with "iptables" as evidence; if
            // both say false, the "nftables" evidence stays.
            if (legacy == true || (legacy && !filters)) {
                filters = legacy;
                seen = QStringLiteral("iptables");
            }
            if (filters == true)
                break;
        }
    }
    // No tool gave a readable ruleset, which is not the same as having no filter.
    if (!filters)
        return reading(PostureVerdict::unknown);
    return reading(*filters ? PostureVerdict::good : PostureVerdict::bad, seen);
}

// Walks the configuration as a work list of logical paths, starting at the main file and adding
// the files its Include lines name.
QList<int> LinuxHostPostureReader::sshdPorts() const
{
    QList<int> ports;
    QStringList pending{QStringLiteral("/etc/ssh/sshd_config")};
    QSet<QString> seen;
    // `seen` stops files that include each other from looping, and its size caps the walk at 64
    // distinct paths, counting those that could not be read.
    while (!pending.isEmpty() && seen.size() < 64) {
        const QString path = pending.takeFirst();
        if (seen.contains(path))
            continue;
        seen.insert(path);
        const auto bytes = read(path);
        if (!bytes)
            continue;
        QStringList included;
        for (const QByteArray& raw : bytes->split('\n')) {
            const QStringList words = QString::fromUtf8(raw).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // A setting needs a keyword and a value. A commented default such as "#Port 22" is
            // dropped here because its first word starts with '#'.
            if (words.size() < 2 || words[0].startsWith(QLatin1Char('#')))
                continue;
            const QString keyword = words[0].toLower();
            // Settings below Match apply only to some connections, so the rest of this file is
            // skipped. Ports and includes found above it are kept.
            if (keyword == QLatin1String("match"))
                break;
            if (keyword == QLatin1String("port")) {
                bool ok = false;
                const int port = words[1].toInt(&ok);
                if (ok && port > 0 && port < 65536 && !ports.contains(port))
                    ports.append(port);
            } else if (keyword == QLatin1String("include")) {
                for (qsizetype i = 1; i < words.size(); ++i) {
                    const QString pattern = words[i].startsWith(QLatin1Char('/'))
                                                ? words[i]
                                                : QStringLiteral("/etc/ssh/") + words[i];
                    // Used only to split the pattern into folder and file name. The folder is
                    // mapped for the listing, but the logical path is queued, since `read()` maps
                    // it again. Wildcards work in the last component alone.
                    const QFileInfo info(pattern);
                    const QStringList names = QDir(m_paths.map(info.path())).entryList({info.fileName()}, QDir::Files, QDir::Name);
                    for (const QString& name : names)
                        included.append(info.path() + QLatin1Char('/') + name);
                }
            }
        }
        // Included files go to the front, so they and their own includes are read before the files
        // already waiting.
        pending = included + pending;
    }
    if (ports.isEmpty())
        ports.append(22);
    return ports;
}

std::optional<bool> LinuxHostPostureReader::sshUnitActive()
{
    ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/systemctl");
    // Both unit names are asked in one call because distributions differ in which one they use.
    request.arguments = {QStringLiteral("is-active"), QStringLiteral("ssh.service"), QStringLiteral("sshd.service")};
    request.timeout = std::chrono::seconds(10);
    const ToolResult result = m_runner.run(request);
    // is-active exits non-zero when a unit is not active; only its answer lines count.
    if (!result.launched || result.timedOut)
        return std::nullopt;
    std::optional<bool> active;
    for (const QByteArray& line : result.standardOutput.split('\n')) {
        const QByteArray state = line.trimmed();
        // One running unit is enough: the lines "inactive" and "active" give true.
        if (state == "active" || state == "reloading" || state == "activating")
            return true;
        // Only provisional, as a later line may still be active. Output with no known word leaves
        // the result absent.
        if (state == "inactive" || state == "failed" || state == "unknown" || state == "deactivating")
            active = false;
    }
    return active;
}

PostureReading LinuxHostPostureReader::remoteLogin()
{
    const QList<int> ports = sshdPorts();
    // Absent until one socket table has been read, then false; a match returns at once and is not
    // stored.
    std::optional<bool> listening;
    for (const auto& [table, ipv6] : {std::pair{"/proc/net/tcp", false}, std::pair{"/proc/net/tcp6", true}}) {
        const auto content = read(QString::fromLatin1(table));
        if (!content)
            continue;
        listening = listening.value_or(false);
        for (const auto& entry : ProcNetListeningSocketReader::parseTable(*content, ipv6)) {
            if (ports.contains(entry.port))
                return reading(PostureVerdict::bad, QStringLiteral("sshd port %1").arg(entry.port));
        }
    }
    // Asked after the tables because the unit can be active although no configured port was seen,
    // for instance when the tables could not be read.
    if (sshUnitActive() == true)
        return reading(PostureVerdict::bad, QStringLiteral("ssh.service"));
    // An inactive unit does not prove that nothing listens, so without a socket table the answer
    // stays unknown.
    if (!listening)
        return reading(PostureVerdict::unknown);
    return reading(PostureVerdict::good, QStringLiteral("sshd"));
}

PostureReading LinuxHostPostureReader::automaticUpdates()
{
    // The settings folder decides which package system is judged; if /etc/apt exists, dnf is not
    // looked at.
    if (QFileInfo(m_paths.map(QStringLiteral("/etc/apt"))).isDir()) {
        QList<QByteArray> files;
        const QDir parts(m_paths.map(QStringLiteral("/etc/apt/apt.conf.d")));
        for (const QString& name : parts.entryList(QDir::Files, QDir::Name)) {
            if (AptSettings::readsPartNamed(name))
                files.append(read(QStringLiteral("/etc/apt/apt.conf.d/") + name).value_or(QByteArray()));
        }
        // APT reads apt.conf after the parts in apt.conf.d, so it is appended last. Unreadable
        // files stand as empty ones and contribute no setting.
        files.append(read(QStringLiteral("/etc/apt/apt.conf")).value_or(QByteArray()));
        const QString value =
            AptSettings::value(files, QStringLiteral("APT::Periodic::Unattended-Upgrade")).value_or(QString()).trimmed();
        // A missing value and "0" both mean off; "1" or another interval means on.
        const bool periodic = !value.isEmpty() && value != QLatin1String("0");
        // The setting has no effect without the program that carries it out, so good needs both.
        const bool installed = QFileInfo::exists(m_paths.map(QStringLiteral("/usr/bin/unattended-upgrade")));
        return reading(periodic && installed ? PostureVerdict::good : PostureVerdict::bad,
                       QStringLiteral("unattended-upgrades"));
    }
    if (QFileInfo(m_paths.map(QStringLiteral("/etc/dnf"))).isDir()) {
        for (const char* timer : {"dnf-automatic.timer", "dnf-automatic-install.timer", "dnf5-automatic.timer"}) {
            // systemd enables a timer by a link in this folder. `exists` follows links, so one
            // whose target is gone counts as not enabled.
            if (QFileInfo::exists(m_paths.map(QStringLiteral("/etc/systemd/system/timers.target.wants/") + QLatin1String(timer))))
                return reading(PostureVerdict::good, QStringLiteral("dnf-automatic"));
        }
        return reading(PostureVerdict::bad, QStringLiteral("dnf-automatic"));
    }
    return reading(PostureVerdict::unknown);
}

std::optional<bool> LinuxHostPostureReader::encrypted(const QString& deviceFolder, int depth) const
{
    // The depth limit ends the recursion on an unexpectedly deep stack, with unknown as its
    // answer.
    if (depth > 8 || !QFileInfo(m_paths.map(deviceFolder)).isDir())
        return std::nullopt;
    // cryptsetup starts the device-mapper UUID of its mappings with "CRYPT-". A plain disk or
    // partition has no such file, reads as empty and goes on to the next test.
    if (read(deviceFolder + QStringLiteral("/dm/uuid")).value_or(QByteArray()).startsWith("CRYPT-"))
        return true;
    // A logical volume, RAID or other mapping is encrypted when everything under it is.
    const QStringList slaves = QDir(m_paths.map(deviceFolder + QStringLiteral("/slaves")))
                                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // The bottom of the stack was reached without meeting a crypt layer.
    if (slaves.isEmpty())
        return false;
    for (const QString& slave : slaves) {
        const auto below = encrypted(QStringLiteral("/sys/class/block/") + slave, depth + 1);
        // The first device that is not a clear yes decides. For a volume on dm-0 (CRYPT-) and sda3
        // (plain), dm-0 passes and sda3 makes the whole volume false.
        if (below != true)
            return below;
    }
    return true;
}

std::optional<bool> LinuxHostPostureReader::mountEncrypted(const QString& mountPoint) const
{
    const auto table = read(QStringLiteral("/proc/self/mountinfo"));
    if (!table)
        return std::nullopt;
    std::optional<MountTableEntry> mount;
    for (const MountTableEntry& entry : MountTable::parse(*table)) {
        if (entry.mountPoint == mountPoint)
            mount = entry; // the last one is the one on top
    }
    if (!mount)
        return std::nullopt;
    // A real device number such as "253:1" leads straight to /sys/dev/block/253:1; major number 0
    // marks a mount with no block device of its own.
    if (!mount->deviceNumbers.startsWith(QLatin1String("0:")))
        return encrypted(QStringLiteral("/sys/dev/block/") + mount->deviceNumbers);
    // Btrfs and the like report an anonymous device number; their source names the device.
    const QString source = mount->source;
    if (source.startsWith(QLatin1String("/dev/mapper/"))) {
        // 12 is the length of "/dev/mapper/".
        const QString name = source.mid(12);
        const QDir block(m_paths.map(QStringLiteral("/sys/block")));
        // sysfs lists mappings as dm-0, dm-1 and so on, so the mapper name has to be found through
        // each one's dm/name file.
        for (const QString& device : block.entryList({QStringLiteral("dm-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (read(QStringLiteral("/sys/block/") + device + QStringLiteral("/dm/name")).value_or(QByteArray()).trimmed() == name.toUtf8())
                return encrypted(QStringLiteral("/sys/block/") + device);
        }
        return std::nullopt;
    }
    // "/dev/sda2" becomes "sda2". A source with a further slash is no plain kernel device name and
    // is left unknown.
    if (source.startsWith(QLatin1String("/dev/")) && !source.mid(5).contains(QLatin1Char('/')))
        return encrypted(QStringLiteral("/sys/class/block/") + source.mid(5));
    // overlay, tmpfs, a network share: the blocks underneath cannot be told from here.
    return std::nullopt;
}

PostureReading LinuxHostPostureReader::diskEncryption()
{
    const auto root = mountEncrypted(QStringLiteral("/"));
    // Without a mount of its own, /home lies on the root file system and shares its answer.
    std::optional<bool> home = root;
    if (const auto table = read(QStringLiteral("/proc/self/mountinfo"))) {
        for (const MountTableEntry& entry : MountTable::parse(*table)) {
            if (entry.mountPoint == QLatin1String("/home")) {
                home = mountEncrypted(QStringLiteral("/home"));
                // One match is enough, since `mountEncrypted` goes through the table again and
                // picks the topmost mount itself.
                break;
            }
        }
    }
    // A definite no comes before the test for unknowns: if / cannot be told but /home is plain,
    // the verdict is bad, not unknown.
    if (root == false)
        return reading(PostureVerdict::bad, QStringLiteral("dm-crypt /"));
    if (home == false)
        return reading(PostureVerdict::bad, QStringLiteral("dm-crypt /home"));
    if (!root || !home)
        return reading(PostureVerdict::unknown);
    return reading(PostureVerdict::good, QStringLiteral("dm-crypt"));
}

PostureReading LinuxHostPostureReader::mandatoryAccessControl()
{
    if (const auto enforce = read(QStringLiteral("/sys/fs/selinux/enforce"))) {
        const QByteArray value = enforce->trimmed();
        // 1 is enforcing and 0 is permissive, which only logs. Other content falls through to
        // AppArmor.
        if (value == "1" || value == "0")
            return reading(value == "1" ? PostureVerdict::good : PostureVerdict::bad, QStringLiteral("SELinux"));
    }
    if (read(QStringLiteral("/sys/module/apparmor/parameters/enabled")).value_or(QByteArray()).trimmed() == "Y") {
        // Profiles are listed to root only; without them enforcement cannot be told.
        const auto profiles = read(QStringLiteral("/sys/kernel/security/apparmor/profiles"));
        if (!profiles)
            return reading(PostureVerdict::unknown);
        // A single profile in enforce mode is enough for good; profiles that only complain count
        // as bad.
        return reading(profiles->contains("(enforce)") ? PostureVerdict::good : PostureVerdict::bad,
                       QStringLiteral("AppArmor"));
    }
    return reading(PostureVerdict::unknown);
}

PostureReading LinuxHostPostureReader::pingReplies()
{
    // The kernel's own switch: 1 drops every echo request, 0 answers them.
    const auto ignored = read(QStringLiteral("/proc/sys/net/ipv4/icmp_echo_ignore_all"));
    if (!ignored)
        return reading(PostureVerdict::unknown);
    const QByteArray value = ignored->trimmed();
    // Unexpected content is reported as unknown, so that the last line only has to tell 1 from 0.
    if (value != "0" && value != "1")
        return reading(PostureVerdict::unknown);
    return reading(value == "1" ? PostureVerdict::good : PostureVerdict::bad,
                   QStringLiteral("net.ipv4.icmp_echo_ignore_all"));
}

} // namespace zelvix::platform
