#pragma once

#include "details/NetworkQualityResult.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// Runs the system's network-quality tool once per request, with a time limit, and publishes
/// its summary. One test at a time; a failure keeps the last result. Main thread; the tool
/// runs on the thread pool.
class NetworkQualityTester : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isTesting READ isTesting NOTIFY isTestingChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY errorMessageChanged)

public:
    static constexpr const char* defaultTool = "/usr/bin/networkQuality";
    static constexpr std::chrono::milliseconds defaultLimit{20'000};

    NetworkQualityTester(platform::ToolRunner& runner, QString tool = QString::fromLatin1(defaultTool),
                         std::chrono::milliseconds limit = defaultLimit, QObject* parent = nullptr);

    /// The one tester of the application; it outlives every page.
    static NetworkQualityTester& shared();

    /// Starts a test unless one runs: clears the error, keeps the result. Without the tool on
    /// this system it runs nothing and says so.
    void runTest();

    /// Whether the tool is on this system, so that a test can run at all.
    bool isAvailable() const;
    /// Stands in for the executable check (sample screens run a fake tool at a made-up path).
    void setToolCheck(std::function<bool(const QString& tool)> isExecutable) { m_isExecutable = std::move(isExecutable); }

    bool isTesting() const { return m_isTesting; }
    const std::optional<NetworkQualityResult>& lastResult() const { return m_lastResult; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    /// The tool's JSON summary; absent when it is no JSON object. Missing or non-numeric
    /// members count 0; the responsiveness is truncated and held within 64 bits.
    static std::optional<NetworkQualityResult> parseSummary(const QByteArray& output);

signals:
    void isTestingChanged();
    void lastResultChanged();
    void errorMessageChanged();

private:
    platform::ToolRunner& m_runner;
    QString m_tool;
    std::chrono::milliseconds m_limit;
    bool m_isTesting = false;
    std::optional<NetworkQualityResult> m_lastResult;
    std::optional<QString> m_errorMessage;
    std::function<bool(const QString& tool)> m_isExecutable;
};

} // namespace zelvix
