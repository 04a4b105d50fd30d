// Checks that no text of the seven tables names a thing only a Mac has, unless its key is
// listed below with the reason it may: a screen here names this computer, Linux, the tools
// and places this system uses, or says that a thing is not available on this system.

#include "texts/Localization.h"
#include "texts/LocalizedKey.h"
#include "preferences/Settings.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

using namespace zelvix;

namespace {

/// Words that name a Mac thing, with their Polish and Czech endings ("Maca", "Macu",
/// "Finderze").
const QList<QRegularExpression>& macOnlyWords()
{
    // The patterns compile once, on the first call, and the same list then serves each table and
    // text scanned.
    static const QList<QRegularExpression> words = [] {
        QList<QRegularExpression> list;
        // Matching is case sensitive, and most short names are closed by a word boundary on both
        // sides. That keeps "MAC address" and "Machine" out of the Mac pattern while "Macu" passes
        // through its optional ending. \bFinder is left open at the end on purpose, because the
        // inflected "Finderze" has to match too. When adding a word, decide which of the two forms
        // it needs and add a row to TheWordListFindsWhatItIsFor.
        for (const char* pattern :
             {R"(\bMac(a|u|em|iem|owi|y|ów)?\b)", R"(\bmacOS\b)", R"(\bMacintosh\b)", R"(\bFinder)", R"(\bAPFS\b)",
              R"(Touch ID)", R"(mDNSResponder)", R"(Spotlight)", R"(\blaunchd\b)", R"(\blaunchctl\b)", R"(\bXNU\b)",
              R"(\bvnodes?\b)", R"(proc_pid)", R"(\batsutil\b)", R"(\bqlmanage\b)", R"(\blsregister\b)",
              R"(\bdscacheutil\b)", R"(Full Disk Access)", R"(System Events)", R"(System Settings)",
              R"(Apple Mail)", R"(\bchflags\b)", R"(Time Machine)", R"(Gatekeeper)", R"(FileVault)",
              R"(XProtect)", R"(Homebrew)", R"(Xcode)", R"(Safari)", R"(~?/Library\b)", R"(\bkexts?\b)",
              R"(\bApple\b)", R"(\bTCC\b)", R"(\bMDM\b)", R"(LaunchServices)", R"(SystemUIServer)", R"(FaceTime)",
              R"(iCloud)", R"(Quick ?Look)"})
            list << QRegularExpression(QString::fromLatin1(pattern));
        return list;
    }();
    return words;
}

// Why a key may keep a Mac word. Each reason is true of the screen or record the key lives in.
constexpr const char* macPlace =
    "names the Mac place its screen or row looks for; here the list stays empty or the row reports that its "
    "tool could not run";
// Unlike macPlace, which covers texts visible on an empty screen or row, this reason fits only
// wording that needs an actual finding before it appears.
constexpr const char* macFinding =
    "words a finding, reason or refusal that only a Mac file or place raises; never shown without one";
constexpr const char* threatFamily = "describes a known threat family built for macOS, true wherever its file is found";
constexpr const char* machOVerdict =
    "a signature verdict or trust level of a Mach-O file, which this system still reads and judges";
constexpr const char* unavailableCheck = "labels a check that reads \"not available on this system\" here";
constexpr const char* macAdvice =
    "advises on a check only a Mac's own tool answered; a check this system answers or cannot run advises "
    "\"not available on this system\" instead";
// This is the reason used on the rows that set polishOnly, so the same keys are still scanned in
// the other languages.
constexpr const char* storedPolish =
    "in Polish the security kit's own stored sentence shows exactly as written, so records read back";
constexpr const char* unshown = "no screen shows it";
constexpr const char* macDatabaseOnly =
    "shown only where the Mac's privacy database exists; without it the probe finds nothing to ask for";
constexpr const char* welcomeRow =
    "titles the welcome screen's row, shown only where the Mac's privacy database exists; elsewhere the "
    "screen names it once beside \"not available on this system\"";
constexpr const char* hiddenRow =
    "titles a maintenance row or palette entry, or words its result, shown only where this machine has its tool or "
    "folder; elsewhere the section names it once beside \"not available on this system\"";
constexpr const char* macSection =
    "lives in a Guard hub section that reads only a Mac place; where that place is absent the section shows only "
    "\"not available on this system\"";
constexpr const char* macOnlyMessage =
    "shown only after an AppleScript or System Settings step that this system never takes";

// One excused key. The first test skips the whole text of such a key, whichever Mac words it
// holds, so a row here is broader than a ScreenAllowance, which excuses one word at a time.
struct Allowance
{
    // Compared whole and case sensitively with the entry's key, so a misspelt key would excuse
    // nothing. The second test catches that by looking the key up in LocalizedKeys.
    const char* key;
    // Takes no part in deciding what passes. It is there for the reader, and the second test only
    // demands that it is not empty.
    const char* reason;
    /// Only the Polish text may keep the word (the other languages name the counterpart).
    bool polishOnly = false;
};

// Rows with two values leave polishOnly false and are excused in each language. Rows ending in
// true are excused in Polish alone: guardPhraseScanDownloads is skipped in the Polish table but
// still scanned in the English one. Each key may stand here once, and its row has to go when the
// texts stop naming a Mac thing, or the second test fails.
const Allowance allowances[] = {
    {"actionReindexSpotlight", hiddenRow},
    {"resultSpotlightReindexing", hiddenRow},
    {"actionThinSnapshots", hiddenRow},
    {"resultSnapshotsThinned", hiddenRow},
    {"actionPurgeAPFSSnapshots", hiddenRow},
    {"resultAPFSSnapshotsPurged", hiddenRow},
    {"purgeSnapshotsConfirmMessage", hiddenRow},
    {"actionVacuumMailAlreadyOptimized", hiddenRow},
    {"actionVacuumMailCloseMail", hiddenRow},
    {"commandPaletteVacuumMailTitle", hiddenRow},
    {"actionResetSimulators", hiddenRow},
    {"resetSimulatorsConfirmMessage", hiddenRow},
    {"actionCleanHomebrew", hiddenRow},
    {"resultHomebrewCleaned", hiddenRow},
    {"resultQuickLookResetFailed", macPlace},
    {"categoryXcodeArchives", macPlace},
    {"scanItemXcodeArchives", macPlace},
    {"spaceHogsZoneDevDesc", macPlace},
    {"spaceHogsZoneSnapshots", macPlace},
    {"spaceHogsActionThinSnapshots", macPlace},
    {"cleanupTabShortSnapshots", macPlace},
    {"apfsSnapshotsTabTitle", macPlace},
    {"systemReportTextSnapshots", macPlace},
    {"soundLibraryTitle", macPlace},
    {"soundLibraryEmptyMessage", macPlace},
    {"soundLibrarySystemLoops", macPlace},
    {"soundLibrarySystemLoopsAbout", macPlace},
    {"soundLibraryUserLoops", macPlace},
    {"auditReportPermissionsHeading", macPlace},
    {"auditReportNoPermissions", macPlace},
    {"guardPermissionFullDiskAccess", macPlace},
    {"guardFullDiskAccessRequired", macPlace},
    {"guardFullDiskAccessExplanation", macPlace},
    {"guardKextSubtitle", macSection},
    {"guardKextClean", macSection},
    {"guardPhraseScanKernelExtensions", macPlace},
    {"actionRebuildLaunchServices", hiddenRow},
    {"resultLaunchServicesRebuilt", hiddenRow},
    {"guardSectionPermissions", macSection},
    {"guardSectionPermissionsSubtitle", macSection},
    {"guardPermissionsPlaceholder", macSection},
    {"guardPhraseResetAllForApp", macSection},
    {"guardSectionProfiles", macSection},
    {"guardSectionProfilesSubtitle", macSection},
    {"guardProfilesSummary", macSection},
    {"guardProfilesLoading", macSection},
    {"guardProfilesTitle", macSection},
    {"guardPhraseScanPrivacyPermissions", macPlace},
    {"guardPhraseScanProfiles", macPlace},
    {"auditReportMorePermissions", macPlace},
    {"auditReportProfilesHeading", macPlace},
    {"auditReportProfilesMDM", macPlace},
    {"guardCategoryExcessivePermission", macFinding},
    {"guardCategoryConfigurationProfile", macFinding},
    {"guardPhraseRuleTCCDatabaseAccess", macFinding},
    {"guardExtensionLegacySafari", macFinding},
    {"guardPhraseReasonQuickLookOrphaned", macFinding},
    {"guardPhraseReasonQuickLookForeign", macFinding},
    {"guardPhraseNameQuickLookPlugin", macFinding},
    {"guardCategoryQuicklookPlugin", macFinding},
    {"extensionsSubtitle", macPlace},
    {"guardCategorySpotlightImporter", macFinding},
    {"guardCategoryKernelExtension", macFinding},
    {"guardSystemExtensionKindKernel", macFinding},
    {"guardPhraseTitleUntrustedKernelExtension", macFinding},
    {"guardPhraseNameSpotlightImporter", macFinding},
    {"guardPhraseDetailsRedirectedDomain", macFinding},
    {"guardPhraseReasonKextBrokenSignature", macFinding},
    {"guardPhraseReasonKextUnsigned", macFinding},
    {"guardPhraseReasonKextUntrustedCertificate", macFinding},
    {"guardPhraseReasonSystemExtensionUnsigned", macFinding},
    {"guardPhraseReasonDownloadUnsigned", macFinding},
    {"guardPhraseReasonDownloadLocalSignature", macFinding},
    {"guardPhraseReasonDownloadNotNotarized", macFinding},
    {"guardPhraseReasonHelperUnsigned", macFinding},
    {"guardPhraseReasonHelperOrphaned", macFinding},
    {"guardPhraseReasonInstallerUnsigned", macFinding},
    {"guardPhraseReasonAppExtensionUntrusted", macFinding},
    {"guardPhraseReasonEmbeddedLoginItemUntrusted", macFinding},
    {"guardPhraseReasonLaunchdConf", macFinding},
    {"guardPhraseReasonLegacyStartupItem", macFinding},
    {"guardPhraseReasonQuickLookUntrusted", macFinding},
    {"guardPhraseReasonSpotlightUntrusted", macFinding},
    {"guardPhraseReasonSpotlightForeign", macFinding},
    {"guardPhraseReasonSpotlightOrphaned", macFinding},
    {"guardPhraseReasonInternetPluginUntrusted", macFinding},
    {"guardPhraseReasonSystemExtensionEntryUntrusted", macFinding},
    {"guardPhraseReasonKextEntryOrphaned", macFinding},
    {"guardPhraseReasonKextEntryThirdParty", macFinding},
    {"guardPhraseReasonKextEntryUntrusted", macFinding},
    {"guardPhraseReasonLaunchItemLibraryInjection", macFinding},
    {"guardPhraseReasonLibraryReexportProxy", macFinding},
    {"guardPhraseReasonLibraryUntrusted", macFinding},
    {"guardPhraseReasonDirectoryVendorPlugin", macFinding},
    {"guardRansomwareIndicatorBackupTampering", macFinding},
    {"guardPhraseSignatureSilverSparrow", threatFamily},
    {"guardPhraseSignatureGeacon", threatFamily},
    {"guardPhraseSignatureJokerSpy", threatFamily},
    {"guardPhraseSignatureAtomicStealerSecond", threatFamily},
    {"guardPhraseSignatureKeydnap", threatFamily},
    {"guardPhraseSignatureKnownFamilyName", threatFamily},
    {"guardSignatureAppleSystem", machOVerdict},
    {"guardSignatureAppStore", machOVerdict},
    {"guardFirewallVerdictTrustedSystem", machOVerdict},
    {"guardIntegrityGatekeeper", unavailableCheck},
    {"guardPhraseHardeningGatekeeper", unavailableCheck},
    {"guardPhraseHardeningGatekeeperPassed", unavailableCheck},
    {"guardPhraseHardeningStealthPassed", unavailableCheck},
    {"guardPhraseHardeningStealthFailed", unavailableCheck},
    {"guardPhraseHardeningSIPAdvice", macAdvice},
    {"guardPhraseHardeningFileVaultAdvice", macAdvice},
    {"guardPhraseHardeningGatekeeperAdvice", macAdvice},
    {"guardPhraseHardeningFirewallAdvice", macAdvice},
    {"guardPhraseHardeningSSHAdvice", macAdvice},
    {"guardPhraseHardeningAutoUpdatesAdvice", macAdvice},
    {"memoryGPUUnifiedSubtitle", unshown},
    {"loginItemsManagerNeedsAutomation", macOnlyMessage},
    {"errorAuthNotAuthorized", macOnlyMessage},
    {"fdaBannerTitle", macDatabaseOnly},
    {"welcomePermFullDiskAccess", welcomeRow},
    {"guardPhraseScanDownloads", storedPolish, true},
    {"guardPhraseScanWholeDisk", storedPolish, true},
    {"auditReportUnnamedComputer", storedPolish, true},
    {"guardPhraseHardeningFileVault", storedPolish, true},
    {"guardPhraseHardeningAutoUpdates", storedPolish, true},
    {"guardPhraseHardeningAutoUpdatesPassed", storedPolish, true},
    {"guardPhraseBaselineSignatureChanged", storedPolish, true},
};

/// Screens named after the Mac tool they examine may name it; each keeps its keys under one
/// prefix.
struct ScreenAllowance
{
    // Matched at the start of the key, case sensitively. A key such as "resultSpotlightReindexing"
    // does not begin with "spotlight", so it needs its own row in allowances.
    const char* keyPrefix;
    // Matched at the start of the word found, so "Apple" also covers the longer hit "Apple Mail".
    const char* word;
};
// A prefix is repeated once for each word it may use, and a hit passes when one row fits both its
// key and its word. These rows are not checked for staleness by the second test, which walks only
// allowances.
const ScreenAllowance screenAllowances[] = {
    {"spotlight", "Spotlight"},       // the Spotlight doctor
    {"timeMachine", "Time Machine"},  // the Time Machine exclusions
    {"timeMachine", "Xcode"},         // … and the categories it offers to exclude
    {"timeMachine", "Homebrew"},
    {"timeMachine", "Apple"},
    {"snapshots", "APFS"},            // the local snapshots screen
    {"snapshots", "Time Machine"},
    {"snapshots", "macOS"},
};

// Scans the table from the top and returns the first row with exactly this key, or nullptr when
// the key is not listed. The pointer leads into the constant table, so it stays valid for the
// whole run.
const Allowance* allowanceOf(const QString& key)
{
    // Taken by reference, because the address of the element is what gets returned; a copy would
    // die with the loop.
    for (const Allowance& allowance : allowances)
        if (key == QLatin1String(allowance.key))
            return &allowance;
    return nullptr;
}

// Tells whether a screen's own prefix excuses this one word. Key and word must fit in the same
// row: under a "snapshots" key "APFS" passes, while "Xcode" does not, since Xcode is granted to
// "timeMachine" only.
bool screenMayName(const QString& key, const QString& found)
{
    for (const ScreenAllowance& allowance : screenAllowances)
        if (key.startsWith(QLatin1String(allowance.keyPrefix)) && found.startsWith(QLatin1String(allowance.word)))
            return true;
    return false;
}

// Collects each hit of each pattern, grouped in the order of the pattern list and not in the order
// of the text. Patterns do not exclude one another, so "Apple Mail" gives two hits, one for the
// full name and one for "Apple". An empty list means that the text names no Mac thing known here.
QStringList macWordsIn(const QString& text)
{
    QStringList found;
    for (const QRegularExpression& word : macOnlyWords()) {
        // A text may name the same thing several times, so all matches are walked. Capture 0 is
        // the whole match, which makes the failure message show "Macu" with its ending and not
        // just the ending group.
        auto matches = word.globalMatch(text);
        while (matches.hasNext())
            found << matches.next().captured(0);
    }
    return found;
}

} // namespace

// Scans each language's table and lets a word through in two steps: first a row in allowances
// excuses the whole key, then screenAllowances may excuse the single word. What is left is
// reported with its language, key and text.
TEST(MacOnlyWordsTest, NoTextNamesAMacThingWithoutItsReason)
{
    for (AppLanguage language : AppLanguages::allCases) {
        const bool polish = language == AppLanguage::polish;
        for (const auto& entry : Localization::rawEntries(language)) {
            const Allowance* allowance = allowanceOf(entry.key);
            // A polishOnly row skips the entry only while the Polish table is being read. In any
            // other language the entry falls through to the scan as if it had no row.
            if (allowance && (!allowance->polishOnly || polish))
                continue;
            for (const QString& found : macWordsIn(entry.text)) {
                // Judged for each word, so a "spotlight" key that also names the Finder is still
                // reported for the Finder.
                if (screenMayName(entry.key, found))
                    continue;
                // A non-fatal failure, so one run lists all the offending texts instead of
                // stopping at the first.
                ADD_FAILURE() << AppLanguages::rawValue(language).toStdString() << " " << entry.key.toStdString()
                              << " names \"" << found.toStdString() << "\": \"" << entry.text.toStdString() << "\"";
            }
        }
    }
}

// Keeps the allowance table honest: each key must exist, stand there once, carry a reason and
// still name a Mac thing. Without this, outdated rows would silently excuse words added to those
// texts later.
TEST(MacOnlyWordsTest, EveryAllowanceIsAKnownKeyThatStillNeedsIt)
{
    // Only English and Polish are consulted. A row needed solely by another language's text would
    // therefore be reported as no longer needed.
    QHash<QString, QString> english;
    QHash<QString, QString> polish;
    for (const auto& entry : Localization::rawEntries(AppLanguage::english))
        english.insert(entry.key, entry.text);
    for (const auto& entry : Localization::rawEntries(AppLanguage::polish))
        polish.insert(entry.key, entry.text);
    QSet<QString> seen;
    for (const Allowance& allowance : allowances) {
        const QString key = QString::fromLatin1(allowance.key);
        EXPECT_TRUE(LocalizedKeys::fromRawValue(key).has_value()) << allowance.key;
        // allowanceOf stops at the first match, so a second row for the same key would never take
        // effect, even with a different reason or flag.
        EXPECT_FALSE(seen.contains(key)) << allowance.key << " twice";
        seen.insert(key);
        // Wrapped in std::string so that the characters are compared; two const char pointers
        // would be compared by address.
        EXPECT_NE(std::string(allowance.reason), std::string()) << allowance.key;
        // A key whose texts no longer name a Mac thing leaves the list.
        const QString text = allowance.polishOnly ? polish.value(key) : english.value(key) + polish.value(key);
        // For an ordinary row a hit in either language is enough, as the two texts are searched
        // joined. For a polishOnly row the Polish text alone must have one. QHash::value gives an
        // empty string for a key it does not hold, so a key absent from the tables fails here as
        // well.
        EXPECT_FALSE(macWordsIn(text).isEmpty()) << allowance.key << " no longer names a Mac thing";
        // The flag claims that English uses the counterpart, so a Mac word in the English text
        // contradicts the row. screenAllowances is not consulted here.
        if (allowance.polishOnly)
            EXPECT_TRUE(macWordsIn(english.value(key)).isEmpty()) << allowance.key << ": English names the counterpart";
    }
}

// Guards the patterns themselves. A pattern that stopped matching would let the first test pass
// without checking anything, and one that matched too much would flag harmless texts.
TEST(MacOnlyWordsTest, TheWordListFindsWhatItIsFor)
{
    // The rows with 0 matter as much as the hits. "Mach XNU footprint" counts 1 because "Mach"
    // fails the boundary after "Mac" and only XNU matches. "TCCs, MDMs" counts 0 because the
    // plural s breaks the closing boundary. "Quick Look" and "QuickLook" both count 1 through the
    // optional space of a single pattern.
    const struct
    {
        const char* text;
        // Hits summed over all patterns, so a sample that two patterns match would need 2 here.
        int count;
    } cases[] = {
        {"More about this Mac", 1},
        {"Więcej o tym Macu", 1},
        {"Pokaż w Finderze", 1},
        {"Reset the mDNSResponder resolver", 1},
        {"Mach XNU footprint", 1},
        {"%d vnodes • %d sockets", 1},
        {"MAC address", 0},
        {"Machine learning caches", 0},
        {"Flush the systemd-resolved cache (resolvectl)", 0},
        {"Linux ELF", 0},
        {"Register of the apps' TCC permissions", 1},
        {"Configuration profiles and MDM supervision", 1},
        {"Rebuild Open With database (LaunchServices)", 1},
        {"FaceTime camera and microphone", 1},
        {"TCCs, MDMs", 0},
        {"Quick Look", 1},
        {"Wtyczka QuickLook: %@", 1},
        {"Preview", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(macWordsIn(QString::fromUtf8(c.text)).size(), c.count) << c.text;
}
