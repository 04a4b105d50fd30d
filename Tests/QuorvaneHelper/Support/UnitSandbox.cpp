// UnitSandbox --unit FILE [--root DIR] [--private-network] -- PROGRAM ARGUMENT...
//
// Runs PROGRAM under the sandbox the [Service] section of FILE asks the service manager for,
// where no service manager runs: the settings are read from the unit itself, so the check
// cannot drift from it, and a setting this program does not know how to apply stops it
// (exit 2) rather than being passed over. With --root every path of the unit is taken under
// DIR, as the daemon's test mode takes its paths. --private-network gives PROGRAM a network
// namespace of its own (the packet filter it changes is then its own).
//
// Applied: ProtectSystem=strict (every mount read-only but /dev, /proc, /sys and the
// writable paths), ReadWritePaths= (each bound over itself and left writable; "-" skips a
// missing one), StateDirectory=/StateDirectoryMode= (made and writable), PrivateTmp=yes (an
// own /tmp and /var/tmp), ProtectHome=read-only (covered by the read-only system),
// NoNewPrivileges=yes, RestrictAddressFamilies= (an allow list: socket(2) of any other family
// fails with EAFNOSUPPORT, as the service manager's filter answers).
#include "ServiceUnitSettings.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <map>
#include <sched.h>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

using zelvix::test::ServiceUnitSetting;

[[noreturn]] void fail(int code, const std::string& what)
{
    std::fprintf(stderr, "UnitSandbox: %s\n", what.c_str());
    std::exit(code);
}

void failIf(bool failed, const std::string& what)
{
    if (failed)
        fail(3, what + ": " + std::strerror(errno));
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

void makePath(const std::string& path, mode_t mode)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0755);
    ::mkdir(path.c_str(), mode);
}

bool within(const std::string& path, const std::string& folder)
{
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              (folder == "/" || path[folder.size()] == '/'));
}

std::string unescapeMountPoint(const std::string& field)
{
    std::string path;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            path += char(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            path += field[i];
        }
    }
    return path;
}

std::vector<std::string> mountPoints()
{
    std::vector<std::string> points;
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        const auto words = zelvix::test::unitWords(line);
        if (words.size() > 4)
            points.push_back(unescapeMountPoint(words[4]));
    }
    return points;
}

void setReadOnly(const std::string& mountPoint)
{
    mount_attr attributes{};
    attributes.attr_set = MOUNT_ATTR_RDONLY;
    failIf(::mount_setattr(AT_FDCWD, mountPoint.c_str(), AT_SYMLINK_NOFOLLOW, &attributes, sizeof attributes) != 0,
           "read-only " + mountPoint);
}

int family(const std::string& name)
{
    static const std::map<std::string, int> families = {
        {"AF_UNIX", AF_UNIX}, {"AF_NETLINK", AF_NETLINK}, {"AF_INET", AF_INET},
        {"AF_INET6", AF_INET6}, {"AF_PACKET", AF_PACKET},
    };
    const auto found = families.find(name);
    if (found == families.end())
        fail(2, "RestrictAddressFamilies: " + name + " is not known here");
    return found->second;
}

void restrictAddressFamilies(const std::vector<std::string>& names)
{
#if defined(__x86_64__)
    constexpr unsigned architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned architecture = AUDIT_ARCH_AARCH64;
#else
#error "no seccomp architecture for this machine"
#endif
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, architecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
    };
    for (const std::string& name : names) {
        if (name.starts_with("~"))
            fail(2, "RestrictAddressFamilies: a deny list is not applied here");
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(family(name)), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EAFNOSUPPORT & SECCOMP_RET_DATA)));
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    failIf(::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0, "seccomp");
}

} // namespace

int main(int argc, char** argv)
{
    std::string unit;
    std::string root = "/";
    bool privateNetwork = false;
    int command = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--unit" && i + 1 < argc)
            unit = argv[++i];
        else if (argument == "--root" && i + 1 < argc)
            root = argv[++i];
        else if (argument == "--private-network")
            privateNetwork = true;
        else if (argument == "--" && i + 1 < argc) {
            command = i + 1;
            break;
        } else
            fail(64, "usage: UnitSandbox --unit FILE [--root DIR] [--private-network] -- PROGRAM ARGUMENT...");
    }
    if (unit.empty() || command < 0)
        fail(64, "usage: UnitSandbox --unit FILE [--root DIR] [--private-network] -- PROGRAM ARGUMENT...");
    const auto settings = zelvix::test::serviceSettings(unit);
    if (!settings)
        fail(2, unit + ": cannot be read");
    const auto map = [&root](const std::string& path) { return root == "/" ? path : root + path; };

    std::multimap<std::string, const ServiceUnitSetting*> byKey;
    static const std::set<std::string> applied = {
        "Type", "ExecStart", "StateDirectory", "StateDirectoryMode", "NoNewPrivileges", "ProtectSystem",
        "ProtectHome", "ReadWritePaths", "PrivateTmp", "RestrictAddressFamilies",
    };
    for (const ServiceUnitSetting& setting : *settings) {
        if (!applied.contains(setting.key))
            fail(2, setting.key + "= is not applied here");
        byKey.emplace(setting.key, &setting);
    }
    const auto single = [&byKey](const std::string& key) -> std::string {
        const auto found = byKey.equal_range(key);
        return found.first == found.second ? std::string() : std::prev(found.second)->second->value;
    };

    failIf(::unshare(CLONE_NEWNS | (privateNetwork ? CLONE_NEWNET : 0)) != 0, "unshare");
    failIf(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0, "private mounts");

    std::vector<std::string> writable;
    const auto bindWritable = [&writable](const std::string& path) {
        failIf(::mount(path.c_str(), path.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0, "bind " + path);
        writable.push_back(path);
    };
    const auto [firstPath, endPath] = byKey.equal_range("ReadWritePaths");
    for (auto it = firstPath; it != endPath; ++it) {
        for (const std::string& word : it->second->words) {
            const bool optional = word.starts_with("-");
            const std::string path = map(optional ? word.substr(1) : word);
            if (!exists(path)) {
                if (optional)
                    continue;
                fail(3, "ReadWritePaths: " + path + " is missing");
            }
            bindWritable(path);
        }
    }
    const std::string stateMode = single("StateDirectoryMode");
    for (const std::string& name : zelvix::test::unitWords(single("StateDirectory"))) {
        const std::string folder = map("/var/lib/" + name);
        makePath(folder, stateMode.empty() ? 0755 : mode_t(std::stoi(stateMode, nullptr, 8)));
        bindWritable(folder);
    }
    if (const std::string privateTmp = single("PrivateTmp"); privateTmp == "yes") {
        for (const char* folder : {"/tmp", "/var/tmp"}) {
            const std::string path = map(folder);
            makePath(path, 01777);
            failIf(::mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0, "tmpfs " + path);
            writable.push_back(path);
        }
    } else if (!privateTmp.empty() && privateTmp != "no") {
        fail(2, "PrivateTmp=" + privateTmp + " is not applied here");
    }
    if (const std::string home = single("ProtectHome"); !home.empty() && home != "read-only" && home != "no")
        fail(2, "ProtectHome=" + home + " is not applied here");
    if (const std::string system = single("ProtectSystem"); system == "strict") {
        // ProtectHome=read-only is part of this: the homes are read-only with everything else.
        for (const std::string& point : mountPoints()) {
            bool keep = within(point, "/dev") || within(point, "/proc") || within(point, "/sys");
            for (const std::string& path : writable)
                keep = keep || within(point, path);
            if (!keep)
                setReadOnly(point);
        }
    } else if (!system.empty() && system != "no") {
        fail(2, "ProtectSystem=" + system + " is not applied here");
    }
    if (single("NoNewPrivileges") == "yes")
        failIf(::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0, "no new privileges");
    const auto [firstFamily, endFamily] = byKey.equal_range("RestrictAddressFamilies");
    if (firstFamily != endFamily) {
        std::vector<std::string> names;
        for (auto it = firstFamily; it != endFamily; ++it)
            names.insert(names.end(), it->second->words.begin(), it->second->words.end());
        restrictAddressFamilies(names);
    }
    ::execv(argv[command], argv + command);
    fail(127, std::string(argv[command]) + ": " + std::strerror(errno));
}
