#include "HardwareSpyAuditor.h"

#include "GuardProcessNames.h"
#include "PlainText.h"
#include "ToolRunner.h"

#include <QFile>

namespace zelvix {

namespace {

/// The leading decimal digits of `text` as a 32-bit signed number; none without digits or
/// when they overflow.
std::optional<qint32> leadingNumber(QStringView text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= QLatin1Char('0') && text[digits] <= QLatin1Char('9'))
        ++digits;
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const qint32 value = text.left(digits).toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QStringView trimSpacesAndTabs(QStringView text)
{
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

HardwareSpyAuditor& HardwareSpyAuditor::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static HardwareSpyAuditor& instance = *new HardwareSpyAuditor;
    return instance;
}

const QSet<QString>& HardwareSpyAuditor::knownTrustedAVClients()
{
    static const QSet<QString> names{
        QStringLiteral("facetime"),      GuardProcessNames::meetingClient.toLower(),
        QStringLiteral("zoom"),          QStringLiteral("microsoft teams"),
        QStringLiteral("teams"),         QStringLiteral("slack"),
        QStringLiteral("google chrome"), QStringLiteral("safari"),
        QStringLiteral("firefox"),       QStringLiteral("webex"),
        QStringLiteral("discord"),       QStringLiteral("quicktime player"),
        QStringLiteral("obs"),           QStringLiteral("telegram"),
        QStringLiteral("whatsapp"),      QStringLiteral("skype"),
    };
    return names;
}

HardwareSpyAuditor::HardwareSpyAuditor()
    : HardwareSpyAuditor(platform::CaptureDevices::system(), platform::ToolRunner::system(),
                         &HardwareSpyAuditor::processNameFromProc)
{
}

HardwareSpyAuditor::HardwareSpyAuditor(platform::CaptureDevices& devices, platform::ToolRunner& runner,
                                       ProcessNameLookup names)
    : m_devices(&devices), m_runner(&runner), m_names(std::move(names))
{
}

std::optional<QString> HardwareSpyAuditor::processNameFromProc(qint32 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString name = QString::fromUtf8(comm.readLine(1024)).trimmed();
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

QStringList HardwareSpyAuditor::listConnectedCameras() const
{
    return m_devices->cameraNames();
}

QStringList HardwareSpyAuditor::listConnectedMicrophones() const
{
    return m_devices->microphoneNames();
}

std::optional<qint32> HardwareSpyAuditor::extractPID(const QString& line)
{
    const QString marker = QStringLiteral("PID = ");
    const qsizetype at = line.indexOf(marker);
    if (at >= 0) {
        if (auto pid = leadingNumber(QStringView(line).mid(at + marker.size())))
            return pid;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return leadingNumber(trimSpacesAndTabs(QStringView(line).mid(equals + 1)));
}

bool HardwareSpyAuditor::isTrusted(const QString& processName)
{
    // A process picks its own name: only an exact match may vouch for it.
    return knownTrustedAVClients().contains(processName.toLower());
}

std::vector<HardwareSpyAuditor::ActiveAVClient>
HardwareSpyAuditor::clientsFromLogLines(const QString& output) const
{
    std::vector<ActiveAVClient> clients;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        HardwareDeviceType type;
        if (line.contains(QLatin1String("com.apple.cmio")) && line.contains(QLatin1String("camera")))
            type = HardwareDeviceType::camera;
        else if (line.contains(QLatin1String("com.apple.coremedia")) &&
                 line.contains(QLatin1String("Recording = YES")))
            type = HardwareDeviceType::microphone;
        else
            continue;
        const auto pid = extractPID(line);
        if (!pid)
            continue;
        const QString name = m_names(*pid).value_or(QStringLiteral("Proces_") + QString::number(*pid));
        clients.push_back({*pid, name, std::nullopt, type});
    }
    return clients;
}

std::vector<HardwareSpyAuditor::ActiveAVClient> HardwareSpyAuditor::queryActiveAVClientsFromLogs() const
{
    platform::ToolRequest request;
    request.executable = logTool;
    request.arguments = {
        QStringLiteral("show"),
        QStringLiteral("--predicate"),
        QStringLiteral("subsystem == 'com.apple.cmio' OR subsystem == 'com.apple.coremedia'"),
        QStringLiteral("--last"),
        QStringLiteral("30s"),
        QStringLiteral("--style"),
        QStringLiteral("compact")};
    const platform::ToolResult result = m_runner->run(request);
    if (!result.launched)
        return {};
    const auto text = platform::PlainText::decodeUtf8Strictly(result.standardOutput);
    return text ? clientsFromLogLines(*text) : std::vector<ActiveAVClient>{};
}

std::vector<HardwareSpyAuditor::ActiveAVClient> HardwareSpyAuditor::clientsFromDevices() const
{
    std::vector<ActiveAVClient> clients;
    const auto add = [&](const std::vector<platform::CaptureClient>& found, HardwareDeviceType type) {
        for (const platform::CaptureClient& client : found) {
            const QString name = client.processName.isEmpty()
                                     ? QStringLiteral("Proces_") + QString::number(client.pid)
                                     : client.processName;
            clients.push_back({client.pid, name, std::nullopt, type});
        }
    };
    add(m_devices->cameraClients(), HardwareDeviceType::camera);
    add(m_devices->microphoneClients(), HardwareDeviceType::microphone);
    return clients;
}

HardwareSpyReport HardwareSpyAuditor::auditHardwareAccess() const
{
    HardwareSpyReport report;
    report.connectedCameras = listConnectedCameras();
    report.connectedMicrophones = listConnectedMicrophones();
    std::vector<ActiveAVClient> clients = queryActiveAVClientsFromLogs();
    const std::vector<ActiveAVClient> deviceClients = clientsFromDevices();
    clients.insert(clients.end(), deviceClients.begin(), deviceClients.end());
    report.isAnyDeviceActive = !clients.empty();
    for (const ActiveAVClient& client : clients) {
        if (isTrusted(client.processName))
            continue;
        HardwareSpyAlert alert;
        const QString pid = QString::number(client.pid);
        alert.id = QStringLiteral("av_alert_") + pid + QLatin1Char('_') +
                   HardwareDeviceTypes::rawValue(client.deviceType);
        alert.deviceType = client.deviceType;
        alert.deviceName = HardwareDeviceTypes::displayName(client.deviceType);
        alert.processPID = client.pid;
        alert.processName = client.processName;
        alert.details = QStringLiteral("Nierozpoznany proces '") + client.processName +
                        QStringLiteral("' (PID: ") + pid +
                        QStringLiteral(") aktywował strumień urządzenia ") + alert.deviceName +
                        QStringLiteral(". Może to oznaczać nieautoryzowany podsłuch.");
        report.activeAlerts.append(std::move(alert));
    }
    return report;
}

} // namespace zelvix
