/*
 * Keeps the processor page's properties in step with the dashboard state. Announcements and
 * language changes schedule an update; a new state, a new locale or a section coming into view
 * runs one directly. Each update builds a whole new page from the state and then takes over the
 * parts that may change now: the load and core sections wait while they are out of view, the cards
 * do not. Figures are put in place before the flag that reveals them.
 */
#include "CPUPageModel.h"

#include "CPUDetailPresenter.h"
#include "DashboardState.h"
#include "details/DetailFormat.h"
#include "details/PageProperty.h"
#include "preferences/Settings.h"
#include "texts/Text.h"
#include "TintColor.h"
#include "design/Tint.h"

#include <cmath>

namespace zelvix {

namespace {

// The state reports a missing reading as NaN, which becomes an empty optional here and so an
// unavailable card. Infinity passes through and is turned down by the cards' own finite check.
std::optional<double> known(double value)
{
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

} // namespace

CPUPageModel::CPUPageModel(QObject* parent) : QObject(parent)
{
    // Set directly so that the header has its name before any state or sample arrives.
    m_content.chipName = CPUDetailPresenter::hostChipName();
    connect(&Settings::shared(), &Settings::languageChanged, this, &CPUPageModel::scheduleUpdate);
}

// Works from its arguments and the host's chip name without touching the model's held page, so
// update can compare old and new. Temperature and uptime may be empty independently of the sample.
CPUPageContent CPUPageModel::contentOf(const std::optional<CPUStats>& cpu, std::optional<double> temperature,
                                       std::optional<double> uptime, const QList<double>& userHistory,
                                       const QList<double>& history, const QLocale& locale)
{
    CPUPageContent page;
    page.chipName = CPUDetailPresenter::hostChipName();
    page.hasSample = cpu.has_value();
    if (!cpu)
        return page;
    page.ringColor = CPUDetailPresenter::loadColor(cpu->load);
    page.ringLabel = DetailFormat::percentInt(cpu->load);
    page.loadFigure = CPUDetailPresenter::percentFigure(cpu->load, locale);
    // The order is idle, user, system, as the legend's readers expect. Idle and user take their
    // colours from the tints, while system has a fixed red of its own.
    page.legend = QList<LegendEntry>{
        {t("detailCPUIdleLabel"_key), CPUDetailPresenter::percentFigure(cpu->idleFraction, locale),
         Tints::color(Tint::secondary)},
        {t("detailCPUUserLabel"_key), CPUDetailPresenter::percentFigure(cpu->userFraction, locale),
         Tints::color(Tint::accent)},
        {t("detailCPUSystemLabel"_key), CPUDetailPresenter::percentFigure(cpu->systemFraction, locale),
         QColor::fromRgbF(0.98f, 0.4f, 0.42f)},
    };
    page.chartSamples = CPUDetailPresenter::chartSamples(userHistory, history);
    page.cores = CPUDetailPresenter::coreCells(*cpu);
    page.coresLabel = CPUDetailPresenter::coresLabel(cpu->coreLoads.size());
    page.uptimeCard = CPUDetailPresenter::uptimeCard(uptime);
    page.temperatureCard = CPUDetailPresenter::temperatureCard(temperature);
    page.topologyCard = CPUDetailPresenter::topologyCard(*cpu);
    page.loadAverageCard = CPUDetailPresenter::loadAverageCard(*cpu);
    page.processesThreadsCard = CPUDetailPresenter::processesThreadsCard(*cpu);
    return page;
}

void CPUPageModel::setViewModel(DashboardState* state)
{
    if (m_state == state)
        return;
    // Drops every connection from the old state to this model; otherwise both states would trigger
    // updates after the switch. A state already destroyed has left the QPointer null and needs
    // nothing.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (state) {
        for (auto announcement : {&DashboardState::cpuChanged, &DashboardState::cpuHistoryChanged,
                                  &DashboardState::cpuUserHistoryChanged, &DashboardState::cpuTemperatureCelsiusChanged,
                                  &DashboardState::uptimeSecondsChanged})
            connect(state, announcement, this, &CPUPageModel::scheduleUpdate);
    }
    // Sent before the update, so a listener that reads figures at this point still gets those of
    // the previous state.
    emit viewModelChanged();
    // A page shows its figures from its first frame.
    update();
}

void CPUPageModel::setLocale(const QLocale& locale)
{
    // The percentages are formatted with this locale, so they have to be made again at once rather
    // than at the next sample.
    m_locale = locale;
    update();
}

void CPUPageModel::setLoadInView(bool inView)
{
    setSectionInView(m_loadInView, inView, &CPUPageModel::loadInViewChanged);
}

void CPUPageModel::setCoresInView(bool inView)
{
    setSectionInView(m_coresInView, inView, &CPUPageModel::coresInViewChanged);
}

// Shared by both sections; `shown` refers to the member flag itself and `changed` is the signal
// that belongs to it.
void CPUPageModel::setSectionInView(bool& shown, bool inView, void (CPUPageModel::*changed)())
{
    if (shown == inView)
        return;
    // Must be set before the update, which tests this very flag and would otherwise skip the
    // section. Leaving the view runs no update, so the section keeps its last figures.
    shown = inView;
    // A section coming back takes the newest sample before the frame that shows it.
    if (inView)
        update();
    // The signal is called through its member pointer, after the update, so whoever reacts to it
    // reads fresh figures.
    emit(this->*changed)();
}

void CPUPageModel::scheduleUpdate()
{
    PageProperty::updateOnce(this, m_updatePending, &CPUPageModel::update);
}

void CPUPageModel::update()
{
    // Reset first, so that a change announced while the signals below are running can schedule a
    // further update.
    m_updatePending = false;
    const std::optional<CPUStats> cpu = m_state ? m_state->cpuValue().optionalRecord() : std::nullopt;
    // The page is built in full even when a section is hidden; being out of view holds back the
    // takeover and its signals, not the calculation.
    const CPUPageContent next =
        m_state ? contentOf(cpu, known(m_state->cpuTemperatureCelsiusValue()), known(m_state->uptimeSecondsValue()),
                            m_state->cpuUserHistoryValue(), m_state->cpuHistoryValue(), m_locale)
                : contentOf(std::nullopt, std::nullopt, std::nullopt, {}, {}, m_locale);
    CPUPageContent& c = m_content;
    PageProperty::take(this, c.chipName, next.chipName, &CPUPageModel::chipNameChanged);
    if (m_loadInView) {
        // The raw load is kept beside the page content, not in it, and falls back to 0 when there
        // is no sample.
        PageProperty::take(this, m_load, cpu ? cpu->load : 0.0, &CPUPageModel::loadChanged);
        PageProperty::take(this, c.ringColor, next.ringColor, &CPUPageModel::ringColorChanged);
        PageProperty::take(this, c.ringLabel, next.ringLabel, &CPUPageModel::ringLabelChanged);
        PageProperty::take(this, c.loadFigure, next.loadFigure, &CPUPageModel::loadFigureChanged);
        PageProperty::take(this, c.legend, next.legend, &CPUPageModel::legendChanged);
        PageProperty::take(this, c.chartSamples, next.chartSamples, &CPUPageModel::chartSamplesChanged);
    }
    // A core matrix out of view is left untouched, so its cells are not redrawn for each sample;
    // setCoresInView catches up when it returns.
    if (m_coresInView) {
        PageProperty::take(this, c.cores, next.cores, &CPUPageModel::coresChanged);
        PageProperty::take(this, c.coresLabel, next.coresLabel, &CPUPageModel::coresLabelChanged);
    }
    // The cards have no in-view flag and are taken over on every update.
    PageProperty::take(this, c.uptimeCard, next.uptimeCard, &CPUPageModel::uptimeCardChanged);
    PageProperty::take(this, c.temperatureCard, next.temperatureCard, &CPUPageModel::temperatureCardChanged);
    PageProperty::take(this, c.topologyCard, next.topologyCard, &CPUPageModel::topologyCardChanged);
    PageProperty::take(this, c.loadAverageCard, next.loadAverageCard, &CPUPageModel::loadAverageCardChanged);
    PageProperty::take(this, c.processesThreadsCard, next.processesThreadsCard, &CPUPageModel::processesThreadsCardChanged);
    // Last, so a page that starts showing its figures finds them all in place.
    PageProperty::take(this, c.hasSample, next.hasSample, &CPUPageModel::hasSampleChanged);
}

} // namespace zelvix
