#include "HelperInstallCommands.h"
#include "HelperClient.h"
#include "HelperSystemLocations.h"
#include "PrivilegedActions.h"
#include "Settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvix;

namespace {

const QString bundleHelper = QStringLiteral("/Users/bob/Bob's Apps/Quorvane.app/Contents/Resources/Helper/");

HelperInstallLayout fixedLayout()
{
    HelperInstallLayout layout;
    layout.applicationExecutable = QStringLiteral("/opt/Bob's Apps/Quorvane.app/Contents/MacOS/Quorvane");
    layout.digests = {QString(64, QLatin1Char('a')), QString(64, QLatin1Char('b')),
                      QString(64, QLatin1Char('c')), QString(64, QLatin1Char('d')),
                      QString(64, QLatin1Char('e'))};
    return layout;
}

const QString prologue = QStringLiteral(
    "umask 022; v() { t=$(mktemp \"$2.XXXXXX\") && { cp -P -- \"$1\" \"$t\" && [ -f \"$t\" ] && [ ! -L "
    "\"$t\" ]"
    " && [ \"$(sha256sum < \"$t\" | cut -c1-64)\" = \"$3\" ] && chown root:root \"$t\" && chmod \"$4\" \"$t\""
    " && mv -f -T -- \"$t\" \"$2\" || { rm -f -- \"$t\"; false; }; }; }; ");

QString installSteps()
{
    const QString b = QStringLiteral("'/Users/bob/Bob'\\''s Apps/Quorvane.app/Contents/Resources/Helper/");
    return QStringLiteral("mkdir -p '/usr/libexec/zelvix'"
                          " && v ") +
           b + QStringLiteral("com.zelvix.helper' '/usr/libexec/zelvix/com.zelvix.helper' '") +
           QString(64, QLatin1Char('a')) +
           QStringLiteral("' 755"
                          " && mkdir -p '/etc/systemd/system'"
                          " && v ") +
           b + QStringLiteral("com.zelvix.helper.socket' '/etc/systemd/system/com.zelvix.helper.socket' '") +
           QString(64, QLatin1Char('c')) + QStringLiteral("' 644 && v ") + b +
           QStringLiteral("com.zelvix.helper.service' '/etc/systemd/system/com.zelvix.helper.service' '") +
           QString(64, QLatin1Char('d')) +
           QStringLiteral("' 644"
                          " && mkdir -p '/usr/share/polkit-1/actions'"
                          " && v ") +
           b +
           QStringLiteral(
               "com.zelvix.helper.policy' '/usr/share/polkit-1/actions/com.zelvix.helper.policy' '") +
           QString(64, QLatin1Char('e')) +
           QStringLiteral(
               "' 644"
               " && [ -f '/opt/Bob'\\''s Apps/Quorvane.app/Contents/MacOS/Quorvane' ]"
               " && [ ! -L '/opt/Bob'\\''s Apps/Quorvane.app/Contents/MacOS/Quorvane' ]"
               " && chown root:root '/opt/Bob'\\''s Apps/Quorvane.app/Contents/MacOS/Quorvane'"
               " && chmod 711 '/opt/Bob'\\''s Apps/Quorvane.app/Contents/MacOS/Quorvane'"
               " && mkdir -p '/etc/zelvix'"
               " && t=$(mktemp '/etc/zelvix/trusted-application.XXXXXX')"
               " && { printf '%s\\n' '/opt/Bob'\\''s Apps/Quorvane.app/Contents/MacOS/Quorvane' > \"$t\""
               " && chmod 644 \"$t\" && mv -f -T -- \"$t\" '/etc/zelvix/trusted-application'"
               " || { rm -f -- \"$t\"; false; }; }"
               " && systemctl daemon-reload && systemctl enable --now 'com.zelvix.helper.socket'");
}

const QString stopUnits = QStringLiteral(
    "systemctl disable --now 'com.zelvix.helper.socket' 'com.zelvix.helper.service' 2>/dev/null; ");

/// A fake script host that records sources and answers a fixed outcome.
class RecordingScriptHost final : public ScriptHost
{
public:
    ScriptOutcome execute(const QString& source) override
    {
        sources.append(source);
        return outcome;
    }
    QStringList sources;
    ScriptOutcome outcome = ScriptOutcome::completedWith(std::nullopt);
};

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

int runShell(const QString& command)
{
    QProcess shell;
    shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    shell.waitForFinished(60000);
    return shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
}

} // namespace

TEST(HelperInstallCommandsTest, QuotesEveryPathAsOneShellWord)
{
    EXPECT_EQ(HelperInstallCommands::quoted(QStringLiteral("Bob's Apps")),
              QStringLiteral("'Bob'\\''s Apps'"));
    EXPECT_EQ(HelperInstallCommands::quoted(QStringLiteral("a b $(x) \"q\"")),
              QStringLiteral("'a b $(x) \"q\"'"));
    EXPECT_EQ(HelperInstallCommands::quoted(QString()), QStringLiteral("''"));
}

TEST(HelperInstallCommandsTest, BuildsTheInstallReinstallAndUninstallCommands)
{
    const auto layout = fixedLayout();
    const QString helper = bundleHelper + QStringLiteral("com.zelvix.helper");
    const QString plist = bundleHelper + QStringLiteral("com.zelvix.helper.plist");
    EXPECT_EQ(HelperInstallCommands::install(helper, plist, layout), prologue + installSteps());
    EXPECT_EQ(HelperInstallCommands::reinstall(helper, plist, layout), prologue + stopUnits + installSteps());
    EXPECT_EQ(
        HelperInstallCommands::uninstall(layout),
        stopUnits +
            QStringLiteral("rm -f '/usr/libexec/zelvix/com.zelvix.helper'; "
                           "rm -f '/etc/systemd/system/com.zelvix.helper.socket'; "
                           "rm -f '/etc/systemd/system/com.zelvix.helper.service'; "
                           "rm -f '/usr/share/polkit-1/actions/com.zelvix.helper.policy'; "
                           "systemctl daemon-reload 2>/dev/null; rm -f '/etc/zelvix/trusted-application'"));
}

TEST(HelperInstallCommandsTest, InstallRunsOnlyWithoutTheSocketUnitAndRemovalOnlyWithIt)
{
    Settings::shared().setLanguage(AppLanguage::english);
    QTemporaryDir root;
    auto layout = fixedLayout();
    layout.root = root.path();
    RecordingScriptHost host;

    HelperClient::uninstallHelper(layout, host);
    EXPECT_TRUE(host.sources.isEmpty());
    HelperClient::installHelperIfNeeded(QStringLiteral("/b/h"), QStringLiteral("/b/p.plist"), layout, host);
    ASSERT_EQ(host.sources.size(), 1);
    EXPECT_EQ(host.sources[0], PrivilegedActions::elevatedShellScript(HelperInstallCommands::install(
                                   QStringLiteral("/b/h"), QStringLiteral("/b/p.plist"), layout)));

    // Installed means: the socket unit exists where the package or this installer puts it
    // (the executable is never looked at); no property list is looked for.
    writeFile(layout.map(ZelvixIdentifiers::helperPlistPath), "plist");
    HelperClient::installHelperIfNeeded(QStringLiteral("/b/h"), QStringLiteral("/b/p.plist"), layout, host);
    EXPECT_EQ(host.sources.size(), 2);
    for (const QString& unit : HelperSystemLocations::socketUnitPaths()) {
        SCOPED_TRACE(unit.toStdString());
        writeFile(layout.map(unit), "[Socket]\n");
        HelperClient::installHelperIfNeeded(QStringLiteral("/b/h"), QStringLiteral("/b/p.plist"), layout, host);
        EXPECT_EQ(host.sources.size(), 2);
        QFile::remove(layout.map(unit));
    }
    writeFile(layout.map(HelperSystemLocations::socketUnitPaths().first()), "[Socket]\n");
    HelperClient::reinstallHelper(QStringLiteral("/b/h"), QStringLiteral("/b/p.plist"), layout, host);
    EXPECT_EQ(host.sources.size(), 3);

    host.outcome = ScriptOutcome::failedWith(-128, QStringLiteral("User canceled."));
    try {
        HelperClient::uninstallHelper(layout, host);
        ADD_FAILURE() << "a dismissed prompt must raise";
    } catch (const PrivilegedActionError& error) {
        EXPECT_EQ(error.kind(), PrivilegedActionError::Kind::userCancelled);
    }
    EXPECT_EQ(host.sources.size(), 4);
}

TEST(HelperInstallCommandsTest, TheBundleCarriesTheDaemonItsPropertyListAndUnits)
{
    const auto resources = HelperClient::embeddedHelperResources(QStringLiteral(ZELVIX_BUNDLE_RESOURCES_DIR));
    ASSERT_TRUE(resources.has_value());
    EXPECT_TRUE(resources->helperPath.endsWith(QStringLiteral("/Resources/Helper/com.zelvix.helper")));
    EXPECT_TRUE(resources->plistPath.endsWith(QStringLiteral("/Resources/Helper/com.zelvix.helper.plist")));
    // The digest compiled in is the one of the daemon the build put in the bundle.
    EXPECT_EQ(QCryptographicHash::hash(readFile(resources->helperPath), QCryptographicHash::Sha256).toHex(),
              EmbeddedHelperDigests::compiledIn().helperExecutable.toLatin1());
    QTemporaryDir empty;
    EXPECT_FALSE(HelperClient::embeddedHelperResources(empty.path()).has_value());

    // The property list names the label, the service and the installed program.
    QXmlStreamReader xml(readFile(QStringLiteral(ZELVIX_HELPER_FILES_DIR "/com.zelvix.helper.plist")));
    QStringList words;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters && !xml.isWhitespace())
            words.append(xml.text().toString());
    ASSERT_FALSE(xml.hasError());
    EXPECT_EQ(words, (QStringList{QStringLiteral("Label"), ZelvixIdentifiers::helperLaunchDaemonLabel,
                                  QStringLiteral("MachServices"), ZelvixIdentifiers::helperMachServiceName,
                                  QStringLiteral("Program"), ZelvixIdentifiers::helperInstallPath}));
    const QByteArray socketUnit =
        readFile(QStringLiteral(ZELVIX_HELPER_FILES_DIR "/com.zelvix.helper.socket"));
    EXPECT_TRUE(
        socketUnit.contains("ListenSequentialPacket=" + HelperSystemLocations::socketPath.toUtf8() + '\n'));
    EXPECT_TRUE(socketUnit.contains("PassCredentials=yes\n"));
    const QByteArray serviceUnit =
        readFile(QStringLiteral(ZELVIX_HELPER_FILES_DIR "/com.zelvix.helper.service"));
    EXPECT_TRUE(
        serviceUnit.contains("ExecStart=" + HelperSystemLocations::helperExecutablePath.toUtf8() + '\n'));
}

class HelperInstallationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "installing hands files to root";
        // A bundle in a folder whose name holds a single quote.
        m_bundle = m_folder.path() + QStringLiteral("/Bob's Apps/Quorvane.app/Contents/Resources/Helper");
        QDir().mkpath(m_bundle);
        const auto built = HelperClient::embeddedHelperResources(QStringLiteral(ZELVIX_BUNDLE_RESOURCES_DIR));
        ASSERT_TRUE(built.has_value());
        for (const QString& name :
             {QStringLiteral("com.zelvix.helper"), QStringLiteral("com.zelvix.helper.plist"),
              QStringLiteral("com.zelvix.helper.socket"), QStringLiteral("com.zelvix.helper.service"),
              QStringLiteral("com.zelvix.helper.policy")})
            ASSERT_TRUE(QFile::copy(QFileInfo(built->plistPath).path() + QLatin1Char('/') + name,
                                    m_bundle + QLatin1Char('/') + name));

        m_root = m_folder.path() + QStringLiteral("/root");
        QDir().mkpath(m_root);
        m_log = m_folder.path() + QStringLiteral("/systemctl.log");
        const QString systemctl = m_folder.path() + QStringLiteral("/systemctl");
        writeFile(systemctl, "#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(m_log) + "'\n");
        QFile::setPermissions(systemctl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        m_layout = HelperInstallLayout::system();
        m_layout.root = m_root;
        m_layout.systemctl = HelperInstallCommands::quoted(systemctl);
        m_layout.applicationExecutable =
            QStringLiteral("/opt/Bob's Apps/Quorvane.app/Contents/MacOS/Quorvane");
        // The application as a user's build leaves it: the user's, readable by anyone.
        writeFile(installed(m_layout.applicationExecutable), "#!/bin/sh\n");
        const QByteArray application = QFile::encodeName(installed(m_layout.applicationExecutable));
        ASSERT_EQ(::chown(application.constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(application.constData(), 0755), 0);
    }

    QString helper() const { return m_bundle + QStringLiteral("/com.zelvix.helper"); }
    QString plist() const { return m_bundle + QStringLiteral("/com.zelvix.helper.plist"); }
    QString installed(const QString& systemPath) const { return m_layout.map(systemPath); }
    QString unit(const QString& name) const
    {
        return installed(HelperSystemLocations::unitDirectory + QLatin1Char('/') + name);
    }
    static mode_t mode(const QString& path)
    {
        struct stat st
        {
        };
        ::lstat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 07777;
    }

    QTemporaryDir m_folder;
    QString m_bundle;
    QString m_root;
    QString m_log;
    HelperInstallLayout m_layout;
};

TEST_F(HelperInstallationTest, InstallsVerifiedFilesAndUninstallRemovesThem)
{
    ASSERT_EQ(runShell(HelperInstallCommands::install(helper(), plist(), m_layout)), 0);

    const QString daemon = installed(HelperSystemLocations::helperExecutablePath);
    EXPECT_EQ(readFile(daemon), readFile(helper()));
    EXPECT_EQ(mode(daemon), 0755u);
    // Nothing goes where the other system keeps its helpers: the socket unit stands for the list.
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("/Library"))));
    EXPECT_EQ(readFile(unit(HelperSystemLocations::socketUnitName)),
              readFile(m_bundle + QStringLiteral("/com.zelvix.helper.socket")));
    EXPECT_EQ(mode(unit(HelperSystemLocations::serviceUnitName)), 0644u);
    const QString record = installed(HelperSystemLocations::trustedApplicationRecordPath);
    EXPECT_EQ(readFile(record), QByteArray("/opt/Bob's Apps/Quorvane.app/Contents/MacOS/Quorvane\n"));
    EXPECT_EQ(mode(record), 0644u);
    const QString policy = installed(HelperInstallCommands::policyPath);
    EXPECT_EQ(readFile(policy), readFile(m_bundle + QStringLiteral("/com.zelvix.helper.policy")));
    EXPECT_EQ(mode(policy), 0644u);
    // Only root may read the application now, so no other user can write its memory.
    const QString application = installed(m_layout.applicationExecutable);
    EXPECT_EQ(mode(application), 0711u);
    for (const QString& file : {daemon, record, policy, application}) {
        struct stat st
        {
        };
        ::stat(QFile::encodeName(file).constData(), &st);
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_EQ(st.st_gid, 0u);
    }
    // No temporary copies are left beside the installed files.
    EXPECT_EQ(QDir(QFileInfo(daemon).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("com.zelvix.helper")});
    EXPECT_EQ(readFile(m_log), QByteArray("daemon-reload\nenable --now com.zelvix.helper.socket\n"));

    // Re-installing stops the units first and installs again.
    ASSERT_EQ(runShell(HelperInstallCommands::reinstall(helper(), plist(), m_layout)), 0);
    EXPECT_TRUE(readFile(m_log).endsWith("disable --now com.zelvix.helper.socket com.zelvix.helper.service\n"
                                         "daemon-reload\nenable --now com.zelvix.helper.socket\n"));

    ASSERT_EQ(runShell(HelperInstallCommands::uninstall(m_layout)), 0);
    for (const QString& gone :
         {daemon, unit(HelperSystemLocations::socketUnitName),
          unit(HelperSystemLocations::serviceUnitName), record, policy})
        EXPECT_FALSE(QFileInfo::exists(gone)) << qPrintable(gone);
}

TEST_F(HelperInstallationTest, AFileThatIsNotTheBuiltOneIsNeverInstalled)
{
    // A daemon changed in the bundle after the build.
    writeFile(m_folder.path() + QStringLiteral("/evil"), "#!/bin/sh\necho owned\n");
    QFile::remove(helper());
    QFile::copy(m_folder.path() + QStringLiteral("/evil"), helper());
    EXPECT_NE(runShell(HelperInstallCommands::install(helper(), plist(), m_layout)), 0);
    EXPECT_FALSE(QFileInfo::exists(installed(HelperSystemLocations::helperExecutablePath)));
    EXPECT_EQ(QDir(installed(QStringLiteral("/usr/libexec/zelvix"))).entryList(QDir::Files | QDir::Hidden),
              QStringList());
    EXPECT_FALSE(QFileInfo::exists(unit(HelperSystemLocations::socketUnitName)));
    EXPECT_FALSE(QFile::exists(m_log));

    // A link to the genuine daemon is not followed either.
    QFile::remove(helper());
    const auto built = HelperClient::embeddedHelperResources(QStringLiteral(ZELVIX_BUNDLE_RESOURCES_DIR));
    QFile::link(built->helperPath, helper());
    EXPECT_NE(runShell(HelperInstallCommands::install(helper(), plist(), m_layout)), 0);
    EXPECT_FALSE(QFileInfo::exists(installed(HelperSystemLocations::helperExecutablePath)));

    // Nor is a unit that was changed: it would run as root.
    QFile::remove(helper());
    QFile::copy(built->helperPath, helper());
    writeFile(m_bundle + QStringLiteral("/com.zelvix.helper.service"), "[Service]\nExecStart=/tmp/evil\n");
    EXPECT_NE(runShell(HelperInstallCommands::install(helper(), plist(), m_layout)), 0);
    EXPECT_FALSE(QFileInfo::exists(unit(HelperSystemLocations::serviceUnitName)));
    EXPECT_FALSE(QFile::exists(m_log));
}
