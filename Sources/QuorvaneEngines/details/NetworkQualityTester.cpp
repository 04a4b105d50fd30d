/*
 * Measures the connection by running an external tool on a background thread and turning its JSON
 * output into a result. runTest() raises the testing flag, hands the request to the runner and
 * returns; the completion callback then stores either a new result or an error text and lowers the
 * flag. That flag is the only thing that keeps two runs apart. Listeners learn of each change by
 * signal, so state is set before its signal goes out.
 */
#include "details/NetworkQualityTester.h"

#include <QFile>

#include <unistd.h>

#include "shared/BackgroundWork.h"
#include "texts/Text.h"
#include "ToolRunner.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace zelvix {
namespace {

// A number written as a JSON string, such as "12", also counts 0, since isDouble() looks at the
// type and converts nothing.
double numberOr0(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? value.toDouble() : 0.0;
}

// Converting a double outside the 64-bit range to an integer is undefined in C++, so such values
// are caught before the cast. 1234.9 gives 1234, -1.5 gives -1 and NaN gives 0.
std::int64_t truncatedInteger(double value)
{
    if (!std::isfinite(value))
        return value > 0 ? std::numeric_limits<std::int64_t>::max()
                         : (value < 0 ? std::numeric_limits<std::int64_t>::min() : 0);
    const double whole = std::trunc(value);
    // The literal has no exact double and rounds up to 2^63, one past the largest integer; >=
    // therefore also catches 2^63 itself.
    if (whole >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (whole <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(whole);
}

} // namespace

NetworkQualityTester::NetworkQualityTester(platform::ToolRunner& runner, QString tool,
                                           std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent), m_runner(runner), m_tool(std::move(tool)), m_limit(limit)
{
}

bool NetworkQualityTester::isAvailable() const
{
    // An installed check replaces the file system's answer entirely. Nothing is cached, so a tool
    // that appears later is found at the next call.
    if (m_isExecutable)
        return m_isExecutable(m_tool);
    return ::access(QFile::encodeName(m_tool).constData(), X_OK) == 0;
}

NetworkQualityTester& NetworkQualityTester::shared()
{
    // Lives as long as the process: a test outlives the page that started it.
    static auto* tester = new NetworkQualityTester(platform::ToolRunner::system());
    return *tester;
}

std::optional<NetworkQualityResult> NetworkQualityTester::parseSummary(const QByteArray& output)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    // An array or broken text gives no result, while an empty object {} gives one whose figures
    // are all 0.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject summary = document.object();
    NetworkQualityResult result;
    // Scaled by a million: 250000000 becomes 250.0.
    result.downloadMbps = numberOr0(summary, "dl_throughput") / 1'000'000.0;
    result.uploadMbps = numberOr0(summary, "ul_throughput") / 1'000'000.0;
    result.responsivenessRPM = truncatedInteger(numberOr0(summary, "responsiveness"));
    result.baseLatencyMs = numberOr0(summary, "base_rtt");
    return result;
}

void NetworkQualityTester::runTest()
{
    if (m_isTesting)
        return;
    if (!isAvailable()) {
        // Said once: every later press would only fail the same way.
        const QString absent = t("notAvailableOnThisSystem"_key);
        // An unset message differs from every text, so the first failure is announced too.
        if (m_errorMessage != absent) {
            m_errorMessage = absent;
            emit errorMessageChanged();
        }
        return;
    }
    // Set before any signal, so a slot that calls runTest() again returns at the guard above.
    m_isTesting = true;
    emit isTestingChanged();
    if (m_errorMessage) {
        m_errorMessage.reset();
        emit errorMessageChanged();
    }
    platform::ToolRequest request;
    request.executable = m_tool;
    request.arguments = {QStringLiteral("-c")};
    request.timeout = m_limit;
    // Asked to stop at the limit; a summary it wrote before still counts.
    request.atTimeout = platform::ToolTimeoutAction::terminate;
    // The job captures the runner's address and a copy of the request, not the tester. The runner
    // must therefore outlive the job.
    platform::ToolRunner* runner = &m_runner;
    BackgroundWork::whenDone(BackgroundWork::run([runner, request] { return runner->run(request); }), this,
                             [this](QFuture<platform::ToolResult> finished) {
                                 const platform::ToolResult result = finished.result();
                                 if (!result.launched) {
                                     m_errorMessage = result.launchError;
                                     emit errorMessageChanged();
                                     m_isTesting = false;
                                     emit isTestingChanged();
                                     return;
                                 }
                                 // Only the output is judged here, not how the tool ended.
                                 const auto summary = parseSummary(result.standardOutput);
                                 if (!summary) {
                                     m_isTesting = false;
                                     emit isTestingChanged();
                                     m_errorMessage = t("unavailable"_key);
                                     emit errorMessageChanged();
                                     return;
                                 }
                                 // The result is stored and announced before the flag falls, so
                                 // whoever reacts to the end of the test already reads the new
                                 // figures.
                                 m_lastResult = summary;
                                 emit lastResultChanged();
                                 m_isTesting = false;
                                 emit isTestingChanged();
                             });
}

} // namespace zelvix
