#pragma once

#include <QRectF>
#include <QString>

namespace zelvix::layout {

/// One place where a screen shows less than it means to: a text cut short, or two things drawn
/// over each other. `item` and `other` name the items as a person finds them in the QML.
struct LayoutFault
{
    enum class Kind { TextCut, TextOverflows, TextsOverlap, TextOverDivider };

    Kind kind = Kind::TextCut;
    QString item;
    QString other;
    /// Where on the screen, in window coordinates.
    QRectF where;

    /// One line for a report: "text cut: GuardShieldsCard/Text \"Ransomware…\" at 120,40 200x14".
    QString describe() const;
};

} // namespace zelvix::layout
