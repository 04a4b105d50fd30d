/*
 * Builds the tray's content, then derives the stacked figures and the tooltip from it. The tooltip
 * asks figureLines whether figures exist, so icon and tooltip follow one rule.
 */
#include "desktop/StatusItemPresenter.h"

#include "texts/Text.h"

namespace zelvix::StatusItemPresenter {

StatusItemContent content(const std::optional<QString>& statsLabel, bool keepAwakeActive)
{
    return {statsLabel,
            keepAwakeActive ? QStringLiteral("cup.and.saucer.fill") : QStringLiteral("bolt.ring.closed"),
            keepAwakeActive};
}

QStringList figureLines(const StatusItemContent& content)
{
    if (!content.text)
        return {};
    QStringList figures;
    for (const QString& part : content.text->split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Drops one trailing percent sign only; a lone "%" becomes empty and is left out.
        const QString figure = part.endsWith(QLatin1Char('%')) ? part.chopped(1) : part;
        if (!figure.isEmpty())
            figures.append(figure);
    }
    return figures;
}

QString tooltip(const StatusItemContent& content)
{
    if (figureLines(content).isEmpty())
        return QStringLiteral("Zelvix");
    // Having figures implies that text holds a value, so the dereference relies on the check
    // above.
    QString tip = QStringLiteral("Zelvix — ") + *content.text;
    if (content.keepAwakeActive)
        tip += QLatin1Char('\n') + t("keepAwakeTitle"_key);
    return tip;
}

} // namespace zelvix::StatusItemPresenter
