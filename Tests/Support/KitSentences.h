#pragma once

#include "GuardSentence.h"

#include <QList>
#include <QStringList>

namespace zelvix::test {

/// The kit's Polish texts as the sentences it makes of them, read back as a record of the
/// earlier form is; a text that is none of the kit's stays plain.
inline QList<GuardSentence> sentencesOf(const QStringList& polishTexts)
{
    QList<GuardSentence> sentences;
    for (const QString& text : polishTexts)
        sentences << GuardSentence::fromPolish(text);
    return sentences;
}

} // namespace zelvix::test
