#include "FakeToolRunner.h"

#include <QMutexLocker>

namespace zelvix::platform {

ToolResult FakeToolRunner::run(const ToolRequest& request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.push_back(request);
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->executable == request.executable && (!it->arguments || *it->arguments == request.arguments)) {
            ToolResult result = std::move(it->result);
            m_queue.erase(it);
            return result;
        }
    }
    return notLaunched(QStringLiteral("No such file or directory"));
}

void FakeToolRunner::enqueue(const QString& executable, ToolResult result)
{
    QMutexLocker lock(&m_mutex);
    m_queue.push_back({executable, std::nullopt, std::move(result)});
}

void FakeToolRunner::enqueue(const QString& executable, const QStringList& arguments, ToolResult result)
{
    QMutexLocker lock(&m_mutex);
    m_queue.push_back({executable, arguments, std::move(result)});
}

std::vector<ToolRequest> FakeToolRunner::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

std::vector<QStringList> FakeToolRunner::commandLines() const
{
    QMutexLocker lock(&m_mutex);
    std::vector<QStringList> lines;
    for (const ToolRequest& request : m_requests)
        lines.push_back(QStringList{request.executable} + request.arguments);
    return lines;
}

int FakeToolRunner::pendingCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_queue.size());
}

ToolResult FakeToolRunner::exited(int exitCode, const QByteArray& standardOutput, const QByteArray& standardError)
{
    ToolResult result;
    result.launched = true;
    result.exitCode = exitCode;
    result.standardOutput = standardOutput;
    result.standardError = standardError;
    return result;
}

ToolResult FakeToolRunner::notLaunched(const QString& launchError)
{
    ToolResult result;
    result.launchError = launchError;
    return result;
}

ToolResult FakeToolRunner::timedOut()
{
    ToolResult result;
    result.timedOut = true;
    result.launchError = QStringLiteral("timed out");
    return result;
}

} // namespace zelvix::platform
