#include "NetworkDoctorScreenModel.h"
#include "EventWait.h"
#include "FakeNetworkDoctor.h"
#include "InLanguage.h"
#include "network/NetworkDoctorPresenter.h"
#include "SampleReports.h"

#include <QLocale>
#include <QPointer>

#include <gtest/gtest.h>

#include <clocale>

using namespace zelvix;
using zelvix::test::FakeNetworkDoctor;
using zelvix::test::waitUntil;
using Place = NetworkDoctorPresenter::LatencyPlace;
using Fix = NetworkDoctorPresenter::Fix;

namespace {

/// The screen's three-second timer, run by hand.
struct ManualTimer
{
    struct Job
    {
        std::chrono::milliseconds delay;
        QPointer<QObject> context;
        std::function<void()> job;
    };
    std::vector<Job> jobs;

    NetworkDoctorScreenModel::Scheduler scheduler()
    {
        return [this](std::chrono::milliseconds delay, QObject* context, std::function<void()> job) {
            jobs.push_back({delay, context, std::move(job)});
        };
    }
    void fire(std::size_t index)
    {
        if (jobs.at(index).context)
            jobs.at(index).job();
    }
};

} // namespace

TEST(NetworkDoctorPresenterTest, LatencyColoursAndTexts)
{
    struct Case
    {
        std::optional<double> latency;
        const char* tint;
        const char* gauge;
        const char* row;
    };
    const Case cases[] = {
        {std::nullopt, "secondary", "--", "—"},      {0.0, "green", "0.0 ms", "0.0 ms"},
        {19.9, "green", "19.9 ms", "19.9 ms"},       {20.0, "cyan", "20.0 ms", "20.0 ms"},
        {59.9, "cyan", "59.9 ms", "59.9 ms"},        {60.0, "orange", "60.0 ms", "60.0 ms"},
        {119.9, "orange", "119.9 ms", "119.9 ms"},   {120.0, "red", "120.0 ms", "120.0 ms"},
        {0.066, "green", "0.1 ms", "0.1 ms"},        {1234.56, "red", "1234.6 ms", "1234.6 ms"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(Tints::name(NetworkDoctorPresenter::latencyTint(c.latency)), c.tint) << c.gauge;
        EXPECT_EQ(NetworkDoctorPresenter::latencyText(c.latency, Place::gauge), QString::fromUtf8(c.gauge));
        EXPECT_EQ(NetworkDoctorPresenter::latencyText(c.latency, Place::row), QString::fromUtf8(c.row));
    }
}

TEST(NetworkDoctorPresenterTest, PointAsDecimalSeparatorUnderAPolishLocale)
{
    const test::InLanguage polish(AppLanguage::polish);
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const std::string cLocale = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "pl_PL.UTF-8"); // where the machine has it
    EXPECT_EQ(NetworkDoctorPresenter::latencyText(12.5, Place::row), "12.5 ms");
    EXPECT_EQ(NetworkDoctorPresenter::fastestText(test::wifiReport()), "Najszybszy: Cloudflare (12.5 ms)");
    std::setlocale(LC_ALL, cLocale.c_str());
    QLocale::setDefault(previous);
}

TEST(NetworkDoctorPresenterTest, AbsentValuesAndWhichRowsShow)
{
    const test::InLanguage polish(AppLanguage::polish);
    const NetworkDoctorReport silent = test::silentReport();
    const auto gauges = NetworkDoctorPresenter::gauges(silent);
    ASSERT_EQ(gauges.size(), 3u);
    EXPECT_EQ(gauges[0].title, "Brama LAN");
    EXPECT_EQ(gauges[0].host, "Brak");
    EXPECT_EQ(NetworkDoctorPresenter::latencyText(gauges[0].latencyMs, Place::gauge), "--");
    EXPECT_EQ(gauges[1].host, "127.0.0.2") << "the configured Cloudflare address";
    EXPECT_EQ(gauges[2].host, "127.0.0.3");
    EXPECT_EQ(NetworkDoctorPresenter::dnsServersText({}), "Automatyczny");
    EXPECT_EQ(NetworkDoctorPresenter::interfaceText(silent.activeInterface), "Brak") << "no route, no interface";
    EXPECT_EQ(NetworkDoctorPresenter::interfaceText(QStringLiteral("wlp2s0")), "wlp2s0");
    EXPECT_EQ(NetworkDoctorPresenter::dnsServersText({"127.0.0.11", "127.0.0.41"}), "127.0.0.11, 127.0.0.41");
    EXPECT_FALSE(NetworkDoctorPresenter::fastestText(silent));
    for (const auto& item : silent.dnsBenchmark)
        EXPECT_FALSE(NetworkDoctorPresenter::isFastest(silent, item));

    const NetworkDoctorReport wired = test::wiredReport();
    EXPECT_FALSE(NetworkDoctorPresenter::showsSecurityRow(wired));
    EXPECT_FALSE(NetworkDoctorPresenter::snrText(wired));
    EXPECT_EQ(NetworkDoctorPresenter::fastestText(wired), "Najszybszy: Quad9 (24.0 ms)");
    NetworkDoctorReport securityOnly = wired;
    securityOnly.wifiSecurity = QStringLiteral("Nieznane");
    EXPECT_TRUE(NetworkDoctorPresenter::showsSecurityRow(securityOnly));

    const NetworkDoctorReport wifi = test::wifiReport();
    EXPECT_EQ(NetworkDoctorPresenter::snrText(wifi), "SNR: Bardzo dobry (34 dB)");
    EXPECT_EQ(NetworkDoctorPresenter::linkRateText(*wifi.wifiTxRate), "866 Mbps");
    EXPECT_TRUE(NetworkDoctorPresenter::isFastest(wifi, wifi.dnsBenchmark.front()));
    EXPECT_FALSE(NetworkDoctorPresenter::isFastest(wifi, wifi.dnsBenchmark.back()));
}

TEST(NetworkDoctorPresenterTest, FixButtonsAndTheirMessages)
{
    const test::InLanguage polish(AppLanguage::polish);
    const auto buttons = NetworkDoctorPresenter::fixButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].title, QString::fromUtf8("Wyczyść DNS"));
    EXPECT_EQ(buttons[1].icon, "arrow.triangle.2.circlepath");
    EXPECT_EQ(buttons[2].helpText,
              QString::fromUtf8("Wyczyść tablicę mapowania adresów IP na adresy MAC w sieci lokalnej"));
    EXPECT_EQ(NetworkDoctorPresenter::fixMessage(Fix::flushDNS, true),
              QString::fromUtf8("Pamięć podręczna DNS została wyczyszczona"));
    EXPECT_EQ(NetworkDoctorPresenter::fixMessage(Fix::renewDHCP, true),
              QString::fromUtf8("Wysłano żądanie odnowienia DHCP"));
    EXPECT_EQ(NetworkDoctorPresenter::fixMessage(Fix::resetARP, true), "Wyczyszczono wpisy tablicy ARP");
    EXPECT_EQ(NetworkDoctorPresenter::fixMessage(Fix::resetARP, false),
              QString::fromUtf8("Nie udało się: Zresetuj ARP"));
}

TEST(NetworkDoctorScreenModelTest, RefreshLoadsAndKeepsOnlyTheNewestReport)
{
    const test::InLanguage polish(AppLanguage::polish);
    FakeNetworkDoctor doctor;
    ManualTimer timer;
    NetworkDoctorScreenModel model(doctor, timer.scheduler());
    EXPECT_TRUE(model.isLoading()) << "the screen starts loading";
    EXPECT_FALSE(model.hasReport());
    EXPECT_TRUE(model.gauges().isEmpty());

    model.refreshReport();
    model.refreshReport(); // shown again before the first one ended
    ASSERT_EQ(doctor.pendingCount(), 2);
    doctor.finish(test::wiredReport(), 1); // the newer one first
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(model.report(), test::wiredReport());
    doctor.finish(test::wifiReport());
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(model.report(), test::wiredReport()) << "an older diagnosis does not overwrite a newer one";

    EXPECT_EQ(model.interfaceText(), "eth0");
    EXPECT_EQ(model.gatewayText(), "127.0.0.11");
    EXPECT_EQ(model.gauges().at(0).latencyText, "0.5 ms");
    EXPECT_EQ(model.gauges().at(1).latencyText, "--");
    EXPECT_STREQ(Tints::name(model.gauges().at(2).accent), "purple");
    const WiFiDetailsContent wifi = model.wifi();
    EXPECT_EQ(wifi.quality, "Brak danych Wi-Fi");
    EXPECT_FALSE(wifi.hasSSID || wifi.hasStandard || wifi.hasLinkRate);
    EXPECT_FALSE(wifi.showsSecurityRow);
    EXPECT_EQ(model.benchmarkRows().at(0).id, "quad9");
    EXPECT_TRUE(model.benchmarkRows().at(0).isFastest);
    EXPECT_EQ(model.benchmarkRows().at(1).latencyText, QString::fromUtf8("—"));
}

TEST(NetworkDoctorScreenModelTest, MessagesLiveThreeSecondsUnlessReplaced)
{
    const test::InLanguage polish(AppLanguage::polish);
    FakeNetworkDoctor doctor;
    ManualTimer timer;
    NetworkDoctorScreenModel model(doctor, timer.scheduler());
    model.refreshReport();
    doctor.finish(test::wifiReport());
    ASSERT_TRUE(waitUntil([&] { return model.hasReport(); }));

    int finished = 0;
    QObject::connect(&model, &NetworkDoctorScreenModel::fixFinished, [&finished] { ++finished; });
    model.runFix(int(Fix::flushDNS));
    ASSERT_TRUE(waitUntil([&] { return finished == 1; }));
    EXPECT_EQ(model.actionMessage(), QString::fromUtf8("Pamięć podręczna DNS została wyczyszczona"));
    EXPECT_STREQ(Tints::name(model.actionMessageTint()), "green");
    ASSERT_EQ(timer.jobs.size(), 1u);
    EXPECT_EQ(timer.jobs[0].delay, std::chrono::milliseconds(3000));

    // A second repair within the three seconds replaces the message at once; the first timer
    // leaves the new one alone, the second clears it.
    model.runFix(int(Fix::renewDHCP));
    ASSERT_TRUE(waitUntil([&] { return finished == 2; }));
    EXPECT_EQ(model.actionMessage(), QString::fromUtf8("Wysłano żądanie odnowienia DHCP"));
    EXPECT_EQ(doctor.renewed(), QStringList{"wlp2s0"}) << "the report's interface, not en0";
    timer.fire(0);
    EXPECT_EQ(model.actionMessage(), QString::fromUtf8("Wysłano żądanie odnowienia DHCP"));
    timer.fire(1);
    EXPECT_EQ(model.actionMessage(), QString());

    // The same repair twice: the first message's timer does not cut the second short.
    model.runFix(int(Fix::flushDNS));
    ASSERT_TRUE(waitUntil([&] { return finished == 3; }));
    model.runFix(int(Fix::flushDNS));
    ASSERT_TRUE(waitUntil([&] { return finished == 4; }));
    timer.fire(2);
    EXPECT_FALSE(model.actionMessage().isEmpty());
    timer.fire(3);
    EXPECT_TRUE(model.actionMessage().isEmpty());
    EXPECT_EQ(doctor.flushes, 3);
}

TEST(NetworkDoctorScreenModelTest, FailedRepairIsRedAndARefreshClearsTheMessage)
{
    const test::InLanguage polish(AppLanguage::polish);
    FakeNetworkDoctor doctor;
    doctor.fixesWork = false;
    ManualTimer timer;
    NetworkDoctorScreenModel model(doctor, timer.scheduler());
    model.refreshReport();
    doctor.finish(test::silentReport());
    ASSERT_TRUE(waitUntil([&] { return model.hasReport(); }));

    bool succeeded = true;
    bool done = false;
    QObject::connect(&model, &NetworkDoctorScreenModel::fixFinished, [&](int, bool ok) {
        succeeded = ok;
        done = true;
    });
    model.runFix(int(Fix::resetARP));
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(doctor.arpFlushes, 1);
    EXPECT_EQ(model.actionMessage(), QString::fromUtf8("Nie udało się: Zresetuj ARP"));
    EXPECT_STREQ(Tints::name(model.actionMessageTint()), "red");

    model.refreshReport();
    EXPECT_TRUE(model.isLoading());
    EXPECT_TRUE(model.actionMessage().isEmpty()) << "a refresh clears the message at once";
    timer.fire(0);
    EXPECT_TRUE(model.actionMessage().isEmpty());

    model.runFix(7); // not a repair
    test::spinFor(std::chrono::milliseconds(20));
    EXPECT_EQ(timer.jobs.size(), 1u);
}
