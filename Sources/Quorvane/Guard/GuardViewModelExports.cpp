/*
 * Carries guard results out of the controller: findings as a CSV file, the audit as a Markdown
 * report, a digest as a VirusTotal page, and paths to the file revealer. Both exports follow one
 * order: build the text, write the file, then either show the failure and stop, or show the file
 * name and reveal the file. The process lookup first computes a digest on the pool and then joins
 * the ordinary digest lookup.
 */
#include "shared/BackgroundWork.h"
#include "ErrorDescription.h"
#include "guard/GuardAuditReportWording.h"
#include "FileRevealer.h"
#include "GuardAuditReporter.h"
#include "guard/GuardFindingsCsv.h"
#include "guard/GuardLookups.h"
#include "PrivateFile.h"
#include "texts/Text.h"
#include "GuardNetworkScreen.h"
#include "GuardPrivacyScreen.h"
#include "GuardSettingsScreen.h"
#include "GuardSystemScreen.h"
#include "GuardViewModel.h"
#include "UrlOpener.h"
#include "UserFacingError.h"

#include <QDir>

namespace zelvix {
namespace {

const QString fullDiskAccessPane =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles");

} // namespace

void GuardViewModel::exportFindingsCSV()
{
    // No session and a session without findings are treated alike, so an empty CSV file is not
    // written.
    if (!m_latestSession || m_latestSession->findings.isEmpty()) {
        showMessage(t("guardExportNoFindings"_key));
        return;
    }
    // The name is kept apart from the path because the success message shows the name alone, while
    // writing and revealing need the full path.
    const QString name = GuardFindingsCsv::fileName(m_environment.now());
    const QString path = QDir(m_environment.desktopFolder()).filePath(name);
    try {
        platform::writePrivately(path, GuardFindingsCsv::text(m_latestSession->findings));
    } catch (const UserFacingError& error) {
        showMessage(t("guardExportCsvFailed"_key, error.description()));
        return;
    }
    showMessage(t("guardExportCsvDone"_key) + QLatin1Char('\n') + name);
    m_environment.revealer->reveal(path);
}

void GuardViewModel::exportSecurityAuditReport()
{
    const GuardAuditReporter& reporter = *m_environment.auditReporter;
    // A report the user reads: in the interface language, as the screens.
    const GuardAuditWording wording = GuardAuditReportWording::interfaceLanguage();
    // Stays empty when there is no hardware record, so the report can tell an absent check from
    // one with a result.
    std::optional<AuditHardwareShieldSummary> hardware;
    if (const auto& spy = privacy()->hardwareSpyRecord())
        hardware = AuditHardwareShieldSummary::from(*spy);
    // Put together from the records the controller and its screens hold at this moment; no scan is
    // started here to renew them.
    const QString markdown = reporter.generateReportMarkdown(
        m_shieldStatus, m_latestSession, m_quarantinedItems, privacy()->browserExtensionRecords(),
        m_audits.tccPermissions, m_audits.activeNetworkSockets, settings()->hardeningRecord(),
        system()->dylibAuditRecord(), system()->profilesRecord(), network()->networkIntegrityRecord(), hardware,
        m_baselineDiffReport, wording);
    QString path;
    try {
        path = reporter.saveReportToDesktop(markdown, wording);
    } catch (...) {
        // std::current_exception() yields the exception only while it is being handled, so the
        // description is made inside this block.
        showMessage(t("guardReportFailed"_key, platform::describeError(std::current_exception())));
        return;
    }
    showMessage(t("guardReportSaved"_key) + QLatin1Char('\n') + QFileInfo(path).fileName());
    m_environment.revealer->reveal(path);
}

void GuardViewModel::openVirusTotal(const QString& sha256)
{
    // Evidence often holds a marker ("none", "tcc_entry", a profile's id) rather than a
    // digest; only a real digest is sent to the outside service.
    if (!GuardLookups::isSha256Digest(sha256)) {
        showMessage(t("guardVirusTotalNoDigest"_key));
        return;
    }
    const QString origin = GuardLookups::virusTotalOrigin(m_environment.virusTotalBaseSetting());
    // virusTotalPage may yield no page for this origin and digest, and then nothing is opened.
    if (const auto page = GuardLookups::virusTotalPage(origin, sha256))
        m_environment.urlOpener->open(*page);
}

void GuardViewModel::openVirusTotalForProcess(const ProcessTreeNode& node)
{
    if (node.executablePath.isEmpty())
        return;
    // The callable and the path are copied, so the work on the pool touches neither the controller
    // nor the node, whose reference may have ended by then.
    auto digestOf = m_environment.fileDigest;
    const QString path = node.executablePath;
    // A large executable would hold the screen while it is read; the digest streams on the pool.
    BackgroundWork::whenDone(BackgroundWork::run([digestOf, path] { return digestOf(path); }), this,
                             [this, name = node.name](QFuture<QString> done) {
                                 QString digest;
                                 try {
                                     // A failure stored in the future is thrown again by result(),
                                     // so an unreadable executable ends in the message below with
                                     // the process's name.
                                     digest = done.result();
                                 } catch (...) {
                                     showMessage(t("guardProcessBinaryUnreadable"_key, name));
                                     return;
                                 }
                                 // Goes through the same digest check as any other evidence, so a
                                 // text that is not a SHA-256 digest ends in a message instead of
                                 // a lookup.
                                 openVirusTotal(digest);
                             });
}

void GuardViewModel::openFullDiskAccessSettings()
{
    const QUrl pane(fullDiskAccessPane);
    if (pane.isValid())
        m_environment.openSettingsLink(pane);
}

void GuardViewModel::revealPath(const QString& pathOrFileUrl)
{
    // A finding's URL keeps the bytes of a name that is not UTF-8; its text would be the sibling's.
    if (pathOrFileUrl.startsWith(QLatin1String("file:"))) {
        if (const auto path = platform::NativePath::fromLocalFileUrl(QUrl(pathOrFileUrl)))
            m_environment.revealer->revealNative(*path);
        // Returns even when the URL gave no native path. Falling through would hand the URL's text
        // to the revealer as if it were a plain path.
        return;
    }
    if (!pathOrFileUrl.isEmpty())
        m_environment.revealer->reveal(pathOrFileUrl);
}

} // namespace zelvix
