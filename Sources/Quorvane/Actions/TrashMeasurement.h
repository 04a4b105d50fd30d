#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>

namespace zelvix {

/// Measures the user's Trash for a confirmation that says how much would go. The walk runs
/// on the thread pool; the answer of the last `measure()` is published on the main thread.
class TrashMeasurement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The measured size in bytes; -1 while unknown (before and during a measurement).
    Q_PROPERTY(double bytes READ bytes NOTIFY measured)
    Q_PROPERTY(bool measuring READ isMeasuring NOTIFY measuringChanged)

public:
    /// Blocking; called on a worker.
    using Measure = std::function<std::int64_t()>;

    /// Measures this user's Trash, hidden items included, as emptying takes them all.
    explicit TrashMeasurement(QObject* parent = nullptr);
    explicit TrashMeasurement(Measure measure, QObject* parent = nullptr);

    double bytes() const { return double(m_bytes); }
    bool isMeasuring() const { return m_measuring; }

    /// Starts a fresh measurement; the size is unknown until it finishes.
    Q_INVOKABLE void measure();

signals:
    void measured();
    void measuringChanged();

private:
    void setMeasuring(bool measuring);

    Measure m_measure;
    std::int64_t m_bytes = -1;
    bool m_measuring = false;
    quint64 m_generation = 0;
};

} // namespace zelvix
