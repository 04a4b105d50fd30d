#pragma once

#include <QString>
#include <QStringList>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// How the posture checks run their system tools: no shell, the exit status ignored, the
/// output read as UTF-8 and trimmed.
namespace PostureProbe {

struct Output
{
    /// False when the tool could not start or ran out of time.
    bool ran = false;
    /// False when the tool could not be started at all (not on this system); a tool that
    /// hung is present.
    bool present = false;
    /// The trimmed output; empty when the tool did not run or wrote something not UTF-8.
    QString text;
};

/// Runs the tool. With `mergeStandardError` its error output is judged with the rest;
/// otherwise it is dropped.
Output run(platform::ToolRunner& runner, const QString& executable, const QStringList& arguments,
           bool mergeStandardError);

} // namespace PostureProbe

} // namespace zelvix
