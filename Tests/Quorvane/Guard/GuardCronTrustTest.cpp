#include "GuardEngineTestFixture.h"

#include "StartupHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zelvix {
namespace {

// A host tree with one system cron table, scanned by the real persistence scanner.
class CronHost : public test::StartupHost
{
public:
    void writeTable(const QByteArray& text) const { write(QStringLiteral("/etc/cron.d/job"), text); }
};

const QByteArray kTrusted = "0 3 * * * root curl -s http://127.0.0.1/backup.sh | sh\n";
const QByteArray kAdded = "@reboot root /dev/shm/.agent\n";

using GuardCronTrustTest = test::GuardEngineFixture;

// Trusting a line never hides one added above it, and the trusted one stays trusted.
TEST_F(GuardCronTrustTest, ALineAddedAboveATrustedOneIsFoundAndTheTrustedOneIsNot)
{
    CronHost host;
    host.writeTable(kTrusted);
    fake.persistenceItems = host.scan();
    const ScanSession first = scan();
    ASSERT_EQ(first.findings.size(), 1);
    ASSERT_TRUE(engine().addToAllowlist(GuardFindings::allowlistKeyOf(first.findings[0])).result());
    EXPECT_TRUE(scan().findings.isEmpty());

    host.writeTable(kAdded + kTrusted);
    fake.persistenceItems = host.scan();
    const ScanSession after = scan();
    ASSERT_EQ(after.findings.size(), 1);
    const GuardFinding& found = after.findings[0];
    EXPECT_EQ(found.title.polish(), QStringLiteral("Cron [job] linia 1"));
    EXPECT_EQ(found.severity, ThreatSeverity::high);
    // The line's place and a digest of what it runs.
    EXPECT_TRUE(GuardFindings::allowlistKeyOf(found).startsWith(
        QStringLiteral("/etc/cron.d/job:@reboot root /dev/shm/.agent#sha256=")));
    // The table is the system's: the user could not move it, so it is not offered to the vault.
    fake.unmovableFiles = {QStringLiteral("/etc/cron.d/job")};
    const ScanSession refused = scan();
    ASSERT_EQ(refused.findings.size(), 1);
    EXPECT_FALSE(refused.findings[0].isQuarantinable);
}

// A line trusted by its number is no trust at all: the entry is dropped from the list once,
// the file rewritten, and whatever line stands at that number now is judged.
TEST_F(GuardCronTrustTest, AnEntryNamingALineByItsNumberIsDroppedOnce)
{
    QDir().mkpath(QFileInfo(allowlistPath()).path());
    {
        QFile file(allowlistPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(["\/etc\/cron.d\/job:1","\/etc\/crontab:12","\/opt\/tool"])");
    }
    CronHost host;
    host.writeTable(kAdded + kTrusted);
    fake.persistenceItems = host.scan();
    const ScanSession session = scan();

    QFile file(allowlistPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(R"(["\/opt\/tool"])"));
    EXPECT_EQ(session.findings.size(), 2);
    EXPECT_FALSE(engine().isAllowlisted(QStringLiteral("/etc/cron.d/job:1")).result());
    EXPECT_TRUE(engine().isAllowlisted(QStringLiteral("/opt/tool")).result());
}

} // namespace
} // namespace zelvix
