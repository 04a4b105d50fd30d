#pragma once

#include "actions/ActionConfirmationSubject.h"
#include "ActionRowItem.h"
#include "ConfirmationTextsItem.h"
#include "DashboardProcessItem.h"
#include "shared/HostAvailability.h"
#include "monitoring/MonitorClock.h"
#include "RestartServiceItem.h"
#include "RunningApplication.h"
#include "maintenance/SmartDiskAlertKind.h"
#include "SmartDiskStyleItem.h"
#include "TopProcessRowItem.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace zelvix {

namespace platform {
class RunningApplicationList;
} // namespace platform

/// What the top-processes section, the actions section and the two banners ask of C++,
/// for QML: each call forwards to the tested presenter functions. Process rows come as the
/// dashboard state's `dashboardProcess` values, id sets as its lists of ids.
/// Keeps which processes are applications (see `regularApplication`); main thread only.
class ActionsPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// Asks the desktop's running applications which processes are applications.
    explicit ActionsPresenter(QObject* parent = nullptr);
    /// Asks `applications` instead (tests).
    explicit ActionsPresenter(platform::RunningApplicationList& applications, QObject* parent = nullptr);
    /// Asks `applications` and dates its answers by `clock` (tests).
    ActionsPresenter(platform::RunningApplicationList& applications, MonitorClock& clock,
                     QObject* parent = nullptr);
    /// Asks `applications`, and shows the rows of a machine with `availability` (tests).
    ActionsPresenter(platform::RunningApplicationList& applications,
                     const HostAvailability& availability, QObject* parent = nullptr);
    ~ActionsPresenter() override;

    /// What one top-process row draws.
    Q_INVOKABLE zelvix::TopProcessRowItem topProcessRow(const zelvix::DashboardProcessItem& entry,
                                                        const QList<int>& unresponsiveProcessIDs,
                                                        const QList<int>& restartingProcessIDs) const;
    /// The hung-applications banner's rows (`HungAppsBanner::displayProcesses`).
    Q_INVOKABLE QList<zelvix::DashboardProcessItem>
    displayProcesses(const QList<zelvix::DashboardProcessItem>& unresponsiveProcesses,
                     const QList<int>& unresponsiveProcessIDs,
                     const QList<zelvix::DashboardProcessItem>& topProcesses) const;
    /// The banner row's detail line, "" when the row shows none.
    Q_INVOKABLE QString hungAppDetail(const zelvix::DashboardProcessItem& entry) const;
    /// Whether a process is a running application of the regular kind (the user's own, with a
    /// launcher entry or a window), as the desktop tells at the time of the call. Never this
    /// application itself, which its own list does not quit or restart.
    Q_INVOKABLE bool isRegularApplication(int pid) const;
    /// A regular application's icon (its launcher entry's) as an image URL, "" without one.
    Q_INVOKABLE QString applicationIcon(int pid) const;
    /// Whether the process is the regular application that has the keyboard focus now.
    /// Without a focus the desktop names (no X11 focus), nothing is active.
    Q_INVOKABLE bool isActiveApplication(int pid) const;

    /// The action rows whose job can run on this machine (all 26 on a Mac).
    Q_INVOKABLE QList<zelvix::ActionRowItem> actionRows() const;
    /// The restart buttons of the services that run here, each its service and title (the
    /// service's raw value).
    Q_INVOKABLE QList<zelvix::RestartServiceItem> restartServices() const;
    /// The one line naming the rows and buttons this machine has no use for, "" when none;
    /// `language` is only there so that the line redraws when it changes.
    Q_INVOKABLE QString unavailableLine(const QString& language) const;
    Q_INVOKABLE QString restartKey() const;
    Q_INVOKABLE QString resultSymbol(bool lastActionWasError) const;
    /// The result line's colour as drawn.
    Q_INVOKABLE QColor resultColor(bool lastActionWasError) const;
    /// Whether a set of action keys (their names) holds `key`.
    Q_INVOKABLE bool containsKey(const QStringList& keys, const QString& key) const;
    /// Whether a set of process ids holds `id`.
    Q_INVOKABLE bool containsId(const QList<int>& ids, int id) const;

    /// The banner's look for an alert; empty for a number that is no alert.
    Q_INVOKABLE zelvix::SmartDiskStyleItem
    smartDiskStyle(zelvix::SmartDiskAlertKinds::SmartDiskAlertKind kind) const;

    /// The texts of the confirmation for a subject; `trashBytes` is the Trash's measured size,
    /// negative while unknown (as `TrashMeasurement::bytes`); `language` is only there so that
    /// the texts redraw when it changes. Empty for a number that is no subject.
    Q_INVOKABLE zelvix::ConfirmationTextsItem
    confirmationTexts(zelvix::ActionConfirmationSubjects::Subject subject, double trashBytes,
                      const QString& language) const;
    /// Whether the confirmation of a subject names the Trash's size (so it is measured first).
    Q_INVOKABLE bool confirmationMeasuresTrash(zelvix::ActionConfirmationSubjects::Subject subject) const;

private:
    /// Rows redraw with every sample; an application's answer is kept while its process
    /// (`startTime`, when the caller knows it) lives, any other for a while, so that a redraw
    /// does not read the process table and the desktop's windows once per row.
    struct Lookup;
    std::optional<platform::RunningApplication>
    regularApplication(int pid, std::optional<std::uint64_t> startTime) const;
    /// The machine's facilities: the given ones, else the host's.
    HostAvailability availability() const;

    platform::RunningApplicationList* m_applications;
    std::optional<HostAvailability> m_availability;
    MonitorClock* m_clock = &MonitorClock::system();
    mutable QHash<int, std::shared_ptr<Lookup>> m_recent;
};

} // namespace zelvix
