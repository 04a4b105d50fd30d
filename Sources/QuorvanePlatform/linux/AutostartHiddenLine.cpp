#include "AutostartHiddenLine.h"

#include "DesktopEntryKeys.h"

namespace zelvix::platform::AutostartHiddenLine {

std::optional<QByteArray> added(const QByteArray& content)
{
    return DesktopEntryKeys::withValue(content, "Hidden", "true");
}

std::optional<QByteArray> removed(const QByteArray& content)
{
    if (DesktopEntryKeys::value(content, "Hidden") != QByteArrayLiteral("true"))
        return std::nullopt;
    // A line `added` put in goes out again; a key the file had of its own (rewritten in
    // place) reads false again where it stands.
    const auto without = DesktopEntryKeys::withoutValue(content, "Hidden", "true");
    if (without && added(*without) == content)
        return without;
    return DesktopEntryKeys::withValue(content, "Hidden", "false");
}

} // namespace zelvix::platform::AutostartHiddenLine
