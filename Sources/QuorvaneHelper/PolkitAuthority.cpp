#include "PolkitAuthority.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

namespace zelvix {
namespace {

constexpr const char* service = "org.freedesktop.PolicyKit1";
constexpr const char* objectPath = "/org/freedesktop/PolicyKit1/Authority";
constexpr const char* interface = "org.freedesktop.PolicyKit1.Authority";
constexpr const char* polkitErrorPrefix = "org.freedesktop.PolicyKit1.Error.";
constexpr quint32 allowUserInteraction = 0x1;

struct BusDeleter
{
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct MessageDeleter
{
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
struct SlotDeleter
{
    void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
using Bus = std::unique_ptr<sd_bus, BusDeleter>;
using Message = std::unique_ptr<sd_bus_message, MessageDeleter>;
using Slot = std::unique_ptr<sd_bus_slot, SlotDeleter>;

void logLine(const AuthorizationSubject& subject, const QString& actionId, const QByteArray& what)
{
    std::fprintf(stderr, "com.zelvix.helper: %s (action %s, pid %d, uid %u); the request is refused\n",
                 what.constData(), actionId.toUtf8().constData(), int(subject.pid), unsigned(subject.uid));
}

uint64_t monotonicMicroseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000u + uint64_t(now.tv_nsec) / 1000u;
}

// The running polkit's version, as it reports it; empty when it does not say.
QByteArray backendVersion(sd_bus* bus)
{
    sd_bus_error error = SD_BUS_ERROR_NULL;
    char* version = nullptr;
    const int r = sd_bus_get_property_string(bus, service, objectPath, interface, "BackendVersion", &error,
                                             &version);
    sd_bus_error_free(&error);
    QByteArray result = r >= 0 && version ? QByteArray(version) : QByteArray();
    std::free(version);
    return result;
}

int buildCheck(sd_bus* bus, const AuthorizationSubject& subject, bool withPidfd, const QByteArray& action,
               const QByteArray& cancellationId, sd_bus_message** out)
{
    sd_bus_message* message = nullptr;
    int r =
        sd_bus_message_new_method_call(bus, &message, service, objectPath, interface, "CheckAuthorization");
    if (r < 0)
        return r;
    Message owned(message);
    if ((r = sd_bus_message_open_container(message, 'r', "sa{sv}")) < 0 ||
        (r = sd_bus_message_append(message, "s", "unix-process")) < 0)
        return r;
    // The pid and start time stay beside the descriptor: they are what a polkit that
    // cannot use the descriptor goes by.
    if (withPidfd)
        r = sd_bus_message_append(message, "a{sv}", 4, "pidfd", "h", subject.pidfd, "pid", "u",
                                  quint32(subject.pid), "start-time", "t", quint64(subject.startTime), "uid",
                                  "i", qint32(subject.uid));
    else
        r = sd_bus_message_append(message, "a{sv}", 3, "pid", "u", quint32(subject.pid), "start-time", "t",
                                  quint64(subject.startTime), "uid", "i", qint32(subject.uid));
    if (r < 0 || (r = sd_bus_message_close_container(message)) < 0 ||
        (r = sd_bus_message_append(message, "s", action.constData())) < 0 ||
        (r = sd_bus_message_append(message, "a{ss}", 0)) < 0 ||
        (r = sd_bus_message_append(message, "u", allowUserInteraction)) < 0 ||
        (r = sd_bus_message_append(message, "s", cancellationId.constData())) < 0)
        return r;
    *out = owned.release();
    return 0;
}

// The answer's (bba{ss}): whether the subject is authorised; a challenge, a dismissal
// or anything else counts as not.
bool readAuthorized(sd_bus_message* reply, bool* authorized)
{
    int is = 0;
    int challenge = 0;
    if (sd_bus_message_enter_container(reply, 'r', "bba{ss}") < 0 ||
        sd_bus_message_read(reply, "bb", &is, &challenge) < 0)
        return false;
    *authorized = is != 0;
    return true;
}

bool hungUp(short revents)
{
    return (revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace

bool PolkitAuthority::takesProcessDescriptor(const QByteArray& backendVersion)
{
    // "124", "125.1", or an old "0.105": the leading number is the release.
    qsizetype digits = 0;
    while (digits < backendVersion.size() && backendVersion[digits] >= '0' && backendVersion[digits] <= '9')
        ++digits;
    bool ok = false;
    const int release = backendVersion.left(digits).toInt(&ok);
    return ok && release >= firstReleaseTakingProcessDescriptors;
}

AuthorizationDecision PolkitAuthority::check(const AuthorizationSubject& subject, const QString& actionId,
                                             int callerSocket)
{
    sd_bus* raw = nullptr;
    int r = sd_bus_open_system(&raw);
    Bus bus(raw);
    if (r < 0) {
        logLine(subject, actionId,
                "no polkit authority: the system bus cannot be reached: " + QByteArray(std::strerror(-r)));
        return AuthorizationDecision::unavailable;
    }
    const QByteArray action = actionId.toUtf8();
    const QByteArray cancellationId = "com.zelvix.helper-" + QByteArray::number(qint64(::getpid())) + '-' +
                                      QByteArray::number(m_nextCancellation++);
    const bool withPidfd = subject.pidfd >= 0 && sd_bus_can_send(bus.get(), SD_BUS_TYPE_UNIX_FD) > 0 &&
                           takesProcessDescriptor(backendVersion(bus.get()));
    sd_bus_message* call = nullptr;
    if ((r = buildCheck(bus.get(), subject, withPidfd, action, cancellationId, &call)) < 0) {
        logLine(subject, actionId,
                "no polkit authority: the check cannot be built: " + QByteArray(std::strerror(-r)));
        return AuthorizationDecision::unavailable;
    }
    Message request(call);

    struct Pending
    {
        bool done = false;
        Message reply;
    } pending;
    const auto onReply = [](sd_bus_message* reply, void* userdata, sd_bus_error*) -> int {
        auto* state = static_cast<Pending*>(userdata);
        state->reply.reset(sd_bus_message_ref(reply));
        state->done = true;
        return 1;
    };
    sd_bus_slot* slot = nullptr;
    const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(checkTimeLimit).count();
    if ((r = sd_bus_call_async(bus.get(), &slot, request.get(), onReply, &pending, uint64_t(limit))) < 0) {
        logLine(subject, actionId, "no polkit authority: " + QByteArray(std::strerror(-r)));
        return AuthorizationDecision::unavailable;
    }
    Slot ownedSlot(slot);

    while (!pending.done) {
        r = sd_bus_process(bus.get(), nullptr);
        if (r < 0) {
            logLine(subject, actionId,
                    "no polkit authority: the system bus failed: " + QByteArray(std::strerror(-r)));
            return AuthorizationDecision::unavailable;
        }
        if (r > 0)
            continue;
        pollfd watched[2] = {{sd_bus_get_fd(bus.get()), short(sd_bus_get_events(bus.get())), 0},
                             {callerSocket, POLLRDHUP, 0}};
        uint64_t until = 0;
        int waitMs = -1;
        if (sd_bus_get_timeout(bus.get(), &until) >= 0 && until != UINT64_MAX) {
            const uint64_t now = monotonicMicroseconds();
            waitMs = until <= now ? 0 : int(std::min<uint64_t>((until - now + 999) / 1000, 60000));
        }
        if (::poll(watched, 2, waitMs) < 0 && errno != EINTR) {
            logLine(subject, actionId, "no polkit authority: " + QByteArray(std::strerror(errno)));
            return AuthorizationDecision::unavailable;
        }
        if (hungUp(watched[1].revents)) {
            // Withdraw the check so that no password dialog stays open for a caller that
            // is gone; polkit answers the pending call with a cancellation error.
            sd_bus_error error = SD_BUS_ERROR_NULL;
            sd_bus_message* answer = nullptr;
            sd_bus_call_method(bus.get(), service, objectPath, interface, "CancelCheckAuthorization", &error,
                               &answer, "s", cancellationId.constData());
            sd_bus_message_unref(answer);
            sd_bus_error_free(&error);
            return AuthorizationDecision::callerGone;
        }
    }

    const sd_bus_error* error = sd_bus_message_get_error(pending.reply.get());
    if (error) {
        const QByteArray name = error->name ? error->name : "";
        const QByteArray text = QByteArray(error->name ? error->name : "an error") + ": " +
                                (error->message ? error->message : "");
        if (name.startsWith(polkitErrorPrefix)) {
            logLine(subject, actionId, "polkit refused the check: " + text);
            return AuthorizationDecision::notAuthorized;
        }
        logLine(subject, actionId, "no polkit authority answered: " + text);
        return AuthorizationDecision::unavailable;
    }
    bool authorized = false;
    if (!readAuthorized(pending.reply.get(), &authorized)) {
        logLine(subject, actionId, "polkit answered something other than a result");
        return AuthorizationDecision::unavailable;
    }
    if (!authorized)
        logLine(subject, actionId, "polkit did not authorise the caller");
    return authorized ? AuthorizationDecision::authorized : AuthorizationDecision::notAuthorized;
}

} // namespace zelvix
