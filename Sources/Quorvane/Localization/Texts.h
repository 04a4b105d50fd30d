#pragma once

#include "TextTable.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace zelvix {

class Settings;

/// The text tables as QML sees them. `text` holds every key's text in the current language as
/// a property of the key's name; it is filled once per language (at creation and on each
/// change of language), so a binding such as `Texts.text.quitApp` reads one stored string and
/// redraws when the language changes. Main thread.
class Texts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(zelvix::TextTable* text READ text CONSTANT)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)

public:
    /// One object for every QML engine, which never owns it: on the shared settings, living
    /// as long as the application.
    static Texts* create(QQmlEngine*, QJSEngine*);

    explicit Texts(Settings& settings, QObject* parent = nullptr);

    TextTable* text() const { return m_text; }
    QString language() const;

    /// Fills the placeholders of an already looked-up text with `arguments`
    /// (strings, integers or reals, in placeholder order). A list of variants on purpose: like a
    /// format call's arguments, each place takes whichever kind its caller has, and the kind
    /// decides how it is written (a count in the language's digits, a text as it is).
    Q_INVOKABLE QString format(const QString& text, const QVariantList& arguments) const;

signals:
    void languageChanged();

private:
    void fillText();

    Settings& m_settings;
    TextTable* m_text;
};

} // namespace zelvix
