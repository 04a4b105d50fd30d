#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The state of the process protection panel's pattern field: its text, whether its add
/// button may be pressed, and the commit that hands the text over and empties the field.
/// Main thread.
class GuardianAddPatternFieldModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The field's content, exactly as typed.
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    /// True while the text trimmed of white space is not empty.
    Q_PROPERTY(bool canCommit READ canCommit NOTIFY inputTextChanged)

public:
    explicit GuardianAddPatternFieldModel(QObject* parent = nullptr);

    QString inputText() const { return m_inputText; }
    void setInputText(const QString& text);
    bool canCommit() const;

    /// With text left after trimming: emits `add` with that text (not lower-cased) and then
    /// empties the field, whether or not the text is accepted. Otherwise does nothing and
    /// the field keeps its content.
    Q_INVOKABLE void commit();

signals:
    void inputTextChanged();
    /// Every non-empty entry of the field.
    void add(const QString& text);

private:
    QString m_inputText;
};

} // namespace zelvix
