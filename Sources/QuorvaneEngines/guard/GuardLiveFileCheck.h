#pragma once

#include "CodeSigningReport.h"
#include "DetectionResult.h"
#include "GuardSentence.h"
#include "PackageInspectionReport.h"
#include "RansomwareThreatItem.h"
#include "RealTimeSecurityAlert.h"

#include <QDateTime>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <optional>

namespace zelvix {

/// The three judges of a file reported by the file-event sentinel. Any thread, any number
/// at once; each may block while it reads.
class GuardFileChecks
{
public:
    virtual ~GuardFileChecks() = default;
    virtual PackageInspectionReport inspectPackage(const QUrl& url) = 0;
    virtual std::optional<DetectionResult> evaluate(const QUrl& url) = 0;
    virtual CodeSigningReport validate(const QUrl& url) = 0;
    /// The reasons the persistence scanner's rules give the entries the file declares, when it
    /// is a file of a start-up catalogue place; none for any other file.
    virtual QList<GuardSentence> startupReasons(const QUrl& url) = 0;

    /// The shared inspector, signature engine and code-signature validator.
    static std::shared_ptr<GuardFileChecks> host();
};

/// What the live check decided about one file: nothing, or the alert to raise with the
/// module-wide message that announces it.
struct LiveFileAlert
{
    RealTimeSecurityAlert alert;
    QString moduleMessage;
};

namespace GuardLiveFileCheck {

/// Whether a reported path goes on to the checks: a launch or extension folder, or a place of
/// the start-up catalogue (on this host), while the persistence shield is on, Downloads while its watcher
/// is on (plain, case-sensitive substrings, so the folder itself and the security-agent
/// plug-ins stay out). A desktop may name its downloads folder otherwise ("Pobrane"); a path
/// inside `downloadsFolder` counts as Downloads too, or the watcher would watch that folder
/// and check nothing in it.
bool isChecked(const QString& path, bool persistenceShieldOn, bool downloadsShieldOn,
               const QString& downloadsFolder = {});

/// The checks in their order: an installer package ("pkg" in any case) judged suspicious
/// raises the package alert and ends there; else a start-up entry the persistence rules find
/// suspicious, a signature-rule detection or an invalid code signature raises the threat alert; anything else (unsigned included) raises nothing.
std::optional<LiveFileAlert> check(GuardFileChecks& checks, const QUrl& file, const QUuid& id,
                                   const QDateTime& now);

/// The alert for a burst the ransomware watch confirmed: about the folder (which cannot go
/// to the vault whole), titled and explained as the burst's finding is.
LiveFileAlert ransomwareBurst(const RansomwareThreatItem& burst, const QUuid& id, const QDateTime& now);

} // namespace GuardLiveFileCheck

} // namespace zelvix
