// The privacy hub over the real controller and engine on a fixture home: a grant of a fixture
// privacy database reset through the hub reports the missing reset tool's failure and
// refreshes, and a fixture browser extension's card reveals its folder in a file manager of
// the test's own on a private session bus.

#include "EventWait.h"
#include "FakeFileManager.h"
#include "FileRevealer.h"
#include "GuardPrivacyScreen.h"
#include "GuardViewModel.h"
#include "HubScreenSteps.h"
#include "InLanguage.h"
#include "PrivateBus.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;

// The refresh lists this machine's sockets too; a busy machine makes it slow.
constexpr auto refreshTimeout = 120s;

void writeFile(const QString& path, const QByteArray& contents)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

/// The user's privacy database with one allowed camera grant.
void writeCameraGrant(const QString& database, const char* client)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(database).path()));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &db), SQLITE_OK);
    const QByteArray sql =
        "CREATE TABLE access (service TEXT, client TEXT, client_type INTEGER, auth_value INTEGER);"
        "INSERT INTO access VALUES ('kTCCServiceCamera', '" +
        QByteArray(client) + "', 0, 2);";
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(PrivacyHubHostTest, AResetReportsTheMissingToolAndARevealReachesTheFileManager)
{
    // The session bus is chosen when first used: the revealer's bus is this private one.
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    const QString serviceName = QStringLiteral("privacy-hub-file-manager");
    FakeFileManager fileManager;
    QDBusConnection service = QDBusConnection::connectToBus(bus.address(), serviceName);
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    // The fixture home, set before the engine and its auditors first read it.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.path() + QStringLiteral("/home");
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + QStringLiteral("/data")));
    writeCameraGrant(home + QStringLiteral("/Library/Application Support/com.apple.TCC/TCC.db"),
                     "com.example.meet");
    const QString extension =
        home +
        QStringLiteral("/Library/Application Support/Google/Chrome/Default/Extensions/abcdefghij/1.2_0");
    writeFile(extension + QStringLiteral("/manifest.json"),
              R"({"name": "Fixture Helper", "version": "1.2", "description": "<b>x</b>",
                  "permissions": ["tabs", "storage"]})");

    registerQmlTypes();
    Settings::shared().setLanguage(AppLanguage::english);
    GuardViewModel controller(GuardEnvironment::host());
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(
        QUrl::fromLocalFile(QStringLiteral(ZELVIX_GUARD_TEST_QML "/PrivacyHubHarness.qml")).toString(),
        {{"testController", QVariant::fromValue<QObject*>(&controller)}}))
        << checker.warnings().join('\n').toStdString();
    ASSERT_TRUE(waitUntil(
        [&] {
            return !controller.isLoadingPrivacyNetwork() && !controller.privacy()->isLoadingBrowserExtensions() &&
                   controller.audits().tccPermissions.size() == 1 &&
                   controller.privacy()->browserExtensionRecords().size() == 1;
        },
        refreshTimeout))
        << "loading " << controller.isLoadingPrivacyNetwork() << controller.privacy()->isLoadingBrowserExtensions()
        << ", grants " << controller.audits().tccPermissions.size() << ", extensions "
        << controller.privacy()->browserExtensionRecords().size() << ", full disk access needed "
        << controller.audits().needsFullDiskAccessForTCC;
    const QUuid firstGrant = controller.audits().tccPermissions.first().id;

    // Reset the grant: /usr/bin/tccutil does not exist here.
    clickAndSettle(find(checker, QStringLiteral("quickMenuButton")));
    clickAndSettle(find(checker, QStringLiteral("menuItem_permissions")));
    QQuickItem* row = find(checker, QStringLiteral("grantRow"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(findItem(row, QStringLiteral("grantClient"))->property("text").toString(),
              QStringLiteral("com.example.meet"));
    QString message;
    {
        // The engine's Polish sentence, read in Polish.
        const InLanguage polish(AppLanguage::polish);
        clickAndSettle(findItem(row, QStringLiteral("resetButton")));
        ASSERT_TRUE(waitUntil([&] { return controller.showAlert(); }, refreshTimeout));
        message = controller.alertMessage().value_or(QString());
    }
    EXPECT_TRUE(message.startsWith(
        QString::fromUtf8("Nie udało się zresetować uprawnienia Dostęp do kamery. Kod błędu: -1. ")))
        << message.toStdString();
    // The refresh that follows finds the grant again, as a new row.
    ASSERT_TRUE(waitUntil(
        [&] {
            return !controller.isLoadingPrivacyNetwork() && controller.audits().tccPermissions.size() == 1 &&
                   controller.audits().tccPermissions.first().id != firstGrant;
        },
        refreshTimeout));

    // Reveal the extension's folder.
    clickAndSettle(find(checker, QStringLiteral("quickMenuButton")));
    clickAndSettle(find(checker, QStringLiteral("menuItem_browserExtensions")));
    QQuickItem* card = find(checker, QStringLiteral("extensionCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(findItem(card, QStringLiteral("extensionDescription"))->property("text").toString(),
              QStringLiteral("<b>x</b>"));
    clickAndSettle(findItem(card, QStringLiteral("revealButton")));
    ASSERT_TRUE(waitUntil([&] { return !fileManager.shown.isEmpty(); }));
    EXPECT_EQ(fileManager.shown,
              QList<QStringList>{{QUrl::fromLocalFile(extension).toString(QUrl::FullyEncoded)}});
    const auto* revealer = dynamic_cast<const QObject*>(&platform::FileRevealer::system());
    ASSERT_TRUE(revealer);
    EXPECT_TRUE(PrivateBus::answersArrived(*revealer));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    QDBusConnection::disconnectFromBus(serviceName);
}

} // namespace
} // namespace zelvix::test
