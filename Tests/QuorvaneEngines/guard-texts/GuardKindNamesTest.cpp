// The screens' names for the engine's kinds come from the text tables; the engine keeps its
// own Polish names for what it writes itself, and the two must read the same in Polish, while
// English and the languages that leave the security module to it show English names.

#include "guard-texts/GuardKindNames.h"
#include "preferences/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvix::test {
namespace {

// The test parameter is the interface language. It is set in shared Settings, so TearDown puts
// English back for whatever test runs next in the same process.
class GuardKindNamesTest : public ::testing::TestWithParam<AppLanguage>
{
protected:
    void SetUp() override { Settings::shared().setLanguage(GetParam()); }
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }
};

// Polish shares the engine's own names; the other languages have names of their own.
class GuardKindNamesInPolishTest : public GuardKindNamesTest
{
};
// Derived fixtures exist so that each group of tests can be instantiated with its own languages;
// both inherit the language switching above.
class GuardKindNamesOutsidePolishTest : public GuardKindNamesTest
{
};

// Kind cannot be deduced from the arguments and is spelled out by the caller, while the list and
// the naming function are deduced. The number of the kind is printed on a mismatch, since that
// identifies the table row to look at.
template <typename Kind, typename Cases, typename EngineName>
void expectTheEnginesNames(const Cases& cases, EngineName engineName)
{
    for (Kind kind : cases)
        EXPECT_EQ(GuardKindNames::of(kind), engineName(kind)) << int(kind);
}

} // namespace

// A cheap sign of a Polish text left in another language's table. It cannot catch a Polish word
// written without these letters, such as "Kamera", so the tests also compare some names exactly.
bool hasPolishLetters(const QString& text)
{
    // Being static, the string is built once and can be used in the lambda without a capture.
    static const QString letters = QString::fromUtf8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    return std::any_of(text.begin(), text.end(), [](QChar c) { return letters.contains(c); });
}

template <typename Kind, typename Cases> void expectEnglishNames(const Cases& cases)
{
    for (Kind kind : cases) {
        const QString name = GuardKindNames::of(kind);
        // The emptiness check is needed as well, because an empty name contains no Polish letters
        // and would pass the second check.
        EXPECT_FALSE(name.isEmpty()) << int(kind);
        EXPECT_FALSE(hasPolishLetters(name)) << int(kind) << " " << name.toStdString();
    }
}

TEST_P(GuardKindNamesInPolishTest, EveryKindReadsAsTheEngineNamesIt)
{
    expectTheEnginesNames<ThreatSeverity>(ThreatSeverities::allCases, ThreatSeverities::displayName);
    expectTheEnginesNames<CodeSignStatus>(CodeSignStatuses::allCases, CodeSignStatuses::displayName);
    expectTheEnginesNames<ScanPhase>(ScanPhases::allCases, ScanPhases::displayName);
    expectTheEnginesNames<TCCPermissionCategory>(TCCPermissionCategories::allCases,
                                                 TCCPermissionCategories::displayName);
    expectTheEnginesNames<FindingCategory>(FindingCategories::allCases, FindingCategories::displayName);
    expectTheEnginesNames<DylibThreatCategory>(DylibThreatCategories::allCases,
                                               DylibThreatCategories::displayName);
    // The two device enums are listed by hand here, so a device type added later has to be added
    // to these loops too.
    for (PrivacyDeviceType device : {PrivacyDeviceType::microphone, PrivacyDeviceType::camera})
        EXPECT_EQ(GuardKindNames::of(device), PrivacyDeviceTypes::displayName(device));
    for (HardwareDeviceType device : {HardwareDeviceType::microphone, HardwareDeviceType::camera})
        EXPECT_EQ(GuardKindNames::of(device), HardwareDeviceTypes::displayName(device));
}

TEST_P(GuardKindNamesOutsidePolishTest, EnglishAndTheLanguagesThatLeaveTheModuleToItNameEveryKindInEnglish)
{
    expectEnglishNames<ThreatSeverity>(ThreatSeverities::allCases);
    expectEnglishNames<CodeSignStatus>(CodeSignStatuses::allCases);
    expectEnglishNames<ScanPhase>(ScanPhases::allCases);
    expectEnglishNames<TCCPermissionCategory>(TCCPermissionCategories::allCases);
    expectEnglishNames<FindingCategory>(FindingCategories::allCases);
    expectEnglishNames<DylibThreatCategory>(DylibThreatCategories::allCases);
    // Exact names for a sample of kinds. They hold for Czech as well as English, because this
    // suite runs in both and Czech falls back to the English names here.
    EXPECT_EQ(GuardKindNames::of(ThreatSeverity::critical), QStringLiteral("Critical"));
    EXPECT_EQ(GuardKindNames::of(CodeSignStatus::unsigned_), QStringLiteral("No digital signature"));
    EXPECT_EQ(GuardKindNames::of(ScanPhase::completed), QStringLiteral("Scan completed successfully"));
    EXPECT_EQ(GuardKindNames::of(FindingCategory::cronJob), QStringLiteral("Scheduled task (cron)"));
    EXPECT_EQ(GuardKindNames::of(PrivacyDeviceType::camera), QStringLiteral("Camera"));
    EXPECT_EQ(GuardKindNames::of(HardwareDeviceType::microphone), QStringLiteral("Microphone"));
}

TEST_P(GuardKindNamesTest, ACameraGoesByItsOwnNameAndAnythingElseByItsKind)
{
    const bool polish = GetParam() == AppLanguage::polish;
    struct Case
    {
        PrivacyDeviceType device;
        QString deviceName;
        QString label;
        bool ownName;
    };
    // Whitespace in a device name is trimmed and collapsed, so "  Integrated\tWebcam " becomes
    // "Integrated Webcam". A camera name of blanks alone counts as no name and gives way to the
    // kind, and a microphone is labelled by its kind even when it has a name.
    const Case cases[] = {
        {PrivacyDeviceType::camera, QStringLiteral("  Integrated\tWebcam "),
         QStringLiteral("Integrated Webcam"), true},
        {PrivacyDeviceType::camera, QStringLiteral(" \n"),
         polish ? QStringLiteral("Kamera") : QStringLiteral("Camera"), false},
        {PrivacyDeviceType::microphone, QStringLiteral("USB Audio"),
         polish ? QStringLiteral("Mikrofon") : QStringLiteral("Microphone"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuardKindNames::deviceLabel(c.device, c.deviceName), c.label) << c.deviceName.toStdString();
        // The engine's own label is Polish; a named device reads the same in every language.
        if (polish || c.ownName) {
            EXPECT_EQ(GuardKindNames::deviceLabel(c.device, c.deviceName),
                      PrivacyDeviceTypes::deviceLabel(c.device, c.deviceName));
        }
    }
}

// Supplies the suffix of each test's name. The test library requires such suffixes to be unique
// within a suite and made of letters, digits and underscores.
const auto languageName = [](const ::testing::TestParamInfo<AppLanguage>& info) {
    return AppLanguages::rawValue(info.param).toStdString();
};
// The device label test belongs to the base fixture and runs in all three languages; the table of
// cases picks its expected text by language.
INSTANTIATE_TEST_SUITE_P(Languages, GuardKindNamesTest,
                         ::testing::Values(AppLanguage::english, AppLanguage::polish, AppLanguage::czech), languageName);
INSTANTIATE_TEST_SUITE_P(Languages, GuardKindNamesInPolishTest, ::testing::Values(AppLanguage::polish), languageName);
// Polish is left out because its names contain the very letters this suite rejects.
INSTANTIATE_TEST_SUITE_P(Languages, GuardKindNamesOutsidePolishTest,
                         ::testing::Values(AppLanguage::english, AppLanguage::czech), languageName);

} // namespace zelvix::test
