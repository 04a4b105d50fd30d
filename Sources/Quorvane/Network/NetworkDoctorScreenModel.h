#pragma once

#include "DNSBenchmarkRowContent.h"
#include "FixButtonContent.h"
#include "network/NetworkDoctorPresenter.h"
#include "network/NetworkDoctorReport.h"
#include "PingGaugeContent.h"
#include "shared/ScanJob.h"
#include "WiFiDetailsContent.h"
#include "TintColor.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace zelvix {

class NetworkDoctorService;

/// The state of one network doctor screen: the last report, whether a diagnosis runs, and the
/// short message a repair leaves for three seconds. Lives on the main thread; the diagnosis
/// and the repairs run on the thread pool and publish back here. QML reads the report through
/// the presenter's texts and colours.
class NetworkDoctorScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool hasReport READ hasReport NOTIFY reportChanged)
    /// Empty while there is none.
    Q_PROPERTY(QString actionMessage READ actionMessage NOTIFY actionMessageChanged)
    /// Green for a confirmation, red for a repair that did not work.
    Q_PROPERTY(QColor actionMessageColor READ actionMessageColor NOTIFY actionMessageChanged)
    /// The three gauges; none while there is no report.
    Q_PROPERTY(QList<zelvix::PingGaugeContent> gauges READ gauges NOTIFY reportChanged)
    Q_PROPERTY(zelvix::WiFiDetailsContent wifi READ wifi NOTIFY reportChanged)
    /// Empty when no resolver answered.
    Q_PROPERTY(QString fastestText READ fastestText NOTIFY reportChanged)
    /// The resolvers in the report's ranked order.
    Q_PROPERTY(QList<zelvix::DNSBenchmarkRowContent> benchmarkRows READ benchmarkRows NOTIFY reportChanged)
    Q_PROPERTY(QString interfaceText READ interfaceText NOTIFY reportChanged)
    Q_PROPERTY(QString gatewayText READ gatewayText NOTIFY reportChanged)
    Q_PROPERTY(QString dnsServersText READ dnsServersText NOTIFY reportChanged)
    /// The three repairs.
    Q_PROPERTY(QList<zelvix::FixButtonContent> fixButtons READ fixButtons CONSTANT)

public:
    /// Calls `job` on the main thread after `delay`, unless `context` is gone by then.
    using Scheduler =
        std::function<void(std::chrono::milliseconds delay, QObject* context, std::function<void()> job)>;

    /// How long a repair's message stays.
    static constexpr std::chrono::milliseconds messageLifetime{3000};

    /// A screen over the host's network doctor.
    explicit NetworkDoctorScreenModel(QObject* parent = nullptr);
    /// A screen over `doctor`, which must outlive it, timing messages with `scheduler`.
    NetworkDoctorScreenModel(NetworkDoctorService& doctor, Scheduler scheduler, QObject* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    bool hasReport() const { return m_report.has_value(); }
    const std::optional<NetworkDoctorReport>& report() const { return m_report; }
    QString actionMessage() const { return m_actionMessage.value_or(QString()); }
    Tint actionMessageTint() const;
    QColor actionMessageColor() const { return Tints::color(actionMessageTint()); }
    QList<PingGaugeContent> gauges() const;
    WiFiDetailsContent wifi() const;
    QString fastestText() const;
    QList<DNSBenchmarkRowContent> benchmarkRows() const;
    QString interfaceText() const;
    QString gatewayText() const;
    QString dnsServersText() const;
    QList<FixButtonContent> fixButtons() const;

    /// Starts a new diagnosis: loading, message cleared. Only the newest diagnosis's report is
    /// kept.
    Q_INVOKABLE void refreshReport();
    /// Shows `text` (in red when `isFailure`) and clears it after three seconds if it is still
    /// the same message.
    Q_INVOKABLE void showTemporaryMessage(const QString& text, bool isFailure = false);
    /// Runs a repair (a `NetworkDoctorPresenter::Fix` number) off the main thread, then shows
    /// its confirmation or its failure. The DHCP renewal works on the report's interface.
    Q_INVOKABLE void runFix(int fix);

signals:
    void isLoadingChanged();
    void reportChanged();
    void actionMessageChanged();
    /// A repair has ended and its message is shown.
    void fixFinished(int fix, bool succeeded);

private:
    void setLoading(bool isLoading);
    void setMessage(std::optional<QString> text, bool isFailure);

    NetworkDoctorService& m_doctor;
    Scheduler m_scheduler;
    std::optional<NetworkDoctorReport> m_report;
    bool m_isLoading = true;
    std::optional<QString> m_actionMessage;
    bool m_messageIsFailure = false;
    /// A diagnosis started later owns the screen: an earlier one's report is dropped.
    ScanJob m_diagnosis{this, {}};
    quint64 m_messageSerial = 0;
};

} // namespace zelvix
