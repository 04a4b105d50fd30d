// The application's own installer of the daemon: which executable it hands to pkexec and when,
// and the bundle's real daemon laying itself out over a private root and removing that again.

#include "helperlink/HelperClient.h"
#include "HelperInstallation.h"
#include "helperlink/HelperInstaller.h"
#include "HelperSystemLocations.h"
#include "helperlink/PrivilegedActionError.h"
#include "preferences/Settings.h"
#include "fake/FakeToolRunner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvix;
using platform::FakeToolRunner;
using Kind = PrivilegedActionError::Kind;

namespace {

// The real daemon in the built bundle. The tests hash it, copy it or run it, so the bundle has to
// be built before they start.
const QString builtDaemon = QStringLiteral(ZELVIX_BUNDLE_RESOURCES_DIR "/Helper/com.zelvix.helper");
// Where the application lies as the system sees it, without a test root in front. The apostrophe
// and the space make a path that would break if it passed through a shell unquoted.
const QString application = QStringLiteral("/opt/Bob's Apps/Quorvane.app/Contents/MacOS/Quorvane");

// Replaces a file's content and creates the folders above it. A failed ASSERT_TRUE leaves only
// this helper, not the calling test, although the test is still marked as failed.
void writeFile(const QString& path, const QByteArray& content, QFile::Permissions permissions = {})
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    // An empty permission set converts to false, so without the argument the file keeps the mode
    // the process umask gives it.
    if (permissions)
        file.setPermissions(permissions);
}

// The marker text keeps a file that can't be opened apart from one that is empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Uses lstat, so a link reports its own mode and not its target's. The mask drops the file type
// and keeps the permission, set-id and sticky bits: 0100755 becomes 0755. A missing path gives 0,
// because the structure starts zeroed.
mode_t mode(const QString& path)
{
    struct stat st{};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

/// Every entry below `root`: path, mode, owner and the bytes' digest.
QStringList listingLines(const QString& root)
{
    QStringList lines;
    // Hidden takes in dot files, and System takes in broken links, sockets and pipes, so leftovers
    // of those kinds show up too. Without FollowSymlinks the walk does not descend into linked
    // folders.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st{};
        ::lstat(QFile::encodeName(path).constData(), &st);
        // Only regular files are hashed. A link or folder gets an empty digest, so a link's target
        // is never read through it.
        const QByteArray digest = S_ISREG(st.st_mode)
                                      ? QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex()
                                      : QByteArray();
        // The path is cut at the root and starts with a slash. The mode is octal and includes the
        // file type: a regular file of root's with mode 0711 reads "100711 0:0" after its path.
        lines.append(QStringLiteral("%1 %2 %3:%4 %5")
                         .arg(path.mid(root.size()))
                         .arg(st.st_mode, 0, 8)
                         .arg(st.st_uid)
                         .arg(st.st_gid)
                         .arg(QString::fromLatin1(digest)));
    }
    // The iterator promises no order, so two listings can be compared only once they are sorted.
    lines.sort();
    return lines;
}

// A single std::string, which GoogleTest prints as readable text when two listings differ.
std::string listing(const QString& root)
{
    return listingLines(root).join(QLatin1Char('\n')).toStdString();
}

// The system's layout moved below `root`. The application's path is set without that prefix, since
// it is the path written to the daemon's input and to the trusted application record.
HelperInstallLayout layoutUnder(const QString& root)
{
    HelperInstallLayout layout = HelperInstallLayout::system();
    layout.root = root;
    layout.applicationExecutable = application;
    return layout;
}

/// "done", or "<kind>: <description>".
std::string outcomeOf(const std::function<void()>& call)
{
    // Only PrivilegedActionError is turned into text. Another exception passes through and fails
    // the test.
    try {
        call();
        return "done";
    } catch (const PrivilegedActionError& error) {
        const char* kind = error.kind() == Kind::userCancelled   ? "userCancelled"
                           : error.kind() == Kind::notAuthorized ? "notAuthorized"
                                                                 : "scriptFailed";
        return std::string(kind) + ": " + error.description().toStdString();
    }
}

// The part of the outcome before its first colon: "scriptFailed: The operation failed: x" gives
// "scriptFailed". "done" has no colon, so find returns npos and the whole word is kept.
std::string kindOf(const std::function<void()>& call)
{
    const std::string outcome = outcomeOf(call);
    return outcome.substr(0, outcome.find(':'));
}

// Adds no test root; callers put it in front themselves.
QString socketUnitAt(const QString& folder)
{
    return folder + QLatin1Char('/') + HelperSystemLocations::socketUnitName;
}

} // namespace

// Ties the files in the bundle to what the program was compiled with: the daemon's digest, the
// label and service names, the socket and executable paths and the policy's action names. Renaming
// one of them on one side only fails here.
TEST(HelperInstallerTest, TheBundleCarriesTheStrippedDaemonWhoseDigestWasCompiledIn)
{
    const auto resources = HelperClient::embeddedHelperResources(QStringLiteral(ZELVIX_BUNDLE_RESOURCES_DIR));
    ASSERT_TRUE(resources.has_value());
    EXPECT_EQ(resources->helperPath, builtDaemon);
    EXPECT_TRUE(resources->plistPath.endsWith(QStringLiteral("/Resources/Helper/com.zelvix.helper.plist")));
    const QByteArray daemon = readFile(builtDaemon);
    // The digest has to be that of the finished file. A build step that rewrites the daemon after
    // the digest was taken, stripping included, would break this equality.
    EXPECT_EQ(QCryptographicHash::hash(daemon, QCryptographicHash::Sha256).toHex(),
              EmbeddedHelperDigests::compiledIn().helperExecutable.toLatin1());
    // Stripped: no symbol table is left in it.
    ASSERT_TRUE(daemon.startsWith("\x7f" "ELF"));
    // ELF keeps section names as NUL-terminated strings. The explicit length of 8 covers the seven
    // characters and the NUL, which a plain C string conversion would drop.
    EXPECT_FALSE(daemon.contains(QByteArray(".symtab\0", 8)));
    EXPECT_TRUE(HelperInstaller().isOurDaemon(builtDaemon));
    QTemporaryDir empty;
    EXPECT_FALSE(HelperClient::embeddedHelperResources(empty.path()).has_value());

    // The property list names the label, the service and the other system's program place.
    QXmlStreamReader xml(readFile(QStringLiteral(ZELVIX_HELPER_FILES_DIR "/com.zelvix.helper.plist")));
    // Gathers the non-blank text in document order, so a key is followed directly by its value and
    // the comparison checks the pairing as well as the words.
    QStringList words;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters && !xml.isWhitespace())
            words.append(xml.text().toString());
    // A parse error also ends the loop above, because atEnd() is then true. Without this check a
    // broken file would look like one that is merely short.
    ASSERT_FALSE(xml.hasError());
    EXPECT_EQ(words, (QStringList{QStringLiteral("Label"), ZelvixIdentifiers::helperLaunchDaemonLabel,
                                  QStringLiteral("MachServices"), ZelvixIdentifiers::helperMachServiceName,
                                  QStringLiteral("Program"), ZelvixIdentifiers::helperInstallPath}));
    const QByteArray socketUnit = readFile(QStringLiteral(ZELVIX_HELPER_FILES_DIR "/com.zelvix.helper.socket"));
    // The closing line break pins the end of the value, so a longer path that only begins with the
    // expected one does not match.
    EXPECT_TRUE(socketUnit.contains("ListenSequentialPacket=" + HelperSystemLocations::socketPath.toUtf8() + '\n'));
    // With this setting systemd turns on SO_PASSCRED for the socket, so the kernel can hand the
    // receiver the sender's process, user and group ids.
    EXPECT_TRUE(socketUnit.contains("PassCredentials=yes\n"));
    const QByteArray serviceUnit = readFile(QStringLiteral(ZELVIX_HELPER_FILES_DIR "/com.zelvix.helper.service"));
    EXPECT_TRUE(serviceUnit.contains("ExecStart=" + HelperSystemLocations::helperExecutablePath.toUtf8() + '\n'));
    // pkexec asks the policy's own actions for the installed daemon's runs.
    const QByteArray policy = readFile(QStringLiteral(ZELVIX_HELPER_FILES_DIR "/com.zelvix.helper.policy"));
    for (const QString& action : {HelperInstallation::installAction, HelperInstallation::uninstallAction})
        EXPECT_TRUE(policy.contains("<action id=\"" + action.toUtf8() + "\">")) << qPrintable(action);
    EXPECT_FALSE(policy.contains("/Library/"));
}

// Drives the installer with a runner that records requests and starts nothing. The installer
// judges the state from files under `root`, and no daemon really runs, so the test lays those
// files itself between the calls. The running count of requests shows which calls reached pkexec.
TEST(HelperInstallerTest, HandsPkexecOnlyOurDaemonAndOnlyForTheApplicationsOwnInstallation)
{
    Settings::shared().setLanguage(AppLanguage::english);
    QTemporaryDir folder;
    const QString root = folder.path() + QStringLiteral("/root");
    QDir().mkpath(root);
    const QString bundleCopy = folder.path() + QStringLiteral("/Bob's Apps/com.zelvix.helper");
    // A byte-for-byte copy in another folder still counts as the application's daemon: the content
    // decides, not the place.
    writeFile(bundleCopy, readFile(builtDaemon), QFile::ReadOwner | QFile::ExeOwner);
    FakeToolRunner runner;
    HelperInstaller installer(runner, layoutUnder(root));
    const QString pkexec = QStringLiteral("/usr/bin/pkexec");
    // The daemon reports in one line of JSON on standard output. Exit status 0 alone is not
    // success; "ok" has to be true as well.
    const QByteArray answered = "{\"id\":1,\"ok\":true}\n";

    // Not installed: removal runs nothing; installation runs the bundle's copy once, under
    // pkexec, naming the application on standard input.
    EXPECT_EQ(outcomeOf([&] { installer.uninstall(bundleCopy); }), "done");
    runner.enqueue(pkexec, FakeToolRunner::exited(0, answered));
    EXPECT_EQ(outcomeOf([&] { installer.installIfNeeded(bundleCopy); }), "done");
    ASSERT_EQ(runner.requests().size(), 1u);
    EXPECT_EQ(runner.commandLines()[0], (QStringList{pkexec, bundleCopy, HelperInstallation::installAction}));
    // The application's path travels on standard input, ended by a line break and with no quoting,
    // and not among the arguments checked above.
    EXPECT_EQ(runner.requests()[0].standardInput, QFile::encodeName(application) + '\n');

    // Installed by this installer: installation runs nothing, re-installation and removal do;
    // removal prefers the installed copy when it is ours, and the bundle's otherwise.
    writeFile(root + socketUnitAt(HelperSystemLocations::unitDirectory), "[Socket]\n");
    EXPECT_EQ(outcomeOf([&] { installer.installIfNeeded(bundleCopy); }), "done");
    // Still the one request from before: the socket unit in the application's unit folder is
    // enough to count as installed.
    EXPECT_EQ(runner.requests().size(), 1u);
    runner.enqueue(pkexec, FakeToolRunner::exited(0, answered));
    EXPECT_EQ(outcomeOf([&] { installer.reinstall(bundleCopy); }), "done");
    runner.enqueue(pkexec, FakeToolRunner::exited(0, answered));
    EXPECT_EQ(outcomeOf([&] { installer.uninstall(bundleCopy); }), "done");
    // This copy does not exist yet during the removal just above, which therefore falls back to
    // the bundle's daemon (request 2). Once it is written, the next removal picks it (request 3).
    const QString installedCopy = root + HelperSystemLocations::helperExecutablePath;
    writeFile(installedCopy, readFile(builtDaemon), QFile::ReadOwner | QFile::ExeOwner);
    runner.enqueue(pkexec, FakeToolRunner::exited(0, answered));
    EXPECT_EQ(outcomeOf([&] { installer.uninstall(bundleCopy); }), "done");
    ASSERT_EQ(runner.requests().size(), 4u);
    EXPECT_EQ(runner.commandLines()[1], (QStringList{pkexec, bundleCopy, HelperInstallation::installAction}));
    EXPECT_EQ(runner.commandLines()[2], (QStringList{pkexec, bundleCopy, HelperInstallation::uninstallAction}));
    EXPECT_EQ(runner.commandLines()[3], (QStringList{pkexec, installedCopy, HelperInstallation::uninstallAction}));
    // A removal names no application, so nothing is written to the daemon's input.
    EXPECT_TRUE(runner.requests()[3].standardInput.isEmpty());

    // pkexec's own endings and the daemon's refusal.
    runner.enqueue(pkexec, FakeToolRunner::exited(126));
    // pkexec exits with 126 when the user dismisses the password dialog, and with 127 when
    // authorisation is not given or an error occurs.
    EXPECT_EQ(kindOf([&] { installer.reinstall(bundleCopy); }), "userCancelled");
    runner.enqueue(pkexec, FakeToolRunner::exited(127));
    EXPECT_EQ(kindOf([&] { installer.reinstall(bundleCopy); }), "notAuthorized");
    // A refusal comes with exit status 0 and is told by "ok" being false. Its text is the daemon's
    // Polish sentence; the installer recognises it and words it in the current language, keeping
    // the detail "x".
    runner.enqueue(pkexec, FakeToolRunner::exited(0, "{\"id\":1,\"ok\":false,\"text\":\"B\\u0142\\u0105d operacji: x\"}\n"));
    EXPECT_EQ(outcomeOf([&] { installer.reinstall(bundleCopy); }), "scriptFailed: The operation failed: x");
    // Four requests from before and the three endings just tried. The count must stay at 7 from
    // here to the end of the test.
    EXPECT_EQ(runner.requests().size(), 7u);

    // A daemon that is not the built one, or a link to the built one, is never run as root.
    const QString changed = folder.path() + QStringLiteral("/changed/com.zelvix.helper");
    // One byte added at the end is enough to change the digest.
    writeFile(changed, readFile(builtDaemon) + "x", QFile::ReadOwner | QFile::ExeOwner);
    const QString linked = folder.path() + QStringLiteral("/linked");
    // The bytes behind the link are the right ones, so this case is refused for being a link and
    // not for its content.
    ASSERT_TRUE(QFile::link(builtDaemon, linked));
    for (const QString& daemon : {changed, linked, folder.path() + QStringLiteral("/missing")}) {
        EXPECT_FALSE(installer.isOurDaemon(daemon)) << qPrintable(daemon);
        EXPECT_EQ(outcomeOf([&] { installer.reinstall(daemon); }),
                  "scriptFailed: " + daemon.toStdString() +
                      " is not the helper daemon this version of Zelvix was built with, so it was not run.");
    }
    // Were the genuine installed copy still there, the removal would prefer it and run pkexec, and
    // the changed daemon would not be put to the test. The socket unit written earlier remains, so
    // the call does not end early as "not installed" either.
    QFile::remove(installedCopy);
    EXPECT_EQ(kindOf([&] { installer.uninstall(changed); }), "scriptFailed");
    EXPECT_EQ(runner.requests().size(), 7u);

    // The package's installation: nothing is run for it, whatever is asked.
    for (const QString& folderOfPackage : HelperSystemLocations::packageUnitDirectories) {
        // The application's own socket unit is still in place during these passes, so they also
        // show that the package's unit takes precedence. Each pass removes its unit again, so that
        // every folder is tried alone.
        SCOPED_TRACE(folderOfPackage.toStdString());
        writeFile(root + socketUnitAt(folderOfPackage), "[Socket]\n");
        EXPECT_TRUE(installer.isManagedByPackage());
        EXPECT_EQ(outcomeOf([&] { installer.installIfNeeded(bundleCopy); }), "done");
        EXPECT_EQ(outcomeOf([&] { installer.reinstall(bundleCopy); }), "done");
        EXPECT_EQ(outcomeOf([&] { installer.uninstall(bundleCopy); }), "done");
        QFile::remove(root + socketUnitAt(folderOfPackage));
    }
    EXPECT_EQ(runner.requests().size(), 7u);
}

// Runs the real daemon over a private root, with a script in place of systemctl. SetUp builds the
// least system the daemon needs and records it in m_before, the state a removal has to return to.
class HelperSelfInstallationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Changing owners to root needs root. A skip in SetUp also keeps the test body from
        // running.
        if (::geteuid() != 0)
            GTEST_SKIP() << "installing hands files to root";
        Settings::shared().setLanguage(AppLanguage::english);
        m_root = m_folder.path() + QStringLiteral("/root");
        // The log lies beside the test root, not in it, so it does not appear in the listings that
        // are compared. The script adds one line per run, holding its arguments, which makes the
        // order of the calls checkable.
        m_log = m_folder.path() + QStringLiteral("/systemctl.log");
        // The service manager the daemon finds under its test root.
        writeFile(m_root + QStringLiteral("/usr/bin/systemctl"),
                  "#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(m_log) + "'\n",
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The system's own folders are there, as on any system.
        for (const char* folder : {"/etc/systemd/system", "/usr/libexec", "/usr/share/polkit-1/actions"})
            ASSERT_TRUE(QDir().mkpath(m_root + QLatin1String(folder)));
        // The application as a user's build leaves it: the user's, readable by anyone.
        writeFile(m_root + application, "#!/bin/sh\n");
        const QByteArray executable = QFile::encodeName(m_root + application);
        // An owner other than root, so that the installation's change of owner can be seen later.
        ASSERT_EQ(::chown(executable.constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(executable.constData(), 0755), 0);
        // Taken last, once the whole starting state is in place.
        m_before = listing(m_root);
    }

    /// The bundle's real daemon, run as pkexec would run it, over the test root.
    HelperInstaller installer()
    {
        // The root is given twice and both must agree: the layout's steers the installer's own
        // look-ups, and the --root argument steers the daemon it starts. Each call makes a new
        // installer, so only the files on disk carry over from one operation to the next.
        return HelperInstaller(platform::ToolRunner::system(), layoutUnder(m_root),
                               {QString(), {QStringLiteral("--root"), m_root}});
    }
    QString installed(const QString& systemPath) const { return m_root + systemPath; }
    QString unit(const QString& name) const
    {
        // The path of a unit the application installs itself, as opposed to one in the package's
        // folders.
        return installed(HelperInstallation::applicationUnitPath(name));
    }

    QTemporaryDir m_folder;
    QString m_root;
    QString m_log;
    std::string m_before;
};

// Installs, re-installs and removes in turn over the same root. Each step relies on the files the
// one before left, so the outcomes are asserted and stop the test early.
TEST_F(HelperSelfInstallationTest, LaysOutItsOwnFilesAndTheRemovalLeavesTheSystemAsItWas)
{
    ASSERT_EQ(outcomeOf([&] { installer().installIfNeeded(builtDaemon); }), "done");

    const QString daemon = installed(HelperSystemLocations::helperExecutablePath);
    EXPECT_EQ(readFile(daemon), readFile(builtDaemon));
    EXPECT_EQ(mode(daemon), 0755u);
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("/Library"))));
    // The units and the policy it was built with.
    for (const QString& name : {HelperSystemLocations::socketUnitName, HelperSystemLocations::serviceUnitName}) {
        EXPECT_EQ(readFile(unit(name)), readFile(QStringLiteral(ZELVIX_HELPER_FILES_DIR "/") + name));
        EXPECT_EQ(mode(unit(name)), 0644u);
    }
    const QString policy = installed(HelperInstallation::policyPath);
    EXPECT_EQ(readFile(policy), readFile(QStringLiteral(ZELVIX_HELPER_FILES_DIR "/com.zelvix.helper.policy")));
    const QString record = installed(HelperSystemLocations::trustedApplicationRecordPath);
    // The record holds the path without the test root, exactly as it was sent on standard input.
    EXPECT_EQ(readFile(record), QFile::encodeName(application) + '\n');
    EXPECT_EQ(mode(record), 0644u);
    // Only root may read the application now, so no other user can write its memory.
    EXPECT_EQ(mode(installed(application)), 0711u);
    // SetUp gave the application to another user, so its presence in this list proves that the
    // installation took it over.
    for (const QString& file : {daemon, record, policy, installed(application)}) {
        struct stat st{};
        ::stat(QFile::encodeName(file).constData(), &st);
        EXPECT_EQ(st.st_uid, 0u) << qPrintable(file);
        EXPECT_EQ(st.st_gid, 0u) << qPrintable(file);
    }
    // No temporary copies are left beside the installed files.
    EXPECT_EQ(QDir(QFileInfo(daemon).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("com.zelvix.helper")});
    // The whole log is compared, so an extra call would fail too. The reload comes first because
    // systemd has to read the new unit files before it can enable the socket.
    EXPECT_EQ(readFile(m_log), QByteArray("daemon-reload\nenable --now com.zelvix.helper.socket\n"));

    // Re-installing stops the units first and lays everything out again.
    ASSERT_EQ(outcomeOf([&] { installer().reinstall(builtDaemon); }), "done");
    // The log still holds the first installation's lines, so only its end is checked.
    EXPECT_TRUE(readFile(m_log).endsWith("disable --now com.zelvix.helper.socket com.zelvix.helper.service\n"
                                         "daemon-reload\nenable --now com.zelvix.helper.socket\n"));

    // The removal, by the installed copy, takes away exactly what was laid.
    ASSERT_EQ(outcomeOf([&] { installer().uninstall(builtDaemon); }), "done");
    // The units are stopped before their files go, and the reload afterwards lets the service
    // manager forget them. No "enable" follows.
    EXPECT_TRUE(readFile(m_log).endsWith("disable --now com.zelvix.helper.socket com.zelvix.helper.service\n"
                                         "daemon-reload\n"));
    // What the installation changed on purpose: the application is root's now.
    const auto withoutApplication = [](std::string text) {
        // Drops the application's own line from a listing. The space after the path limits the
        // match to that exact entry, and the folders above it stay in the comparison.
        QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'));
        lines.removeIf([](const QString& line) { return line.startsWith(application + QLatin1Char(' ')); });
        return lines.join(QLatin1Char('\n')).toStdString();
    };
    // Modes, owners and digests are compared as well as names, so a folder left behind or a
    // changed system file would show.
    EXPECT_EQ(withoutApplication(listing(m_root)), withoutApplication(m_before));
    // The removal does not give the application back: it stays root's, a regular file with mode
    // 0711.
    EXPECT_TRUE(QString::fromStdString(listing(m_root)).contains(application + QStringLiteral(" 100711 0:0 ")));
}

// Checks the daemon's own refusals, first for unfit application paths sent through the installer,
// then for a package's installation with the daemon started directly.
TEST_F(HelperSelfInstallationTest, RefusesAnApplicationThatIsNotOneAndThePackagesInstallation)
{
    // The daemon run directly, as anyone could ask pkexec to run it.
    const QString target = installed(QStringLiteral("/etc/shadow-copy"));
    writeFile(target, "secret\n", QFile::ReadOwner | QFile::WriteOwner);
    const QString linkedApplication = QStringLiteral("/opt/Linked.app/Contents/MacOS/Quorvane");
    QDir().mkpath(QFileInfo(installed(linkedApplication)).path());
    ASSERT_TRUE(QFile::link(target, installed(linkedApplication)));
    // Taken after the bait file and the link are laid, so a later difference can only come from
    // the daemon.
    const std::string before = listing(m_root);
    // Five paths, each unfit in its own way: a file outside an application bundle, a relative
    // path, the real application spelled with "..", a path with a line break, which would reach
    // the daemon's input as two lines, and a link inside a bundle that leads to the private file.
    for (const QString& executable : {QStringLiteral("/etc/shadow-copy"), QStringLiteral("Quorvane.app/Contents/MacOS/Quorvane"),
                                      QStringLiteral("/opt/Bob's Apps/Quorvane.app/Contents/MacOS/../MacOS/Quorvane"),
                                      QStringLiteral("/opt/a\n/etc/shadow-copy"), linkedApplication}) {
        HelperInstallLayout layout = layoutUnder(m_root);
        layout.applicationExecutable = executable;
        HelperInstaller installer(platform::ToolRunner::system(), layout, {QString(), {QStringLiteral("--root"), m_root}});
        EXPECT_EQ(kindOf([&] { installer.reinstall(builtDaemon); }), "scriptFailed")
            << qPrintable(executable);
    }
    // Nothing was laid out, and the link's target kept its owner and mode.
    EXPECT_EQ(listing(m_root), before);
    EXPECT_EQ(mode(target), 0600u);

    // With the package's socket unit there, the daemon itself refuses both operations (the
    // application asks nothing then, see above), and every file stays.
    writeFile(installed(socketUnitAt(HelperSystemLocations::packageUnitDirectories.first())), "[Socket]\n");
    writeFile(installed(HelperSystemLocations::helperExecutablePath), "package's\n");
    // A new snapshot, since the package's files have been added since the first one.
    const std::string packaged = listing(m_root);
    for (const QString& action : {HelperInstallation::installAction, HelperInstallation::uninstallAction}) {
        platform::ToolRequest request;
        request.executable = builtDaemon;
        request.arguments = {action, QStringLiteral("--root"), m_root};
        // Sent for both actions, although the installer itself sends nothing for a removal.
        request.standardInput = QFile::encodeName(application) + '\n';
        const auto result = platform::ToolRunner::system().run(request);
        // The daemon ends normally even when it refuses; the refusal is in the JSON line checked
        // next.
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.standardOutput.startsWith("{\"id\":1,\"ok\":false,")) << result.standardOutput.constData();
    }
    EXPECT_EQ(listing(m_root), packaged);
    EXPECT_FALSE(QFile::exists(m_log));
}

// The removal decides file by file: what a dpkg file list names stays, and the rest of the
// installation goes. The list holds one path per line, written without the test root.
TEST_F(HelperSelfInstallationTest, TheRemovalKeepsWhatThePackagesFileListNames)
{
    ASSERT_EQ(outcomeOf([&] { installer().installIfNeeded(builtDaemon); }), "done");
    // A package that once owned the executable and the record (its units gone, say).
    writeFile(installed(QStringLiteral("/var/lib/dpkg/info/zelvix.list")),
              QFile::encodeName(HelperSystemLocations::helperExecutablePath) + '\n' +
                  QFile::encodeName(HelperSystemLocations::trustedApplicationRecordPath) + '\n');
    // The removal does run here: the application's socket unit is in place and no package unit is,
    // so the file list alone does not make the installation the package's.
    ASSERT_EQ(outcomeOf([&] { installer().uninstall(builtDaemon); }), "done");
    EXPECT_TRUE(QFileInfo::exists(installed(HelperSystemLocations::helperExecutablePath)));
    EXPECT_TRUE(QFileInfo::exists(installed(HelperSystemLocations::trustedApplicationRecordPath)));
    EXPECT_FALSE(QFileInfo::exists(unit(HelperSystemLocations::socketUnitName)));
    EXPECT_FALSE(QFileInfo::exists(installed(HelperInstallation::policyPath)));
}
