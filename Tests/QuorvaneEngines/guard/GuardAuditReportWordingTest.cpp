// The audit report as the user saves it: in the interface language, and in Polish exactly the
// engine's own report.

#include "guard/GuardAuditReportWording.h"
#include "AuditReportInputs.h"
#include "GuardJson.h"
#include "InLanguage.h"
#include "TestEnvironment.h"
#include "texts/Localization.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

// Renders one report from a set of inputs. The host name and system are fixed, so two reports made
// from the same inputs can differ only through the wording passed in.
QString report(const AuditReportInputs& inputs, const GuardAuditWording& wording)
{
    const GuardAuditReporter reporter(fixedHost(QStringLiteral("Pracownia"), QStringLiteral("Debian GNU/Linux 12")),
                                      platform::UserFolders());
    return reporter.generateReportMarkdown(inputs.shields, inputs.session, inputs.quarantine, inputs.extensions,
                                           inputs.permissions, inputs.connections, inputs.hardening, inputs.dylib,
                                           inputs.profiles, inputs.networkIntegrity, inputs.hardware,
                                           inputs.baseline, wording);
}

// The list macro hands each entry to the case macro, which keeps the name and drops the key suffix
// and the Polish text. The array therefore follows the list by itself: a text added there is
// checked below without a change here.
const GuardAuditText everyText[] = {
#define ZELVIX_GUARD_AUDIT_TEXT_CASE(name, keySuffix, polish) GuardAuditText::name,
    ZELVIX_GUARD_AUDIT_TEXTS(ZELVIX_GUARD_AUDIT_TEXT_CASE)
#undef ZELVIX_GUARD_AUDIT_TEXT_CASE
};

} // namespace

// Walks the whole list of texts and compares two sources of the same Polish: the localisation
// looked up by key, and the text the engine holds itself. If either is edited alone, the test
// fails and the trace names the key.
TEST(GuardAuditReportWordingTest, EveryTextsPolishIsTheEnginesAndItsEnglishIsNoPolish)
{
    const QRegularExpression polishLetter(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
    for (GuardAuditText text : everyText) {
        const LocalizedKey key = GuardAuditReportWording::keyOf(text);
        SCOPED_TRACE(LocalizedKeys::rawValue(key).toStdString());
        // Fatal on purpose: without an index there is no entry to look up, so the comparisons
        // below would say nothing about the translation.
        ASSERT_GE(LocalizedKeys::indexOf(key), 0) << "a text whose key keys.txt lacks";
        EXPECT_EQ(Localization::text(key, AppLanguage::polish), GuardAuditTexts::polish(text));
        EXPECT_FALSE(Localization::text(key, AppLanguage::english).contains(polishLetter));
    }
}

TEST(GuardAuditReportWordingTest, APolishReportIsTheEnginesAndAnEnglishOneIsEnglish)
{
    // Covers default-constructed inputs as well as the full and boundary sets, so the wording is
    // also compared where a report has little or nothing to list.
    for (const AuditReportInputs& inputs : {AuditReportInputs(), fullInputs(), boundaryInputs()}) {
        {
            // The braces end this object's life before the English one is made, so the two
            // language settings never overlap.
            InLanguage polish(AppLanguage::polish);
            // Compares whole documents, so a changed space or line break counts as much as a
            // changed word. The default-constructed wording stands for the engine's own report.
            EXPECT_EQ(report(inputs, GuardAuditReportWording::interfaceLanguage()),
                      report(inputs, GuardAuditWording()));
        }
        InLanguage english(AppLanguage::english);
        const QString markdown = report(inputs, GuardAuditReportWording::interfaceLanguage());
        EXPECT_TRUE(markdown.startsWith(QStringLiteral("# Security Audit Report — Zelvix Guard\n")));
        EXPECT_TRUE(markdown.contains(QStringLiteral("\n## 1. Status of the Protection Shields\n")));
        EXPECT_TRUE(markdown.contains(QStringLiteral("\n| Security Shield | Status | Description |\n")));
        // These two look for Polish left behind in the title and in the workstation label, places
        // the English matches above would not rule out.
        EXPECT_FALSE(markdown.contains(QStringLiteral("Raport")));
        EXPECT_FALSE(markdown.contains(QStringLiteral("**Stacja robocza:**")));
    }
}

// Checks values inside the rows, not just headings: severity, threat kind, trust and risk are
// kinds the engine supplies, and each must come out in English while names, paths and process
// numbers stay as given.
TEST(GuardAuditReportWordingTest, AnEnglishReportNamesTheEnginesKindsInEnglish)
{
    InLanguage english(AppLanguage::english);
    const QString markdown = report(fullInputs(), GuardAuditReportWording::interfaceLanguage());
    EXPECT_TRUE(markdown.contains(QStringLiteral("**Workstation:** Pracownia  \n")));
    EXPECT_TRUE(markdown.contains(QStringLiteral("**Operating system:** Debian GNU/Linux 12 (x86-64)  \n")));
    EXPECT_TRUE(markdown.contains(QStringLiteral("\n| **Critical** | Keylogger | `/tmp/kl` | ClamAV |\n")))
        << markdown.toStdString();
    EXPECT_TRUE(markdown.contains(QStringLiteral("\n| **FaceTime HD** | `Unknown` | 777 | High |\n")))
        << markdown.toStdString();
    EXPECT_FALSE(markdown.contains(QStringLiteral("Krytyczny")));

    // A library the auditor names by one of its sentences.
    AuditReportInputs unsigned_ = fullInputs();
    // Only the last library's name is replaced. It becomes a phrase kind with the file name as its
    // argument, so the report can word it in its own language; the path in the next column stays
    // plain text.
    unsigned_.dylib->items.last().name =
        GuardSentence::of(GuardPhraseKind::nameUnsignedLibrary, {QStringLiteral("libfoo.dylib")});
    EXPECT_TRUE(report(unsigned_, GuardAuditReportWording::interfaceLanguage())
                    .contains(QStringLiteral(" | Unsigned library: libfoo.dylib | `/tmp/libfoo.dylib` | ")));
}

// A hardening report stored before its checks kept their advice as kinds: the advice is read back
// once, then the table words each check's name, category, state and advice in the report's
// language, and in Polish gives exactly the rows the engine has always written.
TEST(GuardAuditReportWordingTest, AStoredHardeningReportIsWordedInEitherLanguage)
{
    QFile stored(fixturePath(QStringLiteral("GuardAuditReport/hardening-earlier.json")));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray bytes = stored.readAll();
    // Proves the fixture really has the earlier form. If it were saved again with the newer field,
    // the test would no longer exercise reading the advice back from text.
    ASSERT_FALSE(bytes.contains("recommendationSentence"));
    AuditReportInputs inputs;
    inputs.hardening = GuardJson::decode<HardeningAuditReport>(bytes);
    // Fixes the count before the loop, since an empty list would pass the loop without checking
    // anything. The three items match the three rows expected in each language below.
    ASSERT_EQ(inputs.hardening->items.size(), 3);
    // The stored advice must have been recognised as a phrase. Advice kept as plain text could not
    // change with the language, and the English rows below would fail.
    for (const HardeningCheckItem& item : inputs.hardening->items)
        EXPECT_TRUE(item.recommendation.isPhrase()) << item.id.toStdString();

    struct Case
    {
        AppLanguage language;
        QString score;
        QStringList rows;
    };
    const Case cases[] = {
        {AppLanguage::polish,
         QStringLiteral("Wynik utwardzenia systemu: **42/100 pkt** (Ocena: **D**)"),
         {QStringLiteral("| **Ochrona Integralności Systemu (SIP)** | System Core | ❌ ZALECANA AKCJA | "
                         "Uruchom Maca w trybie Recovery i wpisz 'csrutil enable'. |"),
          QStringLiteral("| **Zapora Sieciowa (Application Firewall)** | Network Defense | ✅ Spełniony | "
                         "Konfiguracja optymalna. |"),
          QStringLiteral("| **Zdalne Logowanie (SSH)** | Remote Access | niedostępne w tym systemie | "
                         "niedostępne w tym systemie |")}},
        {AppLanguage::english,
         QStringLiteral("System hardening score: **42/100 pts** (Grade: **D**)"),
         {QStringLiteral("| **System Integrity Protection (SIP)** | System Core | ❌ ACTION RECOMMENDED | "
                         "Start the Mac in Recovery mode and type 'csrutil enable'. |"),
          QStringLiteral("| **Network Firewall** | Network Defense | ✅ Passed | Optimal configuration. |"),
          QStringLiteral("| **Remote Login (SSH)** | Remote Access | not available on this system | "
                         "not available on this system |")}},
    };
    // The same decoded inputs serve both languages, so the language is applied when the report is
    // made and not when the stored file is read.
    for (const Case& c : cases) {
        const InLanguage language(c.language);
        const QString markdown = report(inputs, GuardAuditReportWording::interfaceLanguage());
        EXPECT_TRUE(markdown.contains(c.score)) << markdown.toStdString();
        // The line breaks on both sides make the match cover a complete table row, so an extra
        // column or trailing text fails it.
        for (const QString& row : c.rows)
            EXPECT_TRUE(markdown.contains(QLatin1Char('\n') + row + QLatin1Char('\n'))) << row.toStdString();
        if (c.language == AppLanguage::polish)
            EXPECT_EQ(markdown, report(inputs, GuardAuditWording()));
    }
}

// Covers a device whose name is merely the display name of its kind: such a name must follow the
// report's language instead of being printed as stored.
TEST(GuardAuditReportWordingTest, AnAlertNamedByItsDevicesKindNamesTheKindInTheReportsLanguage)
{
    HardwareSpyAlert alert;
    alert.deviceType = HardwareDeviceType::camera;
    alert.deviceName = HardwareDeviceTypes::displayName(HardwareDeviceType::camera);
    alert.processName = QStringLiteral("spyd");
    alert.processPID = 4242;
    HardwareSpyReport spy;
    spy.activeAlerts = {alert};
    AuditReportInputs inputs;
    // The summary is built once, before either language is set, and then gives "Video camera" in
    // one report and "Kamera wideo" in the other. The name must therefore be worded while the
    // report is generated.
    inputs.hardware = AuditHardwareShieldSummary::from(spy);
    {
        InLanguage english(AppLanguage::english);
        EXPECT_TRUE(report(inputs, GuardAuditReportWording::interfaceLanguage())
                        .contains(QStringLiteral("| **Video camera** | `spyd` | 4242 | ")));
    }
    InLanguage polish(AppLanguage::polish);
    EXPECT_TRUE(report(inputs, GuardAuditReportWording::interfaceLanguage())
                    .contains(QStringLiteral("| **Kamera wideo** | `spyd` | 4242 | ")));
}

} // namespace zelvix::test
