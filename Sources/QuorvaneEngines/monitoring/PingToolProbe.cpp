/*
 * Measures latency by running the ping tool once and reading the time from its text output. A
 * request passes the host check, then the tool run, then the parser, and a failure at any of these
 * steps gives an absent result. The two factories differ only in the tool's path and its time-out
 * option.
 */
#include "monitoring/PingToolProbe.h"

#include "monitoring/RunShell.h"
#include "ToolRunner.h"

namespace zelvix {

PingToolProbe::PingToolProbe(platform::ToolRunner& runner, QString executable, QStringList optionsBeforeHost)
    : m_runner(runner), m_executable(std::move(executable)), m_options(std::move(optionsBeforeHost))
{
}

PingToolProbe PingToolProbe::bsdPing(platform::ToolRunner& runner)
{
    return PingToolProbe(
        runner, QStringLiteral("/sbin/ping"),
        {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-t"), QStringLiteral("1")});
}

PingToolProbe PingToolProbe::linuxPing(platform::ToolRunner& runner)
{
    return PingToolProbe(
        runner, QStringLiteral("/usr/bin/ping"),
        {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"), QStringLiteral("1")});
}

bool PingToolProbe::isAcceptableHost(const QString& host)
{
    // The host becomes a command-line argument, so a leading '-' would be taken as an option; 253
    // characters is the longest a DNS name can be in text form.
    if (host.isEmpty() || host.size() > 253 || host.startsWith(QLatin1Char('-')))
        return false;
    for (QChar c : host) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                        c == QLatin1Char('-') || c == QLatin1Char(':') || c == QLatin1Char('%');
        if (!ok)
            return false;
    }
    return true;
}

std::optional<double> PingToolProbe::parseLatency(const QString& output)
{
    const qsizetype at = output.indexOf(QLatin1String("time="));
    if (at < 0)
        return std::nullopt;
    // Skips the five characters of "time=", so "time=12.3 ms" yields 12.3. Output that breaks off
    // before the space counts as no figure, not as a shortened number.
    const qsizetype start = at + 5;
    const qsizetype space = output.indexOf(QLatin1Char(' '), start);
    if (space < 0)
        return std::nullopt;
    bool ok = false;
    const double value = output.mid(start, space - start).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> PingToolProbe::latency(const QString& host)
{
    if (!isAcceptableHost(host))
        return std::nullopt;
    // The limit is longer than the one second given to ping by the factories, so the tool normally
    // ends by itself first.
    const auto output = runShell(m_runner, m_executable, m_options + QStringList{host}, 2.5);
    if (!output)
        return std::nullopt;
    return parseLatency(*output);
}

} // namespace zelvix
