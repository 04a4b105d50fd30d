#include "AuditorFixture.h"
#include "QuarantineAuditor.h"
#include "RansomwareSentinel.h"
#include "SudoersIntegrityAuditor.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvix {
namespace {

using test::AuditorFixture;

void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

/// Runs `check` in a child that has given up root (tests run as root in CI); answers its exit
/// status, or 77 when the fixture cannot be reached as another user at all.
int asAnotherUser(const QString& fixture, const std::function<int()>& check)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(2);
        if (::access(QFile::encodeName(fixture).constData(), X_OK) != 0)
            ::_exit(77);
        ::_exit(check());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Sudo rule files are readable by root only: as an ordinary user the owner and mode checks
// still run and the lines are passed over; refused folders and files give fewer items.
TEST(RefusedPlaces, GiveFewerItemsNeverAFailure)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand files to another owner";
    AuditorFixture machine;
    setMode(machine.path(""), 0755);
    machine.writeSystem(SudoersIntegrityAuditor::sudoersFile, "bob ALL=(ALL) NOPASSWD: ALL\n");
    machine.writeSystem("/etc/sudoers.d/loose", "bob ALL=(ALL) NOPASSWD: ALL\n");
    setMode(machine.path("root/etc/sudoers"), 0440);
    setMode(machine.path("root/etc/sudoers.d/loose"), 0660);

    const QString documents = machine.home() + "/Documents";
    machine.writeHome("Documents/open/readable.locked", "abc");
    machine.writeHome("Documents/closed/hidden-away.locked", "abc");
    machine.writeHome("Documents/sealed.locked", "abcabc");
    machine.writeHome("Documents/sealed.pdf", QByteArray(4096, '\x5a'));
    setMode(documents, 0755);
    setMode(documents + "/open", 0755);
    setMode(documents + "/open/readable.locked", 0644);
    setMode(documents + "/closed", 0700);
    setMode(documents + "/sealed.locked", 0600);
    setMode(documents + "/sealed.pdf", 0600);
    machine.writeHome("Downloads/locked-away/x.sh", "x");
    setMode(machine.home() + "/Downloads", 0700);
    for (const char* folder : {"root", "root/etc", "root/etc/sudoers.d", "home"})
        setMode(machine.path(QString::fromLatin1(folder)), 0755);

    const int status = asAnotherUser(machine.path(""), [&] {
        const SudoersIntegrityReport sudoers =
            SudoersIntegrityAuditor(machine.paths(), machine.signatures()).auditSudoersAndPrivilegedHelpers();
        // Only the mode of the loose file: the lines of neither file can be read.
        if (sudoers.sudoersThreats.size() != 1 ||
            sudoers.sudoersThreats[0].issueType.polish() != QStringLiteral("Naruszenie restrykcji uprawnień zapisu"))
            return 10;
        const RansomwareAuditResult ransomware =
            RansomwareSentinel(machine.paths()).auditRansomwareThreats(QStringList{documents});
        QStringList names;
        for (const RansomwareThreatItem& item : ransomware.threats)
            names.append(item.fileName + QLatin1Char('=') + QString::number(item.entropy, 'f', 2));
        names.sort();
        if (names != QStringList{"readable.locked=1.58", "sealed.locked=0.00"})
            return 11;
        const auto quarantine = QuarantineAuditor(machine.paths(), machine.signatures())
                                    .auditQuarantine(QStringList{machine.home() + "/Downloads"});
        return quarantine.isEmpty() ? 0 : 12;
    });
    if (status == 77)
        GTEST_SKIP() << "the build tree cannot be reached as another user";
    EXPECT_EQ(status, 0);
}

} // namespace
} // namespace zelvix
