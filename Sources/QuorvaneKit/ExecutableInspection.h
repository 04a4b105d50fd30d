#pragma once

#include "GuardPhrase.h"
#include "GuardSentence.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace zelvix::ExecutableInspection {

/// Reads the bytes at [offset, offset + length) of one input, fewer at its end.
using RangeReader = std::function<QByteArray(std::uint64_t offset, std::uint64_t length)>;

/// Ranges of bytes held in memory, as views into them (nothing copied; the bytes must outlive
/// the reader).
RangeReader overBytes(QByteArrayView data);

/// Bytes up to the first zero, as strict UTF-8; absent when they are not.
std::optional<QString> strictUtf8UpToZero(QByteArrayView bytes);

/// The reasons of an executable's inspection, in their order: packed (with the packer's
/// name), a writable-and-executable segment, run paths into suspicious places (joined with
/// ", ", worded by `runPathReason` for the format).
QList<GuardSentence> reasons(const std::optional<QString>& packerName, bool writableAndExecutable,
                             const QStringList& suspiciousRunPaths, GuardPhraseKind runPathReason);

} // namespace zelvix::ExecutableInspection
