#pragma once

#include <QList>

namespace zelvix {

/// The recent samples behind a sparkline or trend chart, oldest first,
/// never more than `capacity`. A plain value, mutated by its owner's thread only.
class MetricHistory
{
public:
    explicit MetricHistory(int capacity) : m_capacity(capacity < 0 ? 0 : capacity) {}

    /// Appends a sample and drops the oldest ones beyond the capacity.
    void record(double sample)
    {
        m_samples.append(sample);
        if (m_samples.size() > m_capacity)
            m_samples.remove(0, m_samples.size() - m_capacity);
    }

    const QList<double>& samples() const { return m_samples; }
    int capacity() const { return m_capacity; }

    friend bool operator==(const MetricHistory&, const MetricHistory&) = default;

private:
    QList<double> m_samples;
    int m_capacity;
};

} // namespace zelvix
