#include "TextTable.h"

#include "texts/LocalizedKey.h"

namespace zelvix {

static_assert(TextTable::keyCount == LocalizedKeys::count, "the text table and the key list come from one file");

TextTable::TextTable(QObject* parent) : QObject(parent), m_texts(std::size_t(keyCount)) {}

void TextTable::fill(std::vector<QString> texts)
{
    texts.resize(std::size_t(keyCount));
    if (texts == m_texts)
        return;
    m_texts = std::move(texts);
    emit changed();
}

} // namespace zelvix
