#include "PulseMicrophoneSource.h"

#include <pulse/pulseaudio.h>

namespace zelvix::platform {

namespace {

/// How long one connection or query may take before it counts as failed.
constexpr pa_usec_t queryLimit = 3 * PA_USEC_PER_SEC;

} // namespace

/// One connection on its own threaded main loop. Callbacks run on the loop's thread.
struct PulseMicrophoneSource::Connection
{
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    bool ready = false;
    bool timedOut = false;
    std::function<void()> changed;

    Connection()
    {
        loop = pa_threaded_mainloop_new();
        if (!loop)
            return;
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Zelvix");
        context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "Zelvix", properties);
        pa_proplist_free(properties);
        if (!context)
            return;
        pa_context_set_state_callback(
            context,
            [](pa_context*, void* self) {
                pa_threaded_mainloop_signal(static_cast<Connection*>(self)->loop, 0);
            },
            this);
        // Never start a server of our own: no server means no microphones.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        if (pa_threaded_mainloop_start(loop) < 0)
            return;
        pa_threaded_mainloop_lock(loop);
        pa_time_event* deadline = armDeadline();
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) {
                ready = true;
                break;
            }
            if (!PA_CONTEXT_IS_GOOD(state) || timedOut)
                break;
            pa_threaded_mainloop_wait(loop);
        }
        disarm(deadline);
        pa_threaded_mainloop_unlock(loop);
    }

    ~Connection()
    {
        if (loop)
            pa_threaded_mainloop_stop(loop);
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop)
            pa_threaded_mainloop_free(loop);
    }

    /// A timer that wakes the waiting caller once the time limit has passed (lock held).
    pa_time_event* armDeadline()
    {
        timedOut = false;
        return pa_context_rttime_new(
            context, pa_rtclock_now() + queryLimit,
            [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
                auto* connection = static_cast<Connection*>(self);
                connection->timedOut = true;
                pa_threaded_mainloop_signal(connection->loop, 0);
            },
            this);
    }
    void disarm(pa_time_event* timer)
    {
        if (timer)
            pa_threaded_mainloop_get_api(loop)->time_free(timer);
    }

    /// Runs one operation to its end (lock held by the caller); false when it failed or ran out of time.
    bool finish(pa_operation* operation)
    {
        if (!operation)
            return false;
        pa_time_event* deadline = armDeadline();
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING && !timedOut)
            pa_threaded_mainloop_wait(loop);
        disarm(deadline);
        const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
        if (!done)
            pa_operation_cancel(operation);
        pa_operation_unref(operation);
        return done;
    }
};

namespace {

struct Query
{
    pa_threaded_mainloop* loop;
    QStringList names;
    QString defaultSource;
    std::optional<bool> running;
    std::vector<CaptureClient> clients;
};

void signal(Query* query)
{
    pa_threaded_mainloop_signal(query->loop, 0);
}

} // namespace

PulseMicrophoneSource::PulseMicrophoneSource() = default;

PulseMicrophoneSource::~PulseMicrophoneSource()
{
    unwatch();
}

QStringList PulseMicrophoneSource::names()
{
    Connection connection;
    if (!connection.ready)
        return {};
    Query query{connection.loop, {}, {}, {}, {}};
    pa_threaded_mainloop_lock(connection.loop);
    connection.finish(pa_context_get_source_info_list(
        connection.context,
        [](pa_context*, const pa_source_info* info, int eol, void* data) {
            auto* query = static_cast<Query*>(data);
            if (eol || !info) {
                signal(query);
                return;
            }
            if (info->monitor_of_sink == PA_INVALID_INDEX)
                query->names.append(QString::fromUtf8(info->description ? info->description : info->name));
        },
        &query));
    pa_threaded_mainloop_unlock(connection.loop);
    return query.names;
}

std::optional<bool> PulseMicrophoneSource::isDefaultSourceRunning()
{
    Connection connection;
    if (!connection.ready)
        return std::nullopt;
    Query query{connection.loop, {}, {}, {}, {}};
    pa_threaded_mainloop_lock(connection.loop);
    connection.finish(pa_context_get_server_info(
        connection.context,
        [](pa_context*, const pa_server_info* info, void* data) {
            auto* query = static_cast<Query*>(data);
            if (info && info->default_source_name)
                query->defaultSource = QString::fromUtf8(info->default_source_name);
            signal(query);
        },
        &query));
    if (!query.defaultSource.isEmpty()) {
        const QByteArray name = query.defaultSource.toUtf8();
        connection.finish(pa_context_get_source_info_by_name(
            connection.context, name.constData(),
            [](pa_context*, const pa_source_info* info, int eol, void* data) {
                auto* query = static_cast<Query*>(data);
                if (!eol && info)
                    query->running = info->state == PA_SOURCE_RUNNING;
                signal(query);
            },
            &query));
    }
    pa_threaded_mainloop_unlock(connection.loop);
    return query.running;
}

std::vector<CaptureClient> PulseMicrophoneSource::clients()
{
    Connection connection;
    if (!connection.ready)
        return {};
    Query query{connection.loop, {}, {}, {}, {}};
    pa_threaded_mainloop_lock(connection.loop);
    connection.finish(pa_context_get_source_output_info_list(
        connection.context,
        [](pa_context*, const pa_source_output_info* info, int eol, void* data) {
            auto* query = static_cast<Query*>(data);
            if (eol || !info) {
                signal(query);
                return;
            }
            const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
            bool ok = false;
            const qint32 value = pid ? QByteArray(pid).toInt(&ok) : 0;
            if (!ok || value <= 0)
                return;
            const char* binary = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
            query->clients.push_back(
                {value, QString::fromUtf8(binary ? binary : ""), QString::fromUtf8(info->name)});
        },
        &query));
    pa_threaded_mainloop_unlock(connection.loop);
    return query.clients;
}

bool PulseMicrophoneSource::watch(std::function<void()> changed)
{
    auto connection = std::make_unique<Connection>();
    if (!connection->ready)
        return false;
    pa_threaded_mainloop_lock(connection->loop);
    connection->changed = std::move(changed);
    pa_context_set_subscribe_callback(
        connection->context,
        [](pa_context*, pa_subscription_event_type_t, uint32_t, void* self) {
            auto* connection = static_cast<Connection*>(self);
            if (connection->changed)
                connection->changed();
        },
        connection.get());
    const bool subscribed = connection->finish(pa_context_subscribe(
        connection->context,
        pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT |
                               PA_SUBSCRIPTION_MASK_SERVER),
        [](pa_context*, int, void* self) {
            pa_threaded_mainloop_signal(static_cast<Connection*>(self)->loop, 0);
        },
        connection.get()));
    pa_threaded_mainloop_unlock(connection->loop);
    if (!subscribed)
        return false;
    std::lock_guard lock(m_mutex);
    m_watching = std::move(connection);
    return true;
}

void PulseMicrophoneSource::unwatch()
{
    std::unique_ptr<Connection> connection;
    {
        std::lock_guard lock(m_mutex);
        connection = std::move(m_watching);
    }
    // Stopping the loop waits for a callback in progress; then no more run.
    connection.reset();
}

} // namespace zelvix::platform
