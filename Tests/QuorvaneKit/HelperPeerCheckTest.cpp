/*
 * Exercises the checks between a root daemon and the application that connects to it. A client is
 * admitted by comparing what the process inspector reports about it with the trusted application's
 * path and file identity, and the same process is then examined again for each message it sends.
 * The inspector is a fake, so a test describes a process, changes one trait and asks again. The
 * last tests cover the application's own check of the daemon, and the loading of the trusted
 * application's record from real files with real permissions.
 */
#include "HelperPeerCheck.h"
#include "TrustedApplication.h"
#include "fake/FakeProcessInspector.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvix;
using platform::FakeProcessInspector;
using platform::FileIdentity;

namespace {

// Device and inode, as the record's test below builds it from stat. A file counts as the
// application by this pair, so 10, 101 on the same device is already another program.
const FileIdentity application{10, 100};
constexpr pid_t daemonPid = 1;
constexpr pid_t clientPid = 4242;
// Not root, and not the user running these tests either.
constexpr uid_t someUser = 54321;

// A regular file owned by uid 0. The type bits are part of the mode because the check looks at
// them as well as at the permissions.
platform::ExecutableMapping rootsFile(const char* path, mode_t permissions = 0755)
{
    return {path, 0, S_IFREG | permissions};
}

// The baseline that is admitted. Refusal cases start from a copy of it and alter one trait, so
// anything added here must itself be admissible, or those cases would be refused for the wrong
// reason. Namespaces and root folder stay at their defaults, which are also the daemon's in SetUp.
FakeProcessInspector::Process genuineClient()
{
    FakeProcessInspector::Process client;
    // Earlier than the accept time of 1000 that candidate() gives, so this process can have been
    // the one that connected.
    client.startTime = 500;
    client.executable = application;
    client.environmentNames = {"HOME", "DISPLAY"};
    // The program's own mapping must stay first: cases below overwrite element 0 or remove the
    // first element to alter it.
    client.executableMappings = QList<platform::ExecutableMapping>{
        // As installed: only root may read it.
        rootsFile("/opt/zelvix/Quorvane", 0711),
        rootsFile("/usr/lib/x86_64-linux-gnu/libc.so.6", 0644),
        rootsFile("/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so", 0644),
        rootsFile("/lib64/ld-linux-x86-64.so.2"),
        // Removed by an upgrade since it was loaded: still the administrator's file.
        rootsFile("/usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2 (deleted)", 0644),
    };
    return client;
}

void addMapping(FakeProcessInspector::Process& process, platform::ExecutableMapping mapping)
{
    // The mappings are optional, and an empty optional means they could not be read. This
    // dereference needs them set, as genuineClient() leaves them.
    process.executableMappings->append(std::move(mapping));
}

// Holds one daemon and one client in the fake inspector, together with the check that reads them.
// Tests replace the client's process between calls, and the check sees the change because it asks
// the inspector anew.
class HelperPeerCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_inspector.setOwnPid(daemonPid);
        m_inspector.setProcess(daemonPid, {});
        m_inspector.setProcess(clientPid, genuineClient());
        m_inspector.setNow(1000);
    }

    // A connection from the client, by pid, uid and gid, accepted at time 1000. The pinned pid is
    // the one a kernel handle refers to; -1 stands for having no handle, which leaves the start
    // time to tell processes apart.
    HelperPeerCheck::Candidate candidate(pid_t pinned = clientPid) const
    {
        HelperPeerCheck::Candidate c;
        c.credentials = {clientPid, 1000, 1000};
        c.pinnedPid = pinned;
        c.acceptTime = 1000;
        // Reads m_alive when called, not when the candidate is made, so a test can end the process
        // by flipping the flag. The candidate must not outlive the fixture.
        c.stillAlive = [this] { return m_alive; };
        return c;
    }

    FakeProcessInspector m_inspector;
    // Built from m_inspector and so declared after it, since members are initialized in the order
    // of declaration.
    HelperPeerCheck m_check{m_inspector};
    TrustedApplication m_trusted{QStringLiteral("/opt/zelvix/Quorvane"), application};
    bool m_alive = true;
};

} // namespace

TEST_F(HelperPeerCheckTest, AdmitsTheUnalteredApplication)
{
    const auto peer = m_check.admit(candidate(), m_trusted);
    ASSERT_TRUE(peer.has_value());
    EXPECT_EQ(peer->pid, clientPid);
    EXPECT_EQ(peer->uid, 1000u);
    EXPECT_EQ(peer->startTime, 500u);
    // Without a pinned handle, the same process qualifies by its start time.
    EXPECT_TRUE(m_check.admit(candidate(-1), m_trusted).has_value());
}

// Each case names one change to the genuine client that must be enough on its own to have it
// refused. A new rule in the check belongs here as a further entry.
TEST_F(HelperPeerCheckTest, RefusesAnythingElse)
{
    struct Case
    {
        const char* what;
        std::function<void(FakeProcessInspector::Process&)> change;
    };
    const Case cases[] = {
        {"another executable",
         [](auto& p) {
             p.executable = {10, 101};
         }},
        {"LD_PRELOAD", [](auto& p) { p.environmentNames.append("LD_PRELOAD"); }},
        {"LD_AUDIT", [](auto& p) { p.environmentNames.append("LD_AUDIT"); }},
        {"LD_LIBRARY_PATH", [](auto& p) { p.environmentNames.append("LD_LIBRARY_PATH"); }},
        {"QT_PLUGIN_PATH", [](auto& p) { p.environmentNames.append("QT_PLUGIN_PATH"); }},
        {"QML2_IMPORT_PATH", [](auto& p) { p.environmentNames.append("QML2_IMPORT_PATH"); }},
        {"GTK_MODULES", [](auto& p) { p.environmentNames.append("GTK_MODULES"); }},
        {"GIO_EXTRA_MODULES", [](auto& p) { p.environmentNames.append("GIO_EXTRA_MODULES"); }},
        {"traced", [](auto& p) { p.tracer = 77; }},
        {"dumpable", [](auto& p) { p.dumpable = true; }},
        {"mappings unreadable", [](auto& p) { p.executableMappings.reset(); }},
        {"no mappings read", [](auto& p) { p.executableMappings->clear(); }},
        {"a library of a user in the application's folder",
         [](auto& p) {
             // Mode and file type are those of the loader in the genuine client, so the owner is
             // what gets this file refused.
             addMapping(p, {"/opt/zelvix/libhook.so", someUser, S_IFREG | 0755});
         }},
        {"a library of a user in a system folder",
         [](auto& p) {
             addMapping(p, {"/usr/lib/libhook.so", someUser, S_IFREG | 0755});
         }},
        {"a library its group may write",
         [](auto& p) { addMapping(p, rootsFile("/opt/zelvix/libhook.so", 0775)); }},
        {"a library anyone may write",
         [](auto& p) { addMapping(p, rootsFile("/usr/lib/libhook.so", 0757)); }},
        {"root's library in a home folder", [](auto& p) { addMapping(p, rootsFile("/home/u/libhook.so")); }},
        {"root's library in a folder named like a system one",
         [](auto& p) { addMapping(p, rootsFile("/usr/libexec/libhook.so")); }},
        {"root's library in a folder named like the application's",
         [](auto& p) { addMapping(p, rootsFile("/opt/zelvix-tools/libhook.so")); }},
        {"code in a memory file",
         [](auto& p) {
             // The "(deleted)" ending does not excuse this file, though the genuine client has a
             // library with the same ending: that one is root's and lies in a system folder.
             addMapping(p, {"/memfd:jit (deleted)", someUser, S_IFREG | 0777});
         }},
        {"code mapped from a device",
         [](auto& p) {
             // Owner, folder and permissions would all do; the character device type is what
             // differs.
             addMapping(p, {"/usr/lib/zero", 0, S_IFCHR | 0644});
         }},
        {"own user namespace",
         [](auto& p) {
             // Differs from the daemon's namespace, which is the default one. The pid namespace
             // and the root folder below are altered in the same way.
             p.userNamespace = {1, 9};
         }},
        {"own pid namespace",
         [](auto& p) {
             p.pidNamespace = {1, 9};
         }},
        {"other root",
         [](auto& p) {
             p.rootDirectory = {3, 3};
         }},
        // Readable, so a process that traced it from the start may write its memory.
        {"the program readable by others",
         [](auto& p) { (*p.executableMappings)[0] = rootsFile("/opt/zelvix/Quorvane", 0715); }},
        {"the program readable by its group",
         [](auto& p) { (*p.executableMappings)[0] = rootsFile("/opt/zelvix/Quorvane", 0751); }},
        {"the program not among the mappings", [](auto& p) { p.executableMappings->removeFirst(); }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that changes don't add up and hide a case that would be
        // admitted alone.
        auto process = genuineClient();
        c.change(process);
        m_inspector.setProcess(clientPid, process);
        EXPECT_FALSE(m_check.admit(candidate(), m_trusted).has_value()) << c.what;
    }
}

TEST_F(HelperPeerCheckTest, ARecycledPidIsNotTheProcessThatConnected)
{
    // The connecting process died and its pid went to a younger process.
    auto younger = genuineClient();
    // One past the accept time of 1000: a process that started after the connection was accepted
    // cannot have opened it.
    younger.startTime = 1001;
    m_inspector.setProcess(clientPid, younger);
    EXPECT_FALSE(m_check.admit(candidate(-1), m_trusted).has_value());
    // A kernel-pinned handle on another pid is refused too.
    m_inspector.setProcess(clientPid, genuineClient());
    // The process itself is genuine here; the refusal comes from the handle's pid, 4243, not
    // matching the 4242 in the credentials.
    EXPECT_FALSE(m_check.admit(candidate(4243), m_trusted).has_value());
    // So is a process that exits while it is being checked.
    m_alive = false;
    // The inspector still describes a genuine client, so stillAlive alone decides. Without that
    // question, facts read about a process that has since gone could be credited to its pid's next
    // owner.
    EXPECT_FALSE(m_check.admit(candidate(), m_trusted).has_value());
    // Set back so that the next refusal comes from the process missing in the inspector.
    m_alive = true;
    m_inspector.removeProcess(clientPid);
    EXPECT_FALSE(m_check.admit(candidate(), m_trusted).has_value());
}

TEST_F(HelperPeerCheckTest, EveryMessageMustComeFromTheAdmittedProcess)
{
    // This one admission is kept for the whole test; the messages below are measured against it
    // while the process behind it changes.
    const auto peer = m_check.admit(candidate(), m_trusted);
    ASSERT_TRUE(peer.has_value());
    const auto alive = [this] { return m_alive; };
    EXPECT_TRUE(m_check.admitsMessage(*peer, platform::PeerCredentials{clientPid, 1000, 1000}, alive));
    // A forked child writing on the inherited connection.
    EXPECT_FALSE(m_check.admitsMessage(*peer, platform::PeerCredentials{clientPid + 1, 1000, 1000}, alive));
    // The right pid with another uid. Being root does not help: the credentials have to be those
    // of the admitted peer.
    EXPECT_FALSE(m_check.admitsMessage(*peer, platform::PeerCredentials{clientPid, 0, 0}, alive));
    // A message that arrives without credentials is refused, not taken as coming from the admitted
    // peer.
    EXPECT_FALSE(m_check.admitsMessage(*peer, std::nullopt, alive));
    // It loaded a library of its user's after it was admitted.
    auto loaded = genuineClient();
    addMapping(loaded, {"/opt/zelvix/libhook.so", someUser, S_IFREG | 0755});
    m_inspector.setProcess(clientPid, loaded);
    EXPECT_FALSE(m_check.admitsMessage(*peer, platform::PeerCredentials{clientPid, 1000, 1000}, alive));
    // Or it made itself dumpable.
    auto dumpable = genuineClient();
    dumpable.dumpable = true;
    m_inspector.setProcess(clientPid, dumpable);
    EXPECT_FALSE(m_check.admitsMessage(*peer, platform::PeerCredentials{clientPid, 1000, 1000}, alive));
    // The process replaced itself with another program after it was admitted.
    auto changed = genuineClient();
    // Replacing the program with exec keeps both pid and start time, so those still match; the
    // executable's identity gives the change away.
    changed.executable = {10, 999};
    m_inspector.setProcess(clientPid, changed);
    EXPECT_FALSE(m_check.admitsMessage(*peer, platform::PeerCredentials{clientPid, 1000, 1000}, alive));
    // Restores the genuine client, so that the last refusal is due to the process having ended.
    m_inspector.setProcess(clientPid, genuineClient());
    m_alive = false;
    EXPECT_FALSE(m_check.admitsMessage(*peer, platform::PeerCredentials{clientPid, 1000, 1000}, alive));
}

TEST(HelperDaemonTrustTest, TheApplicationTrustsOnlyADaemonOfItsUsers)
{
    // The set lists the uids a daemon may run as. Both daemons here have pid 300, so the uid
    // decides, and missing credentials are refused.
    EXPECT_TRUE(HelperPeerCheck::isTrustedDaemon(platform::PeerCredentials{300, 0, 0}, {0}));
    EXPECT_FALSE(HelperPeerCheck::isTrustedDaemon(platform::PeerCredentials{300, 1000, 1000}, {0}));
    EXPECT_FALSE(HelperPeerCheck::isTrustedDaemon(std::nullopt, {0}));
}

// Works on real files, because owner, mode and links are read from the file system. Each refusal
// below alters one permission and then restores it, so that the next one is tested alone.
TEST(TrustedApplicationTest, TheRecordAndTheExecutableMustBeTrustedFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString executable = folder.path() + QStringLiteral("/Quorvane");
    const QString record = folder.path() + QStringLiteral("/trusted-application");
    QFile exe(executable);
    // Left empty: the file is known by its path and its device and inode, not by its contents.
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TrustedApplication::recordContent(executable));
    file.close();
    ::chmod(QFile::encodeName(record).constData(), 0644);
    ::chmod(QFile::encodeName(executable).constData(), 0755);

    QString reason;
    const auto trusted = TrustedApplication::load(record, &reason);
    // The reason is printed if loading fails. The later calls leave that argument out, as they
    // expect a refusal.
    ASSERT_TRUE(trusted.has_value()) << qPrintable(reason);
    EXPECT_EQ(trusted->executablePath, executable);
    struct stat st;
    ::stat(QFile::encodeName(executable).constData(), &st);
    EXPECT_EQ(trusted->executable, (FileIdentity{st.st_dev, st.st_ino}));

    // Writable by others: anyone could name another program, or replace this one.
    ::chmod(QFile::encodeName(record).constData(), 0666);
    EXPECT_FALSE(TrustedApplication::load(record).has_value());
    ::chmod(QFile::encodeName(record).constData(), 0644);
    ::chmod(QFile::encodeName(executable).constData(), 0775);
    // 0775 adds just the group's write bit to 0755, and that is enough to refuse the executable.
    EXPECT_FALSE(TrustedApplication::load(record).has_value());
    ::chmod(QFile::encodeName(executable).constData(), 0755);
    ::chmod(QFile::encodeName(folder.path()).constData(), 0777);
    // Both files have their good modes again, but whoever may write to a folder can rename another
    // file into their place, so the folder's mode counts too.
    EXPECT_FALSE(TrustedApplication::load(record).has_value());
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);

    // A link named in the record, or a record that is a link, is not trusted.
    const QString link = folder.path() + QStringLiteral("/link");
    QFile::link(executable, link);
    // Rewriting the file keeps its 0644 mode, and the link leads to the executable accepted above,
    // so the link itself is what gets refused.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(TrustedApplication::recordContent(link));
    file.close();
    EXPECT_FALSE(TrustedApplication::load(record).has_value());
    EXPECT_FALSE(TrustedApplication::load(folder.path() + QStringLiteral("/missing")).has_value());
}

// A path ending in Contents/MacOS yields the bundle when an .app folder stands above it. The third
// case has the same two folders without the .app, so the executable's own folder is the answer.
TEST(TrustedApplicationTest, ItsFolderIsTheBundleOrTheExecutablesOwnFolder)
{
    const struct
    {
        const char* executable;
        const char* folder;
    } cases[] = {
        {"/opt/Zelvix/Quorvane.app/Contents/MacOS/Quorvane", "/opt/Zelvix/Quorvane.app"},
        {"/opt/zelvix/Quorvane", "/opt/zelvix"},
        {"/opt/zelvix/Contents/MacOS/Quorvane", "/opt/zelvix/Contents/MacOS"},
    };
    for (const auto& c : cases) {
        const TrustedApplication application{QString::fromUtf8(c.executable), {}};
        EXPECT_EQ(application.folder(), QString::fromUtf8(c.folder)) << c.executable;
    }
}
