/*
 * Checks the text parser on fixed samples, then checks live interface counters against two other
 * readings of the same machine. Both tests reduce lists of counters to maps through byName, so
 * that whole results compare without regard to order. In the live test, ipLinks runs the ip tool
 * and turns its JSON into comparable entries, and within tests that one reading lies between two
 * others. The order of the readings matters there: the two that serve as bounds must enclose the
 * one being judged.
 */
#include "NetworkInterfaceReader.h"
#include "linux/GetifaddrsInterfaceReader.h"
#include "linux/ProcNetDevText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>

namespace zelvix::platform {
namespace {

using Totals = std::pair<std::uint64_t, std::uint64_t>;

// Drops the flags and keeps the last entry for a repeated name, so the map can be smaller than the
// list it came from.
std::map<QString, Totals> byName(const std::vector<LinkByteCounters>& counters)
{
    std::map<QString, Totals> map;
    for (const LinkByteCounters& c : counters)
        map[c.interfaceName] = {c.receivedBytes, c.sentBytes};
    return map;
}

TEST(ProcNetDevTextTest, EachInterfaceLineGivesItsNameAndItsReceivedAndSentBytes)
{
    struct Case
    {
        const char* what;
        QByteArray text;
        std::map<QString, Totals> expected;
    };
    const QByteArray heading =
        "Inter-|   Receive                                                |  Transmit\n"
        " face |bytes    packets errs drop fifo frame compressed multicast|bytes    "
        "packets errs drop fifo colls carrier compressed\n";
    // Of a line's sixteen counters the first is received bytes and the ninth is sent bytes: eth0
    // with 1200 first and 3400 ninth gives {1200, 3400}. In the skipping case bad0 has three
    // counters, bad1 has a word in ninth place, bad2 has seventeen counters, and the last bad line
    // has sixteen but no name.
    const std::vector<Case> cases = {
        {"the headings alone", heading, {}},
        {"padded names, in the file's order",
         heading + "    lo: 36917841   29850    0    0    0     0          0         0 36917842   29851    0 "
                   "   0    0     0       0          0\n"
                   "  eth0: 1200 3 0 0 0 0 0 0 3400 5 0 0 0 0 0 0\n",
         {{QStringLiteral("lo"), {36917841, 36917842}}, {QStringLiteral("eth0"), {1200, 3400}}}},
        {"a first counter right after the colon, a total past 32 bits, no final newline",
         heading + "wlp2s0:18446744073709551615 1 0 0 0 0 0 0 4294967296 1 0 0 0 0 0 0",
         {{QStringLiteral("wlp2s0"), {18446744073709551615u, 4294967296u}}}},
        {"a name holding a colon ends at the last one",
         "  eth0:1: 5 0 0 0 0 0 0 0 6 0 0 0 0 0 0 0\n",
         {{QStringLiteral("eth0:1"), {5, 6}}}},
        {"lines short of sixteen counters, with a word among them or with more are skipped",
         heading + "  bad0: 1 2 3\n  bad1: 1 2 3 4 5 6 7 8 x 1 2 3 4 5 6 7\n"
                   "  bad2: 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8\n     : 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7\n"
                   "  good: 7 0 0 0 0 0 0 0 8 0 0 0 0 0 0 0\n",
         {{QStringLiteral("good"), {7, 8}}}},
    };
    for (const Case& c : cases) {
        const auto parsed = parseProcNetDev(c.text);
        EXPECT_EQ(byName(parsed), c.expected) << c.what;
        // The map would hide a name that was parsed twice; comparing the list's own size shows it.
        EXPECT_EQ(parsed.size(), c.expected.size()) << c.what;
        for (const LinkByteCounters& entry : parsed)
            EXPECT_FALSE(entry.isUp || entry.isLoopback) << c.what << ": the file carries no flags";
    }
    // A map sorts eth0 before lo, so the file's order can only be seen in the list itself.
    const auto ordered = parseProcNetDev(cases[1].text);
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0].interfaceName, QStringLiteral("lo"));
}

struct IpLink
{
    Totals totals;
    bool isUp = false;
    bool isLoopback = false;
};

// Output that is not a JSON array gives an empty map, which the caller must check before it
// compares anything.
std::map<QString, IpLink> ipLinks(const QString& ip)
{
    QProcess process;
    process.start(ip, {QStringLiteral("-j"), QStringLiteral("-s"), QStringLiteral("link")});
    // Waits without a time limit; the result is false when the program could not be started.
    EXPECT_TRUE(process.waitForFinished(-1));
    std::map<QString, IpLink> links;
    for (const QJsonValue& value : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
        const QJsonObject link = value.toObject();
        const QJsonObject stats = link[QStringLiteral("stats64")].toObject();
        const QJsonArray flags = link[QStringLiteral("flags")].toArray();
        IpLink entry;
        // toInteger keeps 64-bit totals exact, where a double would round them past 2^53. A
        // missing figure reads as 0.
        entry.totals = {std::uint64_t(stats[QStringLiteral("rx")][QStringLiteral("bytes")].toInteger()),
                        std::uint64_t(stats[QStringLiteral("tx")][QStringLiteral("bytes")].toInteger())};
        // Whole elements are compared, so a flag such as LOWER_UP does not count as UP.
        entry.isUp = flags.contains(QStringLiteral("UP"));
        entry.isLoopback = flags.contains(QStringLiteral("LOOPBACK"));
        links[link[QStringLiteral("ifname")].toString()] = entry;
    }
    return links;
}

// Both ends are inclusive, so an idle interface with three equal readings passes. Received and
// sent are judged separately: {100, 60} lies between {100, 50} and {120, 60}.
bool within(const Totals& low, const Totals& value, const Totals& high)
{
    return low.first <= value.first && value.first <= high.first && low.second <= value.second &&
           value.second <= high.second;
}

// Traffic may flow while the readers run, so each reading is taken between two of the other
// kind: the figure must lie between them, which only the same counter can do.
TEST(ProcNetDevTextTest, ThisMachinesCountersAgreeWithIpAndWithTheAddressList)
{
    // Given a list of directories, findExecutable searches only those and not PATH.
    const QString ip = QStandardPaths::findExecutable(
        QStringLiteral("ip"),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
    if (ip.isEmpty())
        GTEST_SKIP() << "no ip tool here";
    GetifaddrsInterfaceReader reader;

    const auto before = reader.linkCounters();
    const auto links = ipLinks(ip);
    const auto after = reader.linkCounters();
    ASSERT_TRUE(before && after);
    ASSERT_FALSE(links.empty());
    const auto low = byName(*before);
    const auto high = byName(*after);
    int compared = 0;
    for (const auto& [name, link] : links) {
        // An interface may appear or vanish between the readings, and without both bounds there is
        // nothing to compare.
        if (!low.count(name) || !high.count(name))
            continue;
        ++compared;
        EXPECT_TRUE(within(low.at(name), link.totals, high.at(name))) << name.toStdString();
    }
    // Without this, a run in which the loop skipped every name would pass.
    EXPECT_GE(compared, 1);
    EXPECT_TRUE(low.count(QStringLiteral("lo"))) << "the loopback interface is always listed";
    for (const LinkByteCounters& c : *before) {
        if (!links.count(c.interfaceName))
            continue;
        EXPECT_EQ(c.isUp, links.at(c.interfaceName).isUp) << c.interfaceName.toStdString();
        EXPECT_EQ(c.isLoopback, links.at(c.interfaceName).isLoopback) << c.interfaceName.toStdString();
    }

    // Now the roles change: the address list gives the two bounds and the link counters the value
    // between them.
    const auto listedBefore = reader.addresses();
    const auto counters = reader.linkCounters();
    const auto listedAfter = reader.addresses();
    ASSERT_TRUE(listedBefore && counters && listedAfter);
    const auto listLow = NetworkInterfaceReader::countersOf(*listedBefore);
    const auto listHigh = byName(NetworkInterfaceReader::countersOf(*listedAfter));
    const auto read = byName(*counters);
    for (const LinkByteCounters& c : listLow) {
        if (!read.count(c.interfaceName) || !listHigh.count(c.interfaceName))
            continue;
        EXPECT_TRUE(
            within({c.receivedBytes, c.sentBytes}, read.at(c.interfaceName), listHigh.at(c.interfaceName)))
            << c.interfaceName.toStdString();
    }
    // The loop passes over names missing on one side, so the number of distinct names is compared
    // as well.
    EXPECT_EQ(byName(listLow).size(), read.size()) << "the same interfaces";
}

} // namespace
} // namespace zelvix::platform
