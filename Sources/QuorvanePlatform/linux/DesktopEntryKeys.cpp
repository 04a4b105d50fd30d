#include "DesktopEntryKeys.h"

#include <vector>

namespace zelvix::platform::DesktopEntryKeys {
namespace {

const QByteArray kGroup = QByteArrayLiteral("[Desktop Entry]");

/// One line of the file: where it starts, its text without the break, and where the next starts.
struct Line
{
    qsizetype start = 0;
    QByteArray text;
    qsizetype next = 0;

    qsizetype textEnd() const { return start + text.size(); }
};

Line lineAt(const QByteArray& content, qsizetype start)
{
    const qsizetype lf = content.indexOf('\n', start);
    const qsizetype end = lf < 0 ? content.size() : lf;
    QByteArray text = content.mid(start, end - start);
    if (text.endsWith('\r'))
        text.chop(1);
    return {start, text, lf < 0 ? content.size() : lf + 1};
}

/// The group's header line and the lines of the group after it (up to the next group).
struct Group
{
    Line header;
    std::vector<Line> lines;
};

std::optional<Group> mainGroup(const QByteArray& content)
{
    std::optional<Group> group;
    for (qsizetype at = 0; at < content.size();) {
        const Line line = lineAt(content, at);
        at = line.next;
        const QByteArray trimmed = line.text.trimmed();
        if (group) {
            if (trimmed.startsWith('['))
                break;
            group->lines.push_back(line);
        } else if (trimmed == kGroup) {
            group = Group{line, {}};
        }
    }
    return group;
}

/// The key a line sets, and its value; absent for comments, blank lines and other text.
std::optional<std::pair<QByteArray, QByteArray>> keyValue(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith('#'))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf('=');
    if (equals <= 0)
        return std::nullopt;
    return std::pair{trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()};
}

std::optional<Line> lastLineOf(const Group& group, const QByteArray& key)
{
    std::optional<Line> last;
    for (const Line& line : group.lines) {
        const auto pair = keyValue(line.text);
        if (pair && pair->first == key)
            last = line;
    }
    return last;
}

} // namespace

std::optional<QByteArray> value(const QByteArray& content, const QByteArray& key)
{
    const auto group = mainGroup(content);
    if (!group)
        return std::nullopt;
    const auto line = lastLineOf(*group, key);
    if (!line)
        return std::nullopt;
    return keyValue(line->text)->second;
}

std::optional<QByteArray> withValue(const QByteArray& content, const QByteArray& key, const QByteArray& value)
{
    const auto group = mainGroup(content);
    if (!group)
        return std::nullopt;
    const QByteArray wanted = key + '=' + value;
    QByteArray out = content;
    if (const auto line = lastLineOf(*group, key)) {
        out.replace(line->start, line->text.size(), wanted);
        return out;
    }
    // The new line takes the break the header uses.
    const Line& header = group->header;
    const QByteArray headerBreak = content.mid(header.textEnd(), header.next - header.textEnd());
    if (headerBreak.isEmpty())
        out.insert(header.next, '\n' + wanted);
    else
        out.insert(header.next, wanted + headerBreak);
    return out;
}

std::optional<QByteArray> withoutValue(const QByteArray& content, const QByteArray& key, const QByteArray& value)
{
    const auto group = mainGroup(content);
    if (!group)
        return std::nullopt;
    QByteArray out = content;
    bool found = false;
    // From the last line up, so earlier positions stay where they were.
    for (auto line = group->lines.rbegin(); line != group->lines.rend(); ++line) {
        const auto pair = keyValue(line->text);
        if (!pair || pair->first != key || pair->second != value)
            continue;
        found = true;
        if (line->next == out.size() && line->start > 0 && out.at(line->start - 1) == '\n') {
            // The last line without a break: its break before goes with it.
            const qsizetype from = line->start >= 2 && out.at(line->start - 2) == '\r' ? line->start - 2
                                                                                       : line->start - 1;
            out.remove(from, line->next - from);
        } else {
            out.remove(line->start, line->next - line->start);
        }
    }
    if (!found)
        return std::nullopt;
    return out;
}

} // namespace zelvix::platform::DesktopEntryKeys
