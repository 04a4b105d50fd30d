// The hub's system sections over the real controller and engine, the sudo rules and extension
// auditors reading a fixture system tree and the download audit a fixture home on the build
// volume: a rule that runs anything without a password shows its row, empty extension folders
// show the clean card, and "Odblokuj" lifts a marked download's mark so that the audit asked
// again no longer lists it.

#include "GuardSystemScreen.h"
#include "AuditorSupport.h"
#include "EventWait.h"
#include "ExtendedAttributes.h"
#include "GuardEngine.h"
#include "GuardHostServices.h"
#include "GuardViewModel.h"
#include "shared/HostAvailability.h"
#include "HubScreenSteps.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuarantineAuditor.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"
#include "SudoersIntegrityAuditor.h"
#include "SystemExtensionsAuditor.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;

// The round of system audits also lists this machine's volumes and protections; a busy
// machine makes it slow.
constexpr auto auditTimeout = 240s;

/// This machine's auditors, but those of the sudo rules and the extensions read the fixture
/// system tree.
class FixtureAuditors final : public GuardAuditors
{
public:
    // The host is held by reference and must outlive this object, while the paths are taken by
    // value and moved in, so the caller's copy stays independent.
    FixtureAuditors(GuardAuditors& host, platform::HostPaths paths) : m_host(host), m_paths(std::move(paths))
    {
    }

    // This audit and the sudoers one are the only two not passed to the host. Each call builds a
    // new auditor over the fixture paths, so a repeated round reads the tree as it stands at that
    // moment; only the signature validator is shared between them.
    SystemExtensionsAuditReport auditAllExtensions() override
    {
        return SystemExtensionsAuditor(m_paths, AuditorSupport::sharedValidator()).auditAllExtensions();
    }
    SudoersIntegrityReport auditSudoersAndHelpers() override
    {
        return SudoersIntegrityAuditor(m_paths, AuditorSupport::sharedValidator())
            .auditSudoersAndPrivilegedHelpers();
    }

    // From here on calls go to the host unchanged, so process, socket, browser and volume audits
    // report the real machine. The test must therefore not assert on their results.
    QList<ProcessTreeNode> auditProcessTree() override { return m_host.auditProcessTree(); }
    bool terminateProcess(qint32 pid, std::uint64_t startTime) override
    {
        return m_host.terminateProcess(pid, startTime);
    }
    QList<NetworkConnectionItem> inspectActiveSockets() override { return m_host.inspectActiveSockets(); }
    QList<BrowserExtensionItem> scanAllBrowsers() override { return m_host.scanAllBrowsers(); }
    DylibAuditResult auditDylibs() override { return m_host.auditDylibs(); }
    ConfigurationProfilesReport auditProfiles() override { return m_host.auditProfiles(); }
    NetworkIntegrityReport auditNetworkIntegrity() override { return m_host.auditNetworkIntegrity(); }
    bool flushDNSCache() override { return m_host.flushDNSCache(); }
    QList<QuarantineAuditItem> auditQuarantine(const std::optional<QStringList>& folders) override
    {
        return m_host.auditQuarantine(folders);
    }
    QList<GuardFinding> findingsFromQuarantineItems(const QList<QuarantineAuditItem>& items) override
    {
        return m_host.findingsFromQuarantineItems(items);
    }
    RansomwareAuditResult auditRansomware(const std::optional<QStringList>& directories) override
    {
        return m_host.auditRansomware(directories);
    }
    QList<GuardFinding> findingsFromRansomwareThreats(const QList<RansomwareThreatItem>& threats) override
    {
        return m_host.findingsFromRansomwareThreats(threats);
    }
    QList<USBVolumeScanResult> scanAllExternalVolumes() override { return m_host.scanAllExternalVolumes(); }
    QList<GuardFinding> findingsFromUSBResults(const QList<USBVolumeScanResult>& results) override
    {
        return m_host.findingsFromUSBResults(results);
    }
    // Only the gathering of the report is replaced: turning a fixture report into findings still
    // runs the host's conversion, as it does for the sudoers report below.
    QList<GuardFinding> findingsFromExtensionsReport(const SystemExtensionsAuditReport& report) override
    {
        return m_host.findingsFromExtensionsReport(report);
    }
    QList<GuardFinding> findingsFromSudoersReport(const SudoersIntegrityReport& report) override
    {
        return m_host.findingsFromSudoersReport(report);
    }
    TCCAuditResult auditPermissions() override { return m_host.auditPermissions(); }
    std::pair<bool, GuardSentence> resetPermission(TCCPermissionCategory service,
                                             const std::optional<QString>& client) override
    {
        return m_host.resetPermission(service, client);
    }
    bool openPermissionSettings(TCCPermissionCategory service) override
    {
        return m_host.openPermissionSettings(service);
    }
    HardeningAuditReport auditHardeningPosture() override { return m_host.auditHardeningPosture(); }
    HardwareSpyReport auditHardwareSpy() override { return m_host.auditHardwareSpy(); }
    SystemIntegrityReport auditSystemIntegrity(bool forceRefresh) override
    {
        return m_host.auditSystemIntegrity(forceRefresh);
    }

private:
    // Not owned. The test declares the services before these auditors, so they are destroyed after
    // them.
    GuardAuditors& m_host;
    platform::HostPaths m_paths;
};

// A failed ASSERT here returns from this helper alone: the failure is recorded, but the calling
// test runs on. The file is flushed and closed when the QFile goes out of scope, so callers may
// change its owner or mode straight afterwards.
void writeFile(const QString& path, const QByteArray& contents)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// The section name is appended to the menu item's object name, "sudoersRoot" giving
// "menuItem_sudoersRoot", so it must match the QML exactly. The menu has to be opened first for
// its item to be clicked.
void openSection(const QmlLoadChecker& checker, const QString& section)
{
    clickAndSettle(find(checker, QStringLiteral("quickMenuButton")));
    clickAndSettle(find(checker, QStringLiteral("menuItem_") + section));
}

// A missing item reads as an empty string, so a comparison fails with a message instead of the
// test crashing on a null pointer.
QString text(QQuickItem* item)
{
    return item ? item->property("text").toString() : QString();
}

// The order matters throughout: environment variables first, then the fixture files, then the
// services, engine and controller, and the QML last. Objects are declared so that each is
// destroyed before those it refers to.
TEST(PrivacyHubSystemHostTest, FixtureRulesExtensionsAndAMarkedDownloadThroughTheRealController)
{
    // On the build volume: Debian 12's tmpfs keeps no user attributes.
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/hub-system-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    // The system tree and the home are siblings, so an audit of one does not come across the files
    // of the other.
    const QString root = folder.filePath(QStringLiteral("root"));
    const QString home = folder.filePath(QStringLiteral("home"));
    // The fixture home, set before the engine's shared auditors first read it.
    qputenv("HOME", QFile::encodeName(home));
    // Data and configuration kept under the XDG folders go to the temporary folder too, which
    // leaves the user's own untouched. This precedes the first use of the shared settings below.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));

    // The constant is appended without a separator, so it has to begin with a slash to land inside
    // the root.
    const QString sudoers = root + SudoersIntegrityAuditor::sudoersFile;
    // Only bob's line waives the password. The root line grants just as much but still asks for
    // one, so it is the contrast to the rule the test looks for.
    writeFile(sudoers, "Defaults env_reset\nroot ALL=(ALL) ALL\nbob ALL=(ALL) NOPASSWD: ALL\n");
    // As sudo wants it; a test not run as root also sees the owner's row, which changes nothing here.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(sudoers).constData(), 0, 0), 0);
    }
    // The mode comes after the writing, since 0440 has no write bit and an ordinary user could not
    // open the file for writing any more.
    ASSERT_EQ(::chmod(QFile::encodeName(sudoers).constData(), 0440), 0);
    // Both folders exist but stay empty, which is what the clean card is later expected to show.
    ASSERT_TRUE(QDir().mkpath(root + SystemExtensionsAuditor::kernelExtensionsFolder));
    ASSERT_TRUE(QDir().mkpath(root + SystemExtensionsAuditor::systemExtensionsFolder));
    // The fixture root has the extension folders this machine lacks: the hub shows their section.
    HostAvailability::setHost(HostAvailability().with(HostFacility::extensionBundles));
    const QString download = home + QStringLiteral("/Downloads/Setup.pkg");
    writeFile(download, "x");
    // The third field of the mark is the agent, which the card later shows as "Downloaded by:
    // Firefox". Where the attribute can't be written the whole test ends as skipped, the sudoers
    // and extension checks included.
    if (!platform::ExtendedAttributes::write(download, QuarantineAuditor::attributeName,
                                             "0083;5f3a1b2c;Firefox"))
        GTEST_SKIP() << "the build volume keeps no user extended attributes";

    // The services and the fixture auditors get the same paths, so both work from one root and one
    // home.
    const platform::HostPaths paths(root, home);
    GuardHostServices services(paths);
    FixtureAuditors auditors(services, paths);
    const GuardEngine::Wiring host = services.wiring();
    // Everything is the host's own wiring except the auditors and the allowlist, which lives in
    // the temporary folder so that the user's entries neither affect the audits nor get changed.
    // The engine uses the auditors declared above, so they must outlive it.
    GuardEngine engine(GuardEngine::Wiring{
        .files = host.files,
        .scanners = host.scanners,
        .auditors = auditors,
        .vault = host.vault,
        .sentinels = host.sentinels,
        .allowlistPath = folder.filePath(QStringLiteral("data/guard_allowlist.json")),
        .quickScanFolders = host.quickScanFolders,
        .downloadsFolder = host.downloadsFolder,
        .ownDaemonPath = host.ownDaemonPath,
        .ownDaemonDigest = host.ownDaemonDigest,
    });
    // Only the engine calls of the host environment are replaced. They lead to the local engine,
    // which is why the controller is declared after it.
    GuardEnvironment environment = GuardEnvironment::host();
    environment.engine = GuardEngineCalls::forEngine(engine);

    // Registration precedes loading, because the harness resolves its types while it is being
    // loaded.
    registerQmlTypes();
    // Set explicitly so that the expected texts don't depend on the machine's locale.
    Settings::shared().setLanguage(AppLanguage::english);
    GuardViewModel controller(environment);
    // Declared after the controller, so the QML tree that holds it as testController is gone
    // before the controller is destroyed.
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(
        QUrl::fromLocalFile(QStringLiteral(ZELVIX_GUARD_TEST_QML "/PrivacyHubHarness.qml")).toString(),
        {{"testController", QVariant::fromValue<QObject*>(&controller)}}))
        << checker.warnings().join('\n').toStdString();
    // The hub's own round of system audits publishes all of them together.
    ASSERT_TRUE(waitUntil([&] { return controller.system()->sudoersRecord().has_value(); }, auditTimeout));
    // Exactly one record is the marked Setup.pkg; more would mean that another downloads folder
    // had been read.
    ASSERT_EQ(controller.system()->quarantineAuditRecords().size(), 1);

    // The auditor's sudoers verdicts, read in Polish; the rest of the hub in English.
    Settings::shared().setLanguage(AppLanguage::polish);
    openSection(checker, QStringLiteral("sudoersRoot"));
    QStringList issues;
    QStringList details;
    // Both lists are filled in step, so an index found among the titles also selects the matching
    // details.
    for (QQuickItem* row : QuickItemSearch::findItems(checker.root(), QStringLiteral("sudoersRow"))) {
        issues.append(text(findItem(row, QStringLiteral("threatTitle"))));
        details.append(text(findItem(row, QStringLiteral("threatDetails"))));
    }
    // This must be an ASSERT: without the title, indexOf below would give -1 and index the details
    // out of range. It asks for containment, not a row count, because a run without root rights
    // adds the owner's row.
    ASSERT_TRUE(issues.contains(QStringLiteral("Dyrektywa NOPASSWD: ALL")))
        << issues.join(", ").toStdString();
    // Only the end is compared: the quoted rule has to be bob's line word for word, whatever
    // explanation precedes it.
    EXPECT_TRUE(details[issues.indexOf(QStringLiteral("Dyrektywa NOPASSWD: ALL"))].endsWith(
        QStringLiteral("'bob ALL=(ALL) NOPASSWD: ALL'")));
    EXPECT_FALSE(shown(find(checker, QStringLiteral("sudoersCompliantCard"))));

    // Back to English before the download card is read, whose agent label is compared in that
    // language.
    Settings::shared().setLanguage(AppLanguage::english);
    openSection(checker, QStringLiteral("systemExtensions"));
    // The absence of rows alone would also hold if the section had never opened, so the visible
    // clean card is checked with it.
    EXPECT_TRUE(QuickItemSearch::findItems(checker.root(), QStringLiteral("kextRow")).isEmpty());
    EXPECT_TRUE(shown(find(checker, QStringLiteral("systemExtensionsCleanCard"))));

    openSection(checker, QStringLiteral("quarantineGatekeeper"));
    QQuickItem* card = find(checker, QStringLiteral("quarantineCard"));
    // The searches below run inside this card, so the test stops here if it is missing.
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(text(findItem(card, QStringLiteral("quarantineFileName"))), QStringLiteral("Setup.pkg"));
    EXPECT_EQ(text(findItem(card, QStringLiteral("quarantineAgent"))),
              QStringLiteral("Downloaded by: Firefox"));
    // The first click only asks; the mark is lifted once the alert is confirmed.
    clickAndSettle(findItem(card, QStringLiteral("unblockButton")));
    clickAndSettle(find(checker, QStringLiteral("alertConfirm")));
    // The attribute is read from the file itself, without waiting: it must be gone once the
    // confirming click has settled. The list needs the wait below, as it empties only when a new
    // audit has been published.
    EXPECT_FALSE(platform::ExtendedAttributes::read(download, QuarantineAuditor::attributeName).has_value());
    ASSERT_TRUE(waitUntil([&] { return controller.system()->quarantineAuditRecords().isEmpty(); }, auditTimeout));
    // The record changes before the screen does, so the QML gets time to drop the card and show
    // the clean one.
    QmlLoadChecker::settle();
    EXPECT_TRUE(QuickItemSearch::findItems(checker.root(), QStringLiteral("quarantineCard")).isEmpty());
    EXPECT_TRUE(shown(find(checker, QStringLiteral("quarantineCleanCard"))));
    // Checked last, so it covers warnings from loading and from every section opened on the way.
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

} // namespace
} // namespace zelvix::test
