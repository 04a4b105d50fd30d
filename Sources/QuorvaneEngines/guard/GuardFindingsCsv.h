#pragma once

#include "GuardFinding.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zelvix::GuardFindingsCsv {

/// The header line's fields in the interface language, written unquoted.
QString header();

/// "Zelvix_Guard_Wykrycia_" with the whole seconds since 1970 of `now` and ".csv".
QString fileName(const QDateTime& now);

/// The whole file as UTF-8 without a byte-order mark: the header, then one line per finding
/// in order, eight quoted fields each, every line ending in a line feed. Quotes inside a
/// field are doubled; a field that a spreadsheet would read as a formula (it begins with
/// "=", "+", "-", "@", a tab or a carriage return) is written with a leading "'". Dates in
/// the local time zone as "yyyy-MM-dd HH:mm:ss".
QByteArray text(const QList<GuardFinding>& findings);

} // namespace zelvix::GuardFindingsCsv
