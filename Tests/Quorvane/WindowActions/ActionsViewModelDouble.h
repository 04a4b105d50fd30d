/*
 * Gives QML screens an object to bind to, whose values a test writes straight into public fields.
 * Such a write sends no signal, so the test calls publish() once its values are set, and the one
 * shared signal makes bindings on all the properties read again. In the other direction each
 * invokable only appends a line of text to the call list, so nothing is quit, deleted or
 * restarted, and the test compares that list in call order.
 */
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace zelvix::test {

/// Stands in for the dashboard state in the action parts' screen tests: the published values
/// they read, in the dashboard state's QML forms (rows as maps, id sets as lists, action keys
/// by name, an absent message as null), set by the test; and every operation they call,
/// recorded as "name(argument)".
class ActionsViewModelDouble : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList topProcesses MEMBER topProcesses NOTIFY changed)
    Q_PROPERTY(QString processSortMode MEMBER processSortMode NOTIFY changed)
    Q_PROPERTY(int topProcessesLimit MEMBER topProcessesLimit NOTIFY changed)
    Q_PROPERTY(QVariantList unresponsiveProcessIDs MEMBER unresponsiveProcessIDs NOTIFY changed)
    Q_PROPERTY(QVariantList unresponsiveProcesses MEMBER unresponsiveProcesses NOTIFY changed)
    Q_PROPERTY(QVariantList restartingProcessIDs MEMBER restartingProcessIDs NOTIFY changed)
    Q_PROPERTY(QStringList runningActions MEMBER runningActions NOTIFY changed)
    Q_PROPERTY(QVariant lastActionMessage MEMBER lastActionMessage NOTIFY changed)
    Q_PROPERTY(bool lastActionWasError MEMBER lastActionWasError NOTIFY changed)

public:
    QVariantList topProcesses;
    QString processSortMode = QStringLiteral("memory");
    int topProcessesLimit = 12;
    QVariantList unresponsiveProcessIDs;
    QVariantList unresponsiveProcesses;
    QVariantList restartingProcessIDs;
    QStringList runningActions;
    QVariant lastActionMessage;
    bool lastActionWasError = false;

    // Not a property, so QML can't bind to it and recording a call wakes no binding. Entries stay
    // until the test clears them, so a later check sees the earlier calls too.
    QStringList calls;

    /// Announces the values the test changed.
    void publish() { emit changed(); }

    Q_INVOKABLE void quitApplication(const QVariantMap& row) { record("quitApplication", row); }
    Q_INVOKABLE void forceQuitApplication(const QVariantMap& row) { record("forceQuitApplication", row); }
    Q_INVOKABLE void restartApplication(const QVariantMap& row) { record("restartApplication", row); }
    // Takes the bare process id instead of a row map, so it formats its own entry: id 30 gives
    // "quitUnresponsiveProcess(30)".
    Q_INVOKABLE void quitUnresponsiveProcess(int id)
    {
        calls << QStringLiteral("quitUnresponsiveProcess(%1)").arg(id);
    }
    Q_INVOKABLE void ignoreUnresponsiveProcesses()
    {
        calls << QStringLiteral("ignoreUnresponsiveProcesses()");
    }
    Q_INVOKABLE void quitAllUnresponsive() { calls << QStringLiteral("quitAllUnresponsive()"); }
    Q_INVOKABLE void restart(const QString& service) { calls << QStringLiteral("restart(%1)").arg(service); }
    Q_INVOKABLE void purgeMemoryNow() { calls << QStringLiteral("purgeMemoryNow()"); }
    Q_INVOKABLE void reindexSpotlight(const QString& volume)
    {
        // The volume is recorded as passed: "/" gives "reindexSpotlight(/)".
        calls << QStringLiteral("reindexSpotlight(%1)").arg(volume);
    }
    Q_INVOKABLE void emptyTrash() { calls << QStringLiteral("emptyTrash()"); }
    Q_INVOKABLE void cleanQuickLookCache() { calls << QStringLiteral("cleanQuickLookCache()"); }
    Q_INVOKABLE void cleanCaches() { calls << QStringLiteral("cleanCaches()"); }
    Q_INVOKABLE void pruneDocker() { calls << QStringLiteral("pruneDocker()"); }
    Q_INVOKABLE void resetSimulators() { calls << QStringLiteral("resetSimulators()"); }
    Q_INVOKABLE void purgeLocalTimeMachineSnapshots()
    {
        calls << QStringLiteral("purgeLocalTimeMachineSnapshots()");
    }

signals:
    void changed();

private:
    void record(const char* name, const QVariantMap& row)
    {
        // Only the row's id is kept: a row with id 103 passed to forceQuitApplication gives
        // "forceQuitApplication(103)". A row without an id, or with one that is no number, is
        // recorded as 0, because toInt() falls back to 0.
        calls
            << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(row.value(QStringLiteral("id")).toInt());
    }
};

} // namespace zelvix::test
