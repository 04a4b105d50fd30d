#include "GuardianAddPatternFieldModel.h"

#include "ProtectedPatternRules.h"

namespace zelvix {

GuardianAddPatternFieldModel::GuardianAddPatternFieldModel(QObject* parent) : QObject(parent) {}

void GuardianAddPatternFieldModel::setInputText(const QString& text)
{
    if (text == m_inputText)
        return;
    m_inputText = text;
    emit inputTextChanged();
}

bool GuardianAddPatternFieldModel::canCommit() const
{
    return !ProtectedPatternRules::trimmed(m_inputText).isEmpty();
}

void GuardianAddPatternFieldModel::commit()
{
    const QString text = ProtectedPatternRules::trimmed(m_inputText);
    if (text.isEmpty())
        return;
    emit add(text);
    setInputText(QString());
}

} // namespace zelvix
