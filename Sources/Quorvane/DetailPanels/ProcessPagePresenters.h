#pragma once

#include "CPUPageContent.h"
#include "DashboardProcessItem.h"
#include "MemoryPageContent.h"
#include "ProcessInspectorContent.h"
#include "RamPressureDiagnostics.h"
#include "RamPressureSectionContent.h"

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
/// get back values of what to draw. The trailing `language` argument is not read; passing
/// `Texts.language` redraws the texts when the interface language changes. Figures that
/// follow the user's locale use the system's. Main thread.
class ProcessPagePresenters : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ProcessPages)
    QML_SINGLETON

public:
    explicit ProcessPagePresenters(QObject* parent = nullptr);

    /// The processor page; a temperature or uptime of NaN is unknown (as the state publishes them).
    Q_INVOKABLE zelvix::CPUPageContent cpuDetail(const QVariant& cpu, double temperature, double uptime,
                                                 const QList<double>& userHistory, const QList<double>& history,
                                                 const QString& language = {}) const;
    /// The memory page.
    Q_INVOKABLE zelvix::MemoryPageContent memoryDetail(const QVariant& memory,
                                                       const QList<zelvix::DashboardProcessItem>& topProcesses,
                                                       const QString& language = {}) const;
    /// The RAM pressure section.
    Q_INVOKABLE zelvix::RamPressureSectionContent ramPressure(const QVariant& diagnostics) const;
    /// The process inspector over a row map.
    Q_INVOKABLE zelvix::ProcessInspectorContent processInspector(const QVariant& entry,
                                                                 const QString& language = {}) const;

    /// The diagnosis as QML hands it back; categories by their labels, unknown ones left out.
    static std::optional<RamPressureDiagnostics> ramPressureDiagnostics(const QVariant& value);
    /// The page's figures in `locale` (tests).
    void setLocale(const QLocale& locale) { m_locale = locale; }

private:
    QLocale m_locale = QLocale::system();
};

} // namespace zelvix
