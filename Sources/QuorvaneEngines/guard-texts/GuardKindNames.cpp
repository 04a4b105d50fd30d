#include "guard-texts/GuardKindNames.h"

#include "texts/Text.h"

namespace zelvix::GuardKindNames {
namespace {

LocalizedKey keyOf(ThreatSeverity severity)
{
    switch (severity) {
    case ThreatSeverity::info:
        return LocalizedKey::guardSeverityInfo;
    case ThreatSeverity::low:
        return LocalizedKey::guardSeverityLow;
    case ThreatSeverity::medium:
        return LocalizedKey::guardSeverityMedium;
    case ThreatSeverity::high:
        return LocalizedKey::guardSeverityHigh;
    case ThreatSeverity::critical:
        return LocalizedKey::guardSeverityCritical;
    }
    return LocalizedKey::guardSeverityInfo;
}

LocalizedKey keyOf(CodeSignStatus status)
{
    switch (status) {
    case CodeSignStatus::appleSystem:
        return LocalizedKey::guardSignatureAppleSystem;
    case CodeSignStatus::appStore:
        return LocalizedKey::guardSignatureAppStore;
    case CodeSignStatus::developerIDNotarized:
        return LocalizedKey::guardSignatureDeveloperIDNotarized;
    case CodeSignStatus::developerIDUnnotarized:
        return LocalizedKey::guardSignatureDeveloperIDUnnotarized;
    case CodeSignStatus::adHoc:
        return LocalizedKey::guardSignatureAdHoc;
    case CodeSignStatus::selfSigned:
        return LocalizedKey::guardSignatureSelfSigned;
    case CodeSignStatus::invalidSignature:
        return LocalizedKey::guardSignatureInvalidSignature;
    case CodeSignStatus::unsigned_:
        return LocalizedKey::guardSignatureUnsigned;
    }
    return LocalizedKey::guardSignatureAppleSystem;
}

LocalizedKey keyOf(ScanPhase phase)
{
    switch (phase) {
    case ScanPhase::idle:
        return LocalizedKey::guardScanPhaseIdle;
    case ScanPhase::preparing:
        return LocalizedKey::guardScanPhasePreparing;
    case ScanPhase::enumeratingPersistence:
        return LocalizedKey::guardScanPhaseEnumeratingPersistence;
    case ScanPhase::validatingSignatures:
        return LocalizedKey::guardScanPhaseValidatingSignatures;
    case ScanPhase::evaluatingSignatures:
        return LocalizedKey::guardScanPhaseEvaluatingSignatures;
    case ScanPhase::scanningFileSystem:
        return LocalizedKey::guardScanPhaseScanningFileSystem;
    case ScanPhase::finalizing:
        return LocalizedKey::guardScanPhaseFinalizing;
    case ScanPhase::completed:
        return LocalizedKey::guardScanPhaseCompleted;
    case ScanPhase::cancelled:
        return LocalizedKey::guardScanPhaseCancelled;
    case ScanPhase::failed:
        return LocalizedKey::guardScanPhaseFailed;
    }
    return LocalizedKey::guardScanPhaseIdle;
}

LocalizedKey keyOf(TCCPermissionCategory category)
{
    switch (category) {
    case TCCPermissionCategory::camera:
        return LocalizedKey::guardPermissionCamera;
    case TCCPermissionCategory::microphone:
        return LocalizedKey::guardPermissionMicrophone;
    case TCCPermissionCategory::screenCapture:
        return LocalizedKey::guardPermissionScreenCapture;
    case TCCPermissionCategory::accessibility:
        return LocalizedKey::guardPermissionAccessibility;
    case TCCPermissionCategory::fullDiskAccess:
        return LocalizedKey::guardPermissionFullDiskAccess;
    case TCCPermissionCategory::inputMonitoring:
        return LocalizedKey::guardPermissionInputMonitoring;
    case TCCPermissionCategory::addressBook:
        return LocalizedKey::guardPermissionAddressBook;
    case TCCPermissionCategory::calendar:
        return LocalizedKey::guardPermissionCalendar;
    }
    return LocalizedKey::guardPermissionCamera;
}

LocalizedKey keyOf(FindingCategory category)
{
    switch (category) {
    case FindingCategory::userLaunchAgent:
        return LocalizedKey::guardCategoryUserLaunchAgent;
    case FindingCategory::systemLaunchAgent:
        return LocalizedKey::guardCategorySystemLaunchAgent;
    case FindingCategory::systemLaunchDaemon:
        return LocalizedKey::guardCategorySystemLaunchDaemon;
    case FindingCategory::loginItem:
        return LocalizedKey::guardCategoryLoginItem;
    case FindingCategory::cronJob:
        return LocalizedKey::guardCategoryCronJob;
    case FindingCategory::periodicScript:
        return LocalizedKey::guardCategoryPeriodicScript;
    case FindingCategory::shellProfile:
        return LocalizedKey::guardCategoryShellProfile;
    case FindingCategory::browserExtension:
        return LocalizedKey::guardCategoryBrowserExtension;
    case FindingCategory::malwareSignature:
        return LocalizedKey::guardCategoryMalwareSignature;
    case FindingCategory::suspiciousEntropy:
        return LocalizedKey::guardCategorySuspiciousEntropy;
    case FindingCategory::invalidCodeSignature:
        return LocalizedKey::guardCategoryInvalidCodeSignature;
    case FindingCategory::orphanedService:
        return LocalizedKey::guardCategoryOrphanedService;
    case FindingCategory::authorizationPlugin:
        return LocalizedKey::guardCategoryAuthorizationPlugin;
    case FindingCategory::directoryServicePlugin:
        return LocalizedKey::guardCategoryDirectoryServicePlugin;
    case FindingCategory::eventRule:
        return LocalizedKey::guardCategoryEventRule;
    case FindingCategory::logInOutHook:
        return LocalizedKey::guardCategoryLogInOutHook;
    case FindingCategory::dylibInsert:
        return LocalizedKey::guardCategoryDylibInsert;
    case FindingCategory::dylibProxy:
        return LocalizedKey::guardCategoryDylibProxy;
    case FindingCategory::dockTilePlugin:
        return LocalizedKey::guardCategoryDockTilePlugin;
    case FindingCategory::suspiciousNetworkSocket:
        return LocalizedKey::guardCategorySuspiciousNetworkSocket;
    case FindingCategory::excessivePermission:
        return LocalizedKey::guardCategoryExcessivePermission;
    case FindingCategory::hardwareAccessPrivacy:
        return LocalizedKey::guardCategoryHardwareAccessPrivacy;
    case FindingCategory::suspiciousProcessActivity:
        return LocalizedKey::guardCategorySuspiciousProcessActivity;
    case FindingCategory::preferencePane:
        return LocalizedKey::guardCategoryPreferencePane;
    case FindingCategory::screenSaver:
        return LocalizedKey::guardCategoryScreenSaver;
    case FindingCategory::audioPlugin:
        return LocalizedKey::guardCategoryAudioPlugin;
    case FindingCategory::quicklookPlugin:
        return LocalizedKey::guardCategoryQuicklookPlugin;
    case FindingCategory::spotlightImporter:
        return LocalizedKey::guardCategorySpotlightImporter;
    case FindingCategory::systemExtension:
        return LocalizedKey::guardCategorySystemExtension;
    case FindingCategory::kernelExtension:
        return LocalizedKey::guardCategoryKernelExtension;
    case FindingCategory::startupScript:
        return LocalizedKey::guardCategoryStartupScript;
    case FindingCategory::internetPlugin:
        return LocalizedKey::guardCategoryInternetPlugin;
    case FindingCategory::appExtension:
        return LocalizedKey::guardCategoryAppExtension;
    case FindingCategory::configurationProfile:
        return LocalizedKey::guardCategoryConfigurationProfile;
    case FindingCategory::dnsIntegrityThreat:
        return LocalizedKey::guardCategoryDnsIntegrityThreat;
    case FindingCategory::packedBinary:
        return LocalizedKey::guardCategoryPackedBinary;
    case FindingCategory::rpathHijacking:
        return LocalizedKey::guardCategoryRpathHijacking;
    case FindingCategory::memoryWXViolation:
        return LocalizedKey::guardCategoryMemoryWXViolation;
    case FindingCategory::quarantineUnsigned:
        return LocalizedKey::guardCategoryQuarantineUnsigned;
    case FindingCategory::ransomwareActivity:
        return LocalizedKey::guardCategoryRansomwareActivity;
    case FindingCategory::usbRemovableThreat:
        return LocalizedKey::guardCategoryUsbRemovableThreat;
    case FindingCategory::sudoersIntegrityViolation:
        return LocalizedKey::guardCategorySudoersIntegrityViolation;
    case FindingCategory::privilegedHelperAbuse:
        return LocalizedKey::guardCategoryPrivilegedHelperAbuse;
    }
    return LocalizedKey::guardCategoryUserLaunchAgent;
}

LocalizedKey keyOf(DylibThreatCategory category)
{
    switch (category) {
    case DylibThreatCategory::envInsertLaunchItem:
        return LocalizedKey::guardDylibThreatEnvInsertLaunchItem;
    case DylibThreatCategory::envInsertAppBundle:
        return LocalizedKey::guardDylibThreatEnvInsertAppBundle;
    case DylibThreatCategory::loadedFromTemporaryDir:
        return LocalizedKey::guardDylibThreatLoadedFromTemporaryDir;
    case DylibThreatCategory::loadedUnsignedDylib:
        return LocalizedKey::guardDylibThreatLoadedUnsignedDylib;
    case DylibThreatCategory::reexportProxy:
        return LocalizedKey::guardDylibThreatReexportProxy;
    case DylibThreatCategory::rpathHijackCandidate:
        return LocalizedKey::guardDylibThreatRpathHijackCandidate;
    }
    return LocalizedKey::guardDylibThreatEnvInsertLaunchItem;
}

LocalizedKey keyOf(SystemExtensionKind kind)
{
    switch (kind) {
    case SystemExtensionKind::kernelExtension:
        return LocalizedKey::guardSystemExtensionKindKernel;
    case SystemExtensionKind::endpointSecurity:
        return LocalizedKey::guardSystemExtensionKindEndpointSecurity;
    case SystemExtensionKind::networkExtension:
        return LocalizedKey::guardSystemExtensionKindNetwork;
    case SystemExtensionKind::driverExtension:
        return LocalizedKey::guardSystemExtensionKindDriver;
    case SystemExtensionKind::genericSystemExtension:
        break;
    }
    return LocalizedKey::guardSystemExtensionKindGeneric;
}

LocalizedKey keyOf(HardeningCategory category)
{
    switch (category) {
    case HardeningCategory::systemCore:
        return LocalizedKey::guardHardeningCategorySystemCore;
    case HardeningCategory::dataAtRest:
        return LocalizedKey::guardHardeningCategoryDataAtRest;
    case HardeningCategory::executionPolicy:
        return LocalizedKey::guardHardeningCategoryExecutionPolicy;
    case HardeningCategory::networkDefense:
        return LocalizedKey::guardHardeningCategoryNetworkDefense;
    case HardeningCategory::remoteAccess:
        return LocalizedKey::guardHardeningCategoryRemoteAccess;
    case HardeningCategory::threatIntelligence:
        break;
    }
    return LocalizedKey::guardHardeningCategoryThreatIntelligence;
}

LocalizedKey keyOf(RansomwareIndicatorType type)
{
    switch (type) {
    case RansomwareIndicatorType::knownExtension:
        return LocalizedKey::guardRansomwareIndicatorKnownExtension;
    case RansomwareIndicatorType::ransomNote:
        return LocalizedKey::guardRansomwareIndicatorRansomNote;
    case RansomwareIndicatorType::highEntropyAnomaly:
        return LocalizedKey::guardRansomwareIndicatorHighEntropy;
    case RansomwareIndicatorType::renameBurst:
        return LocalizedKey::guardRansomwareIndicatorRenameBurst;
    case RansomwareIndicatorType::backupTampering:
        break;
    }
    return LocalizedKey::guardRansomwareIndicatorBackupTampering;
}

LocalizedKey keyOf(NetworkFirewallVerdict verdict)
{
    switch (verdict) {
    case NetworkFirewallVerdict::trustedSystem:
        return LocalizedKey::guardFirewallVerdictTrustedSystem;
    case NetworkFirewallVerdict::trustedDeveloper:
        return LocalizedKey::guardFirewallVerdictTrustedDeveloper;
    case NetworkFirewallVerdict::untrustedAlert:
        return LocalizedKey::guardFirewallVerdictUntrustedAlert;
    case NetworkFirewallVerdict::suspiciousThreat:
        break;
    }
    return LocalizedKey::guardFirewallVerdictSuspiciousThreat;
}

LocalizedKey keyOf(SecurityGrade grade)
{
    switch (grade) {
    case SecurityGrade::maximum:
        return LocalizedKey::guardSecurityGradeMaximum;
    case SecurityGrade::good:
        return LocalizedKey::guardSecurityGradeGood;
    case SecurityGrade::moderate:
        return LocalizedKey::guardSecurityGradeModerate;
    case SecurityGrade::elevatedRisk:
        break;
    }
    return LocalizedKey::guardSecurityGradeElevatedRisk;
}

} // namespace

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

QString of(PrivacyDeviceType device)
{
    return t(device == PrivacyDeviceType::camera ? LocalizedKey::guardCamera : LocalizedKey::guardMicrophone);
}

QString of(HardwareDeviceType device)
{
    return t(device == HardwareDeviceType::camera ? LocalizedKey::guardVideoCamera
                                                  : LocalizedKey::guardMicrophone);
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

QString deviceLabel(PrivacyDeviceType device, const QString& deviceName)
{
    const QString name = deviceName.simplified();
    if (device == PrivacyDeviceType::camera && !name.isEmpty())
        return name;
    return of(device);
}

} // namespace zelvix::GuardKindNames
