#pragma once

#include "DashboardProcessItem.h"
#include "DashboardState.h"
#include "MemoryPageContent.h"
#include "monitoring/MemoryStats.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The memory page's figures over the dashboard state it is given, worked out once after a
/// sample's announcements (the memory record; the process rows), each property notifying
/// only when its value changed. The interface language redraws the texts. Main thread.
class MemoryPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelvix::DashboardState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    /// False while there is no sample (or no state); then `subtitle` is empty.
    Q_PROPERTY(bool hasSample READ hasSample NOTIFY hasSampleChanged)
    /// The total ("16 GB").
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY fractionChanged)
    Q_PROPERTY(QColor usageColor READ usageColor NOTIFY usageColorChanged)
    Q_PROPERTY(QString ringLabel READ ringLabel NOTIFY ringLabelChanged)
    Q_PROPERTY(QString availableValue READ availableValue NOTIFY availableValueChanged)
    Q_PROPERTY(QString availableUnit READ availableUnit NOTIFY availableUnitChanged)
    Q_PROPERTY(QString availableCaption READ availableCaption NOTIFY availableCaptionChanged)
    Q_PROPERTY(QList<zelvix::MemoryRowItem> rows READ rows NOTIFY rowsChanged)
    /// The consumer donut's arcs.
    Q_PROPERTY(QList<zelvix::ChartSegment> segments READ segments NOTIFY segmentsChanged)
    Q_PROPERTY(zelvix::InsightCardContent usageCard READ usageCard NOTIFY usageCardChanged)
    Q_PROPERTY(zelvix::InsightCardContent pressureCard READ pressureCard NOTIFY pressureCardChanged)
    /// Not `available` on a machine that reports no graphics memory.
    Q_PROPERTY(zelvix::GPUMemoryFigures gpu READ gpu NOTIFY gpuChanged)
    Q_PROPERTY(zelvix::InsightCardContent compressionCard READ compressionCard NOTIFY compressionCardChanged)
    Q_PROPERTY(zelvix::InsightCardContent swapCard READ swapCard NOTIFY swapCardChanged)

public:
    explicit MemoryPageModel(QObject* parent = nullptr);

    /// What the page draws for one sample (none: `memory` absent) beside the top processes.
    static MemoryPageContent contentOf(const std::optional<MemoryStats>& memory,
                                       const QList<DashboardProcessItem>& topProcesses, const QLocale& locale);

    DashboardState* viewModel() const { return m_state; }
    void setViewModel(DashboardState* state);
    /// The figures in `locale` from now on (tests); the system's otherwise.
    void setLocale(const QLocale& locale);
    /// Works the page out at once instead of after the announcements under way.
    void update();

    const MemoryPageContent& content() const { return m_content; }
    bool hasSample() const { return m_content.hasSample; }
    QString subtitle() const { return m_content.subtitle; }
    double fraction() const { return m_content.fraction; }
    QColor usageColor() const { return m_content.usageColor; }
    QString ringLabel() const { return m_content.ringLabel; }
    QString availableValue() const { return m_content.availableValue; }
    QString availableUnit() const { return m_content.availableUnit; }
    QString availableCaption() const { return m_content.availableCaption; }
    QList<MemoryRowItem> rows() const { return m_content.rows; }
    QList<ChartSegment> segments() const { return m_content.segments; }
    InsightCardContent usageCard() const { return m_content.usageCard; }
    InsightCardContent pressureCard() const { return m_content.pressureCard; }
    GPUMemoryFigures gpu() const { return m_content.gpu; }
    InsightCardContent compressionCard() const { return m_content.compressionCard; }
    InsightCardContent swapCard() const { return m_content.swapCard; }

signals:
    void viewModelChanged();
    void hasSampleChanged();
    void subtitleChanged();
    void fractionChanged();
    void usageColorChanged();
    void ringLabelChanged();
    void availableValueChanged();
    void availableUnitChanged();
    void availableCaptionChanged();
    void rowsChanged();
    void segmentsChanged();
    void usageCardChanged();
    void pressureCardChanged();
    void gpuChanged();
    void compressionCardChanged();
    void swapCardChanged();

private:
    void scheduleUpdate();

    QPointer<DashboardState> m_state;
    MemoryPageContent m_content;
    bool m_updatePending = false;
    QLocale m_locale = QLocale::system();
};

} // namespace zelvix
