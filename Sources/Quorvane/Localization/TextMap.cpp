#include "TextMap.h"

namespace zelvix {

TextMap::TextMap(QObject* parent) : QQmlPropertyMap(this, parent) {}

void TextMap::fill(const QVariantHash& texts)
{
    insert(texts);
}

QVariant TextMap::updateValue(const QString& key, const QVariant& input)
{
    Q_UNUSED(input);
    return value(key);
}

} // namespace zelvix
