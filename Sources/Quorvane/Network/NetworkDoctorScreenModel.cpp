/*
 * Holds the state behind the network doctor's screen: the last report, the loading flag and a
 * short-lived message. refreshReport() starts a diagnosis and stores its report; the getters build
 * display values from that report on each call and return empty ones until it exists. runFix()
 * sends a repair to background work and shows its outcome as a temporary message. All message
 * changes go through setMessage(), whose serial number ties each clearing timer to its own
 * message.
 */
#include "NetworkDoctorScreenModel.h"

#include "shared/BackgroundWork.h"
#include "shared/LanguageFollow.h"
#include "network/NetworkDoctorService.h"

#include <QTimer>

namespace zelvix {
namespace {

using Place = NetworkDoctorPresenter::LatencyPlace;

NetworkDoctorScreenModel::Scheduler mainThreadTimer()
{
    return [](std::chrono::milliseconds delay, QObject* context, std::function<void()> job) {
        // Qt drops the call if the context object is destroyed first, so a job that captures the
        // model does not run after the model is gone.
        QTimer::singleShot(delay, context, std::move(job));
    };
}

} // namespace

NetworkDoctorScreenModel::NetworkDoctorScreenModel(QObject* parent)
    : NetworkDoctorScreenModel(NetworkDoctorService::system(), mainThreadTimer(), parent)
{
}

NetworkDoctorScreenModel::NetworkDoctorScreenModel(NetworkDoctorService& doctor, Scheduler scheduler,
                                                   QObject* parent)
    : QObject(parent), m_doctor(doctor), m_scheduler(std::move(scheduler))
{
    followLanguage(this);
}

void NetworkDoctorScreenModel::refreshReport()
{
    // Starting a diagnosis also clears the message on screen. That moves the serial on, so a timer
    // still pending for the old message does nothing.
    m_diagnosis.begin();
    setLoading(true);
    setMessage(std::nullopt, false);
    // A failed diagnosis keeps the last report.
    m_diagnosis.deliverFinished(m_doctor.runDiagnostics(), [this](QFuture<NetworkDoctorReport> finished) {
        if (finished.resultCount() > 0) {
            m_report = finished.result();
            emit reportChanged();
        }
        // Reached with or without a result, so a failed diagnosis does not leave the screen
        // loading.
        setLoading(false);
    });
}

void NetworkDoctorScreenModel::showTemporaryMessage(const QString& text, bool isFailure)
{
    setMessage(text, isFailure);
    // Each message has its own number, so an earlier message's timer never clears a newer
    // one, even one with the same words.
    const quint64 shown = m_messageSerial;
    // Without a scheduler the message stays until another one replaces it or a refresh clears it.
    if (m_scheduler)
        m_scheduler(messageLifetime, this, [this, shown, text] {
            if (m_messageSerial == shown && m_actionMessage == text)
                setMessage(std::nullopt, false);
        });
}

void NetworkDoctorScreenModel::runFix(int fix)
{
    // The number comes in as a plain int, so it is checked before the cast. The upper bound relies
    // on resetARP being the last enumerator; one added after it would be refused here.
    if (fix < 0 || fix > int(NetworkDoctorPresenter::Fix::resetARP))
        return;
    const auto which = NetworkDoctorPresenter::Fix(fix);
    // Without a default route there is no interface to renew: the fix reports a failure.
    const QString interfaceName = m_report ? m_report->activeInterface.value_or(QString()) : QString();
    // The job captures this pointer and copies of the other values instead of the model, so it
    // reads none of the model's members while it runs. The service has to outlive the job.
    NetworkDoctorService* doctor = &m_doctor;
    auto work = BackgroundWork::run([doctor, which, interfaceName] {
        switch (which) {
        case NetworkDoctorPresenter::Fix::flushDNS:
            return doctor->flushDNS();
        case NetworkDoctorPresenter::Fix::renewDHCP:
            return doctor->renewDHCP(interfaceName);
        case NetworkDoctorPresenter::Fix::resetARP:
            // Leaves the switch for the ARP flush below, which gives the lambda a return on every
            // path.
            break;
        }
        return doctor->flushARPCache();
    });
    BackgroundWork::whenDone(work, this, [this, which](QFuture<bool> finished) {
        bool succeeded = false;
        try {
            // A job that threw rethrows from result(), and one that was cancelled may have no
            // result at all. Both count as a failed repair, as does a plain false.
            succeeded = finished.resultCount() > 0 && finished.result();
        } catch (...) {
            succeeded = false;
        }
        showTemporaryMessage(NetworkDoctorPresenter::fixMessage(which, succeeded), !succeeded);
        // Emitted after the message is set, so a listener already sees the new text.
        emit fixFinished(int(which), succeeded);
    });
}

void NetworkDoctorScreenModel::setLoading(bool isLoading)
{
    // The signal fires only on a real change; starting a second refresh while loading emits
    // nothing here.
    if (isLoading == m_isLoading)
        return;
    m_isLoading = isLoading;
    emit isLoadingChanged();
}

void NetworkDoctorScreenModel::setMessage(std::optional<QString> text, bool isFailure)
{
    // Advanced even when nothing visible changes. Showing the same text again thus gets a fresh
    // lifetime, because the earlier timer no longer matches; moving this below the return would
    // let that timer clear it early.
    ++m_messageSerial;
    if (text == m_actionMessage && isFailure == m_messageIsFailure)
        return;
    m_actionMessage = std::move(text);
    m_messageIsFailure = isFailure;
    emit actionMessageChanged();
}

Tint NetworkDoctorScreenModel::actionMessageTint() const
{
    return m_messageIsFailure ? Tint::red : Tint::green;
}

QList<PingGaugeContent> NetworkDoctorScreenModel::gauges() const
{
    QList<PingGaugeContent> list;
    if (!m_report)
        return list;
    // The presenter supplies raw latencies; text and tint are both derived here from the same
    // value, so they cannot disagree.
    for (const auto& gauge : NetworkDoctorPresenter::gauges(*m_report)) {
        list.append(PingGaugeContent{
            .title = gauge.title,
            .host = gauge.host,
            .latencyText = NetworkDoctorPresenter::latencyText(gauge.latencyMs, Place::gauge),
            .latencyTint = NetworkDoctorPresenter::latencyTint(gauge.latencyMs),
            .accent = gauge.accent,
        });
    }
    return list;
}

WiFiDetailsContent NetworkDoctorScreenModel::wifi() const
{
    WiFiDetailsContent wifi;
    if (!m_report)
        return wifi;
    const NetworkDoctorReport& r = *m_report;
    wifi.quality = r.wifiQualityDescription();
    // The separate flags let QML tell a missing value from an empty text, since both arrive as an
    // empty string.
    wifi.hasSSID = r.wifiSSID.has_value();
    wifi.ssid = r.wifiSSID.value_or(QString());
    wifi.hasStandard = r.wifiPHYMode.has_value();
    wifi.standard = r.wifiPHYMode.value_or(QString());
    wifi.hasLinkRate = r.wifiTxRate.has_value();
    if (r.wifiTxRate)
        wifi.linkRate = NetworkDoctorPresenter::linkRateText(*r.wifiTxRate);
    wifi.hasSecurity = r.wifiSecurity.has_value();
    wifi.security = r.wifiSecurity.value_or(QString());
    const auto snr = NetworkDoctorPresenter::snrText(r);
    wifi.hasSNR = snr.has_value();
    wifi.snr = snr.value_or(QString());
    wifi.showsSecurityRow = NetworkDoctorPresenter::showsSecurityRow(r);
    return wifi;
}

QString NetworkDoctorScreenModel::fastestText() const
{
    return m_report ? NetworkDoctorPresenter::fastestText(*m_report).value_or(QString()) : QString();
}

QList<DNSBenchmarkRowContent> NetworkDoctorScreenModel::benchmarkRows() const
{
    QList<DNSBenchmarkRowContent> rows;
    if (!m_report)
        return rows;
    for (const DNSServerBenchmarkItem& item : m_report->dnsBenchmark) {
        // Each row searches the whole benchmark again for the fastest server, so the cost grows
        // with the square of the list's length.
        rows.append(DNSBenchmarkRowContent{
            .id = item.id,
            .name = item.name,
            .ip = item.ip,
            .features = item.features,
            .latencyText = NetworkDoctorPresenter::latencyText(item.latencyMs, Place::row),
            .latencyTint = NetworkDoctorPresenter::latencyTint(item.latencyMs),
            .isFastest = NetworkDoctorPresenter::isFastest(*m_report, item),
        });
    }
    return rows;
}

QString NetworkDoctorScreenModel::interfaceText() const
{
    return m_report ? NetworkDoctorPresenter::interfaceText(m_report->activeInterface) : QString();
}

QString NetworkDoctorScreenModel::gatewayText() const
{
    return m_report ? NetworkDoctorPresenter::gatewayText(m_report->gatewayIP) : QString();
}

QString NetworkDoctorScreenModel::dnsServersText() const
{
    return m_report ? NetworkDoctorPresenter::dnsServersText(m_report->dnsServers) : QString();
}

QList<FixButtonContent> NetworkDoctorScreenModel::fixButtons() const
{
    QList<FixButtonContent> list;
    for (const auto& button : NetworkDoctorPresenter::fixButtons())
        list.append(FixButtonContent{
            .fix = int(button.fix), .title = button.title, .icon = button.icon, .helpText = button.helpText});
    return list;
}

} // namespace zelvix
