#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

namespace zelvix {

class Settings;

/// The text tables as QML sees them. `text` maps every key name to its text in the
/// current language and is re-published when the language changes, so a binding such
/// as `Texts.text.quitApp` redraws at once.
class Texts : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap text READ text NOTIFY languageChanged)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)

public:
    explicit Texts(Settings& settings, QObject* parent = nullptr);

    QVariantMap text() const;
    QString language() const;

    /// Fills the placeholders of an already looked-up text with `arguments`
    /// (strings, integers or reals, in placeholder order).
    Q_INVOKABLE QString format(const QString& text, const QVariantList& arguments) const;

signals:
    void languageChanged();

private:
    Settings& m_settings;
};

} // namespace zelvix
