/*
 * Asks the kernel over one generic netlink socket for its wireless interfaces, picks one in
 * station mode, then asks for that interface's access point and channel survey. Each question goes
 * through `dump`, which pumps the socket until a callback moves the shared `DumpState` off 1.
 * `Nl80211Replies` parses the replies and merges them into the link record. A station or survey
 * question that brings no usable reply leaves its part absent, while no station interface at all
 * means no record.
 */
#include "Nl80211WiFiInterfaceReader.h"

#include "NetworkManagerWiFi.h"
#include "Nl80211Replies.h"

#include <netlink/genl/ctrl.h>
#include <netlink/genl/genl.h>
#include <netlink/netlink.h>

#include <linux/nl80211.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace zelvix::platform {

WiFiInterfaceReader& WiFiInterfaceReader::system()
{
    static Nl80211WiFiInterfaceReader reader([](const QString& interfaceName) {
        return NetworkManagerWiFi(QDBusConnection::systemBus()).securityType(interfaceName);
    });
    return reader;
}

namespace {

// Freeing the socket also closes its descriptor, so every early return in `defaultInterface`
// cleans up.
struct SocketDeleter
{
    void operator()(nl_sock* socket) const { nl_socket_free(socket); }
};
using Socket = std::unique_ptr<nl_sock, SocketDeleter>;

/// One dump request's progress: 1 while replies come, 0 once done, negative on an error.
struct DumpState
{
    std::function<void(nlmsghdr*)> onMessage;
    int status = 1;
};

int onValid(nl_msg* message, void* argument)
{
    static_cast<DumpState*>(argument)->onMessage(nlmsg_hdr(message));
    return NL_OK;
}

int onFinish(nl_msg*, void* argument)
{
    static_cast<DumpState*>(argument)->status = 0;
    return NL_SKIP;
}

// An acknowledgement ends the request as successfully as the end of a dump does; without this the
// loop in `dump` would go on waiting.
int onAck(nl_msg*, void* argument)
{
    static_cast<DumpState*>(argument)->status = 0;
    return NL_STOP;
}

// Kernel errors arrive as negative error numbers and are kept: -95 stays -95. Anything else
// becomes -1, so an error can never read as 0 (done) or 1 (still waiting).
int onError(sockaddr_nl*, nlmsgerr* error, void* argument)
{
    static_cast<DumpState*>(argument)->status = error->error < 0 ? error->error : -1;
    return NL_STOP;
}

/// Sends one nl80211 dump request (for one interface when `interfaceIndex` > 0) and hands
/// each reply to `onMessage`. False when the kernel refused it or did not answer in time.
bool dump(nl_sock* socket, int family, std::uint8_t command, int interfaceIndex,
          std::function<void(nlmsghdr*)> onMessage)
{
    nl_msg* message = nlmsg_alloc();
    if (!message)
        return false;
    // An index of 0 adds no interface attribute, which makes the dump cover all interfaces. Until
    // it is sent the message belongs to this function, so each failure path frees it.
    if (!genlmsg_put(message, NL_AUTO_PORT, NL_AUTO_SEQ, family, 0, NLM_F_DUMP, command, 0) ||
        (interfaceIndex > 0 &&
         nla_put_u32(message, NL80211_ATTR_IFINDEX, std::uint32_t(interfaceIndex)) < 0)) {
        nlmsg_free(message);
        return false;
    }
    nl_cb* callbacks = nl_cb_alloc(NL_CB_DEFAULT);
    if (!callbacks) {
        nlmsg_free(message);
        return false;
    }
    // The callbacks keep a bare pointer to this local, which holds because the receive loop below
    // ends before the function returns.
    DumpState state{std::move(onMessage)};
    nl_cb_set(callbacks, NL_CB_VALID, NL_CB_CUSTOM, onValid, &state);
    nl_cb_set(callbacks, NL_CB_FINISH, NL_CB_CUSTOM, onFinish, &state);
    nl_cb_set(callbacks, NL_CB_ACK, NL_CB_CUSTOM, onAck, &state);
    nl_cb_err(callbacks, NL_CB_CUSTOM, onError, &state);
    const int sent = nl_send_auto(socket, message);
    nlmsg_free(message);
    if (sent < 0)
        state.status = -1;
    // The socket's receive time-out ends a wait for a kernel that never finishes.
    while (state.status > 0) {
        // The status is checked again because a callback may have recorded its own verdict during
        // the call; -1 is only for a receive that failed without one, such as a time-out.
        if (nl_recvmsgs(socket, callbacks) < 0 && state.status > 0)
            state.status = -1;
    }
    nl_cb_put(callbacks);
    return state.status == 0;
}

} // namespace

Nl80211WiFiInterfaceReader::Nl80211WiFiInterfaceReader(SecurityOf securityOf,
                                                       std::chrono::milliseconds timeout)
    : m_securityOf(std::move(securityOf)), m_timeout(timeout)
{
}

std::optional<WiFiInterfaceState> Nl80211WiFiInterfaceReader::defaultInterface()
{
    Socket socket(nl_socket_alloc());
    if (!socket || genl_connect(socket.get()) != 0)
        return std::nullopt;
    // The limit is split into seconds and microseconds: 2500 ms gives 2 s and 500000 µs. It is set
    // before the family lookup so that this wait is bounded too, and it applies to each receive,
    // not to the whole query. A limit of zero means waiting without end.
    timeval limit{};
    limit.tv_sec = long(m_timeout.count() / 1000);
    limit.tv_usec = long((m_timeout.count() % 1000) * 1000);
    setsockopt(nl_socket_get_fd(socket.get()), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    const int family = genl_ctrl_resolve(socket.get(), "nl80211");
    if (family < 0)
        return std::nullopt;

    std::vector<Nl80211Replies::Interface> stations;
    dump(socket.get(), family, NL80211_CMD_GET_INTERFACE, 0, [&stations](nlmsghdr* reply) {
        const auto interface = Nl80211Replies::parseInterface(reply);
        if (interface && interface->type == NL80211_IFTYPE_STATION)
            stations.push_back(*interface);
    });
    if (stations.empty())
        return std::nullopt;
    // Sorting makes the choice independent of the order of the replies. With index 3 unassociated
    // and index 5 associated, 5 is chosen; with neither associated, 3 is.
    std::sort(stations.begin(), stations.end(),
              [](const auto& a, const auto& b) { return a.index < b.index; });
    const auto associated = std::find_if(stations.begin(), stations.end(),
                                         [](const auto& interface) { return interface.ssid.has_value(); });
    // This refers into `stations`, which must not change from here on.
    const Nl80211Replies::Interface& chosen = associated != stations.end() ? *associated : stations.front();

    std::optional<Nl80211Replies::Station> station;
    // The first reply that parses wins; later ones are ignored.
    dump(socket.get(), family, NL80211_CMD_GET_STATION, chosen.index, [&station](nlmsghdr* reply) {
        if (!station)
            station = Nl80211Replies::parseStation(reply);
    });
    std::optional<Nl80211Replies::Survey> inUse;
    dump(socket.get(), family, NL80211_CMD_GET_SURVEY, chosen.index, [&inUse](nlmsghdr* reply) {
        const auto survey = Nl80211Replies::parseSurvey(reply);
        if (survey && survey->inUse && !inUse)
            inUse = survey;
    });
    // The security source is asked only while the interface is associated and a source was given;
    // otherwise the type is unknown.
    const std::int64_t security =
        chosen.ssid && m_securityOf ? m_securityOf(chosen.name) : WiFiSecurityType::unknown;
    return Nl80211Replies::linkState(chosen, station, inUse, security);
}

} // namespace zelvix::platform
