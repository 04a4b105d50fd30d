/*
 * Checks the two sources of Wi-Fi link state without a radio or a system service. Netlink replies
 * are built in memory and parsed into an interface, a station and a survey, which linkState merges
 * with a security type passed in from outside. That type comes from access point flags, checked
 * first as plain numbers and then read over a private D-Bus from three fake objects. The fakes
 * live in a thread of their own, so the bus test depends on a strict order of setup and teardown.
 */
#include "PrivateBus.h"
#include "WiFiInterfaceReader.h"
#include "linux/NetworkManagerWiFi.h"
#include "linux/Nl80211Replies.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QThread>

#include <netlink/genl/genl.h>
#include <netlink/netlink.h>

#include <linux/nl80211.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

using namespace zelvix;
using namespace zelvix::platform;

namespace {

/// An nl80211 reply as the kernel would send it, built with libnl.
class Reply
{
public:
    explicit Reply(std::uint8_t command) : m_message(nlmsg_alloc())
    {
        // The user header length is 0, so the attributes put later start directly behind the
        // generic netlink header.
        genlmsg_put(m_message.get(), 0, 0, 0x1c, 0, 0, command, 1);
    }
    // Borrowed: the Reply keeps ownership, so the pointer must not outlive it.
    nl_msg* get() const { return m_message.get(); }
    nlmsghdr* header() const { return nlmsg_hdr(m_message.get()); }
    /// Puts a nested attribute filled by `fill`.
    void nest(int type, const std::function<void()>& fill)
    {
        // The nest is open until nla_nest_end writes its final length, so `fill` must put its
        // attributes into this same message. Calls may be nested inside `fill`, as the station's
        // bit rate does.
        nlattr* start = nla_nest_start(get(), type);
        fill();
        nla_nest_end(get(), start);
    }

private:
    struct Free
    {
        // libnl allocated the message, so it has to go back through nlmsg_free and not through
        // delete.
        void operator()(nl_msg* message) const { nlmsg_free(message); }
    };
    std::unique_ptr<nl_msg, Free> m_message;
};

} // namespace

TEST(Nl80211RepliesTest, InterfaceStationAndSurveyReplies)
{
    Reply interface(NL80211_CMD_NEW_INTERFACE);
    nla_put_u32(interface.get(), NL80211_ATTR_IFINDEX, 3);
    nla_put_string(interface.get(), NL80211_ATTR_IFNAME, "wlp2s0");
    nla_put_u32(interface.get(), NL80211_ATTR_IFTYPE, NL80211_IFTYPE_STATION);
    // An SSID is raw bytes with a length, so exactly 6 bytes go in without a terminator, whereas
    // nla_put_string above includes one.
    nla_put(interface.get(), NL80211_ATTR_SSID, 6, "Dom-5G");
    nla_put_u32(interface.get(), NL80211_ATTR_WIPHY_FREQ, 5180);
    const auto parsedInterface = Nl80211Replies::parseInterface(interface.header());
    ASSERT_TRUE(parsedInterface);
    EXPECT_EQ(parsedInterface->index, 3);
    EXPECT_EQ(parsedInterface->name, "wlp2s0");
    EXPECT_EQ(parsedInterface->type, std::uint32_t(NL80211_IFTYPE_STATION));
    EXPECT_EQ(parsedInterface->ssid, QByteArray("Dom-5G"));
    EXPECT_EQ(parsedInterface->frequencyMHz, 5180u);

    Reply station(NL80211_CMD_NEW_STATION);
    station.nest(NL80211_ATTR_STA_INFO, [&] {
        // The attribute is an unsigned byte holding a signed value: -52 travels as 204, and the
        // parser has to turn it back.
        nla_put_u8(station.get(), NL80211_STA_INFO_SIGNAL, std::uint8_t(-52));
        station.nest(NL80211_STA_INFO_TX_BITRATE, [&] {
            // The rate counts in units of 100 kbit/s, so 8667 must come out as 866.7 Mbit/s. The
            // VHT index beside it is what marks the rate as `vht`.
            nla_put_u32(station.get(), NL80211_RATE_INFO_BITRATE32, 8667);
            nla_put_u8(station.get(), NL80211_RATE_INFO_VHT_MCS, 9);
        });
    });
    const auto parsedStation = Nl80211Replies::parseStation(station.header());
    ASSERT_TRUE(parsedStation);
    EXPECT_EQ(parsedStation->signalDbm, -52);
    ASSERT_TRUE(parsedStation->transmitRate);
    EXPECT_DOUBLE_EQ(parsedStation->transmitRate->megabitsPerSecond, 866.7);
    EXPECT_EQ(parsedStation->transmitRate->kind, Nl80211Replies::TransmitRate::Kind::vht);

    Reply survey(NL80211_CMD_NEW_SURVEY_RESULTS);
    survey.nest(NL80211_ATTR_SURVEY_INFO, [&] {
        nla_put_u32(survey.get(), NL80211_SURVEY_INFO_FREQUENCY, 5180);
        nla_put_u8(survey.get(), NL80211_SURVEY_INFO_NOISE, std::uint8_t(-92));
        // A flag attribute has no payload; its presence alone means the survey belongs to the
        // channel in use.
        nla_put_flag(survey.get(), NL80211_SURVEY_INFO_IN_USE);
    });
    const auto parsedSurvey = Nl80211Replies::parseSurvey(survey.header());
    ASSERT_TRUE(parsedSurvey);
    EXPECT_TRUE(parsedSurvey->inUse);
    EXPECT_EQ(parsedSurvey->noiseDbm, -92);

    // The merged result: name and channel come from the interface (5180 MHz is channel 36, as
    // (5180 - 5000) / 5), signal and rate from the station, noise from the survey. The mode
    // follows from the VHT rate, and the security type is handed through.
    WiFiInterfaceState expected;
    expected.ssid = QStringLiteral("Dom-5G");
    expected.rssiValue = -52;
    expected.noiseMeasurement = -92;
    expected.transmitRate = 866.7;
    expected.channel = WiFiChannel{36, WiFiBand::band5GHz};
    expected.activePHYMode = WiFiPHYMode::mode11ac;
    expected.security = WiFiSecurityType::wpa2Personal;
    EXPECT_EQ(Nl80211Replies::linkState(*parsedInterface, parsedStation, parsedSurvey,
                                        WiFiSecurityType::wpa2Personal),
              expected);
}

TEST(Nl80211RepliesTest, ShortAndMissingAttributesAreNotRead)
{
    Reply noIndex(NL80211_CMD_NEW_INTERFACE);
    nla_put_string(noIndex.get(), NL80211_ATTR_IFNAME, "wlan0");
    EXPECT_FALSE(Nl80211Replies::parseInterface(noIndex.header()));

    Reply shortIndex(NL80211_CMD_NEW_INTERFACE);
    // The attribute is present but carries one byte where the index takes four, so the reply must
    // be refused like one without an index.
    nla_put_u8(shortIndex.get(), NL80211_ATTR_IFINDEX, 3);
    EXPECT_FALSE(Nl80211Replies::parseInterface(shortIndex.header()));

    Reply noInfo(NL80211_CMD_NEW_STATION);
    // An index alone is not enough: without the nested station info there is nothing to report.
    nla_put_u32(noInfo.get(), NL80211_ATTR_IFINDEX, 3);
    EXPECT_FALSE(Nl80211Replies::parseStation(noInfo.header()));

    // An unassociated interface: no name, no station, no survey in use.
    Reply idle(NL80211_CMD_NEW_INTERFACE);
    nla_put_u32(idle.get(), NL80211_ATTR_IFINDEX, 4);
    nla_put_u32(idle.get(), NL80211_ATTR_IFTYPE, NL80211_IFTYPE_STATION);
    const auto interface = Nl80211Replies::parseInterface(idle.header());
    ASSERT_TRUE(interface);
    const WiFiInterfaceState state =
        Nl80211Replies::linkState(*interface, std::nullopt, std::nullopt, WiFiSecurityType::unknown);
    // Index and type leave no trace in the state, so an idle interface equals a default one.
    EXPECT_EQ(state, WiFiInterfaceState{});

    // A name that is not UTF-8 is no name.
    Nl80211Replies::Interface latin1;
    // In UTF-8 the byte 0xe9 opens a three-byte sequence, and here nothing follows it.
    latin1.ssid = QByteArray("Caf\xe9");
    EXPECT_FALSE(Nl80211Replies::linkState(latin1, std::nullopt, std::nullopt, 0).ssid);
}

TEST(Nl80211RepliesTest, ChannelsAndPHYModes)
{
    struct Channel
    {
        std::uint32_t frequency;
        std::optional<WiFiChannel> channel;
    };
    // Channels step by 5 MHz from a base for each band: (2472 - 2407) / 5 = 13, (5825 - 5000) / 5
    // = 165, (7115 - 5950) / 5 = 233. Channel 14 at 2484 is off that grid and needs its own case.
    // Channel 1 exists in two bands, so the band is part of the result. The last three frequencies
    // must give no channel.
    const Channel channels[] = {
        {2412, WiFiChannel{1, WiFiBand::band2GHz}},
        {2472, WiFiChannel{13, WiFiBand::band2GHz}},
        {2484, WiFiChannel{14, WiFiBand::band2GHz}},
        {5180, WiFiChannel{36, WiFiBand::band5GHz}},
        {5825, WiFiChannel{165, WiFiBand::band5GHz}},
        {5955, WiFiChannel{1, WiFiBand::band6GHz}},
        {7115, WiFiChannel{233, WiFiBand::band6GHz}},
        {2411, std::nullopt},
        {4920, std::nullopt},
        {58320, std::nullopt},
    };
    for (const Channel& c : channels)
        EXPECT_EQ(Nl80211Replies::channelForFrequency(c.frequency), c.channel) << c.frequency;

    using Kind = Nl80211Replies::TransmitRate::Kind;
    const WiFiChannel two{6, WiFiBand::band2GHz};
    const WiFiChannel five{36, WiFiBand::band5GHz};
    struct Phy
    {
        Kind kind;
        double rate;
        std::optional<WiFiChannel> channel;
        int mode;
    };
    // The newer kinds settle the mode by themselves. A legacy rate needs the band and the speed:
    // 54 is 11a at 5 GHz but 11g at 2.4 GHz, 11 and 5.5 are 11b, and without a channel no mode can
    // be told.
    const Phy modes[] = {
        {Kind::eht, 2882, five, WiFiPHYMode::mode11be},      {Kind::he, 1201, five, WiFiPHYMode::mode11ax},
        {Kind::vht, 866.7, five, WiFiPHYMode::mode11ac},     {Kind::ht, 144.4, two, WiFiPHYMode::mode11n},
        {Kind::legacy, 54, five, WiFiPHYMode::mode11a},      {Kind::legacy, 11, two, WiFiPHYMode::mode11b},
        {Kind::legacy, 5.5, two, WiFiPHYMode::mode11b},      {Kind::legacy, 54, two, WiFiPHYMode::mode11g},
        {Kind::legacy, 54, std::nullopt, WiFiPHYMode::none},
    };
    for (const Phy& p : modes)
        EXPECT_EQ(Nl80211Replies::phyModeFor({p.rate, p.kind}, p.channel), p.mode) << p.rate;
}

TEST(NetworkManagerWiFiTest, SecurityFromTheAccessPointFlags)
{
    using NM = NetworkManagerWiFi;
    struct Case
    {
        std::uint32_t flags, wpa, rsn;
        std::int64_t security;
    };
    // Keys in both `wpa` and `rsn` give a mixed type, and SAE together with PSK a transition type.
    // The 192-bit suite outranks the 802.1X key next to it. The OWE rows lack the privacy flag, so
    // a missing flag means an open network only when no key management is announced either.
    const Case cases[] = {
        {0, 0, 0, WiFiSecurityType::none},
        {NM::privacyFlag, 0, 0, WiFiSecurityType::wep},
        {NM::privacyFlag, NM::keyPSK, 0, WiFiSecurityType::wpaPersonal},
        {NM::privacyFlag, NM::keyPSK, NM::keyPSK, WiFiSecurityType::wpaPersonalMixed},
        {NM::privacyFlag, 0, NM::keyPSK, WiFiSecurityType::wpa2Personal},
        {NM::privacyFlag, NM::key8021X, 0, WiFiSecurityType::wpaEnterprise},
        {NM::privacyFlag, NM::key8021X, NM::key8021X, WiFiSecurityType::wpaEnterpriseMixed},
        {NM::privacyFlag, 0, NM::key8021X, WiFiSecurityType::wpa2Enterprise},
        {NM::privacyFlag, 0, NM::keySAE, WiFiSecurityType::wpa3Personal},
        {NM::privacyFlag, 0, NM::keySAE | NM::keyPSK, WiFiSecurityType::wpa3Transition},
        {NM::privacyFlag, 0, NM::keyEAPSuiteB192 | NM::key8021X, WiFiSecurityType::wpa3Enterprise},
        {0, 0, NM::keyOWE, WiFiSecurityType::owe},
        {0, 0, NM::keyOWETransition, WiFiSecurityType::oweTransition},
        {NM::privacyFlag, 0, 0x8 /* a cipher, no key management */, WiFiSecurityType::unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NM::securityTypeForFlags(c.flags, c.wpa, c.rsn), c.security) << c.wpa << " " << c.rsn;
}

namespace {

// QDBusContext gives the slot access to the call being handled, which sendErrorReply needs.
class FakeNetworkManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")

public slots:
    // The slot's name is the D-Bus method name, hence the capital letter.
    QDBusObjectPath GetDeviceByIpIface(const QString& iface)
    {
        if (iface == QLatin1String("wlan0"))
            return QDBusObjectPath(QStringLiteral("/org/freedesktop/NetworkManager/Devices/3"));
        sendErrorReply(QStringLiteral("org.freedesktop.NetworkManager.UnknownDevice"),
                       QStringLiteral("No device"));
        // Not sent: the error reply has already answered the call.
        return {};
    }
};

class FakeWirelessDevice : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Device.Wireless")
    Q_PROPERTY(QDBusObjectPath ActiveAccessPoint READ activeAccessPoint)

public:
    QDBusObjectPath activeAccessPoint() const
    {
        // "/" stands for no access point, since an object path cannot be empty. Loading twice is
        // fine because the test only ever changes the pointer from null to a string.
        return QDBusObjectPath(path.load() ? *path.load() : QStringLiteral("/"));
    }
    // Written by the test thread while the fakes' thread reads it. The string is borrowed and must
    // outlive the device.
    std::atomic<const QString*> path{nullptr};
};

class FakeAccessPoint : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.AccessPoint")
    Q_PROPERTY(uint Flags READ flags)
    Q_PROPERTY(uint WpaFlags READ wpaFlags)
    Q_PROPERTY(uint RsnFlags READ rsnFlags)

public:
    // Privacy plus a PSK in the RSN flags is the row that gives wpa2Personal in the table above.
    uint flags() const { return NetworkManagerWiFi::privacyFlag; }
    uint wpaFlags() const { return 0; }
    uint rsnFlags() const { return NetworkManagerWiFi::keyPSK; }
};

} // namespace

TEST(NetworkManagerWiFiTest, AsksNetworkManagerOnTheBus)
{
    test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    const QString clientName = QStringLiteral("nm-client");
    const QString serviceName = QStringLiteral("nm-service");
    {
        QDBusConnection client = QDBusConnection::connectToBus(bus.address(), clientName);
        // Nobody owns the service name yet, so the reader must report not running and an unknown
        // type.
        NetworkManagerWiFi absent(client);
        EXPECT_FALSE(absent.isRunning());
        EXPECT_EQ(absent.securityType("wlan0"), WiFiSecurityType::unknown);

        QThread thread;
        FakeNetworkManager manager;
        FakeWirelessDevice device;
        FakeAccessPoint accessPoint;
        // The fakes answer from another thread while the test thread is inside securityType. They
        // are moved before the thread starts, from the thread they still belong to.
        for (QObject* object : {static_cast<QObject*>(&manager), static_cast<QObject*>(&device),
                                static_cast<QObject*>(&accessPoint)})
            object->moveToThread(&thread);
        thread.start();
        QDBusConnection service = QDBusConnection::connectToBus(bus.address(), serviceName);
        ASSERT_TRUE(service.registerObject("/org/freedesktop/NetworkManager", &manager,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerObject("/org/freedesktop/NetworkManager/Devices/3", &device,
                                           QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(service.registerObject("/org/freedesktop/NetworkManager/AccessPoint/7", &accessPoint,
                                           QDBusConnection::ExportAllProperties));
        // The name is claimed last, so whoever finds the service also finds its objects.
        ASSERT_TRUE(service.registerService("org.freedesktop.NetworkManager"));

        NetworkManagerWiFi networkManager(client);
        EXPECT_TRUE(networkManager.isRunning());
        EXPECT_EQ(networkManager.securityType("wlan0"), WiFiSecurityType::unknown) << "no access point yet";
        // Static, so the string outlives the device that keeps a pointer to it.
        static const QString apPath = QStringLiteral("/org/freedesktop/NetworkManager/AccessPoint/7");
        device.path = &apPath;
        // Walks the whole chain: wlan0 leads to device 3, its property to access point 7, and the
        // flags there to the type.
        EXPECT_EQ(networkManager.securityType("wlan0"), WiFiSecurityType::wpa2Personal);
        EXPECT_EQ(networkManager.securityType("eth9"), WiFiSecurityType::unknown) << "not a device it knows";

        service.unregisterService("org.freedesktop.NetworkManager");
        // UnregisterTree also removes the device and the access point, whose paths lie below this
        // one.
        service.unregisterObject("/org/freedesktop/NetworkManager", QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(serviceName);
        // Home again before they go: only their own thread may hand them over.
        QThread* home = QThread::currentThread();
        // The blocking call runs the move in the fakes' thread and waits for it, which needs that
        // thread's event loop still running; so quit comes after. From the object's own thread
        // such a call would deadlock.
        for (QObject* object : {static_cast<QObject*>(&manager), static_cast<QObject*>(&device),
                                static_cast<QObject*>(&accessPoint)})
            QMetaObject::invokeMethod(
                object, [object, home] { object->moveToThread(home); }, Qt::BlockingQueuedConnection);
        thread.quit();
        // A QThread must have finished before it is destroyed at the end of this block.
        thread.wait();
    }
    // Closed only after the block has ended and the readers holding this connection are gone.
    QDBusConnection::disconnectFromBus(clientName);
}

#include "WiFiReaderTest.moc"
