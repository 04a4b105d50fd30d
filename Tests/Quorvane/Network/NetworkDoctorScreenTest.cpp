#include "EventWait.h"
#include "FakeNetworkDoctor.h"
#include "InLanguage.h"
#include "NetworkDoctorScreenModel.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "SampleReports.h"
#include "ScreenEvents.h"

#include <QColor>
#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

class NetworkDoctorScreenTest : public ::testing::Test
{
protected:
    void SetUp() override { registerQmlTypes(); }

    /// Loads the screen over `model`; the screen asks for its first diagnosis as it appears.
    void load(QmlLoadChecker& checker, NetworkDoctorScreenModel& model)
    {
        ASSERT_TRUE(checker.loadWithProperties(
            QUrl::fromLocalFile(QStringLiteral(ZELVIX_NETWORK_QML "/NetworkDoctorHarness.qml")).toString(),
            {{"doctorModel", QVariant::fromValue<QObject*>(&model)}}))
            << checker.warnings().join('\n').toStdString();
    }
    /// Finishes the screen's diagnosis with `report` and lets the screen lay it out.
    void show(QmlLoadChecker& checker, NetworkDoctorScreenModel& model, const NetworkDoctorReport& report)
    {
        ASSERT_TRUE(waitUntil([&] { return doctor.pendingCount() > 0; }));
        doctor.finish(report);
        ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
        QmlLoadChecker::settle(50);
        (void)checker;
    }
    /// Scrolls the report to its end, where the repairs are, as a user would before clicking.
    void scrollToRepairs(const QmlLoadChecker& checker)
    {
        QQuickItem* report = findItem(checker.root(), QStringLiteral("reportView"));
        report->setProperty(
            "contentY", std::max<qreal>(0, report->property("contentHeight").toReal() - report->height()));
        QmlLoadChecker::settle(50);
    }
    QString text(const QmlLoadChecker& checker, const char* within, const char* name = nullptr)
    {
        QQuickItem* item = findItem(checker.root(), QString::fromLatin1(within));
        if (item && name)
            item = findItem(item, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("(missing)");
    }
    void expectNoWarnings(const QmlLoadChecker& checker)
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    FakeNetworkDoctor doctor;
    /// Messages stay until the test says otherwise.
    NetworkDoctorScreenModel::Scheduler keep = [](auto, auto, auto) {};
};

} // namespace

TEST_F(NetworkDoctorScreenTest, LoadingThenAWiFiReport)
{
    const InLanguage polish(AppLanguage::polish);
    NetworkDoctorScreenModel model(doctor, keep);
    QmlLoadChecker checker;
    load(checker, model);
    EXPECT_EQ(doctor.pendingCount(), 1) << "showing the screen starts a diagnosis";
    EXPECT_TRUE(shown(findItem(checker.root(), "loadingView")));
    EXPECT_FALSE(shown(findItem(checker.root(), "reportView")));
    EXPECT_LT(findItem(checker.root(), "refreshButton")->opacity(), 1.0) << "refresh is off while loading";

    show(checker, model, wifiReport());
    EXPECT_FALSE(shown(findItem(checker.root(), "loadingView")));
    EXPECT_TRUE(shown(findItem(checker.root(), "reportView")));
    EXPECT_EQ(text(checker, "pingGauge0", "latency"), "3.2 ms") << "printf rounds the exact half to even";
    EXPECT_EQ(text(checker, "pingGauge1", "host"), "127.0.0.2");
    EXPECT_EQ(findItem(findItem(checker.root(), "pingGauge2"), "latency")->property("color").value<QColor>(),
              QColor(48, 209, 88))
        << "19.9 ms is green";
    auto* ssid = findItem(checker.root(), "wifiSSID");
    EXPECT_TRUE(shown(ssid));
    EXPECT_EQ(ssid->property("text").toString(), "<b>Dom</b>");
    EXPECT_EQ(ssid->property("textFormat").toInt(), int(Qt::PlainText)) << "a network's name is never markup";
    EXPECT_EQ(text(checker, "wifiLinkRate", "value"), "866 Mbps");
    EXPECT_EQ(text(checker, "wifiSNR"), "SNR: Bardzo dobry (34 dB)");
    EXPECT_EQ(text(checker, "fastestResolver"), "Najszybszy: Cloudflare (12.5 ms)");
    EXPECT_TRUE(shown(findItem(findItem(checker.root(), "resolverRow_cloudflare"), "topBadge")));
    EXPECT_FALSE(shown(findItem(findItem(checker.root(), "resolverRow_google"), "topBadge")));
    EXPECT_EQ(text(checker, "resolverRow_adguard", "latency"), QString::fromUtf8("—"));
    EXPECT_EQ(text(checker, "dnsServers"), "127.0.0.21, 127.0.0.41");
    expectNoWarnings(checker);
}

TEST_F(NetworkDoctorScreenTest, WiredReportHidesTheWiFiValuesItHasNot)
{
    const InLanguage polish(AppLanguage::polish);
    NetworkDoctorScreenModel model(doctor, keep);
    QmlLoadChecker checker;
    load(checker, model);
    show(checker, model, wiredReport());
    EXPECT_TRUE(shown(findItem(checker.root(), "wifiCard")));
    EXPECT_EQ(text(checker, "wifiQuality", "value"), "Brak danych Wi-Fi");
    EXPECT_FALSE(shown(findItem(checker.root(), "wifiSSID")));
    EXPECT_FALSE(shown(findItem(checker.root(), "wifiStandard")));
    EXPECT_FALSE(shown(findItem(checker.root(), "wifiLinkRate")));
    EXPECT_FALSE(shown(findItem(checker.root(), "wifiSecurityRow")));
    EXPECT_EQ(text(checker, "activeInterface"), "eth0");

    // "Odnów DHCP" renews the report's interface and confirms in green.
    scrollToRepairs(checker);
    click(findItem(checker.root(), "fixButton1"));
    ASSERT_TRUE(waitUntil([&] { return !model.actionMessage().isEmpty(); }));
    EXPECT_EQ(doctor.renewed(), QStringList{"eth0"});
    QmlLoadChecker::settle(50);
    auto* message = findItem(checker.root(), "actionMessage");
    EXPECT_TRUE(shown(message));
    EXPECT_EQ(message->property("text").toString(), QString::fromUtf8("Wysłano żądanie odnowienia DHCP"));
    EXPECT_EQ(message->property("color").value<QColor>(), QColor(48, 209, 88));
    // The message wraps beside the whole title; nothing is pushed out of the screen.
    QQuickItem* screen = findItem(checker.root(), "networkDoctor");
    QQuickItem* refresh = findItem(checker.root(), "refreshButton");
    EXPECT_LE(refresh->mapToItem(screen, QPointF(refresh->width(), 0)).x(), screen->width());
    expectNoWarnings(checker);
}

TEST_F(NetworkDoctorScreenTest, NoAnswersAndAFailedRepair)
{
    const InLanguage polish(AppLanguage::polish);
    doctor.fixesWork = false;
    NetworkDoctorScreenModel model(doctor, keep);
    QmlLoadChecker checker;
    load(checker, model);
    show(checker, model, silentReport());
    EXPECT_EQ(text(checker, "pingGauge0", "latency"), "--");
    EXPECT_EQ(text(checker, "pingGauge0", "host"), "Brak");
    EXPECT_EQ(text(checker, "defaultGateway"), "Brak");
    EXPECT_EQ(text(checker, "activeInterface"), "Brak");
    EXPECT_EQ(text(checker, "dnsServers"), "Automatyczny");
    EXPECT_FALSE(shown(findItem(checker.root(), "fastestResolver")));
    for (const char* id : {"resolverRow_cloudflare", "resolverRow_google", "resolverRow_quad9",
                           "resolverRow_opendns", "resolverRow_adguard"}) {
        EXPECT_FALSE(shown(findItem(findItem(checker.root(), id), "topBadge"))) << id;
        EXPECT_EQ(text(checker, id, "latency"), QString::fromUtf8("—")) << id;
    }

    scrollToRepairs(checker);
    click(findItem(checker.root(), "fixButton0"));
    ASSERT_TRUE(waitUntil([&] { return !model.actionMessage().isEmpty(); }));
    QmlLoadChecker::settle(50);
    auto* message = findItem(checker.root(), "actionMessage");
    EXPECT_EQ(message->property("text").toString(), QString::fromUtf8("Nie udało się: Wyczyść DNS"));
    EXPECT_EQ(message->property("color").value<QColor>(), QColor(255, 69, 58));

    // The refresh button starts a new diagnosis and clears the message.
    click(findItem(checker.root(), "refreshButton"));
    EXPECT_EQ(doctor.pendingCount(), 1);
    EXPECT_TRUE(model.actionMessage().isEmpty());
    QmlLoadChecker::settle(50);
    EXPECT_TRUE(shown(findItem(checker.root(), "loadingView")));
    expectNoWarnings(checker);
}

TEST_F(NetworkDoctorScreenTest, ARefreshShowsTheNewReportInTheSameScreen)
{
    const InLanguage polish(AppLanguage::polish);
    NetworkDoctorScreenModel model(doctor, keep);
    QmlLoadChecker checker;
    load(checker, model);
    show(checker, model, wifiReport());
    // The window opens again: a new diagnosis, whose report replaces every row.
    checker.window()->hide();
    checker.window()->show();
    show(checker, model, wiredReport());
    EXPECT_EQ(text(checker, "pingGauge0", "host"), "127.0.0.11");
    EXPECT_EQ(text(checker, "resolverRow_quad9", "latency"), "24.0 ms");
    EXPECT_TRUE(shown(findItem(findItem(checker.root(), "resolverRow_quad9"), "topBadge")));
    click(findItem(checker.root(), "refreshButton"));
    show(checker, model, silentReport());
    EXPECT_EQ(text(checker, "pingGauge0", "host"), "Brak");
    EXPECT_FALSE(shown(findItem(checker.root(), "fastestResolver")));
    expectNoWarnings(checker);
}
