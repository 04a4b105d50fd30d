/*
 * Drives the Guard screens by clicking QML items found by object name, with a real GuardViewModel
 * and GuardEngine behind them. Results are checked in the items shown, in the controller's state
 * and in the files on disk. The steps depend on their order: the scan yields the findings, their
 * ids name the cards, and only then can a card's buttons be pressed. Work that ends later is
 * awaited by polling with waitUntil.
 */
#include "DialogPathPicker.h"
#include "EventWait.h"
#include "GuardEngine.h"
#include "GuardFixtureHome.h"
#include "GuardHostServices.h"
#include "GuardJson.h"
#include "GuardViewModel.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;

// Real scans examine this machine's processes too; a busy machine makes them slow.
constexpr auto scanTimeout = 240s;

// Gives a copy of the first active finding whose target path equals the given text exactly, or
// nullopt when there is no session or no such finding. Inactive findings at that path are passed
// over.
std::optional<GuardFinding> findingAt(const GuardViewModel& controller, const QString& path)
{
    if (!controller.latestSession())
        return std::nullopt;
    for (const GuardFinding& finding : controller.latestSession()->findings) {
        if (finding.targetURL.path() == path && GuardFindings::isActive(finding))
            return finding;
    }
    return std::nullopt;
}

// The Guard tab over the real controller and engine on a fixture home with two user launch
// agents whose programs are missing: the overview's quick scan shows the scanner, then the
// findings; "Izoluj" moves one agent into the vault and its card leaves; trust removes the
// other's card without a message.
TEST(GuardScreenHostTest, AQuickScanFromTheOverviewEndsInFindingsThatIzolujAndTrustClear)
{
    GuardFixtureHome fixture;
    ASSERT_TRUE(fixture.isReady());
    const QString& home = fixture.home;
    const QString& agents = fixture.agents;
    const QString isolated = agents + QStringLiteral("/com.example.isolated.plist");
    const QString trusted = agents + QStringLiteral("/com.example.trusted.plist");
    ASSERT_TRUE(fixture.writeOrphanedAgent(isolated));
    ASSERT_TRUE(fixture.writeOrphanedAgent(trusted));

    // Only the home is a fixture; the root is the machine's own. Other findings may therefore turn
    // up, which is why the two agents are looked up by path.
    GuardHostServices services{platform::HostPaths(QStringLiteral("/"), home)};
    GuardEngine::Wiring wiring = services.wiring();
    wiring.allowlistPath = fixture.allowlistPath();
    // Declared before the controller, so it is still there when the controller is destroyed.
    GuardEngine engine(wiring);
    GuardEnvironment environment;
    environment.engine = GuardEngineCalls::forEngine(engine);
    environment.validateBatch = [](const QList<QUrl>&) {};
    GuardViewModel controller(environment);

    registerQmlTypes();
    Settings::shared().setLanguage(AppLanguage::polish);
    DialogPathPicker picker(home);
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(
        QUrl::fromLocalFile(QStringLiteral(ZELVIX_GUARD_SCREENS_QML "/GuardHarness.qml")).toString(),
        {{"fakeController", QVariant::fromValue<QObject*>(&controller)},
         {"fakePicker", QVariant::fromValue<QObject*>(&picker)}}))
        << checker.warnings().join('\n').toStdString();
    // Searches anew on each call and gives null once an item is gone; the waits below rely on
    // that, so don't hold on to the pointers.
    const auto item = [&](const QString& name) { return findItem(checker.window()->contentItem(), name); };

    click(item(QStringLiteral("quickScanTileButton")));
    ASSERT_TRUE(waitUntil([&] { return item(QStringLiteral("guardScanner")) != nullptr; }))
        << "a scan that starts shows the scanner";
    EXPECT_TRUE(controller.isScanning());
    ASSERT_TRUE(waitUntil([&] { return item(QStringLiteral("guardFindings")) != nullptr; }, scanTimeout))
        << "a scan that found something shows the findings";

    const auto isolatedFinding = findingAt(controller, isolated);
    const auto trustedFinding = findingAt(controller, trusted);
    ASSERT_TRUE(isolatedFinding && trustedFinding);
    const QString isolatedCard = QStringLiteral("findingCard_") + GuardJson::uuidText(isolatedFinding->id);
    const QString trustedCard = QStringLiteral("findingCard_") + GuardJson::uuidText(trustedFinding->id);
    ASSERT_TRUE(waitUntil([&] { return item(isolatedCard) && item(trustedCard); }));

    // Searched inside the card, because the other card has a button of the same name.
    click(findItem(item(isolatedCard), QStringLiteral("findingQuarantine")));
    ASSERT_TRUE(waitUntil([&] { return item(isolatedCard) == nullptr; }, scanTimeout))
        << controller.alertMessage().value_or(QString()).toStdString();
    EXPECT_FALSE(QFile::exists(isolated));
    // Awaited separately: the card can leave before the controller's vault list is updated.
    EXPECT_TRUE(waitUntil([&] { return controller.quarantinedItems().size() == 1; }))
        << "the agent sits in the vault";

    click(findItem(item(trustedCard), QStringLiteral("findingMenuButton")));
    QmlLoadChecker::settle(50);
    click(item(QStringLiteral("menuTrust")));
    ASSERT_TRUE(waitUntil([&] { return item(trustedCard) == nullptr; }, scanTimeout));
    EXPECT_TRUE(QFile::exists(trusted)) << "trusting moves nothing";
    // Gives a late message time to appear before its absence is checked.
    QmlLoadChecker::settle(50);
    EXPECT_FALSE(controller.showAlert()) << controller.alertMessage().value_or(QString()).toStdString();
    EXPECT_FALSE(shown(item(QStringLiteral("guardMessage"))));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

} // namespace
} // namespace zelvix::test
