#include "FakePolkitService.h"

#include <QFile>

#include <systemd/sd-bus.h>

#include <chrono>

namespace zelvix::test {
namespace {

constexpr const char* polkitName = "org.freedesktop.PolicyKit1";
constexpr const char* objectPath = "/org/freedesktop/PolicyKit1/Authority";
constexpr const char* interfaceName = "org.freedesktop.PolicyKit1.Authority";

// The pid a process descriptor stands for, as the kernel tells it.
int processOfDescriptor(int descriptor)
{
    QFile info(QStringLiteral("/proc/self/fdinfo/%1").arg(descriptor));
    if (!info.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : info.readAll().split('\n'))
        if (line.startsWith("Pid:"))
            return line.mid(4).trimmed().toInt();
    return -1;
}

const sd_bus_vtable vtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("CheckAuthorization", "(sa{sv})sa{ss}us", "(bba{ss})", FakePolkitService::onCheckEntry,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("CancelCheckAuthorization", "s", "", FakePolkitService::onCancelEntry,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("BackendVersion", "s", FakePolkitService::onVersionEntry, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_VTABLE_END,
};

bool readSubject(sd_bus_message* m, FakePolkitService::Check* out)
{
    const char* kind = nullptr;
    if (sd_bus_message_enter_container(m, 'r', "sa{sv}") < 0 || sd_bus_message_read(m, "s", &kind) < 0 ||
        sd_bus_message_enter_container(m, 'a', "{sv}") < 0)
        return false;
    out->subjectKind = QString::fromUtf8(kind);
    while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
        const char* key = nullptr;
        char type = 0;
        const char* contents = nullptr;
        if (sd_bus_message_read(m, "s", &key) < 0 || sd_bus_message_peek_type(m, &type, &contents) < 0 ||
            sd_bus_message_enter_container(m, 'v', contents) < 0)
            return false;
        const QByteArray name(key);
        int r = 0;
        if (name == "pid" && contents[0] == 'u')
            r = sd_bus_message_read(m, "u", &out->pid);
        else if (name == "start-time" && contents[0] == 't')
            r = sd_bus_message_read(m, "t", &out->startTime);
        else if (name == "uid" && contents[0] == 'i')
            r = sd_bus_message_read(m, "i", &out->uid);
        else if (name == "pidfd" && contents[0] == 'h') {
            int descriptor = -1;
            r = sd_bus_message_read(m, "h", &descriptor);
            if (r >= 0)
                out->pidfdProcess = processOfDescriptor(descriptor);
        }
        else
            r = sd_bus_message_skip(m, contents);
        if (r < 0 || sd_bus_message_exit_container(m) < 0 || sd_bus_message_exit_container(m) < 0)
            return false;
    }
    return sd_bus_message_exit_container(m) >= 0 && sd_bus_message_exit_container(m) >= 0;
}

} // namespace

FakePolkitService::FakePolkitService(QString busAddress) : m_address(std::move(busAddress)) {}

FakePolkitService::~FakePolkitService()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    for (const auto& [id, held] : m_held)
        sd_bus_message_unref(held);
    if (m_bus)
        sd_bus_flush_close_unref(m_bus);
}

void FakePolkitService::answer(const QString& actionId, Answer answer)
{
    std::lock_guard lock(m_mutex);
    m_answers.append({actionId, answer});
}

bool FakePolkitService::start()
{
    const QByteArray address = m_address.toUtf8();
    if (sd_bus_new(&m_bus) < 0 || sd_bus_set_address(m_bus, address.constData()) < 0 ||
        sd_bus_set_bus_client(m_bus, 1) < 0 || sd_bus_start(m_bus) < 0 ||
        sd_bus_add_object_vtable(m_bus, nullptr, objectPath, interfaceName, vtable, this) < 0 ||
        sd_bus_request_name(m_bus, polkitName, 0) < 0)
        return false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void FakePolkitService::serve()
{
    while (!m_stop) {
        const int r = sd_bus_process(m_bus, nullptr);
        if (r < 0)
            return;
        if (r == 0)
            sd_bus_wait(m_bus, 50 * 1000);
    }
}

int FakePolkitService::onCheckEntry(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    auto* self = static_cast<FakePolkitService*>(userdata);
    Check asked;
    const char* action = nullptr;
    const char* cancellation = nullptr;
    if (!readSubject(m, &asked) || sd_bus_message_read(m, "s", &action) < 0 ||
        sd_bus_message_skip(m, "a{ss}") < 0 || sd_bus_message_read(m, "us", &asked.flags, &cancellation) < 0)
        return sd_bus_reply_method_errorf(m, "org.freedesktop.PolicyKit1.Error.Failed", "malformed check");
    asked.actionId = QString::fromUtf8(action);
    asked.cancellationId = QString::fromUtf8(cancellation);

    Answer answer = Answer::authorized;
    {
        std::lock_guard lock(self->m_mutex);
        for (const auto& [id, given] : self->m_answers)
            if (id == asked.actionId)
                answer = given;
        self->m_checks.append(asked);
        if (answer == Answer::hold)
            self->m_held.append({asked.cancellationId, sd_bus_message_ref(m)});
    }
    self->m_changed.notify_all();
    switch (answer) {
    case Answer::authorized:
        return sd_bus_reply_method_return(m, "(bba{ss})", 1, 0, 0);
    case Answer::notAuthorized:
        return sd_bus_reply_method_return(m, "(bba{ss})", 0, 0, 0);
    case Answer::challenge:
        return sd_bus_reply_method_return(m, "(bba{ss})", 0, 1, 0);
    case Answer::unknownAction:
        return sd_bus_reply_method_errorf(m, "org.freedesktop.PolicyKit1.Error.Failed",
                                          "Action %s is not registered", action);
    case Answer::hold:
        break;
    }
    return 1;
}

int FakePolkitService::onCancelEntry(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    auto* self = static_cast<FakePolkitService*>(userdata);
    const char* id = nullptr;
    if (sd_bus_message_read(m, "s", &id) < 0)
        return -EINVAL;
    sd_bus_message* held = nullptr;
    {
        std::lock_guard lock(self->m_mutex);
        self->m_cancellations.append(QString::fromUtf8(id));
        for (qsizetype i = 0; i < self->m_held.size(); ++i) {
            if (self->m_held[i].first == QString::fromUtf8(id)) {
                held = self->m_held.takeAt(i).second;
                break;
            }
        }
    }
    self->m_changed.notify_all();
    if (held) {
        // What polkit answers a withdrawn check with.
        sd_bus_reply_method_errorf(held, "org.freedesktop.PolicyKit1.Error.Cancelled",
                                   "Authentication cancelled");
        sd_bus_message_unref(held);
    }
    return sd_bus_reply_method_return(m, "");
}

int FakePolkitService::onVersionEntry(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                                      void* userdata, sd_bus_error* error)
{
    const QByteArray& version = static_cast<FakePolkitService*>(userdata)->m_version;
    if (version.isEmpty())
        return sd_bus_error_set(error, SD_BUS_ERROR_UNKNOWN_PROPERTY, "no BackendVersion here");
    return sd_bus_message_append(reply, "s", version.constData());
}

QList<FakePolkitService::Check> FakePolkitService::checks() const
{
    std::lock_guard lock(m_mutex);
    return m_checks;
}

QList<QString> FakePolkitService::cancellations() const
{
    std::lock_guard lock(m_mutex);
    return m_cancellations;
}

bool FakePolkitService::waitForChecks(int count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_checks.size() >= count; });
}

bool FakePolkitService::waitForCancellations(int count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_cancellations.size() >= count; });
}

} // namespace zelvix::test
