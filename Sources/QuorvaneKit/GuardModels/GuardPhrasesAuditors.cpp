#include "GuardPhrasesAuditors.h"

namespace zelvix::GuardPhrases {

QString auditorPattern(GuardPhraseKind kind)
{
    switch (kind) {
    case GuardPhraseKind::titleDetectionInFile:
        return QStringLiteral("%@ w %@");
    case GuardPhraseKind::reasonKextBrokenSignature:
        return QStringLiteral("Rozszerzenie jądra kext posiada uszkodzony lub sfałszowany podpis cyfrowy!");
    case GuardPhraseKind::reasonKextUnsigned:
        return QStringLiteral("Niepodpisany kext firm trzecich w /Library/Extensions. Może destabilizować jądro macOS.");
    case GuardPhraseKind::reasonKextUntrustedCertificate:
        return QStringLiteral("Kext podpisany certyfikatem bez zaufania Apple: %@.");
    case GuardPhraseKind::reasonSystemExtensionBrokenSignature:
        return QStringLiteral("Rozszerzenie systemowe z uszkodzonym podpisem cyfrowym!");
    case GuardPhraseKind::reasonSystemExtensionUnsigned:
        return QStringLiteral("Niepodpisane rozszerzenie systemowe w /Library/SystemExtensions.");
    case GuardPhraseKind::reasonSystemExtensionOrphaned:
        return QStringLiteral("Rozszerzenie może być osierocone (brak odpowiadającej aplikacji w /Applications).");
    case GuardPhraseKind::reasonDownloadBrokenSignature:
        return QStringLiteral("Plik pobrany z sieci posiada uszkodzony lub zmanipulowany podpis cyfrowy!");
    case GuardPhraseKind::reasonDownloadUnsigned:
        return QStringLiteral("Plik z kwarantanny nie posiada żadnego podpisu cyfrowego Apple ani dewelopera.");
    case GuardPhraseKind::reasonDownloadLocalSignature:
        return QStringLiteral("Plik z kwarantanny posiada podpis lokalny (Ad-Hoc / Self-Signed) z pominięciem Apple Developer Program.");
    case GuardPhraseKind::reasonDownloadNotNotarized:
        return QStringLiteral("Aplikacja nie posiada biletu notaryzacji Apple (brak weryfikacji Gatekeeper Notarization).");
    case GuardPhraseKind::reasonDownloadRiskyOrigin:
        return QStringLiteral("Plik pobrany ze źródła o wysokim ryzyku: %@");
    case GuardPhraseKind::reasonVolumeAutorun:
        return QStringLiteral("Wykryto plik autorun na zewnętrznym wolumenie. Może to być próba automatycznego wykonania złośliwego kodu.");
    case GuardPhraseKind::reasonVolumeHiddenExecutable:
        return QStringLiteral("Ukryty plik wykonywalny (%@) umieszczony na nośniku wymiennym.");
    case GuardPhraseKind::reasonVolumeDisguisedExecutable:
        return QStringLiteral("Plik wykonywalny zamaskowany jako dokument: %@ (oszukańcze rozszerzenie: .%@).");
    case GuardPhraseKind::reasonVolumeUnsignedApp:
        return QStringLiteral("Aplikacja na nośniku zewnętrznym nie posiada ważnego podpisu dewelopera: %@.");
    case GuardPhraseKind::sudoersIssueOwner:
        return QStringLiteral("Nieprawidłowy właściciel pliku sudoers");
    case GuardPhraseKind::sudoersIssueMode:
        return QStringLiteral("Naruszenie restrykcji uprawnień zapisu");
    case GuardPhraseKind::sudoersIssueNopasswd:
        return QStringLiteral("Dyrektywa NOPASSWD: ALL");
    case GuardPhraseKind::reasonSudoersOwner:
        return QStringLiteral("Plik %@ nie należy do użytkownika root (UID: %@). Ryzyko eskalacji uprawnień!");
    case GuardPhraseKind::reasonSudoersMode:
        return QStringLiteral("Plik %@ posiada uprawnienia zapisu dla grupy lub innych (%@). Powinno być 0440!");
    case GuardPhraseKind::reasonSudoersNopasswd:
        return QStringLiteral("Wykryto regułę zezwalającą na wykonanie dowolnego polecenia jako root bez hasła: '%@'");
    case GuardPhraseKind::reasonHelperTamperedSignature:
        return QStringLiteral("Demon uprzywilejowany root posiada zmanipulowany podpis cyfrowy!");
    case GuardPhraseKind::reasonHelperUnsigned:
        return QStringLiteral("Demon uprzywilejowany w /Library/PrivilegedHelperTools nie posiada podpisu cyfrowego.");
    case GuardPhraseKind::reasonHelperUntrustedCertificate:
        return QStringLiteral("Demon root podpisany nieautoryzowanym certyfikatem: %@.");
    case GuardPhraseKind::reasonHelperOrphaned:
        return QStringLiteral("Możliwy osierocony demon roota (brak bezpośredniego pliku konfiguracyjnego w /Library/LaunchDaemons).");
    case GuardPhraseKind::reasonRansomNote:
        return QStringLiteral("Wykryto plik notatki z instrukcją zapłaty okupu charakterystyczny dla ataku ransomware.");
    case GuardPhraseKind::reasonRansomwareExtension:
        return QStringLiteral("Plik o rozszerzeniu stosowanym przez grupy ransomware (entropia: %@/8.0).");
    case GuardPhraseKind::reasonHighEntropyDocument:
        return QStringLiteral("Dokument %@ wykazuje nienaturalnie wysoką entropię (%@/8.0) typową dla zaszyfrowanych danych.");
    case GuardPhraseKind::reasonRenameBurst:
        return QStringLiteral("W ciągu %@ s zmieniono nazwy %@ plików tego folderu na rozszerzenia nieużywane przez żaden znany typ pliku, a ich treść wygląda na zaszyfrowaną (średnia entropia: %@/8.0).");
    case GuardPhraseKind::reasonInstallerMissing:
        return QStringLiteral("Plik instalatora nie istnieje na dysku.");
    case GuardPhraseKind::reasonInstallerUnsigned:
        return QStringLiteral("Instalator nie posiada podpisu cyfrowego Apple Developer ID Installer.");
    case GuardPhraseKind::reasonInstallerUntrustedCertificate:
        return QStringLiteral("Podpis cyfrowy instalatora pochodzi z niezaufanego lub wycofanego certyfikatu: %@.");
    case GuardPhraseKind::reasonInstallerSensitivePath:
        return QStringLiteral("Instalator planuje umieścić pliki w newralgicznej lokalizacji systemowej: /%@");
    case GuardPhraseKind::reasonInstallerHeaderCommand:
        return QStringLiteral("Wykryto podejrzany ciąg polecenia w nagłówku instalatora: '%@'");
    case GuardPhraseKind::installerPartlyCheckedEntries:
        return QStringLiteral("Sprawdzono tylko część ładunku instalatora: limit wpisów (%@).");
    case GuardPhraseKind::installerPartlyCheckedBytes:
        return QStringLiteral("Sprawdzono tylko część ładunku instalatora: limit rozpakowanych danych (%@ B).");
    case GuardPhraseKind::installerPartlyCheckedTime:
        return QStringLiteral("Sprawdzono tylko część ładunku instalatora: limit czasu (%@ ms).");
    case GuardPhraseKind::reasonPackedExecutable:
        return QStringLiteral("Wykryto spakowany lub zaciemniony plik wykonywalny (%@)");
    case GuardPhraseKind::reasonWXSegment:
        return QStringLiteral("Naruszenie W^X: segment pamięci z jednoczesnym prawem zapisu i wykonania (Writable & Executable)");
    case GuardPhraseKind::reasonRpathHijacking:
        return QStringLiteral("Ryzyko Dylib Hijacking: zdefiniowano podejrzane ścieżki LC_RPATH (%@)");
    default:
        break;
    }
    return {};
}

} // namespace zelvix::GuardPhrases
