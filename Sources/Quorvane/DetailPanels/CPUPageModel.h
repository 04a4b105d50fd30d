#pragma once

#include "CPUPageContent.h"
#include "monitoring/CPUStats.h"
#include "DashboardState.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The processor page's figures over the dashboard state it is given. A sample reaches the
/// state as several announcements in a row (the record, two histories; the temperature and
/// the uptime), so the page is worked out once after them, and each property notifies only
/// when its value changed: a figure that stayed keeps its bindings and its laid-out text.
/// The interface language redraws the texts. A section scrolled out of the page's view keeps the
/// figures it last showed, and is brought up to date as it comes back: nobody sees its texts
/// laid out again with every sample meanwhile. Main thread.
class CPUPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelvix::DashboardState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QString chipName READ chipName NOTIFY chipNameChanged)
    /// False while there is no sample (or no state); then only `chipName` is set.
    Q_PROPERTY(bool hasSample READ hasSample NOTIFY hasSampleChanged)
    /// The ring's fraction.
    Q_PROPERTY(double load READ load NOTIFY loadChanged)
    Q_PROPERTY(QColor ringColor READ ringColor NOTIFY ringColorChanged)
    Q_PROPERTY(QString ringLabel READ ringLabel NOTIFY ringLabelChanged)
    Q_PROPERTY(QString loadFigure READ loadFigure NOTIFY loadFigureChanged)
    /// Idle, user, system.
    Q_PROPERTY(QList<zelvix::LegendEntry> legend READ legend NOTIFY legendChanged)
    Q_PROPERTY(QList<double> chartSamples READ chartSamples NOTIFY chartSamplesChanged)
    Q_PROPERTY(QList<zelvix::CoreCell> cores READ cores NOTIFY coresChanged)
    Q_PROPERTY(QString coresLabel READ coresLabel NOTIFY coresLabelChanged)
    Q_PROPERTY(zelvix::InsightCardContent uptimeCard READ uptimeCard NOTIFY uptimeCardChanged)
    Q_PROPERTY(zelvix::InsightCardContent temperatureCard READ temperatureCard NOTIFY temperatureCardChanged)
    Q_PROPERTY(zelvix::InsightCardContent topologyCard READ topologyCard NOTIFY topologyCardChanged)
    Q_PROPERTY(zelvix::InsightCardContent loadAverageCard READ loadAverageCard NOTIFY loadAverageCardChanged)
    Q_PROPERTY(zelvix::InsightCardContent processesThreadsCard READ processesThreadsCard
                   NOTIFY processesThreadsCardChanged)
    /// Whether the load section (ring, figure, legend, history) and the core matrix lie inside
    /// the page's view; both do until told otherwise.
    Q_PROPERTY(bool loadInView READ loadInView WRITE setLoadInView NOTIFY loadInViewChanged)
    Q_PROPERTY(bool coresInView READ coresInView WRITE setCoresInView NOTIFY coresInViewChanged)

public:
    explicit CPUPageModel(QObject* parent = nullptr);

    /// What the page draws for one sample (none: `cpu` absent) in `locale`.
    static CPUPageContent contentOf(const std::optional<CPUStats>& cpu, std::optional<double> temperature,
                                    std::optional<double> uptime, const QList<double>& userHistory,
                                    const QList<double>& history, const QLocale& locale);

    DashboardState* viewModel() const { return m_state; }
    void setViewModel(DashboardState* state);
    /// The figures in `locale` from now on (tests); the system's otherwise.
    void setLocale(const QLocale& locale);
    /// Works the page out at once instead of after the announcements under way.
    void update();

    const CPUPageContent& content() const { return m_content; }
    QString chipName() const { return m_content.chipName; }
    bool hasSample() const { return m_content.hasSample; }
    double load() const { return m_load; }
    QColor ringColor() const { return m_content.ringColor; }
    QString ringLabel() const { return m_content.ringLabel; }
    QString loadFigure() const { return m_content.loadFigure; }
    QList<LegendEntry> legend() const { return m_content.legend; }
    QList<double> chartSamples() const { return m_content.chartSamples; }
    QList<CoreCell> cores() const { return m_content.cores; }
    QString coresLabel() const { return m_content.coresLabel; }
    InsightCardContent uptimeCard() const { return m_content.uptimeCard; }
    InsightCardContent temperatureCard() const { return m_content.temperatureCard; }
    InsightCardContent topologyCard() const { return m_content.topologyCard; }
    InsightCardContent loadAverageCard() const { return m_content.loadAverageCard; }
    InsightCardContent processesThreadsCard() const { return m_content.processesThreadsCard; }
    bool loadInView() const { return m_loadInView; }
    void setLoadInView(bool inView);
    bool coresInView() const { return m_coresInView; }
    void setCoresInView(bool inView);

signals:
    void viewModelChanged();
    void chipNameChanged();
    void hasSampleChanged();
    void loadChanged();
    void ringColorChanged();
    void ringLabelChanged();
    void loadFigureChanged();
    void legendChanged();
    void chartSamplesChanged();
    void coresChanged();
    void coresLabelChanged();
    void uptimeCardChanged();
    void temperatureCardChanged();
    void topologyCardChanged();
    void loadAverageCardChanged();
    void processesThreadsCardChanged();
    void loadInViewChanged();
    void coresInViewChanged();

private:
    void scheduleUpdate();
    void setSectionInView(bool& shown, bool inView, void (CPUPageModel::*changed)());

    QPointer<DashboardState> m_state;
    CPUPageContent m_content;
    double m_load = 0;
    bool m_updatePending = false;
    bool m_loadInView = true;
    bool m_coresInView = true;
    QLocale m_locale = QLocale::system();
};

} // namespace zelvix
