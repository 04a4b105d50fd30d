/*
 * Turns the dashboard state's battery and health records into the values the battery page binds
 * to. The presenter works out a complete new content, and the update then moves it field by field
 * into the content held here, signalling the figures that differ. Announcements from the state and
 * language changes take the scheduled path, while a newly set state is read at once.
 */
#include "BatteryPageModel.h"

#include "details/PageProperty.h"
#include "preferences/Settings.h"

#include <algorithm>

namespace zelvix {

namespace {

// The four-iterator form also compares lengths, so lists of different size are unequal and neither
// is read past its end.
bool sameSteps(const QList<FlowStep>& a, const QList<FlowStep>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FlowStep& x, const FlowStep& y) {
        return x.title == y.title && x.value == y.value && x.systemImage == y.systemImage && x.state == y.state;
    });
}

} // namespace

BatteryPageModel::BatteryPageModel(QObject* parent) : QObject(parent)
{
    // Given no records, the presenter supplies the no-battery page, so the getters have it to
    // return before a state is set.
    m_content = BatteryDetailPresenter::content(std::nullopt, std::nullopt);
    connect(&Settings::shared(), &Settings::languageChanged, this, &BatteryPageModel::scheduleUpdate);
}

void BatteryPageModel::setViewModel(DashboardState* state)
{
    if (m_state == state)
        return;
    // The QPointer turns null when the state is destroyed; a state still alive must be
    // disconnected, or its announcements would go on scheduling updates here.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (state) {
        for (auto announcement : {&DashboardState::batteryChanged, &DashboardState::batteryHealthChanged})
            connect(state, announcement, this, &BatteryPageModel::scheduleUpdate);
    }
    emit viewModelChanged();
    // A page shows its figures from its first frame.
    update();
}

void BatteryPageModel::scheduleUpdate()
{
    PageProperty::updateOnce(this, m_updatePending, &BatteryPageModel::update);
}

void BatteryPageModel::update()
{
    // Cleared before the signals below go out, so an announcement they set off can schedule
    // another update.
    m_updatePending = false;
    const BatteryDetailContent next =
        m_state ? BatteryDetailPresenter::content(m_state->batteryValue().optionalRecord(),
                                                  m_state->batteryHealthValue().optionalRecord())
                : BatteryDetailPresenter::content(std::nullopt, std::nullopt);
    using M = BatteryPageModel;
    BatteryDetailContent& c = m_content;
    PageProperty::take(this, c.noBatteryText, next.noBatteryText, &M::noBatteryTextChanged);
    PageProperty::take(this, c.accent, next.accent, &M::accentChanged);
    // No property of this model exposes the percentage, so it is stored without a signal and read
    // through content().
    c.percentage = next.percentage;
    PageProperty::take(this, c.ringValue, next.ringValue, &M::ringValueChanged);
    PageProperty::take(this, c.ringLabel, next.ringLabel, &M::ringLabelChanged);
    PageProperty::take(this, c.stateText, next.stateText, &M::stateTextChanged);
    PageProperty::take(this, c.detailText, next.detailText, &M::detailTextChanged);
    PageProperty::take(this, c.cycles, next.cycles, &M::cyclesChanged);
    PageProperty::take(this, c.capacity, next.capacity, &M::capacityChanged);
    PageProperty::take(this, c.power, next.power, &M::powerChanged);
    PageProperty::take(this, c.powerTitle, next.powerTitle, &M::powerTitleChanged);
    // Each sample's steps are made anew, each with a new id: the same steps keep the ids the
    // stepper's rows were made for.
    if (!sameSteps(c.chargeSteps, next.chargeSteps)) {
        c.chargeSteps = next.chargeSteps;
        emit chargeStepsChanged();
    }
    PageProperty::take(this, c.chargeFlowIndex, next.chargeFlowIndex, &M::chargeFlowIndexChanged);
    PageProperty::take(this, c.healthCard, next.healthCard, &M::healthCardChanged);
    PageProperty::take(this, c.temperatureCard, next.temperatureCard, &M::temperatureCardChanged);
    // Last, so a section that starts showing finds its figures in place.
    PageProperty::take(this, c.hasHealth, next.hasHealth, &M::hasHealthChanged);
    PageProperty::take(this, c.hasBattery, next.hasBattery, &M::hasBatteryChanged);
}

} // namespace zelvix
