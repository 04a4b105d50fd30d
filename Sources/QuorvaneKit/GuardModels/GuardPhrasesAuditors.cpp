/*
 * Second link in the chain of pattern tables: pattern calls auditorPattern for the kinds it has no
 * case for, and auditorPattern passes on to namePattern those it does not know either. It has no
 * state and only maps a kind to a Polish sentence, with or without slots. The same literals serve
 * text for writing and match for reading, so the number of slots, their order and the characters
 * around them form the format of stored texts. Where one text fits several patterns, the order of
 * the enum decides which kind read returns, not the order of the cases here.
 */
#include "GuardPhrasesAuditors.h"

#include "GuardPhrasesNames.h"

namespace zelvix::GuardPhrases {

// Neighbouring string literals inside one QStringLiteral are joined with nothing between them, so
// the space that closes a chunk belongs to the sentence. Match compares exact characters, Polish
// letters, long dashes and arrows included, so retyping one of them in another form breaks the
// reading of stored texts.
QString auditorPattern(GuardPhraseKind kind)
{
    switch (kind) {
    // Only " w " is fixed here, and many Polish sentences contain it. The text of
    // reasonKextUnsigned, for example, splits at " w " into "Niepodpisany kext firm trzecich" and
    // the rest; valuesFit refuses it because the first part has spaces, and read then reaches the
    // right kind. "Eicar-Signature w /tmp/a" is accepted with {"Eicar-Signature", "/tmp/a"}.
    case GuardPhraseKind::titleDetectionInFile:
        return QStringLiteral("%@ w %@");
    case GuardPhraseKind::reasonKextBrokenSignature:
        return QStringLiteral("Rozszerzenie jądra kext posiada uszkodzony lub sfałszowany podpis cyfrowy!");
    case GuardPhraseKind::reasonKextUnsigned:
        return QStringLiteral(
            "Niepodpisany kext firm trzecich w /Library/Extensions. Może destabilizować jądro macOS.");
    // The closing full stop is the tail, and exactly one is taken off the end. A certificate name
    // with its own full stop survives: "Foo Ltd.." at the end of the text gives back "Foo Ltd.".
    case GuardPhraseKind::reasonKextUntrustedCertificate:
        return QStringLiteral("Kext podpisany certyfikatem bez zaufania Apple: %@.");
    case GuardPhraseKind::reasonSystemExtensionBrokenSignature:
        return QStringLiteral("Rozszerzenie systemowe z uszkodzonym podpisem cyfrowym!");
    case GuardPhraseKind::reasonSystemExtensionUnsigned:
        return QStringLiteral("Niepodpisane rozszerzenie systemowe w /Library/SystemExtensions.");
    case GuardPhraseKind::reasonSystemExtensionOrphaned:
        return QStringLiteral(
            "Rozszerzenie może być osierocone (brak odpowiadającej aplikacji w /Applications).");
    case GuardPhraseKind::reasonDownloadBrokenSignature:
        return QStringLiteral("Plik pobrany z sieci posiada uszkodzony lub zmanipulowany podpis cyfrowy!");
    case GuardPhraseKind::reasonDownloadUnsigned:
        return QStringLiteral(
            "Plik z kwarantanny nie posiada żadnego podpisu cyfrowego Apple ani dewelopera.");
    case GuardPhraseKind::reasonDownloadLocalSignature:
        return QStringLiteral("Plik z kwarantanny posiada podpis lokalny (Ad-Hoc / Self-Signed) z "
                              "pominięciem Apple Developer Program.");
    case GuardPhraseKind::reasonDownloadNotNotarized:
        return QStringLiteral(
            "Aplikacja nie posiada biletu notaryzacji Apple (brak weryfikacji Gatekeeper Notarization).");
    // No full stop follows the slot, so the value runs to the end of the text and may hold any
    // characters, colons and spaces included. Adding punctuation here would change what is read
    // back from stored texts.
    case GuardPhraseKind::reasonDownloadRiskyOrigin:
        return QStringLiteral("Plik pobrany ze źródła o wysokim ryzyku: %@");
    // Read only when the whole text equals these two words. It also serves as a nested sentence: a
    // titleQuarantineReason text with this in its parentheses passes the inner read of valuesFit.
    case GuardPhraseKind::reasonDownloadSuspiciousObject:
        return QStringLiteral("Podejrzany obiekt");
    case GuardPhraseKind::reasonVolumeAutorun:
        return QStringLiteral("Wykryto plik autorun na zewnętrznym wolumenie. Może to być próba "
                              "automatycznego wykonania złośliwego kodu.");
    case GuardPhraseKind::reasonVolumeHiddenExecutable:
        return QStringLiteral("Ukryty plik wykonywalny (%@) umieszczony na nośniku wymiennym.");
    // The dot before the extension belongs to the pattern, so the second value is passed without
    // it: {"faktura.pdf", "pdf"} ends in "(oszukańcze rozszerzenie: .pdf).". A value of ".pdf"
    // would show two dots.
    case GuardPhraseKind::reasonVolumeDisguisedExecutable:
        return QStringLiteral(
            "Plik wykonywalny zamaskowany jako dokument: %@ (oszukańcze rozszerzenie: .%@).");
    case GuardPhraseKind::reasonVolumeUnsignedApp:
        return QStringLiteral("Aplikacja na nośniku zewnętrznym nie posiada ważnego podpisu dewelopera: %@.");
    case GuardPhraseKind::sudoersIssueOwner:
        return QStringLiteral("Nieprawidłowy właściciel pliku sudoers");
    case GuardPhraseKind::sudoersIssueMode:
        return QStringLiteral("Naruszenie restrykcji uprawnień zapisu");
    // The ": " inside this label also fits the looser "%@: %@" patterns, which are declared
    // earlier. They are tried first with {"Dyrektywa NOPASSWD", "ALL"}, and valuesFit has to turn
    // the first value down before this kind is reached.
    case GuardPhraseKind::sudoersIssueNopasswd:
        return QStringLiteral("Dyrektywa NOPASSWD: ALL");
    // Takes the file and then the owner's numeric id, as in {"/etc/sudoers", "501"}. It starts
    // like reasonSudoersMode, with "Plik " and a path, so read can tell the two apart only by the
    // words that follow the path.
    case GuardPhraseKind::reasonSudoersOwner:
        return QStringLiteral(
            "Plik %@ nie należy do użytkownika root (UID: %@). Ryzyko eskalacji uprawnień!");
    // The expected mode 0440 is fixed text; only the file and the mode that was found are values.
    // The sentence goes on after the second slot, so its tail is more than a closing bracket.
    case GuardPhraseKind::reasonSudoersMode:
        return QStringLiteral(
            "Plik %@ posiada uprawnienia zapisu dla grupy lub innych (%@). Powinno być 0440!");
    // The closing quote is the tail and is looked for at the very end of the text, so a rule that
    // contains quotes itself is read back whole.
    case GuardPhraseKind::reasonSudoersNopasswd:
        return QStringLiteral(
            "Wykryto regułę zezwalającą na wykonanie dowolnego polecenia jako root bez hasła: '%@'");
    case GuardPhraseKind::reasonHelperTamperedSignature:
        return QStringLiteral("Demon uprzywilejowany root posiada zmanipulowany podpis cyfrowy!");
    case GuardPhraseKind::reasonHelperUnsigned:
        return QStringLiteral(
            "Demon uprzywilejowany w /Library/PrivilegedHelperTools nie posiada podpisu cyfrowego.");
    case GuardPhraseKind::reasonHelperUntrustedCertificate:
        return QStringLiteral("Demon root podpisany nieautoryzowanym certyfikatem: %@.");
    case GuardPhraseKind::reasonHelperOrphaned:
        return QStringLiteral("Możliwy osierocony demon roota (brak bezpośredniego pliku konfiguracyjnego w "
                              "/Library/LaunchDaemons).");
    case GuardPhraseKind::reasonRansomNote:
        return QStringLiteral(
            "Wykryto plik notatki z instrukcją zapłaty okupu charakterystyczny dla ataku ransomware.");
    // The "/8.0" stands in the pattern, so the caller passes the figure alone: "7.9" gives
    // "7.9/8.0". The two entropy sentences below follow the same rule.
    case GuardPhraseKind::reasonRansomwareExtension:
        return QStringLiteral("Plik o rozszerzeniu stosowanym przez grupy ransomware (entropia: %@/8.0).");
    case GuardPhraseKind::reasonHighEntropyDocument:
        return QStringLiteral(
            "Dokument %@ wykazuje nienaturalnie wysoką entropię (%@/8.0) typową dla zaszyfrowanych danych.");
    // Three values in the order seconds, number of files, mean entropy. {"10", "42", "7.9"} begins
    // "W ciągu 10 s zmieniono nazwy 42 plików" and closes with "7.9/8.0).". The units are
    // literals, so the values stay bare numbers.
    case GuardPhraseKind::reasonRenameBurst:
        return QStringLiteral(
            "W ciągu %@ s zmieniono nazwy %@ plików tego folderu na rozszerzenia nieużywane przez żaden "
            "znany typ pliku, a ich treść wygląda na zaszyfrowaną (średnia entropia: %@/8.0).");
    case GuardPhraseKind::reasonInstallerMissing:
        return QStringLiteral("Plik instalatora nie istnieje na dysku.");
    case GuardPhraseKind::reasonInstallerUnsigned:
        return QStringLiteral("Instalator nie posiada podpisu cyfrowego Apple Developer ID Installer.");
    case GuardPhraseKind::reasonInstallerUntrustedCertificate:
        return QStringLiteral(
            "Podpis cyfrowy instalatora pochodzi z niezaufanego lub wycofanego certyfikatu: %@.");
    // The leading slash is part of the pattern, so the path is passed without one:
    // "Library/LaunchDaemons" becomes "/Library/LaunchDaemons". When read back, the value again
    // lacks the slash and has to be given one before it is used as an absolute path.
    case GuardPhraseKind::reasonInstallerSensitivePath:
        return QStringLiteral(
            "Instalator planuje umieścić pliki w newralgicznej lokalizacji systemowej: /%@");
    case GuardPhraseKind::reasonInstallerHeaderCommand:
        return QStringLiteral("Wykryto podejrzany ciąg polecenia w nagłówku instalatora: '%@'");
    // The three partly-checked sentences share their beginning and differ from the word after
    // "limit" on, which is what lets read tell them apart. The units, "B" and "ms" in the next
    // two, are literals, so each takes a bare number.
    case GuardPhraseKind::installerPartlyCheckedEntries:
        return QStringLiteral("Sprawdzono tylko część ładunku instalatora: limit wpisów (%@).");
    case GuardPhraseKind::installerPartlyCheckedBytes:
        return QStringLiteral(
            "Sprawdzono tylko część ładunku instalatora: limit rozpakowanych danych (%@ B).");
    case GuardPhraseKind::installerPartlyCheckedTime:
        return QStringLiteral("Sprawdzono tylko część ładunku instalatora: limit czasu (%@ ms).");
    // A single word, matched only when it is the whole text. A longer text that begins with it is
    // not taken for this kind, because a pattern without slots has to be equal and not just a
    // prefix.
    case GuardPhraseKind::installerUnknownAuthority:
        return QStringLiteral("Nieznany");
    case GuardPhraseKind::reasonPackedExecutable:
        return QStringLiteral("Wykryto spakowany lub zaciemniony plik wykonywalny (%@)");
    // Holds no slot although it ends in parentheses. That shape also fits "%@ (%@)" of
    // titleDetectionInEntry, which is tried earlier and refused because the part before the
    // parenthesis is no single word.
    case GuardPhraseKind::reasonWXSegment:
        return QStringLiteral("Naruszenie W^X: segment pamięci z jednoczesnym prawem zapisu i wykonania "
                              "(Writable & Executable)");
    case GuardPhraseKind::reasonRpathHijacking:
        return QStringLiteral("Ryzyko Dylib Hijacking: zdefiniowano podejrzane ścieżki LC_RPATH (%@)");
    case GuardPhraseKind::reasonElfRunPathHijacking:
        return QStringLiteral("Ryzyko przechwycenia bibliotek: zdefiniowano podejrzane ścieżki DT_RPATH/DT_RUNPATH (%@)");
    case GuardPhraseKind::reasonPersistenceOrphaned:
        return QStringLiteral("Osierocony wpis persystencji: wskazany plik binarny nie istnieje na dysku.");
    case GuardPhraseKind::reasonPersistenceHiddenFolder:
        return QStringLiteral(
            "Plik wykonywalny ukryty w niewidocznym katalogu (rozpoczynającym się od kropki).");
    case GuardPhraseKind::reasonPersistenceDownloadAndRun:
        return QStringLiteral(
            "Wykryto polecenie pobierania i natychmiastowego wykonania skryptu (curl | sh).");
    case GuardPhraseKind::reasonPersistenceBase64Payload:
        return QStringLiteral("Wykryto zaciemniony payload dekodowany w locie za pomocą base64.");
    case GuardPhraseKind::reasonPersistenceTemporaryFolder:
        return QStringLiteral("Plik wykonywalny uruchamiany z tymczasowego katalogu systemowego (%@).");
    case GuardPhraseKind::reasonPersistenceOsascript:
        return QStringLiteral("Podejrzane użycie osascript do wykonania skryptu powłoki w tle.");
    case GuardPhraseKind::reasonPersistenceLibraryInjection:
        return QStringLiteral(
            "Wstrzyknięcie złośliwej biblioteki dynamicznej za pomocą DYLD_INSERT_LIBRARIES: %@");
    // The 5 MB limit is wording and only the measured size in bytes is a value. If the limit
    // applied by the reader of such files changes, this sentence does not follow by itself.
    case GuardPhraseKind::reasonPersistencePlistOversize:
        return QStringLiteral("Rozmiar pliku konfiguracyjnego plist przekracza bezpieczny limit 5 MB (%@ B)");
    case GuardPhraseKind::reasonPersistencePlistDamaged:
        return QStringLiteral("Uszkodzona lub nieprawidłowo sformatowana struktura pliku plist");
    case GuardPhraseKind::reasonAppExtensionUntrusted:
        return QStringLiteral(
            "Rozszerzenie aplikacji nie posiada zaufanego podpisu Apple ani certyfikatu Developer ID.");
    case GuardPhraseKind::reasonAppExtensionOrphaned:
        return QStringLiteral(
            "Zarejestrowane rozszerzenie aplikacji nie istnieje na dysku (osierocony wpis PlugInKit).");
    case GuardPhraseKind::reasonEmondRule:
        return QStringLiteral("Wykryto regułę demona emond (%@) — przestarzały mechanizm powiadamiania "
                              "często wykorzystywany przez malware do niewykrywalnej persystencji.");
    case GuardPhraseKind::reasonEmondCommand:
        return QStringLiteral("Reguła emond wykonuje polecenie systemowe: %@");
    // Three values: mechanism, file, command. The first ends at " w " and the second at ".
    // Wykonuje: ", so a file name such as "a.plist" keeps its dot, and the command takes the rest
    // of the text whatever it contains. A mechanism name with " w " in it would move the first
    // cut.
    case GuardPhraseKind::reasonLoginHook:
        return QStringLiteral("Wykryto przestarzały mechanizm %@ w %@. Wykonuje: %@");
    case GuardPhraseKind::reasonLoginHookOrphaned:
        return QStringLiteral("Wskazany skrypt haka logowania nie istnieje na dysku (osierocony wpis).");
    case GuardPhraseKind::reasonAppLibraryInjection:
        return QStringLiteral("Aplikacja posiada zdefiniowaną zmienną DYLD_INSERT_LIBRARIES w LSEnvironment "
                              "Info.plist (%@). Jest to technika wykorzystywana do infekcji procesów.");
    case GuardPhraseKind::reasonEmbeddedLoginItemUntrusted:
        return QStringLiteral(
            "Wbudowany element startowy aplikacji nie posiada zaufanego podpisu cyfrowego Apple (%@).");
    // Has no slot: the 10 MB is fixed wording and the actual size is not kept in the text, unlike
    // in reasonPersistencePlistOversize.
    case GuardPhraseKind::reasonBackgroundItemsOversize:
        return QStringLiteral("Baza backgrounditems.btm przekracza 10 MB, co wskazuje na anomalię.");
    case GuardPhraseKind::reasonCronInterpreter:
        return QStringLiteral("Zadanie cron wykonuje interpreter lub pobiera dane z sieci: %@");
    case GuardPhraseKind::reasonShellStartupDownload:
        return QStringLiteral("Skrypt startowy powłoki pobiera i wykonuje zdalny kod: %@");
    case GuardPhraseKind::reasonObfuscatedEval:
        return QStringLiteral("Podejrzane dynamiczne wywołanie eval z zaciemnioną zawartością.");
    // The sentence is spread over two literals, and the space after "Linuksa." at the end of the
    // first is needed; without it the two sentences would run together and texts stored with the
    // space would no longer be read.
    case GuardPhraseKind::reasonRcLocal:
        return QStringLiteral(
            "Wykryto plik /etc/rc.local. Skrypt ten jest wycofany i nieobecny w domyślnej instalacji większości dystrybucji Linuksa. "
            "Wykorzystywany jako ukryty wektor autostartu o uprawnieniach roota.");
    case GuardPhraseKind::reasonLaunchdConf:
        return QStringLiteral("Wykryto plik /etc/launchd.conf. Przestarzały mechanizm konfiguracji launchd, "
                              "podatny na manipulacje środowiska startowego.");
    case GuardPhraseKind::reasonRcCleanup:
        return QStringLiteral(
            "Wykryto skrypt /etc/rc.cleanup wykonujący operacje czyszczenia podczas rozruchu.");
    case GuardPhraseKind::reasonLegacyStartupItem:
        return QStringLiteral("Wykryto przestarzały element rozruchowy System V / BSD w %@. Mechanizm "
                              "wycofany w nowoczesnym macOS.");
    case GuardPhraseKind::reasonQuickLookUntrusted:
        return QStringLiteral("Wtyczka QuickLook nie posiada zaufanego podpisu cyfrowego Apple ani "
                              "certyfikatu deweloperskiego.");
    case GuardPhraseKind::reasonQuickLookForeign:
        return QStringLiteral("Zewnętrzna wtyczka QuickLook bez zaufanego podpisu cyfrowego.");
    case GuardPhraseKind::reasonQuickLookOrphaned:
        return QStringLiteral("Osierocona wtyczka QuickLook zarejestrowana w LaunchServices.");
    case GuardPhraseKind::reasonSpotlightUntrusted:
        return QStringLiteral(
            "Importer Spotlight nie posiada zaufanego podpisu cyfrowego Apple ani Developer ID.");
    case GuardPhraseKind::reasonSpotlightForeign:
        return QStringLiteral("Zewnętrzny importer Spotlight bez zaufanego podpisu cyfrowego.");
    case GuardPhraseKind::reasonSpotlightOrphaned:
        return QStringLiteral("Osierocony importer Spotlight zarejestrowany w systemie.");
    case GuardPhraseKind::reasonInternetPluginUntrusted:
        return QStringLiteral(
            "Wtyczka internetowa nie posiada zaufanego podpisu cyfrowego Apple ani Developer ID.");
    case GuardPhraseKind::reasonInternetPluginInHome:
        return QStringLiteral("Wtyczka internetowa zainstalowana w katalogu prywatnym użytkownika.");
    case GuardPhraseKind::reasonInternetPluginOutdated:
        return QStringLiteral("Wykryto przestarzałą wtyczkę internetową podatną na exploity przeglądarkowe.");
    case GuardPhraseKind::reasonSystemExtensionEntryOrphaned:
        return QStringLiteral("Osierocone rozszerzenie systemowe: brak oryginalnego pliku na dysku (%@).");
    case GuardPhraseKind::reasonSystemExtensionEntryUntrusted:
        return QStringLiteral("Rozszerzenie systemowe nie posiada zaufanego podpisu Apple ani ważnego "
                              "certyfikatu Developer ID.");
    case GuardPhraseKind::reasonSystemExtensionNoTeam:
        return QStringLiteral("Brak identyfikatora Team ID dla rozszerzenia systemowego.");
    case GuardPhraseKind::reasonKextEntryOrphaned:
        return QStringLiteral(
            "Osierocone rozszerzenie jądra kext: brak pliku wykonywalnego wewnątrz pakietu bundle.");
    case GuardPhraseKind::reasonKextEntryThirdParty:
        return QStringLiteral("Zewnętrzne rozszerzenie jądra w /Library/Extensions — przestarzały wektor "
                              "ring-0 w macOS, zalecana migracja do DriverKit/SystemExtensions.");
    case GuardPhraseKind::reasonKextEntryUntrusted:
        return QStringLiteral(
            "Rozszerzenie jądra (kext) nie posiada zaufanego podpisu cyfrowego Apple ani certyfikatu "
            "deweloperskiego. Bezpośrednie ryzyko dla stabilności i bezpieczeństwa jądra.");
    // Each hardening check has a title, a passed state and a failed state as separate kinds
    // without slots. Its advice is another kind further down, so all four have to be kept in step
    // when a check changes.
    case GuardPhraseKind::hardeningSIP:
        return QStringLiteral("Ochrona Integralności Systemu (SIP)");
    case GuardPhraseKind::hardeningSIPPassed:
        return QStringLiteral("Aktywna (Pełna ochrona jądra i katalogów systemowych)");
    case GuardPhraseKind::hardeningSIPFailed:
        return QStringLiteral("Wyłączona (Ryzyko modyfikacji systemu!)");
    case GuardPhraseKind::hardeningFileVault:
        return QStringLiteral("Szyfrowanie Dysku (FileVault)");
    case GuardPhraseKind::hardeningFileVaultPassed:
        return QStringLiteral("Włączone (Dane chronione algorytmem XTS-AES-128)");
    case GuardPhraseKind::hardeningFileVaultFailed:
        return QStringLiteral("Wyłączone (Dysk podatny na fizyczną kradzież danych)");
    case GuardPhraseKind::hardeningGatekeeper:
        return QStringLiteral("Weryfikacja Aplikacji (Gatekeeper)");
    case GuardPhraseKind::hardeningGatekeeperPassed:
        return QStringLiteral("Aktywny (Wymaga cyfrowego podpisu i notaryzacji Apple)");
    case GuardPhraseKind::hardeningGatekeeperFailed:
        return QStringLiteral("Wyłączony (Zezwala na niepodpisane oprogramowanie)");
    case GuardPhraseKind::hardeningFirewall:
        return QStringLiteral("Zapora Sieciowa (Application Firewall)");
    case GuardPhraseKind::hardeningFirewallPassed:
        return QStringLiteral("Włączona (Blokuje nieautoryzowane połączenia przychodzące)");
    case GuardPhraseKind::hardeningFirewallFailed:
        return QStringLiteral("Wyłączona (Wszystkie usługi otwarte na sieć lokalną)");
    case GuardPhraseKind::hardeningStealth:
        return QStringLiteral("Tryb Niewidzialności Zapory (Stealth Mode)");
    case GuardPhraseKind::hardeningStealthPassed:
        return QStringLiteral("Włączony (Mac nie odpowiada na zapytania ping / port probe)");
    case GuardPhraseKind::hardeningStealthFailed:
        return QStringLiteral("Wyłączony (Mac odpowiada na zapytania diagnostyczne ICMP)");
    case GuardPhraseKind::hardeningSSH:
        return QStringLiteral("Zdalne Logowanie (SSH)");
    // For this check the passed state is the one in which the service is off, so "Wyłączone" is
    // the good result here, while in the checks above it marks the failed one. Do not choose the
    // state by the word.
    case GuardPhraseKind::hardeningSSHPassed:
        return QStringLiteral("Wyłączone (Zdalny dostęp do powłoki jest zablokowany)");
    case GuardPhraseKind::hardeningSSHFailed:
        return QStringLiteral("Aktywne (Usługa SSH nasłuchuje w tle)");
    case GuardPhraseKind::hardeningAutoUpdates:
        return QStringLiteral("Aktualizacje Bazy XProtect i RSR");
    case GuardPhraseKind::hardeningAutoUpdatesPassed:
        return QStringLiteral("Automatyczne (Najnowsze sygnatury Apple pobierane na bieżąco)");
    case GuardPhraseKind::hardeningAutoUpdatesFailed:
        return QStringLiteral("Wyłączone (Brak automatycznych łatek bezpieczeństwa)");
    // Also fits the text of hardeningFileVaultPassed, which begins "Włączone (" and ends in ")".
    // That kind is declared earlier and equals its text in full, so read returns it first;
    // "Włączone (LUKS)" gets as far as this kind with {"LUKS"}. Moving this kind ahead in the enum
    // would take over the other's texts.
    case GuardPhraseKind::hardeningEnabledHere:
        return QStringLiteral("Włączone (%@)");
    // Stands to hardeningAutoUpdatesPassed as the kind above does to the FileVault state: the
    // fixed sentence has to stay earlier in the enum, or it would be read as this kind with its
    // parenthesis as the value.
    case GuardPhraseKind::hardeningAutomaticHere:
        return QStringLiteral("Automatyczne (%@)");
    // The slot comes after a comma inside the parentheses. The passed and failed forms differ in
    // the words before it, so the value may be the same in both without making them ambiguous.
    case GuardPhraseKind::hardeningStealthPassedHere:
        return QStringLiteral("Włączony (komputer nie odpowiada na zapytania ping, %@)");
    case GuardPhraseKind::hardeningStealthFailedHere:
        return QStringLiteral("Wyłączony (komputer odpowiada na zapytania ping ICMP, %@)");
    case GuardPhraseKind::hardeningSIPAdvice:
        return QStringLiteral("Uruchom Maca w trybie Recovery i wpisz 'csrutil enable'.");
    case GuardPhraseKind::hardeningFileVaultAdvice:
        return QStringLiteral("Włącz FileVault w: Ustawienia systemowe → Prywatność i ochrona → FileVault.");
    case GuardPhraseKind::hardeningGatekeeperAdvice:
        return QStringLiteral("Włącz Gatekeeper poleceniem: 'sudo spctl --master-enable'.");
    case GuardPhraseKind::hardeningFirewallAdvice:
        return QStringLiteral("Włącz zaporę w: Ustawienia systemowe → Sieć → Zapora sieciowa.");
    case GuardPhraseKind::hardeningStealthAdvice:
        return QStringLiteral("Włącz tryb ukrycia w opcjach zapory sieciowej.");
    case GuardPhraseKind::hardeningSSHAdvice:
        return QStringLiteral(
            "Jeśli nie używasz SSH, wyłącz je w: Ustawienia systemowe → Ogólne → Udostępnianie.");
    case GuardPhraseKind::hardeningAutoUpdatesAdvice:
        return QStringLiteral(
            "Włącz automatyczne uaktualnienia w: Ustawienia systemowe → Ogólne → Uaktualnienia.");
    case GuardPhraseKind::hardeningOptimal:
        return QStringLiteral("Konfiguracja optymalna.");
    // Starts in lower case and has no full stop, unlike the advice sentences above. Both are part
    // of the exact comparison, so tidying them up would stop stored texts from matching.
    case GuardPhraseKind::hardeningNoAdviceHere:
        return QStringLiteral("niedostępne w tym systemie");
    case GuardPhraseKind::refusalProtectedBySIP:
        return QStringLiteral("Ścieżka jest chroniona przez System Integrity Protection (SIP): %@");
    // Several refusals open with "Operacja zablokowana: " and differ only in the words up to the
    // slot. Those words are what identifies the kind, so a new refusal must not have a beginning
    // that another pattern already covers in full.
    case GuardPhraseKind::refusalSystemResource:
        return QStringLiteral(
            "Operacja zablokowana: ścieżka należy do krytycznych zasobów systemu: %@");
    // The first value ends at the first " → ", so the left path must not contain that sequence;
    // the right one may, because it takes the rest of the text.
    case GuardPhraseKind::refusalSymlinkTraversal:
        return QStringLiteral(
            "Wykryto niebezpieczne przekierowanie linku symbolicznego (Symlink Traversal): %@ → %@");
    case GuardPhraseKind::refusalInvalidPath:
        return QStringLiteral("Nieprawidłowa ścieżka pliku lub zawiera niedozwolone znaki NULL: %@");
    case GuardPhraseKind::refusalTooManyFiles:
        return QStringLiteral("Przekroczono bezpieczny limit jednorazowo przetwarzanych plików (%@)");
    case GuardPhraseKind::refusalOperatingSystemPath:
        return QStringLiteral("Operacja zablokowana: ścieżka należy do plików systemu operacyjnego: %@");
    case GuardPhraseKind::refusalProtectedFolder:
        return QStringLiteral(
            "Operacja zablokowana: folder jest chroniony jako całość (jego zawartość nie jest): %@");
    case GuardPhraseKind::refusalApplicationData:
        return QStringLiteral("Operacja zablokowana: ścieżka należy do danych aplikacji Zelvix: %@");
    case GuardPhraseKind::refusalOtherUsersItem:
        return QStringLiteral(
            "Operacja zablokowana: element we wspólnym folderze należy do innego użytkownika: %@");
    case GuardPhraseKind::refusalStartupDestination:
        return QStringLiteral("Operacja zablokowana: przywrócenie trafiłoby do miejsca automatycznego "
                              "uruchamiania, z którego plik nie pochodzi: %@");
    // In the vault sentences from here to vaultOriginalPathTaken the slot comes last, with nothing
    // after it. The value therefore reads back whole, even when it contains colons, parentheses or
    // full stops, and an empty value leaves just the words and the colon.
    case GuardPhraseKind::vaultFileNotFound:
        return QStringLiteral("Plik nie został znaleziony: %@");
    case GuardPhraseKind::vaultDestinationExists:
        return QStringLiteral("Plik docelowy już istnieje: %@");
    case GuardPhraseKind::vaultPermissionDenied:
        return QStringLiteral("Brak uprawnień do operacji na pliku: %@");
    case GuardPhraseKind::vaultMetadataCorrupted:
        return QStringLiteral("Uszkodzone metadane kwarantanny: %@");
    case GuardPhraseKind::vaultAdministratorRequired:
        return QStringLiteral("Wymagane uprawnienia administratora dla ścieżki: %@");
    case GuardPhraseKind::vaultIOError:
        return QStringLiteral("Błąd wejścia/wyjścia: %@");
    case GuardPhraseKind::vaultMoveFailed:
        return QStringLiteral("Nie udało się przenieść pliku do kwarantanny: %@");
    case GuardPhraseKind::vaultPayloadMissing:
        return QStringLiteral("Brak pliku payloadu w magazynie kwarantanny: %@");
    case GuardPhraseKind::vaultOriginalPathTaken:
        return QStringLiteral("W pierwotnej ścieżce istnieje już plik: %@");
    // The parentheses are part of the text and there is no slot. It does not fit "%@ (%@)",
    // because that pattern needs a space before the opening parenthesis.
    case GuardPhraseKind::refusalEmptyPath:
        return QStringLiteral("(pusta ścieżka)");
    // Three values: the launchd file, the variable, the library. The variable ends at the first ":
    // " after it, while the library is bounded by the whole closing sentence, so a name such as
    // "libx.1.dylib" is not cut at its dots.
    case GuardPhraseKind::reasonLaunchItemLibraryInjection:
        return QStringLiteral("Plik usługi launchd (%@) wymusza wstrzyknięcie biblioteki za pomocą zmiennej "
                              "%@: %@. Klasyczna technika rootkitów i trojanów macOS.");
    // The text contains " w " and so meets titleDetectionInFile first. The part before it, such as
    // "Aplikacja Foo posiada zmienną DYLD_INSERT_LIBRARIES", has the underscores of a detection
    // name but also spaces, so valuesFit refuses it and read gets here with application, variable
    // and library.
    case GuardPhraseKind::reasonAppEnvironmentLibrary:
        return QStringLiteral(
            "Aplikacja %@ posiada zmienną %@ w sekcji LSEnvironment pliku Info.plist (%@).");
    case GuardPhraseKind::reasonLibraryFromTemporaryFolder:
        return QStringLiteral("Biblioteka załadowana z nietrwałego lub ukrytego katalogu użytkownika: %@. "
                              "Podatność na wstrzyknięcie lub złośliwy payload.");
    case GuardPhraseKind::reasonLibraryReexportProxy:
        return QStringLiteral("Wykryto bibliotekę proxy (LC_REEXPORT_DYLIB) poza strukturą systemową Apple "
                              "(%@). Może służyć do przechwytywania wywołań API (Dylib Hijacking).");
    // The case for which a detection name must hold a dot, dash or underscore: split at " w ",
    // this text gives the single word "Biblioteka", which has no spaces and would otherwise pass
    // as a detection in a file.
    case GuardPhraseKind::reasonLibraryUntrusted:
        return QStringLiteral("Biblioteka w pamięci procesu nie posiada zaufanego podpisu cyfrowego Apple "
                              "ani certyfikatu deweloperskiego (%@).");
    // The permission comes first and the program second, in parentheses. The three grant sentences
    // below carry the permission alone, so the program has to be known from elsewhere when one of
    // those is shown.
    case GuardPhraseKind::reasonGrantOrphaned:
        return QStringLiteral("Osierocone uprawnienie %@ dla nieistniejącego programu (%@).");
    case GuardPhraseKind::reasonGrantUntrustedApp:
        return QStringLiteral("Niepodpisana lub niezaufana aplikacja posiada uprawnienie: %@. Potencjalne "
                              "ryzyko szpiegowania.");
    case GuardPhraseKind::reasonGrantHighUntrusted:
        return QStringLiteral("Aplikacja bez zaufanego certyfikatu posiada wysokie uprawnienie: %@.");
    case GuardPhraseKind::reasonGrantTemporaryFolder:
        return QStringLiteral("Program uruchamiany z katalogu tymczasowego posiada uprawnienie: %@.");
    // This and the next are short names, not full sentences: words, a colon and the library, with
    // no full stop. They fit "%@: %@" as well, so read reaches them only after valuesFit has
    // refused the words before the colon as a threat kind.
    case GuardPhraseKind::nameLibraryFromTemporaryFolder:
        return QStringLiteral("Dylib z folderu tymczasowego: %@");
    case GuardPhraseKind::nameUnsignedLibrary:
        return QStringLiteral("Niepodpisana biblioteka: %@");
    // Kinds without a case here are passed on below, so a forgotten one does not fail at this
    // point but goes to namePattern. Give each kind its pattern in one table only: an earlier
    // table in the chain hides a later one.
    default:
        break;
    }
    return namePattern(kind);
}

} // namespace zelvix::GuardPhrases
