// The audit report as the user saves it: in the interface language, and in Polish exactly the
// engine's own report.

#include "AuditReportInputs.h"
#include "guard/GuardAuditReportWording.h"
#include "InLanguage.h"
#include "texts/Localization.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

// The host and system names are fixed, so the text does not depend on the machine running the
// test. For equal inputs the wording is what can make two reports differ.
QString report(const AuditReportInputs& inputs, const GuardAuditWording& wording)
{
    const GuardAuditReporter reporter(fixedHost(QStringLiteral("Pracownia"), QStringLiteral("Debian GNU/Linux 12")),
                                      platform::UserFolders());
    return reporter.generateReportMarkdown(inputs.shields, inputs.session, inputs.quarantine, inputs.extensions,
                                           inputs.permissions, inputs.connections, inputs.hardening, inputs.dylib,
                                           inputs.profiles, inputs.networkIntegrity, inputs.hardware,
                                           inputs.baseline, wording);
}

// Built from the same macro list as the texts, so a text added there is tested without a change
// here. The key suffix and the Polish wording are dropped; the name is all the array needs.
const GuardAuditText everyText[] = {
#define ZELVIX_GUARD_AUDIT_TEXT_CASE(name, keySuffix, polish) GuardAuditText::name,
    ZELVIX_GUARD_AUDIT_TEXTS(ZELVIX_GUARD_AUDIT_TEXT_CASE)
#undef ZELVIX_GUARD_AUDIT_TEXT_CASE
};

} // namespace

TEST(GuardAuditReportWordingTest, EveryTextsPolishIsTheEnginesAndItsEnglishIsNoPolish)
{
    // Catches Polish left in an English text by its special letters. Polish words without such
    // letters pass, so this is a sign and not a proof.
    const QRegularExpression polishLetter(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
    for (GuardAuditText text : everyText) {
        const LocalizedKey key = GuardAuditReportWording::keyOf(text);
        // Names the key in a failure message, since the loop runs the same checks for each text.
        SCOPED_TRACE(LocalizedKeys::rawValue(key).toStdString());
        EXPECT_EQ(Localization::text(key, AppLanguage::polish), GuardAuditTexts::polish(text));
        EXPECT_FALSE(Localization::text(key, AppLanguage::english).contains(polishLetter));
    }
}

TEST(GuardAuditReportWordingTest, APolishReportIsTheEnginesAndAnEnglishOneIsEnglish)
{
    // Inputs with nothing set, filled ones and boundary ones, so that different parts of the
    // report get compared.
    for (const AuditReportInputs& inputs : {AuditReportInputs(), fullInputs(), boundaryInputs()}) {
        {
            // The inner block ends the Polish setting before the English one begins.
            InLanguage polish(AppLanguage::polish);
            // A default GuardAuditWording gives the engine's own Polish, so the two reports must
            // match character for character.
            EXPECT_EQ(report(inputs, GuardAuditReportWording::interfaceLanguage()),
                      report(inputs, GuardAuditWording()));
        }
        InLanguage english(AppLanguage::english);
        const QString markdown = report(inputs, GuardAuditReportWording::interfaceLanguage());
        EXPECT_TRUE(markdown.startsWith(QStringLiteral("# Security Audit Report — Zelvix Guard\n")));
        EXPECT_TRUE(markdown.contains(QStringLiteral("\n## 1. Status of the Protection Shields\n")));
        EXPECT_TRUE(markdown.contains(QStringLiteral("\n| Security Shield | Status | Description |\n")));
        // "Raport" has no special Polish letter, so it is looked for by name, as is the label on
        // the next line.
        EXPECT_FALSE(markdown.contains(QStringLiteral("Raport")));
        EXPECT_FALSE(markdown.contains(QStringLiteral("**Stacja robocza:**")));
    }
}

TEST(GuardAuditReportWordingTest, AnEnglishReportNamesTheEnginesKindsInEnglish)
{
    InLanguage english(AppLanguage::english);
    const QString markdown = report(fullInputs(), GuardAuditReportWording::interfaceLanguage());
    EXPECT_TRUE(markdown.contains(QStringLiteral("**Workstation:** Pracownia  \n")));
    EXPECT_TRUE(markdown.contains(QStringLiteral("**Operating system:** Debian GNU/Linux 12 (x86-64)  \n")));
    // Severities and table words are translated, while the path and the engine name from the
    // inputs stay as they are. The whole report is printed on failure, because a missing row alone
    // would not show what was written instead.
    EXPECT_TRUE(markdown.contains(QStringLiteral("\n| **Critical** | Keylogger | `/tmp/kl` | ClamAV |\n")))
        << markdown.toStdString();
    EXPECT_TRUE(markdown.contains(QStringLiteral("\n| **FaceTime HD** | `Unknown` | 777 | High |\n")))
        << markdown.toStdString();
    EXPECT_FALSE(markdown.contains(QStringLiteral("Krytyczny")));
}

TEST(GuardAuditReportWordingTest, AnAlertNamedByItsDevicesKindNamesTheKindInTheReportsLanguage)
{
    HardwareSpyAlert alert;
    alert.deviceType = HardwareDeviceType::camera;
    // The name is the kind's own display name and not a model name, which is what makes the report
    // translate it. A real device name such as "FaceTime HD" is left alone in the test above.
    alert.deviceName = HardwareDeviceTypes::displayName(HardwareDeviceType::camera);
    alert.processName = QStringLiteral("spyd");
    alert.processPID = 4242;
    HardwareSpyReport spy;
    spy.activeAlerts = {alert};
    AuditReportInputs inputs;
    // Built once, outside both language scopes. The same summary then gives "Video camera" and
    // "Kamera wideo", so the name is worded when the report is written and not when the summary is
    // made.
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
