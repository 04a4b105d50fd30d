/*
 * Keeps a battery record and the Low Power Mode switch up to date without blocking the main thread
 * after construction. Timed reads and switch requests run on the thread pool, and their
 * continuations update the members and emit the signals. Both can be under way together, so a
 * generation number and a count of running switches decide whether a result may still move the
 * switch. The display getters derive their texts and colours from the current record on each call.
 */
#include "BatteryHealthScreenModel.h"

#include "shared/BackgroundWork.h"
#include "alerts/BatteryHealthMonitor.h"
#include "battery/BatteryHealthPresenter.h"
#include "shared/LanguageFollow.h"
#include "WorkThreadPool.h"

#include <QPointer>
#include <QtConcurrent>

namespace zelvix {

BatteryHealthScreenModel::Services BatteryHealthScreenModel::Services::host()
{
    // `interval` keeps its default of 5 seconds.
    Services services;
    services.fetch = [] { return BatteryHealthMonitor::fetch(); };
    services.isLowPowerModeEnabled = [] { return BatteryHealthMonitor::isLowPowerModeEnabled(); };
    services.setLowPowerMode = [](bool enabled) { return BatteryHealthMonitor::setLowPowerMode(enabled); };
    return services;
}

BatteryHealthScreenModel::BatteryHealthScreenModel(QObject* parent)
    : BatteryHealthScreenModel(Services::host(), parent)
{
}

BatteryHealthScreenModel::BatteryHealthScreenModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    // These two calls run on the constructing thread, so a slow service delays the screen, but the
    // getters have real values from the start.
    m_info = m_services.fetch();
    m_isLowPower = m_services.isLowPowerModeEnabled();
    m_timer.setInterval(int(m_services.interval.count()));
    connect(&m_timer, &QTimer::timeout, this, &BatteryHealthScreenModel::refresh);
    followLanguage(this);
}

void BatteryHealthScreenModel::setActive(bool active)
{
    // A repeated `true` must not trigger another read or restart the running interval.
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        // Reads at once, because the timer's first tick comes only after a full interval.
        refresh();
        m_timer.start();
    } else {
        // Stops further ticks only; a read already running still finishes and is applied.
        m_timer.stop();
    }
    emit activeChanged();
}

void BatteryHealthScreenModel::setLowPower(bool isLowPower)
{
    if (isLowPower == m_isLowPower)
        return;
    showLowPower(isLowPower);
    // Clears the failure of an earlier attempt, so the text only speaks of the latest change.
    setLowPowerFailureText({});
    // With two quick changes, on then off, the generations are 1 and 2 and two switches are in
    // flight; the answer to 1 then lowers the count but leaves the switch alone.
    const quint64 generation = ++m_switchGeneration;
    ++m_switchesInFlight;
    emit lowPowerModeRequested(isLowPower);
    struct Answer
    {
        bool taken = false;
        bool reported = false;
    };
    // The lambda copies the service functions and the wanted state instead of capturing `this`, so
    // the worker thread never touches the model's members.
    auto switching =
        QtConcurrent::run(&platform::workThreadPool(), [set = m_services.setLowPowerMode,
                                                        read = m_services.isLowPowerModeEnabled, isLowPower] {
            Answer answer;
            answer.taken = set(isLowPower);
            answer.reported = read();
            return answer;
        });
    BackgroundWork::whenDone(switching, this, [this, generation](QFuture<Answer> finished) {
        // Comes before the generation check, because an overtaken answer must be counted off too;
        // otherwise `isSwitching` would stay true and refreshes could no longer update the switch.
        --m_switchesInFlight;
        // A future without a result, as after an exception, counts as a change not taken.
        const Answer answer = finished.resultCount() > 0 ? finished.result() : Answer{};
        if (generation != m_switchGeneration)
            return; // the user changed the switch again; that change's answer decides
        // Uses the reported state rather than the requested one, so a refused change moves the
        // switch back.
        showLowPower(answer.reported);
        if (!answer.taken)
            setLowPowerFailureText(BatteryHealthPresenter::lowPowerFailureText());
        emit lowPowerModeSwitched(answer.taken);
    });
}

void BatteryHealthScreenModel::refresh()
{
    // One read at a time; a tick while one runs is dropped (the next comes in 5 s).
    if (m_refreshRunning)
        return;
    m_refreshRunning = true;
    // A read that began while a change was asked, or before a later one, may show the
    // state from before the change: it does not touch the switch.
    const bool mayShowSwitch = m_switchesInFlight == 0;
    const quint64 generation = m_switchGeneration;
    auto fetching =
        QtConcurrent::run(&platform::workThreadPool(), [fetch = m_services.fetch] { return fetch(); });
    BackgroundWork::whenDone(fetching, this, [this, mayShowSwitch, generation](QFuture<BatteryHealthInfo> finished) {
        // Cleared before either way out; if it stayed set, each later tick would be dropped.
        m_refreshRunning = false;
        if (finished.resultCount() == 0) {
            emit refreshed();
            return; // a read that failed outright changes nothing shown
        }
        const BatteryHealthInfo info = finished.result();
        // Unchanged records emit nothing, which spares QML from evaluating all the bound texts
        // every 5 seconds.
        if (!(info == m_info)) {
            m_info = info;
            emit infoChanged();
        }
        // If a read starts at generation 1 and the user's change makes it 2 meanwhile, the record
        // above is still updated but the switch is not.
        if (mayShowSwitch && generation == m_switchGeneration && m_switchesInFlight == 0)
            showLowPower(info.isLowPowerModeEnabled);
        emit refreshed();
    });
}

void BatteryHealthScreenModel::showLowPower(bool isLowPower)
{
    if (isLowPower == m_isLowPower)
        return;
    // Stored before the signal, so handlers that read the property get the new value.
    m_isLowPower = isLowPower;
    emit isLowPowerChanged();
}

void BatteryHealthScreenModel::setLowPowerFailureText(const QString& text)
{
    if (text == m_lowPowerFailureText)
        return;
    m_lowPowerFailureText = text;
    emit lowPowerFailureTextChanged();
}

QString BatteryHealthScreenModel::headerSymbol() const
{
    return BatteryHealthPresenter::headerSymbol(m_info.isPluggedIn);
}

QString BatteryHealthScreenModel::powerSourceText() const
{
    return BatteryHealthPresenter::powerSourceText(m_info.isPluggedIn);
}

QString BatteryHealthScreenModel::chargeText() const
{
    return BatteryHealthPresenter::percentText(m_info.currentChargePercent);
}

Tint BatteryHealthScreenModel::batteryTint() const
{
    return BatteryHealthPresenter::batteryTint(m_info.currentChargePercent);
}

QString BatteryHealthScreenModel::healthText() const
{
    return BatteryHealthPresenter::percentText(m_info.healthPercentage);
}

Tint BatteryHealthScreenModel::healthTint() const
{
    return BatteryHealthPresenter::healthTint(m_info.healthPercentage);
}

QString BatteryHealthScreenModel::conditionText() const
{
    return BatteryHealthPresenter::conditionText(m_info.hasBattery, m_info.healthPercentage);
}

QString BatteryHealthScreenModel::capacityText() const
{
    return BatteryHealthPresenter::capacityText(m_info.maxCapacityMAh, m_info.designCapacityMAh);
}

QString BatteryHealthScreenModel::cyclesText() const
{
    return BatteryHealthPresenter::cyclesText(m_info.cycleCount, m_info.designCycleCount);
}

QString BatteryHealthScreenModel::temperatureText() const
{
    return BatteryHealthPresenter::temperatureText(m_info.temperatureCelsius);
}

QString BatteryHealthScreenModel::voltageText() const
{
    return BatteryHealthPresenter::voltageText(m_info.voltageVolts);
}

QString BatteryHealthScreenModel::adapterText() const
{
    return BatteryHealthPresenter::adapterText(m_info.adapterWatts, m_info.isPluggedIn);
}

} // namespace zelvix
