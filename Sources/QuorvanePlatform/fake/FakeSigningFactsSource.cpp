#include "FakeSigningFactsSource.h"

namespace zelvix::platform {

void FakeSigningFactsSource::set(const QString& path, SigningFacts facts)
{
    QMutexLocker lock(&m_mutex);
    m_facts.insert(path, std::move(facts));
}

SigningFacts FakeSigningFactsSource::read(const QString& path) const
{
    const std::optional<FileStamp> stamp = FileStamp::of(path);
    SigningFacts facts;
    {
        QMutexLocker lock(&m_mutex);
        ++m_reads;
        ++m_readsByPath[path];
        facts = m_facts.value(path);
    }
    if (facts.examined.empty())
        facts.examined.push_back({path, stamp});
    return facts;
}

int FakeSigningFactsSource::reads(const QString& path) const
{
    QMutexLocker lock(&m_mutex);
    return m_readsByPath.value(path);
}

} // namespace zelvix::platform
