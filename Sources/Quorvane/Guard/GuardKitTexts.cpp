/*
 * Turns sentences the kit hands over as text into the wording of the localized tables. shown()
 * lets GuardPhrases::read() split a text into a kind and its values, keyOf() picks the table key
 * for the kind, shownValues() renames the values that are themselves kit labels, and t() puts key
 * and values together. Text that read() does not recognize comes back unchanged. shown() and
 * shownValues() call each other when one sentence quotes another. baselineSummary() stands apart:
 * it words a report's counts and reads no phrase. Nothing is kept between calls.
 */
#include "GuardKitTexts.h"

#include "GuardKindNames.h"
#include "GuardPhrase.h"
#include "Text.h"

#include <QStringList>

namespace zelvix::GuardKitTexts {
namespace {

// Each key carries the kind's own name after `guardPhrase`: reasonProfileDNS gives
// guardPhraseReasonProfileDNS. A new kind needs its case here, and an entry in shownValues() as
// well if one of its values is a kit label or a quoted sentence.
LocalizedKey keyOf(GuardPhraseKind kind)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a kind that was added without a key.
    switch (kind) {
    case GuardPhraseKind::titleTamperedSignature:
        return LocalizedKey::guardPhraseTitleTamperedSignature;
    case GuardPhraseKind::titleStartupScript:
        return LocalizedKey::guardPhraseTitleStartupScript;
    case GuardPhraseKind::titleUntrustedKernelExtension:
        return LocalizedKey::guardPhraseTitleUntrustedKernelExtension;
    case GuardPhraseKind::titleOrphanedEntry:
        return LocalizedKey::guardPhraseTitleOrphanedEntry;
    case GuardPhraseKind::titleUnsignedSystemService:
        return LocalizedKey::guardPhraseTitleUnsignedSystemService;
    case GuardPhraseKind::titleSuspiciousProcess:
        return LocalizedKey::guardPhraseTitleSuspiciousProcess;
    case GuardPhraseKind::titleSuspiciousNetworkProcess:
        return LocalizedKey::guardPhraseTitleSuspiciousNetworkProcess;
    case GuardPhraseKind::titleSuspiciousExtension:
        return LocalizedKey::guardPhraseTitleSuspiciousExtension;
    case GuardPhraseKind::titleSuspiciousProfile:
        return LocalizedKey::guardPhraseTitleSuspiciousProfile;
    case GuardPhraseKind::titleUntrustedPermissionApp:
        return LocalizedKey::guardPhraseTitleUntrustedPermissionApp;
    case GuardPhraseKind::titleQuarantine:
        return LocalizedKey::guardPhraseTitleQuarantine;
    case GuardPhraseKind::titleUSBThreat:
        return LocalizedKey::guardPhraseTitleUSBThreat;
    case GuardPhraseKind::titleSudoersViolation:
        return LocalizedKey::guardPhraseTitleSudoersViolation;
    case GuardPhraseKind::titleRootDaemon:
        return LocalizedKey::guardPhraseTitleRootDaemon;
    case GuardPhraseKind::titleRansomwareAlarm:
        return LocalizedKey::guardPhraseTitleRansomwareAlarm;
    case GuardPhraseKind::titleBrokenAppSignature:
        return LocalizedKey::guardPhraseTitleBrokenAppSignature;
    case GuardPhraseKind::titleSuspiciousMachO:
        return LocalizedKey::guardPhraseTitleSuspiciousMachO;
    case GuardPhraseKind::titleWXViolation:
        return LocalizedKey::guardPhraseTitleWXViolation;
    case GuardPhraseKind::titlePackedExecutable:
        return LocalizedKey::guardPhraseTitlePackedExecutable;
    case GuardPhraseKind::titleRpathHijacking:
        return LocalizedKey::guardPhraseTitleRpathHijacking;
    case GuardPhraseKind::titleBlockedSecurityDomain:
        return LocalizedKey::guardPhraseTitleBlockedSecurityDomain;
    case GuardPhraseKind::titleRedirectedSecurityDomain:
        return LocalizedKey::guardPhraseTitleRedirectedSecurityDomain;
    case GuardPhraseKind::titleLoopbackDNSServer:
        return LocalizedKey::guardPhraseTitleLoopbackDNSServer;
    // The first value of this kind is a raw value, which shownValues() parses, and not a label to
    // search for.
    case GuardPhraseKind::titleLibraryThreat:
        return LocalizedKey::guardPhraseTitleLibraryThreat;
    case GuardPhraseKind::alertThreatTitle:
        return LocalizedKey::guardPhraseAlertThreatTitle;
    case GuardPhraseKind::alertThreatMessage:
        return LocalizedKey::guardPhraseAlertThreatMessage;
    case GuardPhraseKind::alertInstallerTitle:
        return LocalizedKey::guardPhraseAlertInstallerTitle;
    case GuardPhraseKind::alertInstallerMessage:
        return LocalizedKey::guardPhraseAlertInstallerMessage;
    case GuardPhraseKind::alertDeviceTitle:
        return LocalizedKey::guardPhraseAlertDeviceTitle;
    case GuardPhraseKind::alertDeviceMessage:
        return LocalizedKey::guardPhraseAlertDeviceMessage;
    case GuardPhraseKind::eventBuiltInMicrophone:
        return LocalizedKey::guardPhraseEventBuiltInMicrophone;
    case GuardPhraseKind::eventDeviceConnected:
        return LocalizedKey::guardPhraseEventDeviceConnected;
    case GuardPhraseKind::eventDeviceDisconnected:
        return LocalizedKey::guardPhraseEventDeviceDisconnected;
    case GuardPhraseKind::eventUnknownApplication:
        return LocalizedKey::guardPhraseEventUnknownApplication;
    case GuardPhraseKind::resetNoIdentifier:
        return LocalizedKey::guardPhraseResetNoIdentifier;
    case GuardPhraseKind::resetForAllPrograms:
        return LocalizedKey::guardPhraseResetForAllPrograms;
    case GuardPhraseKind::resetForProgram:
        return LocalizedKey::guardPhraseResetForProgram;
    case GuardPhraseKind::resetFailed:
        return LocalizedKey::guardPhraseResetFailed;
    // Unlike the three reset kinds above that name a permission, this one and resetAllFailed pass
    // their values through shownValues() untouched.
    case GuardPhraseKind::resetAllForApp:
        return LocalizedKey::guardPhraseResetAllForApp;
    case GuardPhraseKind::resetAllFailed:
        return LocalizedKey::guardPhraseResetAllFailed;
    case GuardPhraseKind::reasonShellFromApp:
        return LocalizedKey::guardPhraseReasonShellFromApp;
    case GuardPhraseKind::reasonHiddenTemporaryFolder:
        return LocalizedKey::guardPhraseReasonHiddenTemporaryFolder;
    case GuardPhraseKind::reasonDeletedProgram:
        return LocalizedKey::guardPhraseReasonDeletedProgram;
    // Only this kind has its first value renamed as a signature verdict; titleTamperedSignature
    // keeps its values as they came.
    case GuardPhraseKind::reasonTamperedSignature:
        return LocalizedKey::guardPhraseReasonTamperedSignature;
    case GuardPhraseKind::reasonReverseShell:
        return LocalizedKey::guardPhraseReasonReverseShell;
    case GuardPhraseKind::reasonSocketFromTemporaryFolder:
        return LocalizedKey::guardPhraseReasonSocketFromTemporaryFolder;
    case GuardPhraseKind::reasonCommandAndControlPort:
        return LocalizedKey::guardPhraseReasonCommandAndControlPort;
    case GuardPhraseKind::reasonSuspiciousListeningPort:
        return LocalizedKey::guardPhraseReasonSuspiciousListeningPort;
    case GuardPhraseKind::reasonSocketFromDeletedProgram:
        return LocalizedKey::guardPhraseReasonSocketFromDeletedProgram;
    case GuardPhraseKind::reasonSocketBrokenSignature:
        return LocalizedKey::guardPhraseReasonSocketBrokenSignature;
    case GuardPhraseKind::reasonExtensionAllSites:
        return LocalizedKey::guardPhraseReasonExtensionAllSites;
    case GuardPhraseKind::reasonExtensionInterception:
        return LocalizedKey::guardPhraseReasonExtensionInterception;
    case GuardPhraseKind::reasonExtensionAdware:
        return LocalizedKey::guardPhraseReasonExtensionAdware;
    case GuardPhraseKind::reasonExtensionSafari:
        return LocalizedKey::guardPhraseReasonExtensionSafari;
    case GuardPhraseKind::reasonProfileRootCertificate:
        return LocalizedKey::guardPhraseReasonProfileRootCertificate;
    case GuardPhraseKind::reasonProfileProxy:
        return LocalizedKey::guardPhraseReasonProfileProxy;
    case GuardPhraseKind::reasonProfileDNS:
        return LocalizedKey::guardPhraseReasonProfileDNS;
    case GuardPhraseKind::reasonProfileContentFilter:
        return LocalizedKey::guardPhraseReasonProfileContentFilter;
    case GuardPhraseKind::scanPreparing:
        return LocalizedKey::guardPhraseScanPreparing;
    case GuardPhraseKind::scanPersistence:
        return LocalizedKey::guardPhraseScanPersistence;
    case GuardPhraseKind::scanFullFileSystem:
        return LocalizedKey::guardPhraseScanFullFileSystem;
    case GuardPhraseKind::scanWholeDisk:
        return LocalizedKey::guardPhraseScanWholeDisk;
    case GuardPhraseKind::scanFileSystems:
        return LocalizedKey::guardPhraseScanFileSystems;
    case GuardPhraseKind::scanChosenPaths:
        return LocalizedKey::guardPhraseScanChosenPaths;
    case GuardPhraseKind::scanCancelled:
        return LocalizedKey::guardPhraseScanCancelled;
    case GuardPhraseKind::scanSummarizing:
        return LocalizedKey::guardPhraseScanSummarizing;
    case GuardPhraseKind::scanCompleted:
        return LocalizedKey::guardPhraseScanCompleted;
    case GuardPhraseKind::scanCompletedFileSystems:
        return LocalizedKey::guardPhraseScanCompletedFileSystems;
    case GuardPhraseKind::scanProcesses:
        return LocalizedKey::guardPhraseScanProcesses;
    case GuardPhraseKind::scanSockets:
        return LocalizedKey::guardPhraseScanSockets;
    case GuardPhraseKind::scanBrowserExtensions:
        return LocalizedKey::guardPhraseScanBrowserExtensions;
    case GuardPhraseKind::scanLibraries:
        return LocalizedKey::guardPhraseScanLibraries;
    case GuardPhraseKind::scanProfiles:
        return LocalizedKey::guardPhraseScanProfiles;
    case GuardPhraseKind::scanNameResolution:
        return LocalizedKey::guardPhraseScanNameResolution;
    case GuardPhraseKind::scanDownloads:
        return LocalizedKey::guardPhraseScanDownloads;
    case GuardPhraseKind::scanRansomware:
        return LocalizedKey::guardPhraseScanRansomware;
    case GuardPhraseKind::scanExternalVolumes:
        return LocalizedKey::guardPhraseScanExternalVolumes;
    case GuardPhraseKind::scanKernelExtensions:
        return LocalizedKey::guardPhraseScanKernelExtensions;
    case GuardPhraseKind::scanRootPermissions:
        return LocalizedKey::guardPhraseScanRootPermissions;
    case GuardPhraseKind::scanQuickFolders:
        return LocalizedKey::guardPhraseScanQuickFolders;
    case GuardPhraseKind::scanPrivacyPermissions:
        return LocalizedKey::guardPhraseScanPrivacyPermissions;
    case GuardPhraseKind::titleARPAnomaly:
        return LocalizedKey::guardPhraseTitleARPAnomaly;
    case GuardPhraseKind::detailsRedirectedDomain:
        return LocalizedKey::guardPhraseDetailsRedirectedDomain;
    case GuardPhraseKind::detailsLoopbackDNS:
        return LocalizedKey::guardPhraseDetailsLoopbackDNS;
    case GuardPhraseKind::detailsARPAnomaly:
        return LocalizedKey::guardPhraseDetailsARPAnomaly;
    }
    // Reached only by a kind that has no case above; it would be worded as titleTamperedSignature.
    return LocalizedKey::guardPhraseTitleTamperedSignature;
}

// A permission the kit named by its Polish label.
QString permissionName(const QString& label)
{
    // Goes back from label to category by trying each one's displayName(), then names the match
    // from the tables. The comparison is exact, case included, so displayName() has to stay
    // identical to the label the kit writes, or the label is shown as it came.
    for (TCCPermissionCategory category : TCCPermissionCategories::allCases)
        if (TCCPermissionCategories::displayName(category) == label)
            return GuardKindNames::of(category);
    // A label that matches no category is kept, so the sentence still names something.
    return label;
}

// A signature verdict the kit named by its Polish label.
QString signatureName(const QString& label)
{
    // The same search as in permissionName(), over the signature statuses: the first status whose
    // displayName() equals the label supplies the name.
    for (CodeSignStatus status : CodeSignStatuses::allCases)
        if (CodeSignStatuses::displayName(status) == label)
            return GuardKindNames::of(status);
    return label;
}

// A device the kit named by its kind's Polish label; a camera's own name stays.
QString deviceName(const QString& label)
{
    // Just these two types are tried, listed by hand; a further device type would need adding here
    // before its label is renamed.
    for (PrivacyDeviceType device : {PrivacyDeviceType::microphone, PrivacyDeviceType::camera})
        if (PrivacyDeviceTypes::displayName(device) == label)
            return GuardKindNames::of(device);
    // Also the normal way out for a device called by its own name, which equals neither label.
    return label;
}

// The values as the screens name them: the kit's kinds by the tables' names, and the kit's
// own sentences quoted inside another (an installer's reason, a watch's process) worded too.
QStringList shownValues(const GuardPhrase& phrase)
{
    // Works on a copy, so the phrase keeps the kit's values. Replacements happen in place: count
    // and order stay the same, and shown() hands them on in that order. The cases index directly,
    // so a phrase has to carry the values its kind uses: two for alertInstallerMessage and
    // alertDeviceMessage, one for the other kinds listed.
    QStringList values = phrase.values;
    switch (phrase.kind) {
    // These four kinds share one rule: the first value is a permission label, and later values, if
    // there are some, stay as they are.
    case GuardPhraseKind::titleUntrustedPermissionApp:
    case GuardPhraseKind::resetForAllPrograms:
    case GuardPhraseKind::resetForProgram:
    case GuardPhraseKind::resetFailed:
        values[0] = permissionName(values[0]);
        break;
    case GuardPhraseKind::titleLibraryThreat:
        values[0] = GuardKindNames::of(*DylibThreatCategories::fromRawValue(values[0]));
        break;
    case GuardPhraseKind::reasonTamperedSignature:
        values[0] = signatureName(values[0]);
        break;
    case GuardPhraseKind::alertInstallerMessage:
        // The second value may be a kit sentence itself, so it goes through the whole of shown()
        // again, with its own kind and values. A quoted reasonTamperedSignature, for example,
        // first has its verdict renamed and is worded, and the finished sentence then becomes this
        // message's second argument. A value that is no kit sentence comes back as it was, which
        // ends the recursion.
        values[1] = shown(values[1]);
        break;
    case GuardPhraseKind::alertDeviceTitle:
        values[0] = deviceName(values[0]);
        break;
    case GuardPhraseKind::alertDeviceMessage:
        // Both values change here, each in its own way: the first is treated as a quoted sentence,
        // the second as a device label.
        values[0] = shown(values[0]);
        values[1] = deviceName(values[1]);
        break;
    // Other kinds keep their values as the kit wrote them. A new kind that carries a label lands
    // here without a compiler warning, and the label would then appear untranslated.
    default:
        break;
    }
    return values;
}

} // namespace

QString shown(const QString& kitText)
{
    // An empty optional means the text is not a kit phrase; it is returned as it is, so free text
    // can be passed in too.
    const std::optional<GuardPhrase> phrase = GuardPhrases::read(kitText);
    if (!phrase)
        return kitText;
    // The arguments follow the order of the phrase's values, and a phrase without values gives an
    // empty vector.
    std::vector<TextArgument> arguments;
    for (const QString& value : shownValues(*phrase))
        arguments.emplace_back(value);
    return t(keyOf(phrase->kind), arguments);
}

// Words each text on its own, so the result has the same length and order as the input, and
// unrecognized texts keep their place.
QStringList shown(const QStringList& kitTexts)
{
    QStringList made;
    for (const QString& text : kitTexts)
        made << shown(text);
    return made;
}

// Each kind of change gets a part only if its list is not empty, in the fixed order added,
// modified, removed. With 3 added, 0 modified and 1 removed items, the summary has two parts, for
// 3 added and 1 removed, and no mention of modified ones.
QString baselineSummary(const BaselineDiffReport& report)
{
    // The unchanged sentence depends on hasChanges() alone; the three lists are looked at only
    // after it.
    if (!report.hasChanges())
        return t(LocalizedKey::guardBaselineSummaryUnchanged);
    QStringList parts;
    if (!report.addedItems.isEmpty())
        parts << t(LocalizedKey::guardBaselineSummaryAdded, report.addedItems.size());
    if (!report.modifiedItems.isEmpty())
        parts << t(LocalizedKey::guardBaselineSummaryModified, report.modifiedItems.size());
    if (!report.removedItems.isEmpty())
        parts << t(LocalizedKey::guardBaselineSummaryRemoved, report.removedItems.size());
    // The separator stands only between parts, so a single kind of change gives its text without a
    // comma.
    return parts.join(QStringLiteral(", "));
}

} // namespace zelvix::GuardKitTexts
