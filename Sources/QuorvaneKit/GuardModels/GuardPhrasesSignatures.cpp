/*
 * Holds the last table in the lookup that `namePattern` passes on: Polish descriptions for
 * detected threats and for matched content rules. A switch picks one fixed sentence by kind, and a
 * kind without a case yields a null string instead of an error. Nothing is scanned or decided
 * here; the caller already knows what was found and only asks for its wording. The function keeps
 * no state, so it can be called in any order.
 */
#include "GuardPhrasesSignatures.h"

namespace zelvix::GuardPhrases {

// `namePattern` reaches this only after its own switch finds no case. A kind listed in both tables
// would compile without complaint, and through `namePattern` the text there would win.
QString signaturePattern(GuardPhraseKind kind)
{
    switch (kind) {
    case GuardPhraseKind::signatureAtomicStealer:
        // The sentence is complete as it stands, with no `%@` to fill. That holds for all the
        // cases here except `signatureKnownFamilyName` at the end.
        return QStringLiteral(
            "Złośliwy infostealer kradnący hasła pęku kluczy (Keychain) oraz portfele krypto.");
    case GuardPhraseKind::signatureRustBucket:
        return QStringLiteral("Trojan pobierający napisany w Rust, wykorzystywany w atakach APT.");
    case GuardPhraseKind::signatureSilverSparrow:
        return QStringLiteral(
            "Komponent złośliwej persystencji zoptymalizowany pod architekturę Apple Silicon.");
    case GuardPhraseKind::signaturePirrit:
        // Both pieces form one literal, and the trailing space in the first keeps "sesje" and
        // "przeglądarek" from running together. Keep it when rewrapping a long line.
        return QStringLiteral("Agresywne oprogramowanie adware wstrzykujące reklamy i przechwytujące sesje "
                              "przeglądarek.");
    case GuardPhraseKind::signatureDazzleSpy:
        return QStringLiteral("Zaawansowany backdoor szpiegowski zdolny do wykonywania poleceń roota, "
                              "nagrywania ekranu i kradzieży plików.");
    case GuardPhraseKind::signatureGeacon:
        return QStringLiteral("Port Cobalt Strike Beacon dla systemów macOS, używany do ataków "
                              "post-eksploatacyjnych.");
    case GuardPhraseKind::signatureJokerSpy:
        return QStringLiteral("Złożony implant APT omijający mechanizmy TCC i instalujący złośliwe wtyczki w "
                              "systemie macOS.");
    case GuardPhraseKind::signatureCuckoo:
        return QStringLiteral("Infostealer podszywający się pod narzędzia narzędziowe, wyłudzający hasła "
                              "systemowe i portfele krypto.");
    case GuardPhraseKind::signatureCloudMensis:
        return QStringLiteral(
            "Oprogramowanie szpiegujące wykorzystujące usługi chmurowe do odbioru poleceń i "
            "eksfiltracji danych.");
    case GuardPhraseKind::signatureMacStealer:
        return QStringLiteral("Trojan wykradający hasła z pęku kluczy Keychain, ciasteczka przeglądarek i "
                              "pliki baz danych.");
    case GuardPhraseKind::signatureAtomicStealerSecond:
        // The slash and the parentheses in these texts are ordinary characters; `%@` is the only
        // sequence that marks a slot in these patterns.
        return QStringLiteral("Druga generacja szkodnika AMOS ze zintegrowanym mechanizmem omijania "
                              "Gatekeepera i kradzieżą plików Telegram/Discord.");
    case GuardPhraseKind::signatureObjCShellz:
        return QStringLiteral(
            "Implant APT grupy BlueNoroff w Objective-C, wykonujący zdalne powłoki i zadania "
            "w tle.");
    case GuardPhraseKind::signatureAdload:
        return QStringLiteral("Komponent pobierający Adload instalujący fałszywe profile systemowe i "
                              "certyfikaty MITM.");
    case GuardPhraseKind::signatureShlayer:
        return QStringLiteral("Koń trojański Shlayer podszywający się pod instalator Adobe Flash Player.");
    case GuardPhraseKind::signatureBundlore:
        return QStringLiteral("Wielokomponentowy pakiet adware wstrzykujący niechciane rozszerzenia "
                              "przeglądarek.");
    case GuardPhraseKind::signatureKeydnap:
        return QStringLiteral("Złośliwy program wykradający hasła systemowe z pamięci i instalujący stały "
                              "backdoor launchd.");
    case GuardPhraseKind::signatureEicarTestFile:
        // Unlike its neighbours, this text tells the reader that the file is harmless: the EICAR
        // file is a standard sample for checking that an antivirus engine reacts. The wording has
        // to keep that, or a test would read like a real infection.
        return QStringLiteral("Standardowy, nieszkodliwy plik testowy EICAR do walidacji silnika "
                              "antywirusowego.");
    case GuardPhraseKind::ruleKeychainHarvester:
        // From here the `rule` kinds describe what was seen in a file, such as typical strings or
        // commands, and do not state which program it is. New rule texts should keep that weaker
        // claim, because a content match alone does not prove a family.
        return QStringLiteral("Plik zawiera ciągi znaków typowe dla infostealerów kradnących dane "
                              "uwierzytelniające.");
    case GuardPhraseKind::ruleCryptoWalletTargeting:
        return QStringLiteral(
            "Wykryto ukierunkowane wyszukiwanie danych rozszerzeń portfeli kryptowalutowych.");
    case GuardPhraseKind::ruleReverseShellScript:
        // The English term in parentheses is part of the displayed text, given beside the Polish
        // one for readers who know only the usual name.
        return QStringLiteral("Wykryto polecenie otwarcia zdalnej powłoki zwrotnej (reverse shell).");
    case GuardPhraseKind::ruleRemoteScriptExecution:
        return QStringLiteral("Pobieranie i natychmiastowe wykonywanie skryptu z sieci w pamięci procesu.");
    case GuardPhraseKind::ruleCobaltStrikeGeacon:
        return QStringLiteral("Plik zawiera wzorce komunikacji protokołu C2 Cobalt Strike Beacon (Geacon).");
    case GuardPhraseKind::ruleAdwareFamilyPatterns:
        return QStringLiteral("Plik zawiera odwołania do znanych porywaczy wyszukiwarek (Adware/Search "
                              "Hijacker).");
    case GuardPhraseKind::ruleTCCDatabaseAccess:
        return QStringLiteral(
            "Wykryto bezpośrednie próby odczytu lub modyfikacji prywatnej bazy uprawnień TCC.");
    case GuardPhraseKind::ruleBrowserCredentialHarvester:
        return QStringLiteral("Wykryto ukierunkowaną próbę kradzieży bazy danych haseł i ciasteczek "
                              "przeglądarek oraz sesji Telegram.");
    case GuardPhraseKind::ruleObfuscatedScriptExecution:
        return QStringLiteral("Wykryto zaciemniony skrypt powłoki zdekodowany z formatu base64 i uruchamiany "
                              "przez powłokę.");
    case GuardPhraseKind::signatureKnownFamilyName:
        // The one pattern here with a slot, so this kind needs one argument, the family name. The
        // full stop after the slot is part of the pattern: "Abc" gives "macOS: Abc.", and a name
        // that brought its own full stop would end in two.
        return QStringLiteral("Wykryto odwołanie do znanej rodziny zagrożeń macOS: %@.");
    // Leaves the switch for every kind without a case, which also keeps compilers from warning
    // about a forgotten one.
    default:
        break;
    }
    // The end of the lookup: `{}` makes a null `QString`, for which `isEmpty()` is true. A caller
    // can use that to notice a kind that has no text; shown unchecked, it would appear as a blank
    // message.
    return {};
}

} // namespace zelvix::GuardPhrases
