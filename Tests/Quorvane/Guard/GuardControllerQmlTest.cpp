/*
 * Checks the Guard controller through Qt's meta-object system and through a live QML object, the
 * two ways a screen depends on it. One test compares the properties of the controller and its
 * screen faces with a fixed list of names, so an added, dropped or duplicated property shows up.
 * The other loads one process record through the fake engine, lets a small QML component bind to
 * it and call the controller, then looks at what reached the engine, the revealer and the alert
 * text. Requests travel through the event loop, so settle() has to run before the fake's recorded
 * calls are read or the effect of an answer is checked.
 */
#include "GuardControllerFixture.h"
#include "guard-texts/GuardKindNames.h"
#include "GuardDashboardScreen.h"
#include "GuardFindingsScreen.h"
#include "GuardNetworkScreen.h"
#include "GuardPrivacyScreen.h"
#include "GuardScannerScreen.h"
#include "GuardSettingsScreen.h"
#include "GuardSystemScreen.h"
#include "GuardVaultScreen.h"
#include "QmlRegistration.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>

namespace zelvix::test {
namespace {

using GuardControllerQmlTest = GuardControllerFixture;

// The names the Guard screens bind to: the controller's published values, in their order.
TEST_F(GuardControllerQmlTest, EveryPublishedValueIsAPropertyThatNotifies)
{
    // These 40 names also feed the total at the end of the test, so a property added to the view
    // model or a face must be entered here or in the constant list, or the sums stop matching.
    const QStringList published{"selectedSubTab",
                                "isScanning",
                                "scanProgress",
                                "latestSession",
                                "quarantinedItems",
                                "shieldStatus",
                                "alertMessage",
                                "showAlert",
                                "tccPermissions",
                                "dormantPermissionsReport",
                                "needsFullDiskAccessForTCC",
                                "activeNetworkSockets",
                                "isMicActive",
                                "isCameraActive",
                                "recentPrivacyEvents",
                                "isLoadingPrivacyNetwork",
                                "browserExtensions",
                                "isLoadingBrowserExtensions",
                                "processTreeNodes",
                                "isLoadingProcessTree",
                                "hardeningReport",
                                "isLoadingHardening",
                                "dylibAuditResult",
                                "isLoadingDylibs",
                                "profilesReport",
                                "isLoadingProfiles",
                                "networkIntegrityReport",
                                "isFlushingDNS",
                                "hardwareSpyReport",
                                "activeBaseline",
                                "baselineDiffReport",
                                "isProcessingBaseline",
                                "activeAlerts",
                                "quarantineAuditItems",
                                "ransomwareAuditResult",
                                "usbVolumeScanResults",
                                "systemExtensionsReport",
                                "sudoersReport",
                                "systemIntegrityReport",
                                "isLoadingGuardUltra"};
    // Each is found exactly once: on the controller itself (what every screen shares, and the view
    // model's own) or on one of its screens' faces.
    const QList<QObject*> faces{controller.get(),      controller->dashboard(), controller->scanner(),
                                controller->findings(), controller->privacy(),   controller->network(),
                                controller->system(),   controller->vault(),     controller->settings()};
    // propertyCount() includes inherited properties, so QObject's own, such as objectName, are
    // subtracted; otherwise they would be counted again for each face.
    const auto ownProperties = [](const QMetaObject& meta) {
        return meta.propertyCount() - QObject::staticMetaObject.propertyCount();
    };
    // Collects matches from all the faces instead of stopping at the first, which lets the caller
    // tell a missing name (0 places) from one declared twice (2 places). indexOfProperty() gives
    // -1 where a face lacks the name.
    const auto placesOf = [&](const QString& name) {
        QList<QMetaProperty> found;
        for (QObject* face : faces) {
            const int index = face->metaObject()->indexOfProperty(name.toLatin1().constData());
            if (index >= 0)
                found << face->metaObject()->property(index);
        }
        return found;
    };
    for (const QString& name : published) {
        const QList<QMetaProperty> places = placesOf(name);
        // Must be an ASSERT, as places[0] is read next and the list may be empty.
        ASSERT_EQ(places.size(), 1) << name.toStdString();
        EXPECT_TRUE(places[0].hasNotifySignal()) << name.toStdString();
    }
    // What is fixed for the session is constant rather than notifying.
    const QStringList constant{"canOpenSystemSettings"};
    for (const QString& name : constant) {
        const QList<QMetaProperty> places = placesOf(name);
        ASSERT_EQ(places.size(), 1) << name.toStdString();
        EXPECT_TRUE(places[0].isConstant()) << name.toStdString();
    }
    // The screens' faces are the controller's constant sub-objects; besides them, the published
    // values above and nothing else.
    int faceProperties = 0;
    // mid(1) leaves out the controller, whose properties are counted from GuardViewModel's
    // meta-object below.
    for (QObject* face : faces.mid(1))
        faceProperties += ownProperties(*face->metaObject());
    // Worked through: 40 published values, 1 constant and 8 sub-objects (9 faces less the
    // controller) make 49. The lookups above catch a missing name; this sum catches a property
    // that is in neither list.
    EXPECT_EQ(ownProperties(GuardViewModel::staticMetaObject) + faceProperties,
              published.size() + constant.size() + faces.size() - 1);
}

TEST_F(GuardControllerQmlTest, ScreensReadTheRecordsAndActOnThemByTheirIds)
{
    // The start time matters later: QML passes only the pid to terminateProcess, yet the engine is
    // expected to receive 4242 together with 5, which has to come from this loaded record.
    ProcessTreeNode node;
    node.pid = 4242;
    node.name = "miner";
    node.startTime = 5;
    node.codeSignStatus = CodeSignStatus::invalidSignature;
    // The first settle() lets the request reach the fake, which creates processTreeAudits[0]; the
    // second lets its answer be published. Without the first there is no entry to answer.
    controller->refreshProcessTree();
    settle();
    engine->processTreeAudits[0].succeed(QList<ProcessTreeNode>{node});
    settle();

    // The types have to be registered before setData(), because the component's import and its
    // typed property are resolved when the source is compiled.
    registerQmlTypes();
    QQmlEngine qml;
    QQmlComponent component(&qml);
    // The controller reaches the screen as a typed property, as the application hands it over.
    component.setData("import QtQml\n"
                      "import Zelvix\n"
                      "QtObject {\n"
                      "  required property GuardController guard\n"
                      "  property int nodeCount: guard.network.processTreeNodes.count\n"
                      "  property bool loading: guard.network.isLoadingProcessTree\n"
                      "  property bool hasReport: guard.settings.hardeningReport.isSet\n"
                      "  Component.onCompleted: {\n"
                      "    guard.dashboard.toggleShieldSwitch(GuardController.Shield.usbSentry);\n"
                      "    guard.network.terminateProcess(4242);\n"
                      "    guard.privacy.openTCCSettings(GuardTCCServices.CALENDAR);\n"
                      "    guard.revealPath('/etc/hosts');\n"
                      "    guard.openVirusTotal('N/A');\n"
                      "  }\n"
                      "}\n",
                      QUrl());
    // A required property has to be supplied at creation, or creation fails and returns null.
    // Component.onCompleted runs inside this call, so the five actions have already been issued
    // when it returns.
    std::unique_ptr<QObject> screen(
        component.createWithInitialProperties({{"guard", QVariant::fromValue<QObject*>(controller.get())}}));
    ASSERT_TRUE(screen) << component.errorString().toStdString();
    EXPECT_EQ(screen->property("nodeCount").toInt(), 1);
    // value(0) yields a default-constructed node if the list is empty, so a missing record fails
    // the name check instead of reading out of range.
    const ProcessTreeNode shown =
        controller->network()->property("processTreeNodes").value<GuardProcessNodeList>().records().value(0);
    EXPECT_EQ(shown.name, "miner");
    EXPECT_EQ(CodeSignStatuses::rawValue(shown.codeSignStatus), "invalidSignature");
    EXPECT_FALSE(GuardKindNames::of(shown.codeSignStatus).isEmpty());
    EXPECT_FALSE(screen->property("loading").toBool());
    // No hardening audit was requested or answered here, so the report wrapper is present but
    // holds nothing, and QML can still read isSet from it.
    EXPECT_FALSE(screen->property("hasReport").toBool());

    // Lets the calls made in onCompleted reach the fake engine; the sizes are asserted first
    // because the entries are then indexed.
    settle();
    ASSERT_EQ(engine->shieldSwitches.size(), 1);
    EXPECT_EQ(engine->shieldSwitches[0].first, std::pair(GuardEngine::Shield::usbSentry, false));
    ASSERT_EQ(engine->kills.size(), 1);
    EXPECT_EQ(engine->kills[0].first, std::pair(qint32(4242), std::uint64_t(5)));
    ASSERT_EQ(engine->settingsOpenings.size(), 1);
    EXPECT_EQ(engine->settingsOpenings[0].first, TCCPermissionCategory::calendar);
    EXPECT_EQ(surroundings.revealer->revealed, QStringList{"/etc/hosts"});
    // 'N/A' is not a usable hash, so the request ends in an alert text instead of a lookup.
    EXPECT_EQ(controller->alertMessage(),
              "No SHA-256 hash for this item — it cannot be checked on VirusTotal.");
}

} // namespace
} // namespace zelvix::test
