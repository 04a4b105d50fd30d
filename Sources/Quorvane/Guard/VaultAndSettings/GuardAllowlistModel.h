#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class GuardPreferences;

/// The allowlist part of a Guard settings screen: the stored paths, the field a path is typed
/// into and the ways one is added or removed, each written straight through to the Guard
/// preferences. Made by its `GuardSettingsModel` (`allowlist`). Main thread.
class GuardAllowlistModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by GuardSettingsModel")
    Q_PROPERTY(QStringList whitelistPaths READ whitelistPaths NOTIFY whitelistChanged)
    /// The text being typed into the allowlist field.
    Q_PROPERTY(
        QString newWhitelistPath READ newWhitelistPath WRITE setNewWhitelistPath NOTIFY whitelistFieldChanged)
    Q_PROPERTY(bool showAddWhitelistField READ showAddWhitelistField NOTIFY whitelistFieldChanged)

public:
    GuardAllowlistModel(GuardPreferences& preferences, QObject* parent);

    QStringList whitelistPaths() const { return m_whitelistPaths; }
    QString newWhitelistPath() const { return m_newWhitelistPath; }
    void setNewWhitelistPath(const QString& text);
    bool showAddWhitelistField() const { return m_showAddWhitelistField; }
    /// "Dodaj ścieżkę": shows or hides the field; the typed text stays.
    Q_INVOKABLE void toggleAddWhitelistField();
    /// The field's add button: stores the text exactly as typed, then empties and hides the
    /// field; an empty text does nothing.
    Q_INVOKABLE void addTypedWhitelistPath();
    /// The field's cancel button: hides the field and empties it.
    Q_INVOKABLE void cancelWhitelistField();
    /// "Wybierz z Findera": asks the Guard module's open panel (a `DialogPathPicker`) for one
    /// file or folder and stores its path, without a trailing slash; the field is left as it
    /// is. A cancelled choice, or no panel, changes nothing.
    Q_INVOKABLE void chooseWhitelistPath(QObject* picker);
    /// A path chosen in the open panel; the field is left as it is.
    Q_INVOKABLE void addChosenWhitelistPath(const QString& path);
    Q_INVOKABLE void removeWhitelistPath(const QString& path);

signals:
    void whitelistChanged();
    void whitelistFieldChanged();

private:
    void reloadWhitelist();

    GuardPreferences& m_preferences;
    QStringList m_whitelistPaths;
    QString m_newWhitelistPath;
    bool m_showAddWhitelistField = false;
};

} // namespace zelvix
