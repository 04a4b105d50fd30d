#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// What the tray shows: the status text (when there is one) followed by a symbol.
struct StatusItemContent
{
    std::optional<QString> text;
    QString symbolName;

    friend bool operator==(const StatusItemContent&, const StatusItemContent&) = default;
};

namespace StatusItemPresenter {
/// The tray's content for the monitor's label and the keep-awake state.
StatusItemContent content(const std::optional<QString>& statsLabel, bool keepAwakeActive);
/// The tooltip: the status text when there is one, else the product name.
QString tooltip(const StatusItemContent& content);
} // namespace StatusItemPresenter

} // namespace zelvix
