#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace zelvix {

class ApplicationLookup;

/// What the top-processes section, the actions section and the two banners ask of C++,
/// for QML: each call forwards to the tested presenter functions. Records come as QML
/// hands them over (maps, objects or value types with the dashboard state's field names).
/// Stateless apart from the application lookup; main thread only.
class ActionsPresenter : public QObject
{
    Q_OBJECT

public:
    explicit ActionsPresenter(QObject* parent = nullptr);
    /// A presenter that asks `lookup` which processes are applications (tests).
    explicit ActionsPresenter(ApplicationLookup& lookup, QObject* parent = nullptr);

    /// { dotIsRed, cpuIsRed, cpuText, memoryText, actionArea, note } for one top-process row;
    /// actionArea is "spinner", "forceQuit", "restartAndQuit" or "none", note "none",
    /// "notResponding" or "highCPU".
    Q_INVOKABLE QVariantMap topProcessRow(const QVariant& entry, const QVariant& unresponsiveProcessIDs,
                                          const QVariant& restartingProcessIDs) const;
    /// The hung-applications banner's rows, as the records were handed over.
    Q_INVOKABLE QVariantList displayProcesses(const QVariant& unresponsiveProcesses,
                                              const QVariant& unresponsiveProcessIDs,
                                              const QVariant& topProcesses) const;
    /// The banner row's detail line, "" when the row shows none.
    Q_INVOKABLE QString hungAppDetail(const QVariant& entry) const;
    /// Whether a process is a regular application (one with a window and a desktop entry).
    Q_INVOKABLE bool isRegularApplication(int pid) const;
    /// The application's icon as an image URL, "" when it has none.
    Q_INVOKABLE QString applicationIcon(int pid) const;

    /// The 26 action rows: { icon, tint, titleKey, key, operation, argument } ("" when none).
    Q_INVOKABLE QVariantList actionRows() const;
    /// The restart buttons' titles (the services' raw values).
    Q_INVOKABLE QStringList restartServices() const;
    Q_INVOKABLE QString restartKey() const;
    Q_INVOKABLE QString resultSymbol(bool lastActionWasError) const;
    Q_INVOKABLE QString resultColor(bool lastActionWasError) const;
    /// Whether a set of action keys (names or numbers) holds `key`.
    Q_INVOKABLE bool containsKey(const QVariant& keys, const QVariant& key) const;
    /// Whether a set of process ids holds `id`.
    Q_INVOKABLE bool containsId(const QVariant& ids, int id) const;

    /// { accent, symbol, actionTitle, action } for an alert kind's raw value; action is
    /// "emptyTrash" or "openCleanup". Empty for no alert.
    Q_INVOKABLE QVariantMap smartDiskStyle(const QString& kind) const;

private:
    ApplicationLookup* m_lookup;
};

} // namespace zelvix
