/*
 * Checks the verdict and the evidence that the posture reader gives for firewall, remote login,
 * automatic updates, disk encryption, mandatory access control and ping replies. Each case builds
 * a machine from a host tree of files, queued tool results and a D-Bus connection, then asks the
 * reader for one reading. Readings that depend on files alone share a table runner; firewall and
 * remote login also queue tool output, and firewalld is played by an object on a private bus.
 * Across the tables, a source that cannot be read has to give unknown rather than bad.
 */
#include "HostTreeFixture.h"
#include "PrivateBus.h"
#include "linux/AptSettings.h"
#include "linux/LinuxHostPostureReader.h"

#include "fake/FakeToolRunner.h"

#include <QDBusConnection>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

using namespace zelvix::platform;
using zelvix::test::HostTreeFixture;

namespace {

// Tool results are queued under these absolute paths, so they have to match the paths the reader
// runs.
const QString kNft = QStringLiteral("/usr/sbin/nft");
const QString kIptables = QStringLiteral("/usr/sbin/iptables");
const QString kSystemctl = QStringLiteral("/usr/bin/systemctl");

/// No system bus: firewalld cannot be asked.
QDBusConnection noBus()
{
    // The name was not opened with connectToBus, and Qt then hands back a connection that is not
    // connected.
    return QDBusConnection(QStringLiteral("zelvix-no-bus"));
}

PostureReading good(const char* evidence)
{
    return {PostureVerdict::good, QString::fromUtf8(evidence)};
}
PostureReading bad(const char* evidence)
{
    return {PostureVerdict::bad, QString::fromUtf8(evidence)};
}
// The default value, with no evidence, is what a reading must equal when nothing could be
// determined.
const PostureReading unknown{};

void PrintTo(const PostureReading& r, std::ostream* os)
{
    *os << (r.verdict == PostureVerdict::good ? "good" : r.verdict == PostureVerdict::bad ? "bad" : "unknown")
        << " \"" << r.evidence.toStdString() << '"';
}

// Valid output with no chains at all: the ruleset was read and filters nothing, which is a finding
// and not a failure to read.
const char kEmptyRuleset[] = R"({"nftables": [{"metainfo": {"version": "1.0.6", "json_schema_version": 1}}]})";
// No rule is present here; the drop policy on the input hook is enough to count as a firewall.
const char kDropPolicy[] = R"({"nftables": [{"metainfo": {}},
  {"table": {"family": "inet", "name": "filter", "handle": 1}},
  {"chain": {"family": "inet", "table": "filter", "name": "input", "handle": 1, "type": "filter", "hook": "input", "prio": 0, "policy": "drop"}}]})";
// The input chain accepts by policy and its only rule is a jump. The reject sits in a second chain
// that has no hook, so it is found only by following the jump target.
const char kAcceptInputWithRejectBehindAJump[] = R"({"nftables": [
  {"chain": {"family": "inet", "table": "firewalld", "name": "filter_INPUT", "handle": 1, "type": "filter", "hook": "input", "prio": 10, "policy": "accept"}},
  {"chain": {"family": "inet", "table": "firewalld", "name": "filter_INPUT_ZONES", "handle": 2}},
  {"rule": {"family": "inet", "table": "firewalld", "chain": "filter_INPUT", "handle": 5, "expr": [{"jump": {"target": "filter_INPUT_ZONES"}}]}},
  {"rule": {"family": "inet", "table": "firewalld", "chain": "filter_INPUT_ZONES", "handle": 6, "expr": [{"reject": {"type": "icmpx", "expr": "admin-prohibited"}}]}}]})";
// Both the drop policy and the drop rule belong to the output hook, so incoming traffic is not
// filtered and they must not count.
const char kOutputOnlyDrops[] = R"({"nftables": [
  {"chain": {"family": "ip", "table": "filter", "name": "input", "handle": 1, "type": "filter", "hook": "input", "prio": 0, "policy": "accept"}},
  {"chain": {"family": "ip", "table": "filter", "name": "output", "handle": 2, "type": "filter", "hook": "output", "prio": 0, "policy": "drop"}},
  {"rule": {"family": "ip", "table": "filter", "chain": "output", "handle": 3, "expr": [{"drop": null}]}}]})";

struct File
{
    const char* path;
    const char* content;
};

/// A fixture machine made of files, and what one reading should say of it.
struct FileCase
{
    const char* label;
    std::vector<File> files;
    PostureReading expected;
};

// Takes a pointer to the reading to call, so one loop serves several tests. Every case gets a new
// tree, a runner with nothing queued and an unconnected bus, which leaves the files as the only
// source of the answer.
void expectReadings(const std::vector<FileCase>& cases, PostureReading (LinuxHostPostureReader::*read)())
{
    for (const FileCase& c : cases) {
        // Adds the label to any failure message, since every case fails on the same line.
        SCOPED_TRACE(c.label);
        HostTreeFixture host;
        for (const File& file : c.files)
            host.file(QString::fromUtf8(file.path), file.content);
        FakeToolRunner tools;
        LinuxHostPostureReader reader(host.hostPaths(), tools, noBus());
        EXPECT_EQ((reader.*read)(), c.expected);
    }
}

// An address block list with nothing in it (as the network section's own table starts).
const char kDropsOnlyFromAnEmptySet[] = R"({"nftables": [
  {"set": {"family": "inet", "name": "blocked4", "table": "zelvix", "type": "ipv4_addr", "handle": 1}},
  {"chain": {"family": "inet", "table": "zelvix", "name": "input", "handle": 3, "type": "filter", "hook": "input", "prio": 0, "policy": "accept"}},
  {"rule": {"family": "inet", "table": "zelvix", "chain": "input", "handle": 5, "expr": [{"match": {"op": "==", "left": {"payload": {"protocol": "ip", "field": "saddr"}}, "right": "@blocked4"}}, {"drop": null}]}}]})";
// Differs from the ruleset above only in the set's one element. The pair shows that a drop rule
// counts only if the set it matches against contains something.
const char kDropsFromAListedAddress[] = R"({"nftables": [
  {"set": {"family": "inet", "name": "blocked4", "table": "zelvix", "type": "ipv4_addr", "handle": 1, "elem": ["127.0.0.7"]}},
  {"chain": {"family": "inet", "table": "zelvix", "name": "input", "handle": 3, "type": "filter", "hook": "input", "prio": 0, "policy": "accept"}},
  {"rule": {"family": "inet", "table": "zelvix", "chain": "input", "handle": 5, "expr": [{"match": {"op": "==", "left": {"payload": {"protocol": "ip", "field": "saddr"}}, "right": "@blocked4"}}, {"drop": null}]}}]})";

} // namespace

// The cases walk down the order of sources: ufw's own switch first, then nft, then iptables. The
// evidence string names the source that decided, so a right verdict from the wrong source still
// fails.
TEST(HostPostureTest, FirewallIsReadFromUfwThenTheRulesetElseUnknown)
{
    struct Case
    {
        const char* label;
        const char* ufwConf; // nullptr: no file
        // An empty optional means that no result is queued, which stands for a tool that is not
        // there.
        std::optional<ToolResult> nft, iptables;
        PostureReading expected;
    };
    // A refused tool proves nothing about the rules, so this result must lead on to the next
    // source and finally to unknown, not to bad.
    const ToolResult refused = FakeToolRunner::exited(1, "", "Operation not permitted (you must be root)");
    // A single REJECT for port 23 is enough for iptables to count, while a rule that accepts
    // loopback is not filtering. Junk from nft with exit code 0 is also no answer: output that
    // does not parse must not pass for an empty ruleset.
    const Case cases[] = {
        {"ufw enabled", "# comment\nENABLED=yes\nLOGLEVEL=low\n", std::nullopt, std::nullopt, good("ufw")},
        {"ufw off, nft drops input", "ENABLED=no\n", FakeToolRunner::exited(0, kDropPolicy), std::nullopt,
         good("nftables")},
        {"reject behind a jump", nullptr, FakeToolRunner::exited(0, kAcceptInputWithRejectBehindAJump),
         std::nullopt, good("nftables")},
        {"empty ruleset, no iptables", nullptr, FakeToolRunner::exited(0, kEmptyRuleset), std::nullopt,
         bad("nftables")},
        {"only output filtered", nullptr, FakeToolRunner::exited(0, kOutputOnlyDrops), std::nullopt,
         bad("nftables")},
        {"a drop rule over an empty block list", nullptr, FakeToolRunner::exited(0, kDropsOnlyFromAnEmptySet),
         std::nullopt, bad("nftables")},
        {"a drop rule over a listed address", nullptr, FakeToolRunner::exited(0, kDropsFromAListedAddress),
         std::nullopt, good("nftables")},
        {"not root, no iptables", nullptr, refused, std::nullopt, unknown},
        {"nft missing, iptables drops", nullptr, std::nullopt,
         FakeToolRunner::exited(0, "-P INPUT ACCEPT\n-A INPUT -p tcp -m tcp --dport 23 -j REJECT\n"),
         good("iptables")},
        {"nft missing, iptables accepts", "ENABLED=\"no\"\n", std::nullopt,
         FakeToolRunner::exited(0, "-P INPUT ACCEPT\n-A INPUT -i lo -j ACCEPT\n"), bad("iptables")},
        {"both refused", nullptr, refused, refused, unknown},
        {"nft junk", nullptr, FakeToolRunner::exited(0, "table inet filter {"), std::nullopt, unknown},
        {"nothing at all", nullptr, std::nullopt, std::nullopt, unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HostTreeFixture host;
        // A null pointer leaves the file out altogether, which is a different case from a file
        // that says no.
        if (c.ufwConf)
            host.file(QStringLiteral("/etc/ufw/ufw.conf"), c.ufwConf);
        FakeToolRunner tools;
        if (c.nft)
            tools.enqueue(kNft, {"-j", "list", "ruleset"}, *c.nft);
        if (c.iptables)
            tools.enqueue(kIptables, {"-S", "INPUT"}, *c.iptables);
        LinuxHostPostureReader reader(host.hostPaths(), tools, noBus());
        EXPECT_EQ(reader.firewall(), c.expected);
    }
}

namespace {

/// firewalld's object on a bus: its name and the `state` property.
class FakeFirewalld : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.fedoraproject.FirewallD1")
    Q_PROPERTY(QString state READ state)
public:
    // The state is fixed at construction, so each turn of the test loop builds its own object.
    explicit FakeFirewalld(QString state) : m_state(std::move(state)) {}
    // Read through the Q_PROPERTY when a bus client asks for the property; the class info above
    // sets the interface name it is found under.
    QString state() const { return m_state; }

private:
    QString m_state;
};

} // namespace

// Runs the reader against a service that owns firewalld's name in both turns, so the difference
// must come from the reported state and not from the name being present.
TEST(HostPostureTest, FirewalldCountsOnlyWhileItReportsRunning)
{
    zelvix::test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    for (const char* state : {"RUNNING", "FAILED"}) {
        SCOPED_TRACE(state);
        // The state is part of both connection names because Qt returns an existing connection
        // when a name is used again; each turn needs its own.
        const QString serviceName = QStringLiteral("zelvix-firewalld-") + QLatin1String(state);
        QDBusConnection service = QDBusConnection::connectToBus(bus.address(), serviceName);
        ASSERT_TRUE(service.isConnected());
        // The reader's calls block this thread, so firewalld answers from a thread of its own.
        QThread answering;
        FakeFirewalld firewalld{QString::fromLatin1(state)};
        // Has to happen before the reader asks: Qt delivers calls to the thread the object lives
        // in, and this thread will be blocked waiting for the reply.
        firewalld.moveToThread(&answering);
        answering.start();
        // The object is registered before the service name is claimed, so anyone who sees the name
        // also finds the object.
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/fedoraproject/FirewallD1"), &firewalld,
                                           QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.fedoraproject.FirewallD1")));

        const QString clientName = QStringLiteral("zelvix-posture-") + QLatin1String(state);
        QDBusConnection client = QDBusConnection::connectToBus(bus.address(), clientName);
        HostTreeFixture host;
        FakeToolRunner tools; // no ruleset can be read
        LinuxHostPostureReader reader(host.hostPaths(), tools, client);
        // With FAILED the reader has to go on to the rulesets, and as none can be read the result
        // is unknown, not bad.
        EXPECT_EQ(reader.firewall(), QLatin1String(state) == QLatin1String("RUNNING") ? good("firewalld") : unknown);

        // Gives the name back so that the next turn can claim it on the same bus.
        service.unregisterService(QStringLiteral("org.fedoraproject.FirewallD1"));
        service.unregisterObject(QStringLiteral("/org/fedoraproject/FirewallD1"));
        QDBusConnection::disconnectFromBus(clientName);
        QDBusConnection::disconnectFromBus(serviceName);
        // The thread runs an event loop, so it must be told to quit before the wait, which would
        // otherwise not return. It must also have ended before the QThread is destroyed.
        answering.quit();
        answering.wait();
    }
}

TEST(HostPostureTest, RemoteLoginIsAListenerOnSshdsPortsOrAnActiveUnit)
{
    // A table with only this line is readable and has no sockets, which lets the reader conclude
    // that nothing listens. An empty table is not written at all and counts as unreadable.
    const QByteArray header = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
    // Builds one socket row in the kernel's format. The port follows the colon in hex: 08AE is
    // 2222, 0898 is 2200 and 0016 is 22. State 0A is a listening socket and 01 an established
    // connection.
    auto row = [](const char* address, const char* state, int inode) {
        return QByteArray("   0: ") + address + " 00000000:0000 " + state +
               " 00000000:00000000 00:00000000 00000000     0        0 " + QByteArray::number(inode) +
               " 1 0000000000000000 100 0 0 10 0\n";
    };
    struct Case
    {
        const char* label;
        const char* sshdConfig; // nullptr: sshd not installed
        QByteArray tcp, tcp6;   // empty: unreadable
        std::optional<ToolResult> systemctl;
        PostureReading expected;
    };
    // systemctl exists but cannot answer, so the verdict must rest on the socket tables, or be
    // unknown if those are missing too.
    const ToolResult noSystemd = FakeToolRunner::exited(1, "", "System has not been booted with systemd");
    // The port is judged against sshd's configuration: a listener on 22 does not count once sshd
    // is set to 2222. For the units, systemctl prints one line each in the order asked, and one
    // active line is enough. The evidence stays "ssh.service" even when the second unit,
    // sshd.service, is the active one.
    const Case cases[] = {
        {"listening on its configured port", "Port 2222\n", header + row("00000000:08AE", "0A", 11), header,
         std::nullopt, bad("sshd port 2222")},
        {"an Include adds a port", "Include /etc/ssh/sshd_config.d/*.conf\nPort 2222\n", header,
         header + row("00000000000000000000000000000000:0898", "0A", 12), std::nullopt, bad("sshd port 2200")},
        {"22 by default, on IPv6", nullptr, header, header + row("00000000000000000000000000000000:0016", "0A", 13),
         noSystemd, bad("sshd port 22")},
        {"22 open but sshd moved to 2222", "Port 2222\n", header + row("00000000:0016", "0A", 14), header,
         noSystemd, good("sshd")},
        {"a connection, not a listener", nullptr, header + row("0100007F:0016", "01", 15), header,
         FakeToolRunner::exited(3, "inactive\ninactive\n"), good("sshd")},
        {"the unit is active", nullptr, header, header, FakeToolRunner::exited(0, "active\ninactive\n"),
         bad("ssh.service")},
        {"nothing readable", nullptr, {}, {}, noSystemd, unknown},
        {"tables unreadable, unit active", nullptr, {}, {}, FakeToolRunner::exited(0, "inactive\nactive\n"),
         bad("ssh.service")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HostTreeFixture host;
        if (c.sshdConfig)
            host.file(QStringLiteral("/etc/ssh/sshd_config"), c.sshdConfig);
        // Written for every case, but it matters only where sshd_config includes the folder;
        // elsewhere port 2200 must be ignored. The lower-case keyword checks that case does not
        // matter.
        host.file(QStringLiteral("/etc/ssh/sshd_config.d/10-extra.conf"), "# added\nport 2200\n");
        // Leaving the file out is how a case says that the table cannot be read.
        if (!c.tcp.isEmpty())
            host.file(QStringLiteral("/proc/net/tcp"), c.tcp);
        if (!c.tcp6.isEmpty())
            host.file(QStringLiteral("/proc/net/tcp6"), c.tcp6);
        FakeToolRunner tools;
        if (c.systemctl)
            tools.enqueue(kSystemctl, {"is-active", "ssh.service", "sshd.service"}, *c.systemctl);
        LinuxHostPostureReader reader(host.hostPaths(), tools, noBus());
        EXPECT_EQ(reader.remoteLogin(), c.expected);
    }
}

// The apt cases need both the switch and the program: either one alone gives bad. A machine with
// neither apt's nor dnf's files gives unknown.
TEST(HostPostureTest, AutomaticUpdatesFollowAptPeriodicOrDnfAutomatic)
{
    const File tool{"/usr/bin/unattended-upgrade", "#!/usr/bin/python3\n"};
    // A separate value so that cases can combine it with a later file or leave out the program.
    const File on{"/etc/apt/apt.conf.d/20auto-upgrades",
                  "APT::Periodic::Update-Package-Lists \"1\";\nAPT::Periodic::Unattended-Upgrade \"1\";\n"};
    // Parts apply in name order, so 99local overrides 20auto-upgrades and the last value wins. The
    // nested form must give the same setting as the one written with "::", in any letter case and
    // with all comment styles skipped. For dnf-automatic the timer's entry in the wants folder is
    // enough; its content is empty here.
    const std::vector<FileCase> cases = {
        {"Debian's own switch", {tool, on}, good("unattended-upgrades")},
        {"switched off", {tool, {"/etc/apt/apt.conf.d/20auto-upgrades", "APT::Periodic::Unattended-Upgrade \"0\";"}},
         bad("unattended-upgrades")},
        {"a later file turns it off", {tool, on, {"/etc/apt/apt.conf.d/99local", "// mine\nAPT::Periodic::Unattended-Upgrade \"0\";"}},
         bad("unattended-upgrades")},
        {"nested scopes and comments",
         {tool, {"/etc/apt/apt.conf.d/50periodic", "/* periodic */ APT {\n Periodic {\n  # daily\n  unattended-upgrade \"1\";\n };\n};\n"}},
         good("unattended-upgrades")},
        {"switched on, the program missing", {on}, bad("unattended-upgrades")},
        {"a backup file is not read", {tool, {"/etc/apt/apt.conf.d/20auto-upgrades.dpkg-old", "APT::Periodic::Unattended-Upgrade \"1\";"}},
         bad("unattended-upgrades")},
        {"dnf-automatic's timer wanted", {{"/etc/dnf/dnf.conf", "[main]\n"}, {"/etc/systemd/system/timers.target.wants/dnf-automatic-install.timer", ""}},
         good("dnf-automatic")},
        {"dnf without it", {{"/etc/dnf/dnf.conf", "[main]\n"}}, bad("dnf-automatic")},
        {"neither package manager", {}, unknown},
    };
    expectReadings(cases, &LinuxHostPostureReader::automaticUpdates);
    // Digits and hyphens are allowed in a part's name, but a trailing tilde or a blank means that
    // the file is passed over.
    EXPECT_TRUE(AptSettings::readsPartNamed(QStringLiteral("50unattended-upgrades")));
    EXPECT_FALSE(AptSettings::readsPartNamed(QStringLiteral("50unattended-upgrades~")));
    EXPECT_FALSE(AptSettings::readsPartNamed(QStringLiteral("my settings")));
}

// Follows each mount from the mount table to its block device in /sys, and from there down through
// the devices below it until a crypt layer or a plain partition settles the matter.
TEST(HostPostureTest, DiskEncryptionFollowsTheDeviceMapperTablesUnderRootAndHome)
{
    const char* table = "/proc/self/mountinfo";
    // The third field, 254:0, is the device number, and it names the folder below /sys/dev/block
    // where the lookup begins.
    const File cryptRoot{table, "29 1 254:0 / / rw,relatime shared:1 - ext4 /dev/mapper/root rw\n"};
    // The CRYPT- prefix of the device-mapper uuid marks an encrypted device; the LVM- prefix below
    // says only that another layer has to be examined.
    const File cryptDevice{"/sys/dev/block/254:0/dm/uuid", "CRYPT-LUKS2-0f3a-root\n"};
    const File lvmRoot{table, "29 1 254:1 / / rw - ext4 /dev/mapper/vg-root rw\n"};
    const File lvmDevice{"/sys/dev/block/254:1/dm/uuid", "LVM-abc\n"};
    // In the LVM cases 254:1 leads to its slaves: dm-0 has a CRYPT- uuid and gives good, while
    // sda2 is a partition and gives bad. An encrypted root does not make up for a plain /home, and
    // the evidence names the mount that failed. For btrfs, 0:33 is no block device, so cryptroot
    // is taken from the source and matched to dm-0 by its dm/name.
    const std::vector<FileCase> cases = {
        {"root on LUKS", {cryptRoot, cryptDevice}, good("dm-crypt")},
        {"LVM on LUKS",
         {lvmRoot, lvmDevice, {"/sys/dev/block/254:1/slaves/dm-0/dev", "254:0\n"},
          {"/sys/class/block/dm-0/dm/uuid", "CRYPT-LUKS2-0f3a-cryptlvm\n"}},
         good("dm-crypt")},
        {"LVM on a plain partition",
         {lvmRoot, lvmDevice, {"/sys/dev/block/254:1/slaves/sda2/dev", "8:2\n"},
          {"/sys/class/block/sda2/partition", "2\n"}},
         bad("dm-crypt /")},
        {"home on a plain partition",
         {{table, "29 1 254:0 / / rw - ext4 /dev/mapper/root rw\n40 29 8:3 / /home rw - ext4 /dev/sda3 rw\n"},
          cryptDevice, {"/sys/dev/block/8:3/partition", "3\n"}},
         bad("dm-crypt /home")},
        {"root on a plain partition",
         {{table, "29 1 8:2 / / rw - ext4 /dev/sda2 rw\n"}, {"/sys/dev/block/8:2/partition", "2\n"}},
         bad("dm-crypt /")},
        {"btrfs names its device in the source",
         {{table, "29 1 0:33 /@ / rw - btrfs /dev/mapper/cryptroot rw\n"}, {"/sys/block/dm-0/dm/name", "cryptroot\n"},
          {"/sys/block/dm-0/dm/uuid", "CRYPT-LUKS2-77-cryptroot\n"}},
         good("dm-crypt")},
        {"overlay hides its blocks", {{table, "500 400 0:50 / / rw - overlay overlay rw,lowerdir=/a\n"}}, unknown},
        {"device missing from /sys", {cryptRoot}, unknown},
        {"no mount table", {cryptDevice}, unknown},
    };
    expectReadings(cases, &LinuxHostPostureReader::diskEncryption);
}

// Tells a system that enforces from one that is merely present: permissive SELinux and AppArmor
// with only complaining profiles are both bad.
TEST(HostPostureTest, MandatoryAccessControlIsNamedByWhatEnforces)
{
    // One profile in enforce mode is enough, even beside a complaining one. If AppArmor is enabled
    // but its profile list cannot be read, nothing is known about enforcement, so the answer is
    // unknown and not bad.
    const std::vector<FileCase> cases = {
        {"SELinux enforcing", {{"/sys/fs/selinux/enforce", "1"}}, good("SELinux")},
        {"SELinux permissive", {{"/sys/fs/selinux/enforce", "0"}}, bad("SELinux")},
        {"AppArmor enforcing a profile",
         {{"/sys/module/apparmor/parameters/enabled", "Y\n"},
          {"/sys/kernel/security/apparmor/profiles", "/usr/bin/man (enforce)\nlsb_release (complain)\n"}},
         good("AppArmor")},
        {"AppArmor only complaining",
         {{"/sys/module/apparmor/parameters/enabled", "Y\n"},
          {"/sys/kernel/security/apparmor/profiles", "lsb_release (complain)\n"}},
         bad("AppArmor")},
        {"AppArmor profiles not readable", {{"/sys/module/apparmor/parameters/enabled", "Y\n"}}, unknown},
        {"neither", {}, unknown},
    };
    expectReadings(cases, &LinuxHostPostureReader::mandatoryAccessControl);
}

TEST(HostPostureTest, PingRepliesFollowTheKernelsEchoSwitch)
{
    // The same evidence goes with both verdicts, because the switch is named whichever way it is
    // set.
    const char* const evidence = "net.ipv4.icmp_echo_ignore_all";
    // The switch says that echoes are ignored, so 1 is good and 0 is bad. A value of 2 must not be
    // taken as "not zero, so on"; it gives unknown, like a missing file.
    const std::vector<FileCase> cases = {
        {"every echo dropped", {{"/proc/sys/net/ipv4/icmp_echo_ignore_all", "1\n"}}, good(evidence)},
        {"echo answered", {{"/proc/sys/net/ipv4/icmp_echo_ignore_all", "0\n"}}, bad(evidence)},
        {"an unknown value", {{"/proc/sys/net/ipv4/icmp_echo_ignore_all", "2\n"}}, unknown},
        {"no such switch", {}, unknown},
    };
    expectReadings(cases, &LinuxHostPostureReader::pingReplies);
}

#include "HostPostureTest.moc"
