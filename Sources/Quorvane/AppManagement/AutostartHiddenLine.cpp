#include "AutostartHiddenLine.h"

namespace zelvix::AutostartHiddenLine {
namespace {

const QByteArray kGroup = QByteArrayLiteral("[Desktop Entry]");
const QByteArray kLine = QByteArrayLiteral("Hidden=true");

/// One line of the file: where it starts, its text without the break, and where the next starts.
struct Line
{
    qsizetype start = 0;
    QByteArray text;
    qsizetype next = 0;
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

/// The line after the group's header line; absent without the group.
std::optional<Line> headerLine(const QByteArray& content)
{
    for (qsizetype at = 0; at < content.size();) {
        const Line line = lineAt(content, at);
        if (line.text.trimmed() == kGroup)
            return line;
        at = line.next;
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> added(const QByteArray& content)
{
    const auto header = headerLine(content);
    if (!header)
        return std::nullopt;
    // The new line takes the break the header uses.
    const QByteArray headerBreak = content.mid(header->start + header->text.size(), header->next - header->start -
                                                                                        header->text.size());
    QByteArray out = content;
    if (headerBreak.isEmpty())
        out.insert(header->next, "\n" + kLine);
    else
        out.insert(header->next, kLine + headerBreak);
    return out;
}

std::optional<QByteArray> removed(const QByteArray& content)
{
    const auto header = headerLine(content);
    if (!header)
        return std::nullopt;
    for (qsizetype at = header->next; at < content.size();) {
        const Line line = lineAt(content, at);
        if (line.text.startsWith('['))
            break;
        if (line.text == kLine) {
            QByteArray out = content;
            if (line.next == content.size() && line.start > 0 && content.at(line.start - 1) == '\n') {
                // The last line without a break: its break before goes with it.
                const qsizetype from = line.start >= 2 && content.at(line.start - 2) == '\r' ? line.start - 2
                                                                                               : line.start - 1;
                out.remove(from, line.next - from);
            } else {
                out.remove(line.start, line.next - line.start);
            }
            return out;
        }
        at = line.next;
    }
    return std::nullopt;
}

} // namespace zelvix::AutostartHiddenLine
