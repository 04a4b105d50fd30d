#include "TextTable.h"

namespace zelvix {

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
