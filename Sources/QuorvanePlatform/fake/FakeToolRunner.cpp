#include "FakeToolRunner.h"

#include <QMutexLocker>

namespace zelvix::platform {

ToolResult FakeToolRunner::run(const ToolRequest& request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.push_back(request);
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->first == request.executable) {
            ToolResult r = it->second;
            m_queue.erase(it);
            return r;
        }
    }
    ToolResult missing;
    missing.launchError = QStringLiteral("No such file or directory");
    return missing;
}

void FakeToolRunner::enqueue(const QString& executable, ToolResult result)
{
    QMutexLocker lock(&m_mutex);
    m_queue.emplace_back(executable, std::move(result));
}

std::vector<ToolRequest> FakeToolRunner::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

} // namespace zelvix::platform
