#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// What kind of thing a finding, an alert or a quarantined item is about (43 kinds).
/// Not ordered: screens that group by category sort the groups themselves.
enum class FindingCategory : unsigned char {
    userLaunchAgent,
    systemLaunchAgent,
    systemLaunchDaemon,
    loginItem,
    cronJob,
    periodicScript,
    shellProfile,
    browserExtension,
    malwareSignature,
    suspiciousEntropy,
    invalidCodeSignature,
    orphanedService,
    authorizationPlugin,
    directoryServicePlugin,
    eventRule,
    logInOutHook,
    dylibInsert,
    dylibProxy,
    dockTilePlugin,
    suspiciousNetworkSocket,
    excessivePermission,
    hardwareAccessPrivacy,
    suspiciousProcessActivity,
    preferencePane,
    screenSaver,
    audioPlugin,
    quicklookPlugin,
    spotlightImporter,
    systemExtension,
    kernelExtension,
    startupScript,
    internetPlugin,
    appExtension,
    configurationProfile,
    dnsIntegrityThreat,
    packedBinary,
    rpathHijacking,
    memoryWXViolation,
    quarantineUnsigned,
    ransomwareActivity,
    usbRemovableThreat,
    sudoersIntegrityViolation,
    privilegedHelperAbuse,
};

namespace FindingCategories {
/// Every case in declaration order.
inline constexpr std::array<FindingCategory, 43> allCases = {
    FindingCategory::userLaunchAgent,
    FindingCategory::systemLaunchAgent,
    FindingCategory::systemLaunchDaemon,
    FindingCategory::loginItem,
    FindingCategory::cronJob,
    FindingCategory::periodicScript,
    FindingCategory::shellProfile,
    FindingCategory::browserExtension,
    FindingCategory::malwareSignature,
    FindingCategory::suspiciousEntropy,
    FindingCategory::invalidCodeSignature,
    FindingCategory::orphanedService,
    FindingCategory::authorizationPlugin,
    FindingCategory::directoryServicePlugin,
    FindingCategory::eventRule,
    FindingCategory::logInOutHook,
    FindingCategory::dylibInsert,
    FindingCategory::dylibProxy,
    FindingCategory::dockTilePlugin,
    FindingCategory::suspiciousNetworkSocket,
    FindingCategory::excessivePermission,
    FindingCategory::hardwareAccessPrivacy,
    FindingCategory::suspiciousProcessActivity,
    FindingCategory::preferencePane,
    FindingCategory::screenSaver,
    FindingCategory::audioPlugin,
    FindingCategory::quicklookPlugin,
    FindingCategory::spotlightImporter,
    FindingCategory::systemExtension,
    FindingCategory::kernelExtension,
    FindingCategory::startupScript,
    FindingCategory::internetPlugin,
    FindingCategory::appExtension,
    FindingCategory::configurationProfile,
    FindingCategory::dnsIntegrityThreat,
    FindingCategory::packedBinary,
    FindingCategory::rpathHijacking,
    FindingCategory::memoryWXViolation,
    FindingCategory::quarantineUnsigned,
    FindingCategory::ransomwareActivity,
    FindingCategory::usbRemovableThreat,
    FindingCategory::sudoersIntegrityViolation,
    FindingCategory::privilegedHelperAbuse,
};

/// The coded form, equal to the case name; stored in the vault and the baseline, so it never changes.
QString rawValue(FindingCategory category);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<FindingCategory> fromRawValue(const QString& raw);
/// The fixed Polish label in the engine's own texts and report; never read back. The screens
/// name a category from the text tables.
QString displayName(FindingCategory category);
} // namespace FindingCategories

} // namespace zelvix
