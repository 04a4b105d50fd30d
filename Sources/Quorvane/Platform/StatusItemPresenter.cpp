#include "StatusItemPresenter.h"

namespace zelvix::StatusItemPresenter {

StatusItemContent content(const std::optional<QString>& statsLabel, bool keepAwakeActive)
{
    return {statsLabel,
            keepAwakeActive ? QStringLiteral("cup.and.saucer.fill") : QStringLiteral("bolt.ring.closed")};
}

QString tooltip(const StatusItemContent& content)
{
    if (content.text && !content.text->isEmpty())
        return QStringLiteral("Zelvix — ") + *content.text;
    return QStringLiteral("Zelvix");
}

} // namespace zelvix::StatusItemPresenter
