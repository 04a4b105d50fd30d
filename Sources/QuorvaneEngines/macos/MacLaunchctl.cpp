/*
 * Drives launchctl through the tool runner and turns its text output into a table of running
 * services. Reading goes from running() to parseRunningServices, which uses the two helpers above
 * it to clean and check the fields. The changing commands go through the private run(), which
 * boils a tool result down to success or one failure text. stop() throws on the basis of those
 * texts, while unload() does not look at them.
 */
#include "macos/MacLaunchctl.h"

#include "apps/LaunchAgentManager.h"
#include "ToolRunner.h"

#include <QStringDecoder>

#include <optional>

namespace zelvix {

namespace {

// Strips spaces and tabs only; other white space stays, so a process id field that holds it fails
// the digit check in processId.
QString trimmedField(QString field)
{
    qsizetype start = 0;
    qsizetype end = field.size();
    auto blank = [&](qsizetype i) { return field.at(i) == QLatin1Char(' ') || field.at(i) == QLatin1Char('\t'); };
    while (start < end && blank(start))
        ++start;
    while (end > start && blank(end - 1))
        --end;
    return field.mid(start, end - start);
}

/// A decimal signed 32-bit number: an optional sign, then digits only.
std::optional<std::int32_t> processId(const QString& text)
{
    qsizetype digitsFrom = (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) ? 1 : 0;
    // Covers the empty text (0 == 0) as well as a lone sign (1 == 1).
    if (digitsFrom == text.size())
        return std::nullopt;
    // Checked by hand because toInt alone would also accept surrounding white space.
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    // The range check: "2147483648" has only digits but does not fit, so ok is false and nothing
    // is returned.
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

} // namespace

QString MacLaunchctl::launchctlPath()
{
    return QStringLiteral("/bin/launchctl");
}

MacLaunchctl::MacLaunchctl(platform::ToolRunner& runner, unsigned userId) : m_runner(runner), m_userId(userId) {}

RunningServices MacLaunchctl::parseRunningServices(const QByteArray& output)
{
    // Stateless makes a sequence cut off at the end of the output an error instead of keeping it
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(output);
    if (decoder.hasError())
        return {};
    RunningServices running;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line is the column header.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const qsizetype firstTab = line.indexOf(QLatin1Char('\t'));
        // A line without a first tab must not be searched again from position 0, so the -1 is
        // carried over and the line is skipped below.
        const qsizetype secondTab = firstTab < 0 ? -1 : line.indexOf(QLatin1Char('\t'), firstTab + 1);
        if (secondTab < 0)
            continue;
        // The columns are process id, last status and label; the status is passed over. "412",
        // tab, "0", tab, "com.example.agent" stores 412 under "com.example.agent".
        const QString pidText = trimmedField(line.left(firstTab));
        const QString label = trimmedField(line.mid(secondTab + 1));
        // A dash means loaded but without a process. Removing the label lets the last row win when
        // the same label is listed twice.
        if (pidText == QLatin1String("-")) {
            running.remove(label);
            continue;
        }
        if (const auto pid = processId(pidText))
            running.insert(label, *pid);
    }
    return running;
}

RunningServices MacLaunchctl::running() const
{
    platform::ToolRequest request;
    request.executable = launchctlPath();
    request.arguments = {QStringLiteral("list")};
    // Only a failed launch gives up here; the exit status is not looked at, and the output is
    // parsed whatever it is.
    const platform::ToolResult result = m_runner.run(request);
    if (!result.launched)
        return {};
    return parseRunningServices(result.standardOutput);
}

bool MacLaunchctl::run(const QStringList& arguments, QString* failure) const
{
    platform::ToolRequest request;
    request.executable = launchctlPath();
    request.arguments = arguments;
    const platform::ToolResult result = m_runner.run(request);
    if (result.succeeded())
        return true;
    // The most telling text wins: the launch error if the tool never started, then its error
    // output, then a sentence built from the exit status. That sentence uses arguments.first(), so
    // the list must not be empty.
    if (failure) {
        const QString errorOutput = QString::fromUtf8(result.standardError).trimmed();
        *failure = !result.launched ? result.launchError
                   : !errorOutput.isEmpty()
                       ? errorOutput
                       : QStringLiteral("launchctl %1 exited with status %2.").arg(arguments.first()).arg(result.exitCode);
    }
    return false;
}

void MacLaunchctl::stop(const QString& label) const
{
    const QString target = QStringLiteral("gui/%1/%2").arg(m_userId).arg(label);
    QString bootoutFailure;
    QString stopFailure;
    const bool bootedOut = run({QStringLiteral("bootout"), target}, &bootoutFailure);
    // Sent even when bootout succeeded. A failure of one of the two is accepted, since either
    // success is enough.
    const bool stopped = run({QStringLiteral("stop"), label}, &stopFailure);
    // The text from the second command is preferred; the first one's serves only when the second
    // left none.
    if (!bootedOut && !stopped)
        throw LaunchAgentError(stopFailure.isEmpty() ? bootoutFailure : stopFailure);
}

void MacLaunchctl::unload(const QString& plistPath) const
{
    run({QStringLiteral("bootout"), QStringLiteral("gui/%1").arg(m_userId), plistPath});
    run({QStringLiteral("unload"), plistPath});
}

} // namespace zelvix
