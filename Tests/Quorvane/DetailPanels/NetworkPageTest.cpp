#include "EventWait.h"
#include "details/NetworkDetailPresenter.h"
#include "NetworkDetailViewModel.h"
#include "details/NetworkQualityTester.h"
#include "preferences/Settings.h"
#include "texts/Text.h"
#include "monitoring/SystemStats.h"
#include "linux/ProcessToolRunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zelvix;
using namespace zelvix::test;
using namespace std::chrono_literals;

namespace {

class NetworkQualityTesterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Settings::shared().setLanguage(AppLanguage::english);
    }

    /// A stand-in for the quality tool: counts its runs, then runs `body`.
    QString tool(const QByteArray& body)
    {
        const QString path = m_dir.filePath(QStringLiteral("networkQuality"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\necho run >> \"" + QFile::encodeName(m_dir.filePath("runs")) + "\"\n" + body);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    int runs() const
    {
        QFile file(m_dir.filePath(QStringLiteral("runs")));
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }

    /// Runs one test to its end.
    void runTest(NetworkQualityTester& tester)
    {
        tester.runTest();
        ASSERT_TRUE(waitUntil([&] { return !tester.isTesting(); }));
    }

    QTemporaryDir m_dir;
    platform::ProcessToolRunner m_runner;
};

TEST_F(NetworkQualityTesterTest, ReadsTheSummaryOrSaysWhyNot)
{
    const struct
    {
        const char* name;
        QByteArray body;
        std::optional<NetworkQualityResult> result;
        const char* error;
    } cases[] = {
        {"summary",
         "echo '{\"dl_throughput\": 250000000, \"ul_throughput\": 20000000, \"responsiveness\": 1500.7, "
         "\"base_rtt\": 18.4, \"other\": \"x\"}'\necho noise >&2\n",
         NetworkQualityResult{250.0, 20.0, 1500, 18.4}, nullptr},
        {"empty object", "echo '{}'\n", NetworkQualityResult{}, nullptr},
        {"not numbers", "echo '{\"dl_throughput\": \"fast\", \"responsiveness\": 1e30}'\n",
         NetworkQualityResult{0, 0, INT64_MAX, 0}, nullptr},
        {"exit 3 after JSON", "echo '{\"base_rtt\": 7}'\nexit 3\n", NetworkQualityResult{0, 0, 0, 7},
         nullptr},
        {"array", "echo '[1, 2]'\n", std::nullopt, "Unavailable"},
        {"nothing", "", std::nullopt, "Unavailable"},
        {"text", "echo 'Error: no network'\n", std::nullopt, "Unavailable"},
    };
    for (const auto& c : cases) {
        NetworkQualityTester tester(m_runner, tool(c.body));
        runTest(tester);
        EXPECT_EQ(tester.lastResult(), c.result) << c.name;
        EXPECT_EQ(tester.errorMessage(),
                  c.error ? std::optional<QString>(QLatin1String(c.error)) : std::nullopt)
            << c.name;
    }

    // No tool on this system: nothing runs, and the card says the test is not available here.
    NetworkQualityTester missing(m_runner, m_dir.filePath(QStringLiteral("absent")));
    EXPECT_FALSE(missing.isAvailable());
    missing.runTest();
    EXPECT_FALSE(missing.isTesting());
    EXPECT_EQ(missing.errorMessage(), t("notAvailableOnThisSystem"_key));
    EXPECT_EQ(runs(), int(std::size(cases)));
}

TEST_F(NetworkQualityTesterTest, AsksAToolPastItsLimitToStopAndKeepsWhatItWrote)
{
    const QString marker = m_dir.filePath(QStringLiteral("terminated"));
    NetworkQualityTester tester(m_runner,
                                tool("trap 'echo TERM > \"" + QFile::encodeName(marker) +
                                     "\"; exit 0' TERM\n"
                                     "echo '{\"dl_throughput\": 1000000}'\n"
                                     "while :; do sleep 0.05; done\n"),
                                500ms);
    runTest(tester);
    EXPECT_TRUE(QFile::exists(marker));
    ASSERT_TRUE(tester.lastResult());
    EXPECT_EQ(tester.lastResult()->downloadMbps, 1.0);
}

TEST_F(NetworkQualityTesterTest, RunsOneTestAtATimeAndAFailureKeepsTheResult)
{
    const QString gate = m_dir.filePath(QStringLiteral("go"));
    NetworkQualityTester tester(m_runner,
                                tool("while [ ! -e \"" + QFile::encodeName(gate) +
                                     "\" ]; do sleep 0.02; done\necho '{\"ul_throughput\": 3000000}'\n"));
    tester.runTest();
    tester.runTest();
    ASSERT_TRUE(waitUntil([&] { return runs() == 1; }));
    QFile(gate).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitUntil([&] { return !tester.isTesting(); }));
    EXPECT_EQ(runs(), 1);
    ASSERT_TRUE(tester.lastResult());

    tool("echo nonsense\n");
    runTest(tester);
    EXPECT_EQ(tester.errorMessage(), QStringLiteral("Unavailable"));
    ASSERT_TRUE(tester.lastResult());
    EXPECT_EQ(tester.lastResult()->uploadMbps, 3.0);
}

ListeningPortEntry port(int number, const char* process, const char* address = "*")
{
    ListeningPortEntry entry;
    entry.port = number;
    entry.processName = QLatin1String(process);
    entry.address = QLatin1String(address);
    entry.protocolName = QStringLiteral("IPv4");
    entry.id = QStringLiteral("1:%1:IPv4").arg(number);
    return entry;
}

std::vector<int> portsOf(const std::vector<ListeningPortEntry>& entries)
{
    std::vector<int> numbers;
    for (const ListeningPortEntry& entry : entries)
        numbers.push_back(entry.port);
    return numbers;
}

TEST(NetworkDetailPresenterTest, FiltersSocketsByPortProcessOrAddress)
{
    namespace P = NetworkDetailPresenter;
    const std::vector<ListeningPortEntry> ports = {
        port(22, "sshd"),
        port(80, "nginx"),
        port(631, "cupsd", "127.0.0.1"),
        port(5432, "postgres", "2001:db8::80"),
        port(8080, "java"),
        port(18080, "node"),
    };
    const struct
    {
        const char* query;
        std::vector<int> expected;
    } cases[] = {
        {"  SSH \n", {22}},
        {"80", {80, 5432, 8080, 18080}},
        {"   ", {22, 80, 631, 5432, 8080, 18080}},
        {"127.0", {631}},
        {"IPv4", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(portsOf(P::filteredPorts(ports, QLatin1String(c.query))), c.expected) << c.query;
}

TEST(NetworkDetailPresenterTest, WritesFiguresAsThePageShowsThem)
{
    namespace P = NetworkDetailPresenter;
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(P::responsivenessText(399), QStringLiteral("399 RPM (Low Quality)"));
    EXPECT_EQ(P::responsivenessLevel(400), QStringLiteral("Medium Quality"));
    EXPECT_EQ(P::responsivenessLevel(799), QStringLiteral("Medium Quality"));
    EXPECT_EQ(P::responsivenessLevel(800), QStringLiteral("High Quality"));
    EXPECT_EQ(P::mbpsText(94.26), QStringLiteral("94.3 Mbps"));
    EXPECT_EQ(P::pingText(12.6), QStringLiteral("13 ms"));
    EXPECT_EQ(P::pingText(std::nullopt), QStringLiteral("Unavailable"));
    EXPECT_EQ(P::dnsText({"2001:db8::1", "127.0.0.53"}, true), QStringLiteral("2001:db8::1, 127.0.0.53"));
    EXPECT_EQ(P::dnsText({}, false), QStringLiteral("Calculating…"));
    EXPECT_EQ(P::dnsText({}, true), QStringLiteral("Unavailable"));
    EXPECT_EQ(P::infoValue(std::nullopt, true), QStringLiteral("Unavailable"));
    EXPECT_EQ(P::rateText(1536), QStringLiteral("1.5 KB/s"));
    EXPECT_EQ(P::rateText(std::numeric_limits<double>::infinity()), QStringLiteral("Zero KB/s"));
    EXPECT_EQ(P::rateText(std::nan("")), QStringLiteral("Zero KB/s"));
}

/// A page over set sockets and a counted ping that the test answers.
struct NetworkPageFixture
{
    std::vector<ListeningPortEntry> ports;
    std::atomic<int> pings{0};
    QString pingedHost;
    std::unique_ptr<NetworkDetailViewModel> model;

    explicit NetworkPageFixture(QString target = QStringLiteral("127.0.0.1"))
    {
        for (int i = 0; i < 40; ++i)
            ports.push_back(port(1000 + i, "svc"));
        NetworkDetailSources sources;
        sources.networkInfo = [] { return NetworkInfo{QStringLiteral("127.0.0.9"), std::nullopt, {}}; };
        sources.ping = [this](const QString& host) {
            ++pings;
            pingedHost = host;
            return QtFuture::makeReadyFuture(std::optional<double>(12.6));
        };
        sources.listeningPorts = [this] { return ports; };
        sources.pingTargetHost = std::move(target);
        model = std::make_unique<NetworkDetailViewModel>(sources);
    }
};

TEST(NetworkDetailViewModelTest, FetchesOnAppearanceAndShowsFifteenOfTheMatches)
{
    Settings::shared().setLanguage(AppLanguage::english);
    NetworkPageFixture f;
    NetworkPageContent c = f.model->content();
    EXPECT_EQ(c.localIP, QStringLiteral("Calculating…"));
    f.model->appear();
    f.model->refreshPing();
    ASSERT_TRUE(waitUntil(
        [&] { return !f.model->isPinging() && !f.model->isLoadingPorts() && f.model->networkInfo(); }));
    EXPECT_EQ(f.pings, 1) << "a second press while pinging does nothing";
    c = f.model->content();
    EXPECT_EQ(c.localIP, QStringLiteral("127.0.0.9"));
    EXPECT_EQ(c.gateway, QStringLiteral("Unavailable"));
    EXPECT_EQ(c.pingText, QStringLiteral("13 ms"));
    EXPECT_EQ(c.portRows.size(), 15);
    EXPECT_EQ(c.portCountText, QStringLiteral("40 ports open"));
    EXPECT_EQ(c.portRows.first().port, QStringLiteral("1000"));

    f.model->setPortSearchQuery(QStringLiteral("nothing-matches"));
    c = f.model->content();
    EXPECT_TRUE(c.portRows.isEmpty());
    EXPECT_TRUE(c.showsPortCount);
    EXPECT_EQ(c.portCountText, QStringLiteral("0 ports open"));
}

TEST(NetworkDetailViewModelTest, PingsOnlyAnIPv4Literal)
{
    for (const char* target : {"-f", "localhost", "2001:db8::1", "127.0.0.1 -c 9"}) {
        NetworkPageFixture f{QLatin1String(target)};
        f.model->refreshPing();
        ASSERT_TRUE(waitUntil([&] { return !f.model->isPinging(); }));
        EXPECT_EQ(f.pings, 0) << target;
        EXPECT_FALSE(f.model->pingMs());
    }
    EXPECT_EQ(NetworkDetailSources::defaultPingTargetHost(), QStringLiteral("127.0.0.1"));
}

/// A TCP socket listening on 127.0.0.1 at a port the system picks; closed with the fixture.
struct LoopbackListener
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int port = 0;
    LoopbackListener()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 1) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~LoopbackListener() { ::close(fd); }
};

TEST(NetworkDetailViewModelTest, OnThisMachineListsAnOpenSocketAndPingsLoopback)
{
    LoopbackListener listener;
    ASSERT_GT(listener.port, 0);
    NetworkDetailSources sources = NetworkDetailSources::host();
    sources.tester = nullptr;
    NetworkDetailViewModel model(sources);
    model.appear();
    ASSERT_TRUE(waitUntil([&] { return !model.isPinging() && !model.isLoadingPorts(); }, 30s));
    const bool listed =
        std::any_of(model.ports().begin(), model.ports().end(), [&](const ListeningPortEntry& e) {
            return e.port == listener.port && e.address == QLatin1String("127.0.0.1");
        });
    EXPECT_TRUE(listed) << listener.port;
    model.setPortSearchQuery(QString::number(listener.port));
    EXPECT_GE(model.content().portRows.size(), 1);
    ASSERT_TRUE(model.pingMs()) << "ping of 127.0.0.1";
    EXPECT_GE(*model.pingMs(), 0);
}

} // namespace
