#include "GuardianAddPatternFieldModel.h"

#include "SpacesAndTabs.h"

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
    return !platform::SpacesAndTabs::isBlank(m_inputText);
}

void GuardianAddPatternFieldModel::commit()
{
    const QString text = platform::SpacesAndTabs::trimmed(m_inputText);
    if (text.isEmpty())
        return;
    emit add(text);
    setInputText(QString());
}

} // namespace zelvix
