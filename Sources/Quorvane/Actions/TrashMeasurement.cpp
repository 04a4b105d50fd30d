#include "TrashMeasurement.h"

#include "shared/BackgroundWork.h"
#include "TrashService.h"
#include "WorkThreadPool.h"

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
    auto measuring =
        QtConcurrent::run(&platform::workThreadPool(), [measure = m_measure] { return measure(); });
    BackgroundWork::whenDone(measuring, this, [this, generation](QFuture<std::int64_t> finished) {
        if (generation != m_generation)
            return; // a later measurement was asked for
        // A measurement that failed outright leaves the size unknown rather than "measuring" for ever.
        m_bytes = finished.resultCount() > 0 ? finished.result() : -1;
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
