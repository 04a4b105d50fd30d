#pragma once

#include "DashboardProcessItem.h"
#include "DashboardRamPressureItem.h"
#include "ProcessInspectorContent.h"
#include "RamPressureSectionContent.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The RAM pressure section's and the process inspector's rules as QML calls them (the `ProcessPages` singleton of
/// the "Zelvix" module): pages pass the dashboard state's values as it publishes them (a
/// sample not taken yet is the default value, whose `available` is false) and get back values
/// of what to draw. The trailing `language` argument is not read; passing
/// `Texts.language` redraws the texts when the interface language changes. Figures that
/// follow the user's locale use the system's. Main thread.
class ProcessPagePresenters : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ProcessPages)
    QML_SINGLETON

public:
    explicit ProcessPagePresenters(QObject* parent = nullptr);

    /// The RAM pressure section; empty without a diagnosis.
    Q_INVOKABLE zelvix::RamPressureSectionContent ramPressure(const zelvix::DashboardRamPressureItem& diagnostics) const;
    /// The process inspector over a table row.
    Q_INVOKABLE zelvix::ProcessInspectorContent processInspector(const zelvix::DashboardProcessItem& entry,
                                                                 const QString& language = {}) const;
    /// The page's figures in `locale` (tests).
    void setLocale(const QLocale& locale) { m_locale = locale; }

private:
    QLocale m_locale = QLocale::system();
};

} // namespace zelvix
