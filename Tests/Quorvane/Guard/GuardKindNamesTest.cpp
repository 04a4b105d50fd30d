// The screens' names for the engine's kinds come from the text tables; the engine keeps its
// own Polish names for what it writes itself, and the two must read the same in Polish.

#include "GuardKindNames.h"
#include "Settings.h"

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

// Runs each test once per language listed at the end of the file.
class GuardKindNamesTest : public ::testing::TestWithParam<AppLanguage>
{
protected:
    void SetUp() override { Settings::shared().setLanguage(GetParam()); }
    // The settings object is shared by the whole process, so the language has to be put back or
    // tests that run later would start in the last one used here.
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }
};

// Kind is named by the caller and the other two types are deduced. A kind added to an `allCases`
// list is therefore compared without a change here.
template <typename Kind, typename Cases, typename EngineName>
void expectTheEnginesNames(const Cases& cases, EngineName engineName)
{
    // The number after the comparison identifies the kind, because two differing names alone would
    // not say which one was asked for.
    for (Kind kind : cases)
        EXPECT_EQ(GuardKindNames::of(kind), engineName(kind)) << int(kind);
}

} // namespace

TEST_P(GuardKindNamesTest, EveryKindReadsAsTheEngineNamesItInPolish)
{
    // English and the languages that leave the security module to it carry the Polish names
    // until they are translated.
    expectTheEnginesNames<ThreatSeverity>(ThreatSeverities::allCases, ThreatSeverities::displayName);
    expectTheEnginesNames<CodeSignStatus>(CodeSignStatuses::allCases, CodeSignStatuses::displayName);
    expectTheEnginesNames<ScanPhase>(ScanPhases::allCases, ScanPhases::displayName);
    expectTheEnginesNames<TCCPermissionCategory>(TCCPermissionCategories::allCases,
                                                 TCCPermissionCategories::displayName);
    expectTheEnginesNames<FindingCategory>(FindingCategories::allCases, FindingCategories::displayName);
    expectTheEnginesNames<DylibThreatCategory>(DylibThreatCategories::allCases,
                                               DylibThreatCategories::displayName);
    // The device kinds are listed by hand here and below, so a new one must be added to these
    // lists to be covered.
    for (PrivacyDeviceType device : {PrivacyDeviceType::microphone, PrivacyDeviceType::camera})
        EXPECT_EQ(GuardKindNames::of(device), PrivacyDeviceTypes::displayName(device));
    for (HardwareDeviceType device : {HardwareDeviceType::microphone, HardwareDeviceType::camera})
        EXPECT_EQ(GuardKindNames::of(device), HardwareDeviceTypes::displayName(device));
}

TEST_P(GuardKindNamesTest, ACameraGoesByItsOwnNameAndAnythingElseByItsKind)
{
    struct Case
    {
        PrivacyDeviceType device;
        QString deviceName;
        QString label;
    };
    // Spaces around a camera's name are cut and a tab inside becomes one space. A name of nothing
    // but whitespace counts as none, so the kind's name "Kamera" is used. A microphone ignores its
    // name: "USB Audio" still gives "Mikrofon". The expected labels hold for all the languages
    // run.
    const Case cases[] = {
        {PrivacyDeviceType::camera, QStringLiteral("  Integrated\tWebcam "),
         QStringLiteral("Integrated Webcam")},
        {PrivacyDeviceType::camera, QStringLiteral(" \n"), QStringLiteral("Kamera")},
        {PrivacyDeviceType::microphone, QStringLiteral("USB Audio"), QStringLiteral("Mikrofon")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuardKindNames::deviceLabel(c.device, c.deviceName), c.label) << c.deviceName.toStdString();
        // The engine has its own version of this rule, and it must give the same label for the
        // same raw name.
        EXPECT_EQ(GuardKindNames::deviceLabel(c.device, c.deviceName),
                  PrivacyDeviceTypes::deviceLabel(c.device, c.deviceName));
    }
}

// Polish is the language the engine writes in. The other two stand for those that carry the Polish
// names.
INSTANTIATE_TEST_SUITE_P(Languages, GuardKindNamesTest,
                         ::testing::Values(AppLanguage::english, AppLanguage::polish, AppLanguage::czech),
                         [](const ::testing::TestParamInfo<AppLanguage>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and needs them to be unique, so a raw value with a hyphen
                             // would not do.
                             return AppLanguages::rawValue(info.param).toStdString();
                         });

} // namespace zelvix::test
