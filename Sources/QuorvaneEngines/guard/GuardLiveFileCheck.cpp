/*
 * Judges a file reported by the live watch and builds the alert to raise for it, together with the
 * message that announces it. isChecked filters paths by the two shields, and check does not repeat
 * that filter, so it has to be asked beforehand. check puts the file to the GuardFileChecks it is
 * given; the host version forwards to the shared engines, and another set of judges can stand in
 * its place. ransomwareBurst runs no checks, as the burst it is given has already been judged.
 */
#include "guard/GuardLiveFileCheck.h"

#include "CodeSignValidator.h"
#include "guard-texts/GuardKindNames.h"
#include "InstallerPackageInspector.h"
#include "PersistenceScanner.h"
#include "SignatureEngine.h"
#include "StartupCatalogue.h"
#include "texts/Text.h"

#include <QFileInfo>

namespace zelvix {
namespace {

class HostFileChecks final : public GuardFileChecks
{
public:
    PackageInspectionReport inspectPackage(const QUrl& url) override
    {
        return InstallerPackageInspector::shared().inspectPackage(url);
    }
    std::optional<DetectionResult> evaluate(const QUrl& url) override
    {
        return SignatureEngine::shared().evaluateSynchronously(url);
    }
    CodeSigningReport validate(const QUrl& url) override { return CodeSignValidator::shared().validate(url); }
    QList<GuardSentence> startupReasons(const QUrl& url) override
    {
        // A file may declare several entries. Their reasons are joined into one list, so a single
        // suspicious entry is enough to make it non-empty, which is what check tests.
        QList<GuardSentence> reasons;
        for (const PersistenceScanItem& item : PersistenceScanner::shared().entriesOf(url.path()))
            reasons += item.suspiciousReasons;
        return reasons;
    }
};

QString fileNameOf(const QUrl& file)
{
    return QFileInfo(file.path()).fileName();
}

} // namespace

std::shared_ptr<GuardFileChecks> GuardFileChecks::host()
{
    return std::make_shared<HostFileChecks>();
}

namespace GuardLiveFileCheck {

bool isChecked(const QString& path, bool persistenceShieldOn, bool downloadsShieldOn,
               const QString& downloadsFolder)
{
    // The start-up catalogue is built for this host and asked last, so a path that already matches
    // one of the folder names does not construct it.
    const bool persistencePlace =
        path.contains(QLatin1String("/LaunchAgents/")) || path.contains(QLatin1String("/LaunchDaemons/")) ||
        path.contains(QLatin1String("/Extensions/")) || path.contains(QLatin1String("/autostart/")) ||
        path.contains(QLatin1String("/systemd/user/")) || StartupCatalogue(platform::HostPaths()).placeOf(path);
    // The added slash keeps siblings out: with the folder "/home/u/Pobrane", the path
    // "/home/u/Pobrane2/a" does not count. An empty folder is skipped because its prefix would be
    // "/" alone, which every absolute path starts with.
    const bool downloadsPlace =
        path.contains(QLatin1String("/Downloads/")) ||
        (!downloadsFolder.isEmpty() && path.startsWith(downloadsFolder + QLatin1Char('/')));
    return (persistenceShieldOn && persistencePlace) || (downloadsShieldOn && downloadsPlace);
}

std::optional<LiveFileAlert> check(GuardFileChecks& checks, const QUrl& file, const QUuid& id,
                                   const QDateTime& now)
{
    // suffix() is the text after the last dot, so "setup.1.PKG" gives "pkg". A package that is not
    // judged suspicious goes on to the threat checks below.
    if (QFileInfo(file.path()).suffix().toLower() == QLatin1String("pkg")) {
        const PackageInspectionReport report = checks.inspectPackage(file);
        if (report.isSuspicious) {
            return LiveFileAlert{RealTimeSecurityAlerts::suspiciousInstaller(id, now, file, report.severity,
                                                                             report.suspiciousReasons),
                                 t("guardLiveSuspiciousInstaller"_key, fileNameOf(file))};
        }
    }
    // The order matters for cost: evaluation stops at the first hit, so the signature engine and
    // the validator are not run once a start-up reason is found.
    const bool threat = !checks.startupReasons(file).isEmpty() || checks.evaluate(file).has_value() ||
                        checks.validate(file).status == CodeSignStatus::invalidSignature;
    if (!threat)
        return std::nullopt;
    return LiveFileAlert{RealTimeSecurityAlerts::threatDetected(id, now, file),
                         t("guardLiveThreatDetected"_key, fileNameOf(file))};
}

LiveFileAlert ransomwareBurst(const RansomwareThreatItem& burst, const QUuid& id, const QDateTime& now)
{
    RealTimeSecurityAlert alert;
    alert.id = id;
    alert.timestamp = now;
    // Worded here, in the interface language: no sentence of the kit's names a live burst.
    alert.title = GuardSentence::plain(
        t("guardLiveRansomwareAlarm"_key, burst.fileName, GuardKindNames::of(burst.indicatorType)));
    alert.message = burst.details;
    alert.targetURL = burst.url;
    alert.category = FindingCategory::ransomwareActivity;
    alert.severity = burst.severity;
    alert.canQuarantine = false;
    // The announcement reuses the title's text, so it reads the same as the alert.
    return LiveFileAlert{alert, alert.title.text};
}

} // namespace GuardLiveFileCheck

} // namespace zelvix
