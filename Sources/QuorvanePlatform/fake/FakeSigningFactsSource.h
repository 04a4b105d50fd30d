#pragma once

#include "SigningFactsSource.h"

#include <QHash>
#include <QMutex>

#include <atomic>

namespace zelvix::platform {

/// Signing facts set by a test, keyed by path; a path without facts cannot be examined.
/// Unless the test set `examined`, each answer carries the current stamp of the path
/// itself, so rewriting the file there invalidates a cached verdict. Counts every read.
/// Thread-safe.
class FakeSigningFactsSource final : public SigningFactsSource
{
public:
    void set(const QString& path, SigningFacts facts);

    SigningFacts read(const QString& path) const override;

    /// Reads so far, in all or of one path.
    int reads() const { return m_reads; }
    int reads(const QString& path) const;

private:
    mutable QMutex m_mutex;
    QHash<QString, SigningFacts> m_facts;
    mutable QHash<QString, int> m_readsByPath;
    mutable std::atomic<int> m_reads{0};
};

} // namespace zelvix::platform
