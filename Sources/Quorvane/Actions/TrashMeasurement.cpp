#include "TrashMeasurement.h"

#include "TrashService.h"

#include <QtConcurrent>

namespace zelvix {

TrashMeasurement::TrashMeasurement(QObject* parent)
    : TrashMeasurement([] { return platform::TrashService::system().sizeBytes(); }, parent)
{
}

TrashMeasurement::TrashMeasurement(Measure measure, QObject* parent)
    : QObject(parent), m_measure(std::move(measure))
{
}

void TrashMeasurement::measure()
{
    const quint64 generation = ++m_generation;
    // A figure from an earlier measurement would name a size that may no longer hold.
    if (m_bytes != -1) {
        m_bytes = -1;
        emit measured();
    }
    setMeasuring(true);
    QtConcurrent::run([measure = m_measure] {
        return measure();
    }).then(this, [this, generation](std::int64_t bytes) {
        if (generation != m_generation)
            return; // a later measurement was asked for
        m_bytes = bytes;
        setMeasuring(false);
        emit measured();
    });
}

void TrashMeasurement::setMeasuring(bool measuring)
{
    if (measuring == m_measuring)
        return;
    m_measuring = measuring;
    emit measuringChanged();
}

} // namespace zelvix
