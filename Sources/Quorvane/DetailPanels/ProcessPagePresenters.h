#pragma once

#include "RamPressureDiagnostics.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The processor and memory pages' rules as QML calls them (the `ProcessPages` singleton of
/// the "Zelvix" module): pages pass the dashboard state's values as they received them and
/// get back maps of what to draw. The trailing `language` argument is not read; passing
/// `Texts.language` redraws the texts when the interface language changes. Figures that
/// follow the user's locale use the system's. Main thread.
class ProcessPagePresenters : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ProcessPages)
    QML_SINGLETON

public:
    explicit ProcessPagePresenters(QObject* parent = nullptr);

    /// The processor page: { chipName, hasSample, ringColor, ringLabel, loadFigure, legend
    /// [{ label, value, color }], chartSamples, cores [{ name, percentText, fraction, color,
    /// isPerformance }], coresLabel, uptimeCard, temperatureCard, topologyCard,
    /// loadAverageCard, processesThreadsCard }; cards { icon, title, value, caption, level }.
    Q_INVOKABLE QVariantMap cpuDetail(const QVariant& cpu, const QVariant& temperature, const QVariant& uptime,
                                      const QVariant& userHistory, const QVariant& history,
                                      const QString& language = {}) const;
    /// The memory page: { hasSample, subtitle, fraction, usageColor, ringLabel, availableValue,
    /// availableUnit, availableCaption, rows [{ title, bytesText, color, showsPurge }],
    /// segments [{ label, value, color }], usageCard, pressureCard, gpu (or null: {
    /// allocatedText, inUseText, loadText, loadColor }), compressionCard, swapCard }.
    Q_INVOKABLE QVariantMap memoryDetail(const QVariant& memory, const QVariant& topProcesses,
                                         const QString& language = {}) const;
    /// The RAM pressure section: { scoreText, scoreColor, rows [{ name, symbol, color,
    /// showsProtectedBadge, countText, bytesText, hasDivider }], advice (or null) }.
    Q_INVOKABLE QVariantMap ramPressure(const QVariant& diagnostics) const;
    /// The process inspector over a row map: { name, architecture, showsGuardian,
    /// identifierLine, cards [{ title, icon, value, sub, isWarning }], showsPath, path ("" without one),
    /// rejuvenate, efficiency, pause, quit, quitText, isPaused, isEfficiencyMode }.
    Q_INVOKABLE QVariantMap processInspector(const QVariant& entry, const QString& language = {}) const;

    /// The diagnosis as QML hands it back; categories by their labels, unknown ones left out.
    static std::optional<RamPressureDiagnostics> ramPressureDiagnostics(const QVariant& value);
    /// The page's figures in `locale` (tests).
    void setLocale(const QLocale& locale) { m_locale = locale; }

private:
    QLocale m_locale = QLocale::system();
};

} // namespace zelvix
