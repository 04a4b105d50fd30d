#include "TestPolkit.h"

#include <QDir>
#include <QFile>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::test {
namespace {

const char* polkitd = "/usr/lib/polkit-1/polkitd";
// The folders polkit reads its actions and rules from.
const char* actionsFolder = "/usr/share/polkit-1/actions";
const char* localRulesFolder = "/etc/polkit-1/rules.d";
const char* vendorRulesFolder = "/usr/share/polkit-1/rules.d";

bool writeReadable(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    file.close();
    return ::chmod(QFile::encodeName(path).constData(), 0644) == 0;
}

} // namespace

TestPolkit::TestPolkit(QByteArray policy, QList<RulesFile> rules)
    : m_folder(QDir::tempPath() + QStringLiteral("/zelvix-polkit-XXXXXX"))
{
    // polkit drops to its own user once started: everything it reads is readable by others.
    QDir folder(m_folder.path());
    for (const char* name : {"actions", "rules", "vendor-rules"}) {
        folder.mkdir(QLatin1String(name));
        ::chmod(QFile::encodeName(folder.filePath(QLatin1String(name))).constData(), 0755);
    }
    ::chmod(QFile::encodeName(m_folder.path()).constData(), 0755);
    writeReadable(folder.filePath(QStringLiteral("actions/com.zelvix.helper.policy")), policy);
    for (const auto& [name, text] : rules)
        writeReadable(folder.filePath(QStringLiteral("rules/") + name), text);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
}

TestPolkit::~TestPolkit()
{
    stop();
}

QByteArray TestPolkit::installedPolicy()
{
    QFile file(QStringLiteral(ZELVIX_HELPER_POLICY));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestPolkit::canRun()
{
    return ::geteuid() == 0 && ::access(polkitd, X_OK) == 0;
}

bool TestPolkit::start()
{
    if (!m_bus.isRunning())
        return false;
    const QByteArray base = QFile::encodeName(m_folder.path());
    const QByteArray actions = base + "/actions";
    const QByteArray rules = base + "/rules";
    const QByteArray vendorRules = base + "/vendor-rules";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
    m_process.setProcessEnvironment(environment);
    // Runs in the child between fork and exec: only system calls.
    m_process.setChildProcessModifier([actions, rules, vendorRules] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(actions.constData(), actionsFolder, nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(rules.constData(), localRulesFolder, nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(vendorRules.constData(), vendorRulesFolder, nullptr, MS_BIND, nullptr) != 0)
            ::_exit(71);
    });
    m_process.start(QString::fromLatin1(polkitd), {QStringLiteral("--no-debug")});
    if (!m_process.waitForStarted(-1))
        return false;
    return m_bus.waitForName(QStringLiteral("org.freedesktop.PolicyKit1"),
                             [this] { return !m_process.waitForFinished(0); }) &&
           m_process.state() == QProcess::Running;
}

void TestPolkit::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

TestPolkit& TestPolkit::shared()
{
    // Destroyed at exit, which ends polkit and its bus with the test program.
    static TestPolkit polkit;
    static const bool started = polkit.start();
    (void)started;
    return polkit;
}

} // namespace zelvix::test
