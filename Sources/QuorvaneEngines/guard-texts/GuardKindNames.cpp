/*
 * Turns the guard's enumeration values into text for showing. A public `of` overload is chosen by
 * the type of its argument; for most types it asks the matching `keyOf` for a text key and passes
 * that to `t`, while the two device types choose between two keys on the spot. Every `keyOf` ends
 * in a key after its switch, so a value outside the enumeration still gets a text instead of an
 * empty label. Nothing is stored here, so the functions share no state and can be called in any
 * order.
 */
#include "guard-texts/GuardKindNames.h"

#include "texts/Text.h"

namespace zelvix::GuardKindNames {
namespace {

// The switches here have no `default`, so a compiler that warns about unhandled enumerators points
// at the right one when a value is added. With a `default` the new value would quietly take the
// fallback text.
LocalizedKey keyOf(ThreatSeverity severity)
{
    switch (severity) {
    case ThreatSeverity::info:
        return "guardSeverityInfo"_key;
    case ThreatSeverity::low:
        return "guardSeverityLow"_key;
    case ThreatSeverity::medium:
        return "guardSeverityMedium"_key;
    case ThreatSeverity::high:
        return "guardSeverityHigh"_key;
    case ThreatSeverity::critical:
        return "guardSeverityCritical"_key;
    }
    // A number cast to the type without matching an enumerator ends here and reads as the mildest
    // severity.
    return "guardSeverityInfo"_key;
}

// Keys are "guardSignature" and the enumerator with a capital first letter: `adHoc` gives
// "guardSignatureAdHoc". The notarized and unnotarized developer statuses have separate keys, so
// the difference stays visible in the text.
LocalizedKey keyOf(CodeSignStatus status)
{
    switch (status) {
    case CodeSignStatus::appleSystem:
        return "guardSignatureAppleSystem"_key;
    case CodeSignStatus::appStore:
        return "guardSignatureAppStore"_key;
    case CodeSignStatus::developerIDNotarized:
        return "guardSignatureDeveloperIDNotarized"_key;
    case CodeSignStatus::developerIDUnnotarized:
        return "guardSignatureDeveloperIDUnnotarized"_key;
    case CodeSignStatus::adHoc:
        return "guardSignatureAdHoc"_key;
    case CodeSignStatus::selfSigned:
        return "guardSignatureSelfSigned"_key;
    case CodeSignStatus::invalidSignature:
        return "guardSignatureInvalidSignature"_key;
    // The enumerator ends in an underscore because `unsigned` is a C++ keyword; the key leaves the
    // underscore out.
    case CodeSignStatus::unsigned_:
        return "guardSignatureUnsigned"_key;
    }
    return "guardSignatureAppleSystem"_key;
}

// The three ways a scan can end, completed, cancelled and failed, have a key each, so a stopped
// scan does not read as a finished one.
LocalizedKey keyOf(ScanPhase phase)
{
    switch (phase) {
    case ScanPhase::idle:
        return "guardScanPhaseIdle"_key;
    case ScanPhase::preparing:
        return "guardScanPhasePreparing"_key;
    case ScanPhase::enumeratingPersistence:
        return "guardScanPhaseEnumeratingPersistence"_key;
    case ScanPhase::validatingSignatures:
        return "guardScanPhaseValidatingSignatures"_key;
    case ScanPhase::evaluatingSignatures:
        return "guardScanPhaseEvaluatingSignatures"_key;
    case ScanPhase::scanningFileSystem:
        return "guardScanPhaseScanningFileSystem"_key;
    case ScanPhase::finalizing:
        return "guardScanPhaseFinalizing"_key;
    case ScanPhase::completed:
        return "guardScanPhaseCompleted"_key;
    case ScanPhase::cancelled:
        return "guardScanPhaseCancelled"_key;
    case ScanPhase::failed:
        return "guardScanPhaseFailed"_key;
    }
    // A value outside the enumeration reads as a scan that is not running.
    return "guardScanPhaseIdle"_key;
}

// These keys are separate from those of the device types further down: a camera permission uses
// "guardPermissionCamera", a camera device "guardCamera" or "guardVideoCamera". Changing one text
// leaves the others as they are.
LocalizedKey keyOf(TCCPermissionCategory category)
{
    switch (category) {
    case TCCPermissionCategory::camera:
        return "guardPermissionCamera"_key;
    case TCCPermissionCategory::microphone:
        return "guardPermissionMicrophone"_key;
    case TCCPermissionCategory::screenCapture:
        return "guardPermissionScreenCapture"_key;
    case TCCPermissionCategory::accessibility:
        return "guardPermissionAccessibility"_key;
    case TCCPermissionCategory::fullDiskAccess:
        return "guardPermissionFullDiskAccess"_key;
    case TCCPermissionCategory::inputMonitoring:
        return "guardPermissionInputMonitoring"_key;
    case TCCPermissionCategory::addressBook:
        return "guardPermissionAddressBook"_key;
    case TCCPermissionCategory::calendar:
        return "guardPermissionCalendar"_key;
    }
    return "guardPermissionCamera"_key;
}

// Every key is "guardCategory" and the enumerator with a capital first letter, as
// `usbRemovableThreat` gives "guardCategoryUsbRemovableThreat". The pairs are still written out
// one by one, so renaming an enumerator does not change its key, and a new category needs both its
// case here and its text.
LocalizedKey keyOf(FindingCategory category)
{
    switch (category) {
    case FindingCategory::userLaunchAgent:
        return "guardCategoryUserLaunchAgent"_key;
    case FindingCategory::systemLaunchAgent:
        return "guardCategorySystemLaunchAgent"_key;
    case FindingCategory::systemLaunchDaemon:
        return "guardCategorySystemLaunchDaemon"_key;
    case FindingCategory::loginItem:
        return "guardCategoryLoginItem"_key;
    case FindingCategory::cronJob:
        return "guardCategoryCronJob"_key;
    case FindingCategory::periodicScript:
        return "guardCategoryPeriodicScript"_key;
    case FindingCategory::shellProfile:
        return "guardCategoryShellProfile"_key;
    case FindingCategory::browserExtension:
        return "guardCategoryBrowserExtension"_key;
    case FindingCategory::malwareSignature:
        return "guardCategoryMalwareSignature"_key;
    case FindingCategory::suspiciousEntropy:
        return "guardCategorySuspiciousEntropy"_key;
    // A category of finding, worded apart from the signature status `invalidSignature`, which has
    // the key "guardSignatureInvalidSignature".
    case FindingCategory::invalidCodeSignature:
        return "guardCategoryInvalidCodeSignature"_key;
    case FindingCategory::orphanedService:
        return "guardCategoryOrphanedService"_key;
    case FindingCategory::authorizationPlugin:
        return "guardCategoryAuthorizationPlugin"_key;
    case FindingCategory::directoryServicePlugin:
        return "guardCategoryDirectoryServicePlugin"_key;
    case FindingCategory::eventRule:
        return "guardCategoryEventRule"_key;
    case FindingCategory::logInOutHook:
        return "guardCategoryLogInOutHook"_key;
    case FindingCategory::dylibInsert:
        return "guardCategoryDylibInsert"_key;
    case FindingCategory::dylibProxy:
        return "guardCategoryDylibProxy"_key;
    case FindingCategory::dockTilePlugin:
        return "guardCategoryDockTilePlugin"_key;
    case FindingCategory::suspiciousNetworkSocket:
        return "guardCategorySuspiciousNetworkSocket"_key;
    case FindingCategory::excessivePermission:
        return "guardCategoryExcessivePermission"_key;
    case FindingCategory::hardwareAccessPrivacy:
        return "guardCategoryHardwareAccessPrivacy"_key;
    case FindingCategory::suspiciousProcessActivity:
        return "guardCategorySuspiciousProcessActivity"_key;
    case FindingCategory::preferencePane:
        return "guardCategoryPreferencePane"_key;
    case FindingCategory::screenSaver:
        return "guardCategoryScreenSaver"_key;
    case FindingCategory::audioPlugin:
        return "guardCategoryAudioPlugin"_key;
    case FindingCategory::quicklookPlugin:
        return "guardCategoryQuicklookPlugin"_key;
    case FindingCategory::spotlightImporter:
        return "guardCategorySpotlightImporter"_key;
    case FindingCategory::systemExtension:
        return "guardCategorySystemExtension"_key;
    // The same name exists in `SystemExtensionKind`, where it leads to
    // "guardSystemExtensionKindKernel"; the argument's type decides which of the two texts is
    // shown.
    case FindingCategory::kernelExtension:
        return "guardCategoryKernelExtension"_key;
    case FindingCategory::startupScript:
        return "guardCategoryStartupScript"_key;
    case FindingCategory::internetPlugin:
        return "guardCategoryInternetPlugin"_key;
    case FindingCategory::appExtension:
        return "guardCategoryAppExtension"_key;
    case FindingCategory::configurationProfile:
        return "guardCategoryConfigurationProfile"_key;
    case FindingCategory::dnsIntegrityThreat:
        return "guardCategoryDnsIntegrityThreat"_key;
    case FindingCategory::packedBinary:
        return "guardCategoryPackedBinary"_key;
    case FindingCategory::rpathHijacking:
        return "guardCategoryRpathHijacking"_key;
    case FindingCategory::memoryWXViolation:
        return "guardCategoryMemoryWXViolation"_key;
    case FindingCategory::quarantineUnsigned:
        return "guardCategoryQuarantineUnsigned"_key;
    case FindingCategory::ransomwareActivity:
        return "guardCategoryRansomwareActivity"_key;
    case FindingCategory::usbRemovableThreat:
        return "guardCategoryUsbRemovableThreat"_key;
    case FindingCategory::sudoersIntegrityViolation:
        return "guardCategorySudoersIntegrityViolation"_key;
    case FindingCategory::privilegedHelperAbuse:
        return "guardCategoryPrivilegedHelperAbuse"_key;
    }
    return "guardCategoryUserLaunchAgent"_key;
}

// These name how a library threat was noticed and are finer than the finding categories
// `dylibInsert` and `dylibProxy`: an insertion through a launch item and one through an app bundle
// get different texts.
LocalizedKey keyOf(DylibThreatCategory category)
{
    switch (category) {
    case DylibThreatCategory::envInsertLaunchItem:
        return "guardDylibThreatEnvInsertLaunchItem"_key;
    case DylibThreatCategory::envInsertAppBundle:
        return "guardDylibThreatEnvInsertAppBundle"_key;
    case DylibThreatCategory::loadedFromTemporaryDir:
        return "guardDylibThreatLoadedFromTemporaryDir"_key;
    case DylibThreatCategory::loadedUnsignedDylib:
        return "guardDylibThreatLoadedUnsignedDylib"_key;
    case DylibThreatCategory::reexportProxy:
        return "guardDylibThreatReexportProxy"_key;
    case DylibThreatCategory::rpathHijackCandidate:
        return "guardDylibThreatRpathHijackCandidate"_key;
    }
    return "guardDylibThreatEnvInsertLaunchItem"_key;
}

// The keys drop the word "Extension" where the enumerator ends in it: `networkExtension` gives
// "guardSystemExtensionKindNetwork". A key built from the enumerator's name would therefore miss.
LocalizedKey keyOf(SystemExtensionKind kind)
{
    switch (kind) {
    case SystemExtensionKind::kernelExtension:
        return "guardSystemExtensionKindKernel"_key;
    case SystemExtensionKind::endpointSecurity:
        return "guardSystemExtensionKindEndpointSecurity"_key;
    case SystemExtensionKind::networkExtension:
        return "guardSystemExtensionKindNetwork"_key;
    case SystemExtensionKind::driverExtension:
        return "guardSystemExtensionKindDriver"_key;
    case SystemExtensionKind::genericSystemExtension:
        // Leaves the switch for the return below, so the generic kind and a value outside the
        // enumeration share one text.
        break;
    }
    return "guardSystemExtensionKindGeneric"_key;
}

// Here, as in the other switches with a `break`, the last case has no return of its own: its key
// is the one after the switch. Removing that final return as a mere fallback would take the text
// from `threatIntelligence`.
LocalizedKey keyOf(HardeningCategory category)
{
    switch (category) {
    case HardeningCategory::systemCore:
        return "guardHardeningCategorySystemCore"_key;
    case HardeningCategory::dataAtRest:
        return "guardHardeningCategoryDataAtRest"_key;
    case HardeningCategory::executionPolicy:
        return "guardHardeningCategoryExecutionPolicy"_key;
    case HardeningCategory::networkDefense:
        return "guardHardeningCategoryNetworkDefense"_key;
    case HardeningCategory::remoteAccess:
        return "guardHardeningCategoryRemoteAccess"_key;
    case HardeningCategory::threatIntelligence:
        break;
    }
    return "guardHardeningCategoryThreatIntelligence"_key;
}

LocalizedKey keyOf(RansomwareIndicatorType type)
{
    switch (type) {
    case RansomwareIndicatorType::knownExtension:
        return "guardRansomwareIndicatorKnownExtension"_key;
    case RansomwareIndicatorType::ransomNote:
        return "guardRansomwareIndicatorRansomNote"_key;
    case RansomwareIndicatorType::highEntropyAnomaly:
        // Shorter than its enumerator: the key has no "Anomaly" at the end.
        return "guardRansomwareIndicatorHighEntropy"_key;
    case RansomwareIndicatorType::renameBurst:
        return "guardRansomwareIndicatorRenameBurst"_key;
    case RansomwareIndicatorType::backupTampering:
        // Backup tampering takes its text from the return below, which also serves a value outside
        // the enumeration.
        break;
    }
    return "guardRansomwareIndicatorBackupTampering"_key;
}

LocalizedKey keyOf(NetworkFirewallVerdict verdict)
{
    switch (verdict) {
    case NetworkFirewallVerdict::trustedSystem:
        return "guardFirewallVerdictTrustedSystem"_key;
    case NetworkFirewallVerdict::trustedDeveloper:
        return "guardFirewallVerdictTrustedDeveloper"_key;
    case NetworkFirewallVerdict::untrustedAlert:
        return "guardFirewallVerdictUntrustedAlert"_key;
    case NetworkFirewallVerdict::suspiciousThreat:
        // The gravest verdict shares the final return, so a verdict not listed here reads as a
        // threat and not as trusted.
        break;
    }
    return "guardFirewallVerdictSuspiciousThreat"_key;
}

LocalizedKey keyOf(SecurityGrade grade)
{
    switch (grade) {
    case SecurityGrade::maximum:
        return "guardSecurityGradeMaximum"_key;
    case SecurityGrade::good:
        return "guardSecurityGradeGood"_key;
    case SecurityGrade::moderate:
        return "guardSecurityGradeModerate"_key;
    case SecurityGrade::elevatedRisk:
        // The lowest grade shares the final return, so an unlisted grade is never shown as better
        // than it may be.
        break;
    }
    return "guardSecurityGradeElevatedRisk"_key;
}

} // namespace

// The public overloads look the text up again on each call and keep no copy, so a caller that
// holds the result keeps the text as it was then.
QString of(ThreatSeverity severity)
{
    return t(keyOf(severity));
}

QString of(CodeSignStatus status)
{
    return t(keyOf(status));
}

QString of(ScanPhase phase)
{
    return t(keyOf(phase));
}

QString of(TCCPermissionCategory category)
{
    return t(keyOf(category));
}

QString of(FindingCategory category)
{
    return t(keyOf(category));
}

QString of(DylibThreatCategory category)
{
    return t(keyOf(category));
}

// Only `camera` is tested, so every other value reads as a microphone; a third device type would
// need a branch of its own.
QString of(PrivacyDeviceType device)
{
    return t(device == PrivacyDeviceType::camera ? "guardCamera"_key : "guardMicrophone"_key);
}

// Shares "guardMicrophone" with the overload above but has its own camera key, so a change to the
// microphone text shows for both device types and a change to the camera text for one.
QString of(HardwareDeviceType device)
{
    return t(device == HardwareDeviceType::camera ? "guardVideoCamera"_key
                                                  : "guardMicrophone"_key);
}

QString of(SystemExtensionKind kind)
{
    return t(keyOf(kind));
}

QString of(RansomwareIndicatorType type)
{
    return t(keyOf(type));
}

QString of(NetworkFirewallVerdict verdict)
{
    return t(keyOf(verdict));
}

QString of(SecurityGrade grade)
{
    return t(keyOf(grade));
}

QString of(HardeningCategory category)
{
    return t(keyOf(category));
}

// Prefers a camera's own name and falls back to the general name of its type. A microphone gets
// the general name even when `deviceName` is filled.
QString deviceLabel(PrivacyDeviceType device, const QString& deviceName)
{
    // Trims the ends and turns inner runs of whitespace into one space: "  HD   Webcam " becomes
    // "HD Webcam". A name of spaces alone becomes empty and so takes the fallback instead of
    // giving a blank label.
    const QString name = deviceName.simplified();
    if (device == PrivacyDeviceType::camera && !name.isEmpty())
        return name;
    return of(device);
}

} // namespace zelvix::GuardKindNames
