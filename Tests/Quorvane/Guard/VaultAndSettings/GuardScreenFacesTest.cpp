/*
 * Walks the Qt meta-objects of the screen objects a GuardController holds and checks them against
 * that controller: their size, the change signal behind a value, and the call an operation ends
 * in. Values and operations come in two kinds, forwarded to the controller or kept by the screen
 * itself, and ownsItsValue and the askedAs table tell the tests which to expect.
 * GuardControllerStandIn records the calls it receives, so an operation is judged by the record it
 * leaves. The last test takes the same path through a real QML engine.
 */
#include "GuardControllerStandIn.h"
#include "GuardDashboardScreen.h"
#include "GuardFindingsScreen.h"
#include "GuardNetworkScreen.h"
#include "GuardPrivacyScreen.h"
#include "GuardScannerScreen.h"
#include "GuardSettingsScreen.h"
#include "GuardSystemScreen.h"
#include "GuardVaultScreen.h"
#include "QmlRegistration.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace zelvix::test {
namespace {

// Pairs a screen with the short name that ownsItsValue branches on and failure messages print. The
// pointer is borrowed: the controller is the object's parent, so a Face must not outlive it.
struct Face
{
    const char* name;
    QObject* object;
};

/// The values a screen keeps and asks the engine for itself, rather than forwarding the controller's.
bool ownsItsValue(const Face& face, const QByteArray& property)
{
    // As a QByteArray, == compares the text; comparing the bare const char* with a literal would
    // compare addresses.
    const QByteArray screen(face.name);
    if (screen == "system" || screen == "settings")
        return true;
    // Privacy is mixed: these four are its own, while a value such as isMicActive is still
    // forwarded.
    if (screen == "privacy")
        return property == "browserExtensions" || property == "isLoadingBrowserExtensions" ||
               property == "hardwareSpyReport" || property == "usbVolumeScanResults";
    if (screen == "dashboard")
        return property == "systemIntegrityReport";
    // A property not named here counts as forwarded, so a new value that a screen keeps itself
    // must be added, or the announcement test will look for a controller signal that does not
    // exist.
    return screen == "network" && (property == "networkIntegrityReport" || property == "isFlushingDNS");
}

// The names must match the strings in ownsItsValue. A screen missing from this list is skipped by
// the loops below without a failure of its own; only the totals at the end of two tests can show
// it.
QList<Face> facesOf(GuardController& controller)
{
    return {{"dashboard", controller.dashboard()}, {"scanner", controller.scanner()},
            {"findings", controller.findings()},   {"privacy", controller.privacy()},
            {"network", controller.network()},     {"system", controller.system()},
            {"vault", controller.vault()},         {"settings", controller.settings()}};
}

// The controller and each screen's face stay within the size a screen's model may have.
TEST(GuardScreenFacesTest, EachFaceAndTheControllerKeepWithinTwentyFiveMembers)
{
    GuardControllerStandIn controller;
    // Properties include inherited ones, less those of QObject itself; methods start at
    // methodOffset, so only those the class declares are counted. Signals are left out.
    const auto size = [](const QMetaObject& meta) {
        int count = meta.propertyCount() - QObject::staticMetaObject.propertyCount();
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            if (meta.method(i).methodType() != QMetaMethod::Signal)
                ++count;
        return count;
    };
    EXPECT_LE(size(GuardController::staticMetaObject), 25);
    for (const Face& face : facesOf(controller)) {
        EXPECT_LE(size(*face.object->metaObject()), 25) << face.name;
        EXPECT_EQ(face.object->parent(), &controller) << face.name;
    }
}

// A face announces a value under the value's name: a forwarding face when the controller announces
// it, a screen that owns its state alone (the controller has no such signal).
TEST(GuardScreenFacesTest, EveryFaceValueIsAnnouncedWithTheController)
{
    GuardControllerStandIn controller;
    int properties = 0;
    for (const Face& face : facesOf(controller)) {
        const QMetaObject* meta = face.object->metaObject();
        // The total is stepped in the loop header, so the continue taken for a value the screen
        // owns still counts it. Starting at propertyOffset leaves inherited properties out.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i, ++properties) {
            const QMetaProperty property = meta->property(i);
            SCOPED_TRACE(std::string(face.name) + "." + property.name());
            ASSERT_TRUE(property.hasNotifySignal());
            const QByteArray signal = QByteArray(property.name()) + "Changed";
            EXPECT_EQ(property.notifySignal().name(), signal);
            EXPECT_TRUE(property.read(face.object).isValid());
            if (ownsItsValue(face, property.name())) {
                // indexOfSignal wants a full signature, hence the added "()"; -1 means the
                // controller has no signal of that name.
                EXPECT_EQ(GuardController::staticMetaObject.indexOfSignal(signal + "()"), -1);
                continue;
            }
            // The spy listens on the face while the signal is fired on the controller. For
            // isScanning that is isScanningChanged: a count of 0 would leave QML bindings stale,
            // and 2 would mean it was passed on twice.
            QSignalSpy spy(face.object, property.notifySignal());
            ASSERT_TRUE(QMetaObject::invokeMethod(&controller, signal.constData()));
            EXPECT_EQ(spy.count(), 1);
        }
    }
    // The 36 values the six screens read beside the four every screen shares.
    EXPECT_EQ(properties, 36);
}

// What a face reads is the controller's value at that moment.
TEST(GuardScreenFacesTest, FacesReadTheControllersValues)
{
    GuardControllerStandIn controller;
    // Plain fields, set without emitting a signal, so a face that kept a copy and waited for the
    // announcement would still read false.
    controller.isScanning = true;
    controller.isMicActive = true;
    // These three values live in the screens, so they are set there and not on the controller.
    controller.network()->setFlushingDNS(true);
    controller.system()->setLoadingDylibs(true);
    controller.settings()->setLoadingHardening(true);
    EXPECT_TRUE(controller.scanner()->property("isScanning").toBool());
    EXPECT_TRUE(controller.privacy()->property("isMicActive").toBool());
    EXPECT_TRUE(controller.network()->property("isFlushingDNS").toBool());
    EXPECT_TRUE(controller.system()->property("isLoadingDylibs").toBool());
    EXPECT_TRUE(controller.settings()->property("isLoadingHardening").toBool());
    EXPECT_FALSE(controller.scanner()->property("isProcessingBaseline").toBool());
}

// Every operation of a face, called as QML calls it, is the controller's operation of that name, or,
// on a screen that owns its state, the engine's call it stands for.
TEST(GuardScreenFacesTest, EveryFaceOperationCallsTheControllersOperation)
{
    GuardControllerStandIn controller;
    RealTimeSecurityAlert alert;
    // One id serves the alert, the vault record and the text argument below. The lists must not be
    // empty: the operations on all alerts and all records are recorded per entry, so with no entry
    // there would be no call to find.
    alert.id = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    controller.activeAlerts = GuardAlertList(QList<RealTimeSecurityAlert>{alert});
    QuarantineRecord record;
    record.id = alert.id;
    controller.quarantinedItems = GuardVaultList(QList<QuarantineRecord>{record});
    const QString id = GuardJson::uuidText(alert.id);
    // Where the controller's operation records under another name than the face's.
    const QMap<QByteArray, QString> recordedAs{
        {"toggleShieldSwitch", QStringLiteral("toggleShield:isUSBSentryActive")},
        {"dismissAllAlerts", QStringLiteral("dismissAlert:") + id},
        {"deleteAllVaultRecords", QStringLiteral("deleteVaultRecord:") + id},
        {"refreshPrivacyHub", QStringLiteral("refreshPrivacyAndNetwork()")},
    };
    // Operations listed here go to the engine under the name on the right and must leave the
    // controller's own record empty.
    const QMap<QByteArray, QString> askedAs{
        {"refreshDylibAudit", QStringLiteral("auditDylibs")},
        {"refreshQuarantineAudit", QStringLiteral("auditQuarantine")},
        {"runRansomwareCheck", QStringLiteral("auditRansomware")},
        {"refreshSystemExtensions", QStringLiteral("auditSystemExtensions")},
        {"refreshSudoersAudit", QStringLiteral("auditSudoersAndHelpers")},
        {"refreshHardeningPosture", QStringLiteral("auditHardeningPosture")},
        {"flushDNSCache", QStringLiteral("flushDNSCache")},
        {"refreshBrowserExtensions", QStringLiteral("scanBrowserExtensions")},
    };
    int operations = 0;
    for (const Face& face : facesOf(controller)) {
        const QMetaObject* meta = face.object->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // Only invokable methods count as operations; signals and slots have other method
            // types.
            if (method.methodType() != QMetaMethod::Method)
                continue;
            ++operations;
            SCOPED_TRACE(std::string(face.name) + "." + method.name().toStdString());
            // The checks below read the first controller call or expect exactly one engine call,
            // so nothing may linger from the operation before.
            controller.clearCalls();
            bool called = false;
            // The argument is picked by the first parameter's type. A type without a branch here,
            // or a second parameter, leaves called false and stops the test, so a new kind of
            // operation needs its own branch.
            if (method.parameterCount() == 0) {
                called = method.invoke(face.object);
            } else if (method.parameterMetaType(0) == QMetaType::fromType<QString>()) {
                called = method.invoke(face.object, Q_ARG(QString, id));
            } else if (method.parameterMetaType(0) == QMetaType::fromType<int>()) {
                called = method.invoke(face.object, Q_ARG(int, 4242));
            } else if (method.parameterMetaType(0) == QMetaType::fromType<GuardController::Shield>()) {
                // The value has to agree with recordedAs, where toggleShieldSwitch is expected as
                // toggleShield:isUSBSentryActive.
                called = method.invoke(face.object,
                                       Q_ARG(zelvix::GuardController::Shield, GuardController::Shield::usbSentry));
            } else if (method.parameterMetaType(0) == QMetaType::fromType<GuardTCCService>()) {
                called = method.invoke(face.object, Q_ARG(zelvix::GuardTCCServices::GuardTCCService,
                                                          GuardTCCService::CALENDAR));
            }
            ASSERT_TRUE(called);
            if (askedAs.contains(method.name())) {
                // The screen asks from a task of its own.
                QCoreApplication::processEvents();
                EXPECT_EQ(controller.engineCalls(), QStringList{askedAs.value(method.name())});
                EXPECT_TRUE(controller.calls.isEmpty());
                continue;
            }
            // Must stop the test here, since constFirst may not be called on an empty list.
            ASSERT_FALSE(controller.calls.isEmpty());
            // Without an entry in the table a prefix is enough, because a record can carry its
            // argument after the name, as deleteVaultRecord: does with the id.
            if (recordedAs.contains(method.name()))
                EXPECT_EQ(controller.calls.constFirst(), recordedAs.value(method.name()));
            else
                EXPECT_TRUE(controller.calls.constFirst().startsWith(QLatin1String(method.name())))
                    << controller.calls.constFirst().toStdString();
        }
    }
    // The operations the screens offer beside the three every screen shares.
    EXPECT_EQ(operations, 41);
}

// QML reaches a screen's value and operation through the controller's face for it.
TEST(GuardScreenFacesTest, QmlReachesAScreensValuesThroughItsFace)
{
    GuardControllerStandIn controller;
    controller.isScanning = true;
    // Has to come before the component is compiled, as its text imports Zelvix and names
    // GuardController.
    registerQmlTypes();
    QQmlEngine qml;
    QQmlComponent component(&qml);
    component.setData("import QtQml\n"
                      "import Zelvix\n"
                      "QtObject {\n"
                      "  required property GuardController guard\n"
                      "  property bool scanning: guard.scanner.isScanning\n"
                      "  Component.onCompleted: guard.vault.refreshQuarantineList()\n"
                      "}\n",
                      QUrl());
    // guard is a required property, so it must be supplied while the object is created. The caller
    // owns the result, and the engine and controller, declared earlier, outlive it.
    std::unique_ptr<QObject> screen(
        component.createWithInitialProperties({{"guard", QVariant::fromValue<QObject*>(&controller)}}));
    ASSERT_TRUE(screen) << component.errorString().toStdString();
    EXPECT_TRUE(screen->property("scanning").toBool());
    // Changing the field alone tells QML nothing; the signal, passed on by the scanner face, makes
    // the binding read again.
    controller.isScanning = false;
    emit controller.isScanningChanged();
    EXPECT_FALSE(screen->property("scanning").toBool());
    EXPECT_EQ(controller.calls, QStringList{QStringLiteral("refreshQuarantineList")});
}

} // namespace
} // namespace zelvix::test
