// The kit's Polish sentences read back into their kind and values, as the screens read the
// texts that records, the vault and alerts keep.

#include "GuardPhrase.h"
#include "GuardPhraseSamples.h"
#include "DylibThreatCategory.h"
#include "RealTimeSecurityAlert.h"
#include "SystemExtensionsReport.h"

#include <gtest/gtest.h>

using namespace zelvix;

TEST(GuardPhraseTest, EverySentenceReadsBackAsItsOwnKindWithItsValues)
{
    for (int i = 0; i < GuardPhrases::kindCount; ++i) {
        const auto kind = GuardPhraseKind(i);
        const QStringList values = test::phraseSampleValues(kind);
        const QString text = GuardPhrases::text(kind, values);
        EXPECT_FALSE(text.contains(QStringLiteral("%@"))) << text.toStdString();
        EXPECT_EQ(GuardPhrases::read(text), (GuardPhrase{kind, values})) << text.toStdString();
    }
}

TEST(GuardPhraseTest, ReadsTheTextsTheKitWroteBefore)
{
    struct Case
    {
        const char* text;
        std::optional<GuardPhrase> expected;
    };
    const Case cases[] = {
        {"Podejrzany proces [PID 4711]: sh",
         GuardPhrase{GuardPhraseKind::titleSuspiciousProcess, {"4711", "sh"}}},
        // A value runs to the first occurrence of the next literal; the last one to the tail.
        {"Podejrzane rozszerzenie Chrome: Tab: Saver",
         GuardPhrase{GuardPhraseKind::titleSuspiciousExtension, {"Chrome", "Tab: Saver"}}},
        {"Podejrzany proces sieciowy: nc (::1:4444)",
         GuardPhrase{GuardPhraseKind::titleSuspiciousNetworkProcess, {"nc (::1:4444)"}}},
        {"Nie udało się zresetować uprawnienia Kontakty. Kod błędu: 1. ",
         GuardPhrase{GuardPhraseKind::resetFailed, {"Kontakty", "1", ""}}},
        // "for every program" is its own sentence, not a program named "wszystkich programów".
        {"Pomyślnie zresetowano uprawnienie Kalendarz dla wszystkich programów.",
         GuardPhrase{GuardPhraseKind::resetForAllPrograms, {"Kalendarz"}}},
        {"Biblioteka proxy (LC_REEXPORT_DYLIB): libfoo.dylib",
         GuardPhrase{GuardPhraseKind::titleLibraryThreat,
                     {"Biblioteka proxy (LC_REEXPORT_DYLIB)", "libfoo.dylib"}}},
        // A system extension's kind is not a library's: the title reads as the extension's.
        {"Rozszerzenie sieciowe (Network Extension / VPN): Tunnel",
         GuardPhrase{GuardPhraseKind::titleSystemExtensionThreat,
                     {"Rozszerzenie sieciowe (Network Extension / VPN)", "Tunnel"}}},
        // Texts no pattern gives stay unread: a loose title's kind must be one of the kit's.
        {"Rozszerzenie przeglądarki: Tunnel", std::nullopt},
        {"Trojan.Generic (agent)", std::nullopt},
        {"Wykryto zagrożenie w czasie rzeczywistym!", std::nullopt},
        {"Lokalny serwer DNS (Loopback: 127.0.0.1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuardPhrases::read(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(GuardPhraseTest, AlertsKeepTheirPolishTextsAndReadBack)
{
    const RealTimeSecurityAlert alert = RealTimeSecurityAlerts::deviceAccess(
        QUuid::createUuid(), QDateTime::currentDateTimeUtc(), PrivacyDeviceType::microphone, {},
        GuardSentence::plain(QStringLiteral("zoom.us")));
    EXPECT_EQ(alert.title.polish(), QStringLiteral("Dostęp do Mikrofon"));
    EXPECT_EQ(alert.message.polish(), QStringLiteral("Aplikacja 'zoom.us' uzyskała dostęp do: Mikrofon."));
    EXPECT_EQ(GuardPhrases::read(alert.message.polish()),
              (GuardPhrase{GuardPhraseKind::alertDeviceMessage, {"zoom.us", "Mikrofon"}}));
}

TEST(GuardPhraseTest, ReadsTheAuditorsVerdictsOfEarlierRecords)
{
    struct Case
    {
        const char* text;
        std::optional<GuardPhrase> expected;
    };
    const Case cases[] = {
        {"OSX.Pirrit.Adware w Installer 2.dmg",
         GuardPhrase{GuardPhraseKind::titleDetectionInFile, {"OSX.Pirrit.Adware", "Installer 2.dmg"}}},
        // A detection in a startup entry: read only when the kit named the entry.
        {"Eicar-Signature (Autostart XDG: Fixture Sync)",
         GuardPhrase{GuardPhraseKind::titleDetectionInEntry, {"Eicar-Signature", "Autostart XDG: Fixture Sync"}}},
        {"Eicar-Signature (Usługa systemd: a.service (override.conf))",
         GuardPhrase{GuardPhraseKind::titleDetectionInEntry,
                     {"Eicar-Signature", "Usługa systemd: a.service (override.conf)"}}},
        {"Trojan.Agent (launchd)", std::nullopt},
        {"Pliki tymczasowe (Autostart XDG: x)", std::nullopt},
        // No engine names a threat with a space or as a plain word, nor leaves the name or the
        // file out.
        {"Trojan Generic w pliku", std::nullopt},
        {"Biblioteka w pamięci procesu", std::nullopt},
        {" w plik.txt", std::nullopt},
        {"Plik sudoers nie należy do użytkownika root (UID: 501). Ryzyko eskalacji uprawnień!",
         GuardPhrase{GuardPhraseKind::reasonSudoersOwner, {"sudoers", "501"}}},
        {"Dyrektywa NOPASSWD: ALL", GuardPhrase{GuardPhraseKind::sudoersIssueNopasswd, {}}},
        {"Plik pobrany ze źródła o wysokim ryzyku: mega.nz",
         GuardPhrase{GuardPhraseKind::reasonDownloadRiskyOrigin, {"mega.nz"}}},
        {"W ciągu 10 s zmieniono nazwy 12 plików tego folderu na rozszerzenia nieużywane przez żaden znany "
         "typ "
         "pliku, a ich treść wygląda na zaszyfrowaną (średnia entropia: 7.98/8.0).",
         GuardPhrase{GuardPhraseKind::reasonRenameBurst, {"10", "12", "7.98"}}},
        {"Ryzyko Dylib Hijacking: zdefiniowano podejrzane ścieżki LC_RPATH (/tmp, @loader_path/../x)",
         GuardPhrase{GuardPhraseKind::reasonRpathHijacking, {"/tmp, @loader_path/../x"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuardPhrases::read(QString::fromUtf8(c.text)), c.expected) << c.text;
}
