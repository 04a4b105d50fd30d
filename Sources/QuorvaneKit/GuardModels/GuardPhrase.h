#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The sentences the security kit writes into its records in Polish: finding titles, live
/// alerts, privacy-watch events, the outcomes of a privacy-grant reset, the auditors' reasons, a scan's
/// stages, the states of the hardening checks, the vault's refusals. Each is a fixed pattern,
/// Polish text with "%@" where a value goes. Findings, live alerts and the vault's records keep
/// the kind and values (`GuardSentence`), beside the filled Polish text that earlier readers and
/// the findings export rely on; a screen words the sentence in the interface language. The
/// records that keep only the text, and records written before the kind was kept, are read back
/// from it (`GuardPhrases::read`).
enum class GuardPhraseKind : unsigned short {
    // Finding titles.
    titleTamperedSignature,
    titleStartupScript,
    titleUntrustedKernelExtension,
    titleOrphanedEntry,
    titleUnsignedSystemService,
    titleSuspiciousProcess,
    titleSuspiciousNetworkProcess,
    titleSuspiciousExtension,
    titleSuspiciousProfile,
    titleUntrustedPermissionApp,
    /// "<file> (<its first reason>)"; before `titleQuarantine`, whose pattern also gives its
    /// text, and read only when the reason is itself one of these sentences.
    titleQuarantineReason,
    titleQuarantine,
    titleUSBThreat,
    titleSudoersViolation,
    titleRootDaemon,
    titleRansomwareAlarm,
    titleBrokenAppSignature,
    titleSuspiciousMachO,
    titleWXViolation,
    titlePackedExecutable,
    titleRpathHijacking,
    titleBlockedSecurityDomain,
    titleRedirectedSecurityDomain,
    titleLoopbackDNSServer,
    /// "<detection> (<startup entry's name>)"; read only when the detection is one word and
    /// the entry's name is itself one of these sentences (other names read the same in every
    /// language).
    titleDetectionInEntry,
    /// "<loaded-library threat kind>: <library>"; read only when the kind is one of them.
    titleLibraryThreat,
    /// "<system extension kind>: <name>"; read only when the kind is one of them.
    titleSystemExtensionThreat,
    titleTamperedMachO,
    titleSuspiciousInstaller,
    // Live alerts.
    alertThreatTitle,
    alertThreatMessage,
    alertInstallerTitle,
    alertInstallerMessage,
    alertDeviceTitle,
    alertDeviceMessage,
    // Privacy-watch events.
    eventBuiltInMicrophone,
    eventDeviceConnected,
    eventDeviceDisconnected,
    eventUnknownApplication,
    // Privacy-grant resets.
    resetNoIdentifier,
    resetForAllPrograms,
    resetForProgram,
    resetFailed,
    resetAllForApp,
    resetAllFailed,
    // The auditors' reasons for a process, a socket, a browser extension, a profile.
    reasonShellFromApp,
    reasonHiddenTemporaryFolder,
    reasonDeletedProgram,
    reasonTamperedSignature,
    reasonReverseShell,
    reasonSocketFromTemporaryFolder,
    reasonCommandAndControlPort,
    reasonSuspiciousListeningPort,
    reasonSocketFromDeletedProgram,
    reasonSocketBrokenSignature,
    reasonExtensionAllSites,
    reasonExtensionInterception,
    reasonExtensionAdware,
    reasonExtensionSafari,
    reasonProfileRootCertificate,
    reasonProfileProxy,
    reasonProfileDNS,
    reasonProfileContentFilter,
    // What a scan is doing, as its progress names it.
    scanPreparing,
    scanPersistence,
    scanFullFileSystem,
    scanWholeDisk,
    scanFileSystems,
    scanChosenPaths,
    scanCancelled,
    scanSummarizing,
    scanCompleted,
    scanCompletedFileSystems,
    scanProcesses,
    scanSockets,
    scanBrowserExtensions,
    scanLibraries,
    scanProfiles,
    scanNameResolution,
    scanDownloads,
    scanRansomware,
    scanExternalVolumes,
    scanKernelExtensions,
    scanRootPermissions,
    scanQuickFolders,
    scanPrivacyPermissions,
    // A name-resolution threat's title and details.
    titleARPAnomaly,
    detailsRedirectedDomain,
    detailsLoopbackDNS,
    detailsARPAnomaly,
    // Signature detections in a file.
    titleDetectionInFile,
    // Kernel and system extensions.
    reasonKextBrokenSignature,
    reasonKextUnsigned,
    reasonKextUntrustedCertificate,
    reasonSystemExtensionBrokenSignature,
    reasonSystemExtensionUnsigned,
    reasonSystemExtensionOrphaned,
    // Downloads (quarantine marks).
    reasonDownloadBrokenSignature,
    reasonDownloadUnsigned,
    reasonDownloadLocalSignature,
    reasonDownloadNotNotarized,
    reasonDownloadRiskyOrigin,
    /// The word for a download flagged without a reason of its own.
    reasonDownloadSuspiciousObject,
    // External volumes.
    reasonVolumeAutorun,
    reasonVolumeHiddenExecutable,
    reasonVolumeDisguisedExecutable,
    reasonVolumeUnsignedApp,
    // Sudoers and privileged helpers.
    sudoersIssueOwner,
    sudoersIssueMode,
    sudoersIssueNopasswd,
    reasonSudoersOwner,
    reasonSudoersMode,
    reasonSudoersNopasswd,
    reasonHelperTamperedSignature,
    reasonHelperUnsigned,
    reasonHelperUntrustedCertificate,
    reasonHelperOrphaned,
    // Ransomware.
    reasonRansomNote,
    reasonRansomwareExtension,
    reasonHighEntropyDocument,
    reasonRenameBurst,
    // Installer packages.
    reasonInstallerMissing,
    reasonInstallerUnsigned,
    reasonInstallerUntrustedCertificate,
    reasonInstallerSensitivePath,
    reasonInstallerHeaderCommand,
    installerPartlyCheckedEntries,
    installerPartlyCheckedBytes,
    installerPartlyCheckedTime,
    /// The certificate a signed installer's signature names when it names none.
    installerUnknownAuthority,
    // Executables (Mach-O, ELF).
    reasonPackedExecutable,
    reasonWXSegment,
    reasonRpathHijacking,
    /// The counterpart on ELF files: `DT_RPATH` and `DT_RUNPATH` entries.
    reasonElfRunPathHijacking,
    // Startup and persistence entries.
    reasonPersistenceOrphaned,
    reasonPersistenceHiddenFolder,
    reasonPersistenceDownloadAndRun,
    reasonPersistenceBase64Payload,
    reasonPersistenceTemporaryFolder,
    reasonPersistenceOsascript,
    reasonPersistenceLibraryInjection,
    reasonPersistencePlistOversize,
    reasonPersistencePlistDamaged,
    reasonAppExtensionUntrusted,
    reasonAppExtensionOrphaned,
    reasonEmondRule,
    reasonEmondCommand,
    reasonLoginHook,
    reasonLoginHookOrphaned,
    reasonAppLibraryInjection,
    reasonEmbeddedLoginItemUntrusted,
    reasonBackgroundItemsOversize,
    reasonCronInterpreter,
    reasonShellStartupDownload,
    reasonObfuscatedEval,
    reasonRcLocal,
    reasonLaunchdConf,
    reasonRcCleanup,
    reasonLegacyStartupItem,
    reasonQuickLookUntrusted,
    reasonQuickLookForeign,
    reasonQuickLookOrphaned,
    reasonSpotlightUntrusted,
    reasonSpotlightForeign,
    reasonSpotlightOrphaned,
    reasonInternetPluginUntrusted,
    reasonInternetPluginInHome,
    reasonInternetPluginOutdated,
    reasonSystemExtensionEntryOrphaned,
    reasonSystemExtensionEntryUntrusted,
    reasonSystemExtensionNoTeam,
    reasonKextEntryOrphaned,
    reasonKextEntryThirdParty,
    reasonKextEntryUntrusted,
    // Hardening checks.
    hardeningSIP,
    hardeningSIPPassed,
    hardeningSIPFailed,
    hardeningFileVault,
    hardeningFileVaultPassed,
    hardeningFileVaultFailed,
    hardeningGatekeeper,
    hardeningGatekeeperPassed,
    hardeningGatekeeperFailed,
    hardeningFirewall,
    hardeningFirewallPassed,
    hardeningFirewallFailed,
    hardeningStealth,
    hardeningStealthPassed,
    hardeningStealthFailed,
    hardeningSSH,
    hardeningSSHPassed,
    hardeningSSHFailed,
    hardeningAutoUpdates,
    hardeningAutoUpdatesPassed,
    hardeningAutoUpdatesFailed,
    hardeningEnabledHere,
    hardeningAutomaticHere,
    hardeningStealthPassedHere,
    hardeningStealthFailedHere,
    // The checks' advice.
    hardeningSIPAdvice,
    hardeningFileVaultAdvice,
    hardeningGatekeeperAdvice,
    hardeningFirewallAdvice,
    hardeningStealthAdvice,
    hardeningSSHAdvice,
    hardeningAutoUpdatesAdvice,
    hardeningOptimal,
    hardeningNoAdviceHere,
    // The vault's refusals.
    refusalProtectedBySIP,
    refusalSystemResource,
    refusalSymlinkTraversal,
    refusalInvalidPath,
    refusalTooManyFiles,
    refusalOperatingSystemPath,
    refusalProtectedFolder,
    refusalApplicationData,
    refusalOtherUsersItem,
    refusalStartupDestination,
    vaultFileNotFound,
    vaultDestinationExists,
    vaultPermissionDenied,
    vaultMetadataCorrupted,
    vaultAdministratorRequired,
    vaultIOError,
    vaultMoveFailed,
    vaultPayloadMissing,
    vaultOriginalPathTaken,
    refusalEmptyPath,
    // Loaded libraries, privacy grants, hardware use.
    reasonLaunchItemLibraryInjection,
    reasonAppEnvironmentLibrary,
    reasonLibraryFromTemporaryFolder,
    reasonLibraryReexportProxy,
    reasonLibraryUntrusted,
    reasonGrantOrphaned,
    reasonGrantUntrustedApp,
    reasonGrantHighUntrusted,
    reasonGrantTemporaryFolder,
    nameLibraryFromTemporaryFolder,
    nameUnsignedLibrary,
    // Startup and persistence entries' names, and the scanner's own reasons.
    nameAppExtension,
    nameAuthorizationPlugin,
    nameEmondRule,
    nameLibraryInjection,
    nameCronLine,
    nameQuickLookPlugin,
    nameSpotlightImporter,
    nameInternetPlugin,
    nameDockTilePlugin,
    namePreferencePane,
    nameScreenSaver,
    nameAudioDriver,
    nameStartupScript,
    nameLegacyStartupItem,
    nameSystemExtension,
    nameKernelDriver,
    nameSystemdDropIn,
    nameSystemdUnit,
    nameXdgAutostart,
    nameUdevRule,
    nameKernelModule,
    nameModprobeCommand,
    reasonEnvironmentPreload,
    reasonPamRunsProgram,
    reasonPamForeignModule,
    reasonAuthorizationPluginForeign,
    reasonDirectoryVendorPlugin,
    reasonPeriodicScriptCustom,
    // The signature engine's descriptions of its known threats and rules.
    signatureAtomicStealer,
    signatureRustBucket,
    signatureSilverSparrow,
    signaturePirrit,
    signatureDazzleSpy,
    signatureGeacon,
    signatureJokerSpy,
    signatureCuckoo,
    signatureCloudMensis,
    signatureMacStealer,
    signatureAtomicStealerSecond,
    signatureObjCShellz,
    signatureAdload,
    signatureShlayer,
    signatureBundlore,
    signatureKeydnap,
    signatureEicarTestFile,
    ruleKeychainHarvester,
    ruleCryptoWalletTargeting,
    ruleReverseShellScript,
    ruleRemoteScriptExecution,
    ruleCobaltStrikeGeacon,
    ruleAdwareFamilyPatterns,
    ruleTCCDatabaseAccess,
    ruleBrowserCredentialHarvester,
    ruleObfuscatedScriptExecution,
    signatureKnownFamilyName,
    // The helper daemon's refusals and errors.
    helperSourceOutside,
    helperTraversal,
    helperDestinationOutside,
    helperSourceMissing,
    helperSourceSymlink,
    helperQuarantineError,
    helperTargetOutside,
    helperVaultPath,
    helperVaultMissing,
    helperRestoreError,
    helperNotAuthorized,
    helperNoAuthority,
    helperNotMounted,
    helperNotListed,
    helperArgumentRefused,
    helperOperationFailed,
    // The volume a removable-media finding was found on.
    reasonVolumeName,
    // What changed in a startup entry since the baseline.
    baselineDigestChanged,
    baselineSignatureChanged,
    baselineExecutableChanged,
};

/// One sentence read back: its kind and its values in the pattern's order.
struct GuardPhrase
{
    GuardPhraseKind kind;
    QStringList values;

    friend bool operator==(const GuardPhrase&, const GuardPhrase&) = default;
};

namespace GuardPhrases {

inline constexpr int kindCount = int(GuardPhraseKind::baselineExecutableChanged) + 1;

/// The Polish pattern of `kind`.
QString pattern(GuardPhraseKind kind);
/// The Polish sentence: the pattern with its "%@" replaced by `values` in order (a missing
/// value is left empty).
QString text(GuardPhraseKind kind, const QStringList& values = {});
/// The first kind, in declaration order, whose pattern gives exactly `text`, with its values;
/// nothing for a text no pattern gives. A value ends at the first occurrence of the pattern's
/// next literal; the text after the last value must be the pattern's tail.
std::optional<GuardPhrase> read(const QString& text);
/// The values that fill `pattern` to `text` by the rule of `read`, or nothing.
std::optional<QStringList> match(const QString& pattern, const QString& text);

} // namespace GuardPhrases

} // namespace zelvix
