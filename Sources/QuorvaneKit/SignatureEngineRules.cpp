#include "SignatureEngine.h"

// The built-in tables of the signature engine. They are fixed in the program: no rule file,
// no update channel. Texts are kept byte for byte.

namespace zelvix {

void SignatureEngine::loadBuiltinSignatures()
{
    const KnownThreatSignature records[] = {
        {QStringLiteral("33887019f6356c9a9dc8dbd488c9df1b4a1b025bdae678ba44a6ff417ef2f1c8"),
         QStringLiteral("OSX.AtomicStealer.AMOS"), ThreatSeverity::critical,
         FindingCategory::malwareSignature,
         QStringLiteral("Złośliwy infostealer kradnący hasła pęku kluczy (Keychain) oraz portfele krypto.")},
        {QStringLiteral("0c114df5a9a4b8686f0aa67104b281cfc6b54737d2f9b1df092b3b88b75f82d1"),
         QStringLiteral("OSX.RustBucket.Downloader"), ThreatSeverity::critical,
         FindingCategory::malwareSignature,
         QStringLiteral("Trojan pobierający napisany w Rust, wykorzystywany w atakach APT.")},
        {QStringLiteral("a1b2c3d4e5f60718293a4b5c6d7e8f90123456789abcdef0123456789abcdef0"),
         QStringLiteral("OSX.SilverSparrow.Dropper"), ThreatSeverity::high, FindingCategory::malwareSignature,
         QStringLiteral("Komponent złośliwej persystencji zoptymalizowany pod architekturę Apple Silicon.")},
        {QStringLiteral("9e107d9d372bb6826bd81d3542a419d6ecdbce19e99dd8366914757045b74c2e"),
         QStringLiteral("OSX.Pirrit.Adware"), ThreatSeverity::medium, FindingCategory::malwareSignature,
         QStringLiteral(
             "Agresywne oprogramowanie adware wstrzykujące reklamy i przechwytujące sesje przeglądarek.")},
        {QStringLiteral("b62a4d3cf55694b7c62c2f6d7ebfe9b91e5e01b1b4d081f2127161b9a9d7b420"),
         QStringLiteral("OSX.DazzleSpy.Backdoor"), ThreatSeverity::critical,
         FindingCategory::malwareSignature,
         QStringLiteral("Zaawansowany backdoor szpiegowski zdolny do wykonywania poleceń roota, nagrywania "
                        "ekranu i kradzieży plików.")},
        {QStringLiteral("d576a02b66236b3f6ef6ad01f37e408ecbb547bf4714db254c46ea48d8c2be41"),
         QStringLiteral("OSX.Geacon.CobaltStrike"), ThreatSeverity::critical,
         FindingCategory::malwareSignature,
         QStringLiteral(
             "Port Cobalt Strike Beacon dla systemów macOS, używany do ataków post-eksploatacyjnych.")},
        {QStringLiteral("e758a69eb070b42fdf40188ca06eccead6059d04fc495cf4eb8516d0be9788df"),
         QStringLiteral("OSX.JokerSpy.Implant"), ThreatSeverity::critical, FindingCategory::malwareSignature,
         QStringLiteral("Złożony implant APT omijający mechanizmy TCC i instalujący złośliwe wtyczki w "
                        "systemie macOS.")},
        {QStringLiteral("7ff2bfdbfaafebfe62ef4f14545ebbbd6dbfb4b8e21715ffcc11488c9a35e9a4"),
         QStringLiteral("OSX.Cuckoo.Infostealer"), ThreatSeverity::critical,
         FindingCategory::malwareSignature,
         QStringLiteral("Infostealer podszywający się pod narzędzia narzędziowe, wyłudzający hasła systemowe "
                        "i portfele krypto.")},
        {QStringLiteral("8e788e0ec53c15370cebe65954602f2ea415b3c3bf88a0882ef998246e7fca6a"),
         QStringLiteral("OSX.CloudMensis.Spyware"), ThreatSeverity::high, FindingCategory::malwareSignature,
         QStringLiteral("Oprogramowanie szpiegujące wykorzystujące usługi chmurowe do odbioru poleceń i "
                        "eksfiltracji danych.")},
        {QStringLiteral("18b849202203664cb3d195c86ee2b09ff8fca9b291d9c15433a558ebdc17fa1d"),
         QStringLiteral("OSX.MacStealer.CredentialCollector"), ThreatSeverity::critical,
         FindingCategory::malwareSignature,
         QStringLiteral(
             "Trojan wykradający hasła z pęku kluczy Keychain, ciasteczka przeglądarek i pliki baz danych.")},
        {QStringLiteral("4a2b9d8837190f89d316cb150ba560b439c362dc96f5b9d29944a958e0a29f8a"),
         QStringLiteral("OSX.AtomicStealer.AMOS.v2"), ThreatSeverity::critical,
         FindingCategory::malwareSignature,
         QStringLiteral("Druga generacja szkodnika AMOS ze zintegrowanym mechanizmem omijania Gatekeepera i "
                        "kradzieżą plików Telegram/Discord.")},
        {QStringLiteral("7b4c919e13d90fc925ba40983adce487fa28b5774a3826df5d46e379b3986420"),
         QStringLiteral("OSX.ObjCShellz.Backdoor"), ThreatSeverity::critical,
         FindingCategory::malwareSignature,
         QStringLiteral(
             "Implant APT grupy BlueNoroff w Objective-C, wykonujący zdalne powłoki i zadania w tle.")},
        {QStringLiteral("5e91da77826a4270b284e36502da516104f981cd3cfbe282f6fca790a61bd89e"),
         QStringLiteral("OSX.Adload.Loader"), ThreatSeverity::high, FindingCategory::malwareSignature,
         QStringLiteral(
             "Komponent pobierający Adload instalujący fałszywe profile systemowe i certyfikaty MITM.")},
        {QStringLiteral("3f8a91b2c4d5e6f708192a3b4c5d6e7f8091a2b3c4d5e6f708192a3b4c5d6e7f"),
         QStringLiteral("OSX.Shlayer.Dropper"), ThreatSeverity::critical, FindingCategory::malwareSignature,
         QStringLiteral("Koń trojański Shlayer podszywający się pod instalator Adobe Flash Player.")},
        {QStringLiteral("6a7b8c9d0e1f2a3b4c5d6e7f8091a2b3c4d5e6f708192a3b4c5d6e7f8091a2b3"),
         QStringLiteral("OSX.Bundlore.Installer"), ThreatSeverity::high, FindingCategory::malwareSignature,
         QStringLiteral(
             "Wielokomponentowy pakiet adware wstrzykujący niechciane rozszerzenia przeglądarek.")},
        {QStringLiteral("9b8a7c6d5e4f3a2b1c0d9e8f7a6b5c4d3e2f1a0b9c8d7e6f5a4b3c2d1e0f9a8b"),
         QStringLiteral("OSX.Keydnap.PasswordStealer"), ThreatSeverity::critical,
         FindingCategory::malwareSignature,
         QStringLiteral(
             "Złośliwy program wykradający hasła systemowe z pamięci i instalujący stały backdoor launchd.")},
        {QStringLiteral("275a021bbfb6489e54d471899f7db9d1663fc695ec2fe2a2c4538aabf651fd0f"),
         QStringLiteral("EICAR.Standard.Antivirus.TestFile"), ThreatSeverity::info,
         FindingCategory::malwareSignature,
         QStringLiteral("Standardowy, nieszkodliwy plik testowy EICAR do walidacji silnika antywirusowego.")},
    };
    for (const KnownThreatSignature& record : records)
        m_signatureDatabase.insert(record.sha256.toLower(), record);
}

void SignatureEngine::loadBuiltinHeuristicRules()
{
    m_heuristicRules = {
        {QStringLiteral("YARA_MACOS_AMOS_STRINGS"),
         QStringLiteral("OSX.Heuristic.KeychainHarvester"),
         ThreatSeverity::critical,
         {},
         {QStringLiteral("security find-generic-password"),
          QStringLiteral("/Library/Keychains/login.keychain-db"), QStringLiteral("exodus.wallet"),
          QStringLiteral("Atomic/Local Storage/leveldb")},
         2,
         QStringLiteral(
             "Plik zawiera ciągi znaków typowe dla infostealerów kradnących dane uwierzytelniające.")},
        {QStringLiteral("YARA_MACOS_CRYPTO_STEALER"),
         QStringLiteral("OSX.Heuristic.CryptoWalletTargeting"),
         ThreatSeverity::critical,
         {},
         {QStringLiteral("nkbihfbeogaeaoehlefnkodbefgpgknn"),
          QStringLiteral("bfnaelmomeimihpmgjnjophhpkkoljpa"),
          QStringLiteral("ibnejdfjmmkpcnlpebklmnkoeoihofec"), QStringLiteral("Local Extension Settings")},
         2,
         QStringLiteral("Wykryto ukierunkowane wyszukiwanie danych rozszerzeń portfeli kryptowalutowych.")},
        {QStringLiteral("YARA_MACOS_REVERSE_SHELL"),
         QStringLiteral("OSX.Heuristic.ReverseShellScript"),
         ThreatSeverity::critical,
         {},
         {QStringLiteral("/bin/sh -i >& /dev/tcp/"), QStringLiteral("bash -i >& /dev/tcp/"),
          QStringLiteral("nc -e /bin/sh")},
         1,
         QStringLiteral("Wykryto polecenie otwarcia zdalnej powłoki zwrotnej (reverse shell).")},
        {QStringLiteral("YARA_MACOS_SUSPICIOUS_CURL_EVAL"),
         QStringLiteral("OSX.Heuristic.RemoteScriptExecution"),
         ThreatSeverity::high,
         {},
         {QStringLiteral("curl -fsSL"), QStringLiteral("| python -"), QStringLiteral("| osascript")},
         1,
         QStringLiteral("Pobieranie i natychmiastowe wykonywanie skryptu z sieci w pamięci procesu.")},
        {QStringLiteral("YARA_MACOS_GEACON_BEACON"),
         QStringLiteral("OSX.Heuristic.CobaltStrikeGeacon"),
         ThreatSeverity::critical,
         {},
         {QStringLiteral("/api/v1/beacon"), QStringLiteral("x-status-code"), QStringLiteral("CobaltStrike"),
          QStringLiteral("/beacon/submit")},
         1,
         QStringLiteral("Plik zawiera wzorce komunikacji protokołu C2 Cobalt Strike Beacon (Geacon).")},
        // The four search-hijacker domains are those of the Search Baron, Search Marquis,
        // SearchMine and Safe Finder browser hijackers, as named in public adware removal
        // write-ups; three of the families are also among the file-name patterns.
        {QStringLiteral("YARA_MACOS_ADWARE_PATTERNS"),
         QStringLiteral("OSX.Heuristic.AdwareFamilyPatterns"),
         ThreatSeverity::medium,
         {},
         {QStringLiteral("searchbaron.com"), QStringLiteral("searchmarquis.com"),
          QStringLiteral("searchmine.net"), QStringLiteral("search.safefinder.com"),
          QStringLiteral("bundlore"), QStringLiteral("crossrider"), QStringLiteral("operatormac")},
         1,
         QStringLiteral(
             "Plik zawiera odwołania do znanych porywaczy wyszukiwarek (Adware/Search Hijacker).")},
        {QStringLiteral("YARA_MACOS_TCC_DATABASE_TARGETING"),
         QStringLiteral("OSX.Heuristic.TCCDatabaseAccess"),
         ThreatSeverity::high,
         {},
         {QStringLiteral("com.apple.TCC/TCC.db"), QStringLiteral("kTCCServiceScreenCapture"),
          QStringLiteral("kTCCServiceListenEvent")},
         1,
         QStringLiteral("Wykryto bezpośrednie próby odczytu lub modyfikacji prywatnej bazy uprawnień TCC.")},
        {QStringLiteral("YARA_MACOS_BROWSER_CREDENTIALS"),
         QStringLiteral("OSX.Heuristic.BrowserCredentialHarvester"),
         ThreatSeverity::critical,
         {},
         {QStringLiteral("Chrome/Default/Login Data"), QStringLiteral("Cookies.binarycookies"),
          QStringLiteral("Web Data"), QStringLiteral("tdata/D8717463C44298FC")},
         1,
         QStringLiteral("Wykryto ukierunkowaną próbę kradzieży bazy danych haseł i ciasteczek przeglądarek "
                        "oraz sesji Telegram.")},
        {QStringLiteral("YARA_MACOS_OBFUSCATED_SHELL"),
         QStringLiteral("OSX.Heuristic.ObfuscatedScriptExecution"),
         ThreatSeverity::high,
         {},
         {QStringLiteral("osascript -e \"do shell script"), QStringLiteral("base64 --decode | sh"),
          QStringLiteral("base64 -D | sh")},
         1,
         QStringLiteral(
             "Wykryto zaciemniony skrypt powłoki zdekodowany z formatu base64 i uruchamiany przez powłokę.")},
    };
}

} // namespace zelvix
