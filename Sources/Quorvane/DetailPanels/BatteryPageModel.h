#pragma once

#include "BatteryDetailPresenter.h"
#include "DashboardState.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The battery page's figures over the dashboard state it is given. A sample brings the charge
/// and the health as two announcements, so the page is worked out once after both, and each
/// property notifies only when its value changed: a figure that stayed keeps its bindings and
/// its laid-out text. The interface language redraws the texts. Main thread.
class BatteryPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelvix::DashboardState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    /// False without a battery (or without a state): the page then says `noBatteryText` only.
    Q_PROPERTY(bool hasBattery READ hasBattery NOTIFY hasBatteryChanged)
    Q_PROPERTY(QString noBatteryText READ noBatteryText NOTIFY noBatteryTextChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY accentChanged)
    Q_PROPERTY(double ringValue READ ringValue NOTIFY ringValueChanged)
    Q_PROPERTY(QString ringLabel READ ringLabel NOTIFY ringLabelChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateTextChanged)
    /// Empty when there is none.
    Q_PROPERTY(QString detailText READ detailText NOTIFY detailTextChanged)
    Q_PROPERTY(bool hasHealth READ hasHealth NOTIFY hasHealthChanged)
    Q_PROPERTY(zelvix::BatteryBarRow cycles READ cycles NOTIFY cyclesChanged)
    Q_PROPERTY(zelvix::BatteryBarRow capacity READ capacity NOTIFY capacityChanged)
    Q_PROPERTY(zelvix::BatteryPowerRow power READ power NOTIFY powerChanged)
    Q_PROPERTY(QString powerTitle READ powerTitle NOTIFY powerTitleChanged)
    Q_PROPERTY(QList<zelvix::FlowStepItem> chargeSteps READ chargeSteps NOTIFY chargeStepsChanged)
    Q_PROPERTY(int chargeFlowIndex READ chargeFlowIndex NOTIFY chargeFlowIndexChanged)
    Q_PROPERTY(zelvix::InsightCardContent healthCard READ healthCard NOTIFY healthCardChanged)
    Q_PROPERTY(zelvix::InsightCardContent temperatureCard READ temperatureCard NOTIFY temperatureCardChanged)

public:
    explicit BatteryPageModel(QObject* parent = nullptr);

    DashboardState* viewModel() const { return m_state; }
    void setViewModel(DashboardState* state);
    /// Works the page out at once instead of after the announcements under way.
    void update();

    const BatteryDetailContent& content() const { return m_content; }
    bool hasBattery() const { return m_content.hasBattery; }
    QString noBatteryText() const { return m_content.noBatteryText; }
    QColor accent() const { return m_content.accentColor(); }
    double ringValue() const { return m_content.ringValue; }
    QString ringLabel() const { return m_content.ringLabel; }
    QString stateText() const { return m_content.stateText; }
    QString detailText() const { return m_content.detailTextValue(); }
    bool hasHealth() const { return m_content.hasHealth; }
    BatteryBarRow cycles() const { return m_content.cycles; }
    BatteryBarRow capacity() const { return m_content.capacityValue(); }
    BatteryPowerRow power() const { return m_content.powerValue(); }
    QString powerTitle() const { return m_content.powerTitle; }
    QList<FlowStepItem> chargeSteps() const { return m_content.chargeStepItems(); }
    int chargeFlowIndex() const { return m_content.chargeFlowIndex; }
    InsightCardContent healthCard() const { return m_content.healthCard; }
    InsightCardContent temperatureCard() const { return m_content.temperatureCard; }

signals:
    void viewModelChanged();
    void hasBatteryChanged();
    void noBatteryTextChanged();
    void accentChanged();
    void ringValueChanged();
    void ringLabelChanged();
    void stateTextChanged();
    void detailTextChanged();
    void hasHealthChanged();
    void cyclesChanged();
    void capacityChanged();
    void powerChanged();
    void powerTitleChanged();
    void chargeStepsChanged();
    void chargeFlowIndexChanged();
    void healthCardChanged();
    void temperatureCardChanged();

private:
    void scheduleUpdate();

    QPointer<DashboardState> m_state;
    BatteryDetailContent m_content;
    bool m_updatePending = false;
};

} // namespace zelvix
