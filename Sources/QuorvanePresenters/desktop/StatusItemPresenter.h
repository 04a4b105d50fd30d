#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// What the tray shows: the status text (when there is one) followed by a symbol.
struct StatusItemContent
{
    std::optional<QString> text;
    QString symbolName;
    /// Keep-awake is on (the symbol is the cup).
    bool keepAwakeActive = false;

    friend bool operator==(const StatusItemContent&, const StatusItemContent&) = default;
};

namespace StatusItemPresenter {
/// The tray's content for the monitor's label and the keep-awake state.
StatusItemContent content(const std::optional<QString>& statsLabel, bool keepAwakeActive);
/// The figures of the status text, one per line as the square tray icon stacks them, without
/// their percent signs, which a square of 22 pixels cannot draw legibly ("63% 12%" → "63",
/// "12"); none when there is no text and the icon is the symbol alone.
QStringList figureLines(const StatusItemContent& content);
/// The tooltip: the product name, then the full status text when there is one; a second line
/// names keep-awake while it is on and the icon shows the figures instead of its symbol.
QString tooltip(const StatusItemContent& content);
} // namespace StatusItemPresenter

} // namespace zelvix
