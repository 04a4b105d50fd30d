#pragma once

#include <QQmlPropertyMap>

namespace zelvix {

/// Every key name mapped to its text in one language, as QML reads it (`Texts.text.quitApp`).
/// Filled at once for a language and refilled only when the language changes: a read is one
/// property lookup, and each text's binding is told when its own text changes. QML cannot
/// write to it. Main thread.
class TextMap : public QQmlPropertyMap
{
    Q_OBJECT

public:
    explicit TextMap(QObject* parent = nullptr);

    /// Puts every key's text in `texts` (key name → text), announcing only the changed ones.
    void fill(const QVariantHash& texts);

protected:
    /// Keeps the stored text whatever QML assigns.
    QVariant updateValue(const QString& key, const QVariant& input) override;
};

} // namespace zelvix
