/*
 * Carries the finished texts, colour flags and button state of one process row to QML as a plain
 * value. The properties are constant, so QML can read a row but not edit it; a change arrives as a
 * new value.
 */
#pragma once

#include "actions/TopProcessStates.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One top-process row as QML draws it (`TopProcessesSection::row`, with the cases by name).
struct TopProcessRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(topProcessRow)
    Q_PROPERTY(bool dotIsRed MEMBER dotIsRed CONSTANT)
    Q_PROPERTY(bool cpuIsRed MEMBER cpuIsRed CONSTANT)
    Q_PROPERTY(QString cpuText MEMBER cpuText CONSTANT)
    Q_PROPERTY(QString memoryText MEMBER memoryText CONSTANT)
    Q_PROPERTY(zelvix::TopProcess::ActionArea actionArea MEMBER actionArea CONSTANT)
    Q_PROPERTY(zelvix::TopProcess::Note note MEMBER note CONSTANT)

public:
    bool dotIsRed = false;
    bool cpuIsRed = false;
    QString cpuText;
    QString memoryText;
    TopProcess::ActionArea actionArea = TopProcess::ActionArea::NoButtons;
    TopProcess::Note note = TopProcess::Note::NoNote;

    // Compares member by member, so two rows are equal only when they would draw alike.
    friend bool operator==(const TopProcessRowItem&, const TopProcessRowItem&) = default;
};

} // namespace zelvix
