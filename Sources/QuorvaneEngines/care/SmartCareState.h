#pragma once

#include <QString>

#include <cstdint>

namespace zelvix {

/// Where smart care stands. Only the values of the current case are meaningful; two states
/// are equal when they are the same case with equal values.
struct SmartCareState
{
    enum class Kind { idle, scanning, ready, executing, completed };

    Kind kind = Kind::idle;
    /// `scanning`: the three pillars' progress (set to 0.1 when a scan starts).
    double cleanupProgress = 0;
    double guardProgress = 0;
    double perfProgress = 0;
    /// `executing`: the display text of the current step.
    QString step;
    /// `completed`: what the run freed and closed, and the scan's threat count.
    std::int64_t freedBytes = 0;
    int closedApps = 0;
    int threatsResolved = 0;

    static SmartCareState idle() { return {}; }
    static SmartCareState scanning(double cleanup, double guard, double perf)
    {
        SmartCareState s;
        s.kind = Kind::scanning;
        s.cleanupProgress = cleanup;
        s.guardProgress = guard;
        s.perfProgress = perf;
        return s;
    }
    static SmartCareState ready()
    {
        SmartCareState s;
        s.kind = Kind::ready;
        return s;
    }
    static SmartCareState executing(QString step)
    {
        SmartCareState s;
        s.kind = Kind::executing;
        s.step = std::move(step);
        return s;
    }
    static SmartCareState completed(std::int64_t freedBytes, int closedApps, int threatsResolved)
    {
        SmartCareState s;
        s.kind = Kind::completed;
        s.freedBytes = freedBytes;
        s.closedApps = closedApps;
        s.threatsResolved = threatsResolved;
        return s;
    }

    /// "idle", "scanning", "ready", "executing" or "completed".
    QString caseName() const
    {
        switch (kind) {
        case Kind::idle:
            return QStringLiteral("idle");
        case Kind::scanning:
            return QStringLiteral("scanning");
        case Kind::ready:
            return QStringLiteral("ready");
        case Kind::executing:
            return QStringLiteral("executing");
        case Kind::completed:
            return QStringLiteral("completed");
        }
        return {};
    }

    friend bool operator==(const SmartCareState& a, const SmartCareState& b)
    {
        if (a.kind != b.kind)
            return false;
        switch (a.kind) {
        case Kind::idle:
        case Kind::ready:
            return true;
        case Kind::scanning:
            return a.cleanupProgress == b.cleanupProgress && a.guardProgress == b.guardProgress &&
                   a.perfProgress == b.perfProgress;
        case Kind::executing:
            return a.step == b.step;
        case Kind::completed:
            return a.freedBytes == b.freedBytes && a.closedApps == b.closedApps &&
                   a.threatsResolved == b.threatsResolved;
        }
        return false;
    }
};

} // namespace zelvix
