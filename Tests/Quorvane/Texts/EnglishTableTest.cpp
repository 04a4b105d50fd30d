// Checks that the English table, the base every other language falls back to, reads in
// English: no Polish letter and none of a few everyday Polish words that no English text uses.

#include "Localization.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace zelvix;

namespace {

// Keys whose English text is still Polish while its English lands on another branch. A key
// leaves this list as soon as its English text is in; the list ends empty.
const std::vector<const char*> keysStillPolishInEnglish = {
    "guardCustomScanPrompt",
    "guardShieldDownloadsSubtitle",
    "guardShieldPrivacy",
    "guardShieldPrivacySubtitle",
    "guardShieldNetwork",
    "guardShieldNetworkSubtitle",
    "guardShieldRansomwareSubtitle",
    "guardShieldUSB",
    "guardShieldUSBSubtitle",
    "guardShieldQuarantineSubtitle",
    "guardBadgeMedium",
    "guardSeverityMedium",
    "guardSignatureDeveloperIDUnnotarized",
    "guardSignatureSelfSigned",
    "guardSignatureInvalidSignature",
    "guardSignatureUnsigned",
    "guardIntegrityOn",
    "guardIntegrityOff",
    "guardIntegritySIP",
    "guardIntegritySIPOn",
    "guardIntegritySIPOff",
    "guardIntegrityGatekeeperOn",
    "guardIntegrityGatekeeperOff",
    "guardIntegrityFileVault",
    "guardIntegrityFileVaultOn",
    "guardIntegrityFileVaultOff",
    "guardIntegrityFirewallOn",
    "guardIntegrityFirewallOff",
    "guardIntegrityStealthOn",
    "guardIntegrityStealthOff",
    "guardAlertsMore",
    "guardScanCounter",
    "guardScanPhaseValidatingSignatures",
    "guardScanPhaseEvaluatingSignatures",
    "guardScanPhaseScanningFileSystem",
    "guardScanPhaseCompleted",
    "guardScanPhaseCancelled",
    "guardScanPhaseFailed",
    "guardScanSummary",
    "guardScanSummaryThreats",
    "guardScanSummaryClean",
    "guardBaselineItems",
    "guardBaselineNone",
    "guardBaselineSaved",
    "guardBaselineSaveFailed",
    "guardBaselineMissing",
    "guardBaselineChanged",
    "guardBaselineUnchanged",
    "guardBaselineCleared",
    "guardBaselineClearFailed",
    "guardFindingsFilterAll",
    "guardFindingsAllClean",
    "guardFindingsNoneAtLevel",
    "guardCategoryUserLaunchAgent",
    "guardCategoryShellProfile",
    "guardCategoryBrowserExtension",
    "guardCategoryMalwareSignature",
    "guardCategoryInvalidCodeSignature",
    "guardCategoryOrphanedService",
    "guardCategoryDirectoryServicePlugin",
    "guardCategoryEventRule",
    "guardCategoryDylibInsert",
    "guardCategorySuspiciousNetworkSocket",
    "guardCategoryHardwareAccessPrivacy",
    "guardCategoryQuicklookPlugin",
    "guardCategoryKernelExtension",
    "guardCategoryAppExtension",
    "guardCategoryDnsIntegrityThreat",
    "guardCategoryPackedBinary",
    "guardCategoryRpathHijacking",
    "guardCategoryQuarantineUnsigned",
    "guardCategoryUsbRemovableThreat",
    "guardCategorySudoersIntegrityViolation",
    "guardQuarantineAllQuestion",
    "guardDetailRule",
    "guardDetailSigner",
    "guardDetailDetected",
    "guardDetailsCollapse",
    "guardDetailsExpand",
    "guardGraphExecutable",
    "guardGraphNoData",
    "guardGraphNoCertificate",
    "guardGraphNoTeamID",
    "guardGraphHeuristicMatch",
    "guardMissingPath",
    "guardProcessTreeTitle",
    "guardProcessTotalMemory",
    "guardProcessOnlySuspicious",
    "guardProcessAll",
    "guardProcessLoading",
    "guardProcessEmpty",
    "guardProcessNoneSuspicious",
    "guardProcessTerminated",
    "guardProcessTerminateFailed",
    "guardProcessBinaryUnreadable",
    "guardConnectionsTitle",
    "guardConnectionsListening",
    "guardConnectionsLoading",
    "guardConnectionsEmpty",
    "guardDeviceIdle",
    "guardMicrophoneNone",
    "guardMicrophoneInUse",
    "guardCameraNone",
    "guardCameraInUse",
    "guardDeviceEventEnded",
    "guardDeviceAccessed",
    "guardExtensionsTitle",
    "guardExtensionsLoading",
    "guardExtensionsEmpty",
    "guardPermissionsTitle",
    "guardPermissionCamera",
    "guardPermissionMicrophone",
    "guardPermissionAccessibility",
    "guardPermissionFullDiskAccess",
    "guardDormantTitle",
    "guardDormantRevoked",
    "guardDormantRevokeFailed",
    "guardDownloadedBy",
    "guardDownloadOrigin",
    "guardVolumeThreatsFound",
    "guardRansomwareScanned",
    "guardRansomwareIndicators",
    "guardProfilesSummary",
    "guardProfilesMDMNone",
    "guardProfilesNoneSuspicious",
    "guardProfilesManagedDNS",
    "guardProfilesClean",
    "guardDNSHostsModified",
    "guardDNSCacheFlushed",
    "guardDylibTitle",
    "guardDylibDetected",
    "guardDylibLoading",
    "guardDylibEmpty",
    "guardDylibThreatEnvInsertAppBundle",
    "guardDylibThreatLoadedFromTemporaryDir",
    "guardDylibThreatLoadedUnsignedDylib",
    "guardDylibThreatRpathHijackCandidate",
    "guardVaultDeleteAll",
    "guardVaultDeleteOne",
    "guardVaultPurged",
    "guardQuarantineFailed",
    "guardRestoreFailed",
    "guardDeleteFailed",
    "guardSectionHardware",
    "guardSectionPermissionsSubtitle",
    "guardSectionNetwork",
    "guardSectionNetworkSubtitle",
    "guardSectionDylibAudit",
    "guardSectionDylibAuditSubtitle",
    "guardSectionProfilesSubtitle",
    "guardSectionDNSIntegritySubtitle",
    "guardSectionUSB",
    "guardSectionUSBSubtitle",
    "guardSectionSystemExtensionsSubtitle",
    "guardSectionSudoersSubtitle",
    "guardGroupPrivacy",
    "guardGroupNetwork",
    "guardModuleGridBack",
    "guardModuleGridShow",
    "guardBlockNoPacketFilter",
    "guardBlockNotAuthorised",
    "guardLiveSuspiciousInstaller",
    "guardLiveThreatDetected",
    "guardFindingsCsvHeader",
    "guardExportNoFindings",
    "guardExportCsvFailed",
    "guardExportCsvDone",
    "guardReportFailed",
    "guardReportSaved",
    "guardVirusTotalNoDigest",
    "guardUnblockFileQuestion",
    "guardUnblockFileExplanation",
    "guardAllowlistPickerButton",
    "guardMarkedFalsePositive",
    "guardSettingsNextScan",
    "guardSettingsScheduleActive",
    "guardSettingsEntropyExplanation",
    "guardEngineSignatures",
    "guardEngineHeuristicsDetail",
    "guardEngineThreshold",
    "guardEngineNoSocket",
    "guardEngineConnected",
    "guardNounItemMany",
    "guardNounFileOne",
    "guardNounFileFew",
    "guardNounFileMany",
    "guardNounThreatOne",
    "guardNounThreatFew",
    "guardNounThreatMany",
    "guardNounAnomalyDetectedOne",
    "guardNounDayOne",
};

// Frequent Polish words that need no Polish letter, matched as whole words in any case.
const QStringList polishWords = {
    QStringLiteral("nie"),        QStringLiteral("jest"),      QStringLiteral("brak"),
    QStringLiteral("oraz"),       QStringLiteral("lub"),       QStringLiteral("dla"),
    QStringLiteral("przez"),      QStringLiteral("aby"),       QStringLiteral("tylko"),
    QStringLiteral("gdy"),        QStringLiteral("plik"),      QStringLiteral("pliki"),
    QStringLiteral("dysku"),      QStringLiteral("aplikacji"), QStringLiteral("kosza"),
    QStringLiteral("wszystkie"),  QStringLiteral("wykryto"),   QStringLiteral("znaleziono"),
    QStringLiteral("skanowanie"), QStringLiteral("ponownie"),
};

// The first Polish letter or listed Polish word in the text, if any.
std::optional<QString> polishIn(const QString& text)
{
    static const QString polishLetters = QString::fromUtf8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    for (const QChar c : text) {
        if (polishLetters.contains(c))
            return QString(c);
    }
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool letter = i < text.size() && text[i].isLetter();
        if (letter && start < 0)
            start = i;
        if (!letter && start >= 0) {
            const QString word = text.mid(start, i - start);
            if (polishWords.contains(word, Qt::CaseInsensitive))
                return word;
            start = -1;
        }
    }
    return std::nullopt;
}

QSet<QString> stillPolish()
{
    QSet<QString> keys;
    for (const char* key : keysStillPolishInEnglish)
        keys.insert(QString::fromLatin1(key));
    return keys;
}

} // namespace

TEST(EnglishTableTest, FindsPolishLettersAndWholePolishWords)
{
    const struct
    {
        const char* text;
        std::optional<QString> found;
    } cases[] = {
        {"Wyczyść DNS", QString::fromUtf8("ś")},
        {"Brak danych Wi-Fi", QStringLiteral("Brak")},
        {"Usuwanie: nie", QStringLiteral("nie")},
        {"Do you want to move 'a.bin' (2.5 MB) to Trash?", std::nullopt},
        {"The niece's lubricant, Nielsen", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(polishIn(QString::fromUtf8(c.text)), c.found) << c.text;
}

TEST(EnglishTableTest, HoldsNoPolish)
{
    const QSet<QString> waiting = stillPolish();
    for (const auto& entry : Localization::rawEntries(AppLanguage::english)) {
        if (waiting.contains(entry.key))
            continue;
        if (const auto found = polishIn(entry.text)) {
            ADD_FAILURE() << entry.key.toStdString() << ": \"" << found->toStdString() << "\" in \""
                          << entry.text.toStdString() << "\"";
        }
    }
}

TEST(EnglishTableTest, ListsOnlyKeysWhoseEnglishIsStillPolish)
{
    QSet<QString> waiting = stillPolish();
    for (const auto& entry : Localization::rawEntries(AppLanguage::english)) {
        if (waiting.remove(entry.key)) {
            EXPECT_TRUE(polishIn(entry.text).has_value())
                << entry.key.toStdString() << " reads in English now: take it off keysStillPolishInEnglish";
        }
    }
    for (const QString& key : waiting)
        ADD_FAILURE() << key.toStdString() << " is no key of the English table";
}
