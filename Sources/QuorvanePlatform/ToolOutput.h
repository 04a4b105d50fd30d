#pragma once

#include "ToolRunner.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix::platform {

/// Runs the tool with its fixed arguments and answers its standard output as UTF-8 text;
/// absent when the tool could not start (or ran out of time) or printed something that is
/// not UTF-8. The exit status is not looked at; standard error is drained and dropped.
std::optional<QString> toolOutputText(ToolRunner& runner, const QString& executable,
                                      const QStringList& arguments);

} // namespace zelvix::platform
