/*
 * Creates steps and converts them to the flat form QML reads. The id is drawn once in the
 * constructor and copies keep it, so a row from stepperRows can still be matched to its step after
 * its state has changed.
 */
#include "FlowStep.h"

namespace zelvix {

FlowStep::FlowStep(QString title, std::optional<QString> value, std::optional<QString> systemImage,
                   FlowStepState state)
    : id(QUuid::createUuid()), title(std::move(title)), value(std::move(value)),
      systemImage(std::move(systemImage)), state(state)
{
}

QList<FlowStepItem> FlowStep::items(const QList<FlowStep>& steps)
{
    QList<FlowStepItem> list;
    list.reserve(steps.size());
    for (const FlowStep& step : steps)
        list.append(step.item());
    return list;
}

FlowStepItem FlowStep::item() const
{
    FlowStepItem item;
    item.id = id.toString(QUuid::WithoutBraces);
    item.title = title;
    // An absent value and an empty one both give empty text, so only the flag tells them apart.
    item.hasValue = value.has_value();
    item.value = value.value_or(QString());
    item.hasSystemImage = systemImage.has_value();
    item.systemImage = systemImage.value_or(QString());
    item.state = state;
    return item;
}

QList<FlowStep> FlowStep::stepperRows(const QList<FlowStep>& steps, qsizetype activeIndex)
{
    QList<FlowStep> rows = steps;
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].state = FlowStepStates::forPosition(i, activeIndex);
    return rows;
}

} // namespace zelvix
