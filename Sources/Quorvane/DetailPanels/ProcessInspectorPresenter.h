#pragma once

#include "ProcessTable.h"
#include "monitoring/ProcessInfoEntry.h"

#include <QList>
#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// One of the inspector's ten figure cards.
struct InspectorMetricCard
{
    Q_GADGET
    QML_VALUE_TYPE(inspectorMetricCard)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString sub MEMBER sub CONSTANT)
    Q_PROPERTY(bool isWarning MEMBER isWarning CONSTANT)

public:
    QString title;
    QString icon;
    QString value;
    QString sub;
    bool isWarning = false;

    friend bool operator==(const InspectorMetricCard&, const InspectorMetricCard&) = default;
};

/// Which buttons the inspector's actions bar holds, and how they read.
struct InspectorActions
{
    bool rejuvenate = false;
    bool efficiency = false;
    bool pause = false;
    bool quit = false;
    /// "Force Quit" for an unresponsive process, else "Quit".
    QString quitText;

    friend bool operator==(const InspectorActions&, const InspectorActions&) = default;
};

/// Which callbacks the list handed the inspector.
struct InspectorCallbacks
{
    bool quit = true;
    bool togglePause = true;
    bool toggleEfficiency = true;
    bool rejuvenate = true;
};

/// The process inspector's rules: its ten cards, the nice label, the guardian badge and the
/// actions bar. Figures come from the snapshot it was opened with.
namespace ProcessInspectorPresenter {

/// "0 (Standard)", "-5 (High Priority)", "+10 (Efficiency)", the words in the interface language.
QString niceLabel(qint32 nicePriority);
/// A count in the memory byte style; counts beyond the signed 64-bit range read as its edge.
QString bytes(std::uint64_t count);
/// The ten cards, row by row, left card first; the processor share in `locale`. The
/// descriptor card shows `descriptors` (not the entry's counts): absent, it reads
/// "Unavailable" over the folder that could not be listed, and with the total alone (a process
/// refusing its links) the files and sockets read "Unavailable".
QList<InspectorMetricCard> cards(const ProcessInfoEntry& entry,
                                 const std::optional<platform::DescriptorCounts>& descriptors, const QLocale& locale);
/// "PID: 42 • PPID: 1".
QString identifierLine(const ProcessInfoEntry& entry);
/// Shown for a process that may be quit but not softly reset.
bool showsGuardianBadge(bool canTerminate, bool isSafeToSoftReset);
/// The executable path card shows for every path the sampler found, an empty one too; a
/// process without a path has no card.
bool showsPathCard(const std::optional<QString>& executablePath);
InspectorActions actions(const ProcessInfoEntry& entry, bool canTerminate, const InspectorCallbacks& callbacks);

} // namespace ProcessInspectorPresenter

} // namespace zelvix
