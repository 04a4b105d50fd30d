#include "FlowStep.h"

namespace zelvix {

FlowStep::FlowStep(QString title, std::optional<QString> value, std::optional<QString> systemImage,
                   FlowStepState state)
    : id(QUuid::createUuid()), title(std::move(title)), value(std::move(value)),
      systemImage(std::move(systemImage)), state(state)
{
}

QVariantList FlowStep::toVariants(const QList<FlowStep>& steps)
{
    QVariantList list;
    for (const FlowStep& step : steps)
        list.append(step.toVariant());
    return list;
}

QVariantMap FlowStep::toVariant() const
{
    QVariantMap map;
    map.insert(QStringLiteral("id"), id.toString(QUuid::WithoutBraces));
    map.insert(QStringLiteral("title"), title);
    if (value)
        map.insert(QStringLiteral("value"), *value);
    if (systemImage)
        map.insert(QStringLiteral("systemImage"), *systemImage);
    map.insert(QStringLiteral("state"), FlowStepStates::rawValue(state));
    return map;
}

QList<FlowStep> FlowStep::stepperRows(const QList<FlowStep>& steps, qsizetype activeIndex)
{
    QList<FlowStep> rows = steps;
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].state = FlowStepStates::forPosition(i, activeIndex);
    return rows;
}

} // namespace zelvix
