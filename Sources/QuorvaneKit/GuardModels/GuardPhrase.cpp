/*
 * Turns a phrase kind and its values into the Polish sentence kept in records, and turns such a
 * sentence back into kind and values. Both directions rest on the same table: pattern answers the
 * kinds it lists and hands the others to auditorPattern, so match can split by the very literals
 * that text wrote. read tries the kinds in declaration order and asks valuesFit whether the split
 * values are plausible, because a few patterns are little more than punctuation. valuesFit in turn
 * calls read for a sentence nested inside another. No state is kept between calls.
 */
#include "GuardPhrase.h"

#include "DylibThreatCategory.h"
#include "GuardPhrasesAuditors.h"
#include "SystemExtensionsReport.h"

#include <algorithm>

namespace zelvix::GuardPhrases {

namespace {

// A function, not a constant: other files fill patterns while their own statics are made.
QString slot()
{
    return QStringLiteral("%@");
}

// Kinds whose values must look like what the kit puts there, so that a pattern as loose as
// "%@: %@" or "%@ w %@" reads only the sentences it made: a library threat's or a system
// extension's kind is one of the kit's own, and a detection's name is one word of dotted or
// dashed parts, as the engines name threats ("OSX.Shlayer.Dropper", "Eicar-Signature"), never a Polish word
// ("Biblioteka w …").
bool isDetectionName(const QString& name)
{
    // An underscore counts as a joint too. "OSX.Shlayer.Dropper" passes, "Biblioteka" fails for
    // want of a dot, dash or underscore, and a phrase of several words fails on its first space
    // even if one of the words is dashed.
    return !name.isEmpty() && std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isSpace(); }) &&
           std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c == u'.' || c == u'-' || c == u'_'; });
}

// Runs only on values from a successful match, so there is one value per slot and the indices used
// below exist. A refusal does not end the search: read goes on to the later kinds with the same
// text.
bool valuesFit(GuardPhraseKind kind, const QStringList& values)
{
    switch (kind) {
    // This kind and titleSystemExtensionThreat share the pattern "%@: %@", so the first value
    // alone tells them apart.
    case GuardPhraseKind::titleLibraryThreat:
        return DylibThreatCategories::fromRawValue(values.value(0)).has_value();
    case GuardPhraseKind::titleSystemExtensionThreat:
        return SystemExtensionKinds::fromRawValue(values.value(0)).has_value();
    case GuardPhraseKind::titleDetectionInFile:
        return isDetectionName(values.value(0)) && !values.value(1).isEmpty();
    // The nested read comes to an end because the inner value is shorter than the text it was cut
    // from, by at least the pattern's own literals.
    case GuardPhraseKind::titleDetectionInEntry:
        return isDetectionName(values.value(0)) && read(values.value(1)).has_value();
    // "Kwarantanna: a.dmg (Podejrzany obiekt)" passes, since "Podejrzany obiekt" is itself a
    // phrase. When no kind reads the inner text, this kind is refused and titleQuarantine,
    // declared next, takes everything after the prefix as its one value.
    case GuardPhraseKind::titleQuarantineReason:
        return read(values.value(1)).has_value();
    // For the other kinds the match of the literals is enough. A new kind with a pattern as loose
    // as those above needs its own case here, or read will accept unrelated texts under it.
    default:
        return true;
    }
}

} // namespace

// The wording is a storage format: texts kept without their kind are read back by comparing these
// literals, so changing a letter, a space or a full stop makes earlier texts unreadable. Slots are
// filled by position alone, so their order is a contract with the callers that pass the values.
QString pattern(GuardPhraseKind kind)
{
    switch (kind) {
    case GuardPhraseKind::titleTamperedSignature:
        return QStringLiteral("Zmanipulowany podpis: %@");
    case GuardPhraseKind::titleStartupScript:
        return QStringLiteral("Skrypt rozruchowy Linuksa: %@");
    case GuardPhraseKind::titleUntrustedKernelExtension:
        return QStringLiteral("Niezaufane rozszerzenie jądra (kext): %@");
    case GuardPhraseKind::titleOrphanedEntry:
        return QStringLiteral("Osierocony wpis: %@");
    case GuardPhraseKind::titleUnsignedSystemService:
        return QStringLiteral("Niepodpisana usługa systemowa: %@");
    case GuardPhraseKind::titleSuspiciousProcess:
        return QStringLiteral("Podejrzany proces [PID %@]: %@");
    case GuardPhraseKind::titleSuspiciousNetworkProcess:
        return QStringLiteral("Podejrzany proces sieciowy: %@");
    case GuardPhraseKind::titleSuspiciousExtension:
        return QStringLiteral("Podejrzane rozszerzenie %@: %@");
    case GuardPhraseKind::titleSuspiciousProfile:
        return QStringLiteral("Podejrzany profil konfiguracyjny: %@");
    case GuardPhraseKind::titleUntrustedPermissionApp:
        return QStringLiteral("Niezaufana aplikacja z uprawnieniem %@: %@");
    case GuardPhraseKind::titleQuarantineReason:
        return QStringLiteral("Kwarantanna: %@ (%@)");
    case GuardPhraseKind::titleQuarantine:
        return QStringLiteral("Kwarantanna: %@");
    case GuardPhraseKind::titleUSBThreat:
        return QStringLiteral("Zagrożenie USB [%@]: %@");
    case GuardPhraseKind::titleSudoersViolation:
        return QStringLiteral("Naruszenie Sudoers: %@");
    case GuardPhraseKind::titleRootDaemon:
        return QStringLiteral("Podejrzany demon root: %@");
    case GuardPhraseKind::titleRansomwareAlarm:
        return QStringLiteral("Alarm Ransomware: %@");
    case GuardPhraseKind::titleBrokenAppSignature:
        return QStringLiteral("Uszkodzony podpis aplikacji: %@");
    case GuardPhraseKind::titleSuspiciousMachO:
        return QStringLiteral("Podejrzana binarka Mach-O: %@");
    case GuardPhraseKind::titleTamperedMachO:
        return QStringLiteral("Zmanipulowana binarka Mach-O: %@");
    case GuardPhraseKind::titleSuspiciousInstaller:
        return QStringLiteral("Podejrzany pakiet instalacyjny: %@");
    case GuardPhraseKind::titleWXViolation:
        return QStringLiteral("Naruszenie W^X w binarce: %@");
    case GuardPhraseKind::titlePackedExecutable:
        return QStringLiteral("Spakowany plik wykonywalny: %@");
    case GuardPhraseKind::titleRpathHijacking:
        return QStringLiteral("Podatność RPATH Hijacking: %@");
    case GuardPhraseKind::titleBlockedSecurityDomain:
        return QStringLiteral("Zablokowana domena bezpieczeństwa w /etc/hosts: %@");
    case GuardPhraseKind::titleRedirectedSecurityDomain:
        return QStringLiteral("Przekierowana domena bezpieczeństwa: %@ → %@");
    case GuardPhraseKind::titleLoopbackDNSServer:
        return QStringLiteral("Lokalny serwer DNS (Loopback: %@)");
    // Also fits texts such as "Zapora Sieciowa (Application Firewall)", a hardening check's title.
    // The detection-name test in valuesFit refuses that one because "Zapora Sieciowa" has a space.
    case GuardPhraseKind::titleDetectionInEntry:
        return QStringLiteral("%@ (%@)");
    case GuardPhraseKind::titleLibraryThreat:
    case GuardPhraseKind::titleSystemExtensionThreat:
        return QStringLiteral("%@: %@");
    case GuardPhraseKind::alertThreatTitle:
        return QStringLiteral("Wykryto zagrożenie w czasie rzeczywistym");
    case GuardPhraseKind::alertThreatMessage:
        return QStringLiteral("Wykryto podejrzany lub niepodpisany element: %@");
    case GuardPhraseKind::alertInstallerTitle:
        return QStringLiteral("Podejrzany pakiet instalacyjny");
    // The first value ends at a dot followed by a space, so the dot in a file name does not cut
    // it: "a.pkg. Nieznany" after the prefix gives {"a.pkg", "Nieznany"}.
    case GuardPhraseKind::alertInstallerMessage:
        return QStringLiteral("Wykryto podejrzany instalator: %@. %@");
    case GuardPhraseKind::alertDeviceTitle:
        return QStringLiteral("Dostęp do %@");
    case GuardPhraseKind::alertDeviceMessage:
        return QStringLiteral("Aplikacja '%@' uzyskała dostęp do: %@.");
    case GuardPhraseKind::eventBuiltInMicrophone:
        return QStringLiteral("Wbudowany mikrofon systemowy");
    case GuardPhraseKind::eventDeviceConnected:
        return QStringLiteral("System (Podłączenie urządzenia)");
    case GuardPhraseKind::eventDeviceDisconnected:
        return QStringLiteral("System (Odłączenie urządzenia)");
    case GuardPhraseKind::eventUnknownApplication:
        return QStringLiteral("Nieznana aplikacja / Usługa systemowa");
    case GuardPhraseKind::resetNoIdentifier:
        return QStringLiteral("Nie podano identyfikatora aplikacji do zresetowania.");
    // A sentence of this kind also fits resetForProgram, with "wszystkich programów" as the
    // program. It is read correctly only because this kind is declared earlier in the enum; keep
    // that order.
    case GuardPhraseKind::resetForAllPrograms:
        return QStringLiteral("Pomyślnie zresetowano uprawnienie %@ dla wszystkich programów.");
    case GuardPhraseKind::resetForProgram:
        return QStringLiteral("Pomyślnie zresetowano uprawnienie %@ dla %@.");
    // The last slot ends the pattern, so it takes the whole rest of the text, with any further
    // full stops in it. It may also be empty, as when no third value is passed.
    case GuardPhraseKind::resetFailed:
        return QStringLiteral("Nie udało się zresetować uprawnienia %@. Kod błędu: %@. %@");
    case GuardPhraseKind::resetAllForApp:
        return QStringLiteral("Pomyślnie zresetowano wszystkie uprawnienia TCC dla aplikacji: %@.");
    case GuardPhraseKind::resetAllFailed:
        return QStringLiteral("Błąd podczas resetowania uprawnień dla %@. Kod: %@.");
    case GuardPhraseKind::reasonShellFromApp:
        return QStringLiteral("Niebezpieczna anomalia łańcucha wykonania: aplikacja '%@' uruchomiła powłokę '%@' (potencjalny exploit RCE / złośliwy załącznik).");
    case GuardPhraseKind::reasonHiddenTemporaryFolder:
        return QStringLiteral("Proces wykonuje się z ukrytego folderu tymczasowego: %@");
    case GuardPhraseKind::reasonDeletedProgram:
        return QStringLiteral("Proces wykonuje się z usuniętego pliku: %@");
    case GuardPhraseKind::reasonTamperedSignature:
        return QStringLiteral("Proces posiada uszkodzony lub sfałszowany podpis cyfrowy: %@");
    case GuardPhraseKind::reasonReverseShell:
        return QStringLiteral("Wykryto powłokę systemową (%@) z aktywnym gniazdem sieciowym — charakterystyczny objaw Reverse Shell.");
    case GuardPhraseKind::reasonSocketFromTemporaryFolder:
        return QStringLiteral("Proces uruchomiony z katalogu tymczasowego (%@) utrzymuje gniazdo sieciowe.");
    case GuardPhraseKind::reasonCommandAndControlPort:
        return QStringLiteral("Aktywne połączenie ze znanym podejrzanym portem Command & Control (%@).");
    case GuardPhraseKind::reasonSuspiciousListeningPort:
        return QStringLiteral("Proces nasłuchuje na podejrzanym porcie (%@).");
    case GuardPhraseKind::reasonSocketFromDeletedProgram:
        return QStringLiteral("Proces z usuniętym plikiem wykonywalnym (%@) utrzymuje gniazdo sieciowe.");
    case GuardPhraseKind::reasonSocketBrokenSignature:
        return QStringLiteral("Proces posiada uszkodzony podpis cyfrowy (naruszenie integralności binarnej).");
    case GuardPhraseKind::reasonExtensionAllSites:
        return QStringLiteral("Rozszerzenie żąda dostępu do wszystkich odwiedzanych stron WWW (<all_urls>).");
    case GuardPhraseKind::reasonExtensionInterception:
        return QStringLiteral("Wykryto uprawnienie modyfikacji i blokowania ruchu sieciowego w locie (webRequestBlocking).");
    case GuardPhraseKind::reasonExtensionAdware:
        return QStringLiteral("Znana sygnatura złośliwego oprogramowania porywającego wyszukiwarkę lub wstrzykującego reklamy (Adware IOC).");
    case GuardPhraseKind::reasonExtensionSafari:
        return QStringLiteral("Przestarzałe rozszerzenie .safariextz o nieograniczonych uprawnieniach systemowych.");
    case GuardPhraseKind::reasonProfileRootCertificate:
        return QStringLiteral("Profil instaluje certyfikat główny CA (%@). Pozwala na podsłuchiwanie szyfrowanego ruchu HTTPS/TLS (ataki MITM).");
    case GuardPhraseKind::reasonProfileProxy:
        return QStringLiteral("Profil wymusza globalny serwer pośredniczący (Proxy: %@). Cały ruch internetowy może być przechwytywany.");
    case GuardPhraseKind::reasonProfileDNS:
        return QStringLiteral("Profil zarządza konfiguracją serwerów DNS (%@). Ryzyko porywania domen i złośliwych przekierowań.");
    case GuardPhraseKind::reasonProfileContentFilter:
        return QStringLiteral("Profil konfiguruje sieciowy filtr treści (WebContentFilter). Zewnętrzne oprogramowanie może cenzurować lub modyfikować pakiety.");
    case GuardPhraseKind::scanPreparing:
        return QStringLiteral("Inicjalizacja silnika Zelvix Guard...");
    case GuardPhraseKind::scanPersistence:
        return QStringLiteral("Skanowanie autostartu i wektorów persystencji Linuksa...");
    case GuardPhraseKind::scanFullFileSystem:
        return QStringLiteral("Rozpoczynanie pełnego skanowania systemu plików Linuksa...");
    case GuardPhraseKind::scanWholeDisk:
        return QStringLiteral("Rozpoczynanie pełnego skanowania całego dysku Macintosh HD...");
    case GuardPhraseKind::scanFileSystems:
        return QStringLiteral("Rozpoczynanie skanowania systemów plików: %@...");
    case GuardPhraseKind::scanChosenPaths:
        return QStringLiteral("Skanowanie wskazanych ścieżek...");
    case GuardPhraseKind::scanCancelled:
        return QStringLiteral("Skanowanie anulowane");
    case GuardPhraseKind::scanSummarizing:
        return QStringLiteral("Generowanie podsumowania...");
    case GuardPhraseKind::scanCompleted:
        return QStringLiteral("Zakończono pomyślnie. Przebadano %@ obiektów.");
    // Begins like scanCompleted, which read tries first. That kind needs the text to end in "
    // obiektów.", so a text that goes on to name file systems normally passes it by and is read
    // here.
    case GuardPhraseKind::scanCompletedFileSystems:
        return QStringLiteral("Zakończono pomyślnie. Przebadano %@ obiektów. Systemy plików: %@.");
    case GuardPhraseKind::scanProcesses:
        return QStringLiteral("Inspekcja procesów systemowych i anomalii RCE...");
    case GuardPhraseKind::scanSockets:
        return QStringLiteral("Inspekcja aktywnych gniazd i połączeń sieciowych...");
    case GuardPhraseKind::scanBrowserExtensions:
        return QStringLiteral("Audyt rozszerzeń przeglądarek internetowych...");
    case GuardPhraseKind::scanLibraries:
        return QStringLiteral("Audyt wstrzyknięć bibliotek DYLD i Dylib Hijacking...");
    case GuardPhraseKind::scanProfiles:
        return QStringLiteral("Audyt profili konfiguracyjnych MDM i certyfikatów Root CA...");
    case GuardPhraseKind::scanNameResolution:
        return QStringLiteral("Audyt integralności resolvera DNS i pliku /etc/hosts...");
    case GuardPhraseKind::scanDownloads:
        return QStringLiteral("Audyt kwarantanny Gatekeeper i pobranych plików...");
    case GuardPhraseKind::scanRansomware:
        return QStringLiteral("Analiza entropii i wczesne wykrywanie ransomware...");
    case GuardPhraseKind::scanExternalVolumes:
        return QStringLiteral("Audyt zewnętrznych nośników USB i obrazów dysków...");
    case GuardPhraseKind::scanKernelExtensions:
        return QStringLiteral("Audyt rozszerzeń jądra (kext) i System Extensions...");
    case GuardPhraseKind::scanRootPermissions:
        return QStringLiteral("Audyt uprawnień root, /etc/sudoers i PrivilegedHelperTools...");
    case GuardPhraseKind::scanQuickFolders:
        return QStringLiteral("Szybki audyt folderów %@ i Pobrane...");
    case GuardPhraseKind::scanPrivacyPermissions:
        return QStringLiteral("Audyt uprawnień prywatności TCC...");
    case GuardPhraseKind::titleARPAnomaly:
        return QStringLiteral("Wykryto anomalię tablicy ARP (Możliwy atak Man-In-The-Middle / ARP Spoofing)");
    // Four values in the order file, line, domain, address. The address is bounded by the long
    // tail, which is compared from the end of the text, so the dots inside an address stay in the
    // value.
    case GuardPhraseKind::detailsRedirectedDomain:
        return QStringLiteral("Wpis w pliku %@ (linia %@) przekierowuje domenę %@ na adres %@. Może to uniemożliwiać weryfikację certyfikatów Apple Gatekeeper lub pobieranie baz sygnatur.");
    case GuardPhraseKind::detailsLoopbackDNS:
        return QStringLiteral("Wszystkie zapytania o nazwy domenowe są kierowane na lokalny proces na komputerze. Jeśli nie używasz lokalnego resolvera Pi-hole/stubby, może to być porywacz DNS.");
    case GuardPhraseKind::detailsARPAnomaly:
        return QStringLiteral("W tablicy ARP zarejestrowano powielony lub podmieniony adres MAC bramy domyślnej.");
    // Kinds without a case above go on to auditorPattern. With a default present, the usual
    // compiler warning about an unhandled enumerator stays silent, so a new kind has to be added
    // to one of the tables by hand.
    default:
        break;
    }
    return auditorPattern(kind);
}

// Splits the pattern before putting values in, instead of replacing slot after slot, so a value
// that itself contains "%@" is inserted as it stands and cannot shift the later ones. Example:
// titleSuspiciousProcess with {"412", "bash"} has the pieces "Podejrzany proces [PID ", "]: " and
// "", which gives "Podejrzany proces [PID 412]: bash".
QString text(GuardPhraseKind kind, const QStringList& values)
{
    const QStringList pieces = pattern(kind).split(slot());
    QString made = pieces.constFirst();
    // A pattern with n slots has n + 1 pieces, so value i - 1 stands before piece i. Values beyond
    // the last slot are ignored.
    for (qsizetype i = 1; i < pieces.size(); ++i)
        made += values.value(i - 1) + pieces[i];
    return made;
}

// Walks the text from left to right, cutting out what lies between the pattern's literals. For
// "Podejrzany proces [PID 412]: bash" the prefix puts at on 23, "]: " is found at 26 and yields
// "412", at moves to 29, and the empty tail leaves "bash". Case and accents must agree exactly.
std::optional<QStringList> match(const QString& pattern, const QString& text)
{
    const QStringList pieces = pattern.split(slot());
    if (!text.startsWith(pieces.constFirst()))
        return std::nullopt;
    // Without a slot the whole text must equal the pattern. The empty list returned then means a
    // match with no values, which callers must keep apart from nullopt.
    if (pieces.size() == 1)
        return text == pattern ? std::optional<QStringList>(QStringList()) : std::nullopt;
    QStringList values;
    qsizetype at = pieces.constFirst().size();
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        const qsizetype found = text.indexOf(pieces[i], at);
        // An empty piece in the middle means two slots side by side, with no literal to show where
        // the first value ends, so such a pattern is never matched.
        if (pieces[i].isEmpty() || found < 0)
            return std::nullopt;
        values << text.mid(at, found - at);
        at = found + pieces[i].size();
    }
    const QString& tail = pieces.constLast();
    // The length test keeps the tail from overlapping characters already used by an earlier
    // literal. With the pattern "a%@a" and the text "a", the text both starts and ends with "a",
    // yet nothing is left for the tail, so there is no match.
    if (text.size() - at < tail.size() || !text.endsWith(tail))
        return std::nullopt;
    values << text.mid(at, text.size() - at - tail.size());
    return values;
}

// Nothing is cached: each pattern tried is built and split anew, and a text that fits no kind goes
// through all of them.
std::optional<GuardPhrase> read(const QString& text)
{
    // The cast relies on the enumerators being numbered from zero without gaps and on
    // baselineExecutableChanged staying last, because kindCount is computed from it. A kind added
    // after that one would never be tried.
    for (int i = 0; i < kindCount; ++i) {
        const auto kind = GuardPhraseKind(i);
        const std::optional<QStringList> values = match(pattern(kind), text);
        if (values && valuesFit(kind, *values))
            return GuardPhrase{kind, *values};
    }
    return std::nullopt;
}

} // namespace zelvix::GuardPhrases
