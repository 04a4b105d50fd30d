#pragma once

#include "monitoring/CPUStats.h"
#include "InsightCardContent.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// One cell of the core matrix.
struct CoreCell
{
    Q_GADGET
    QML_VALUE_TYPE(coreCell)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString percentText MEMBER percentText CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(bool isPerformance MEMBER isPerformance CONSTANT)

public:
    /// "E1", "P3" or "C5".
    QString name;
    /// "42%".
    QString percentText;
    double fraction = 0;
    QColor color;
    /// The name is drawn in the accent for a performance core.
    bool isPerformance = false;

    friend bool operator==(const CoreCell&, const CoreCell&) = default;
};

/// The processor page's rules: header, ring, figures, core cells and its five cards.
namespace CPUDetailPresenter {

/// The trimmed brand, or "CPU" without one.
QString chipName(const std::optional<QString>& brand);
/// This machine's processor brand, read once per run.
QString hostChipName();
/// Critical red above 0.9, amber above 0.7, else the accent.
QColor loadColor(double load);
/// 100 × fraction as "%.1f %%" in `locale`: "12.5 %", "12,5 %".
QString percentFigure(double fraction, const QLocale& locale);
/// The user history, or the total history when that is empty.
QList<double> chartSamples(const QList<double>& userHistory, const QList<double>& history);
/// "12 cores" (the literal English format).
QString coresLabel(qsizetype count);
/// "E1"… for the efficiency cores first when both kinds are known, else "C1"….
QString coreName(int index, int performanceCores, int efficiencyCores);
/// Critical red above 0.85, amber above 0.65, else the accent.
QColor coreColor(double load);
QList<CoreCell> coreCells(const CPUStats& cpu);

InsightCardContent uptimeCard(const std::optional<double>& uptimeSeconds);
InsightCardContent temperatureCard(const std::optional<double>& celsius);
InsightCardContent topologyCard(const CPUStats& cpu);
InsightCardContent loadAverageCard(const CPUStats& cpu);
InsightCardContent processesThreadsCard(const CPUStats& cpu);

} // namespace CPUDetailPresenter

} // namespace zelvix
