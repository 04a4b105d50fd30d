/*
 * Turns a daemon's failure answer into one carried sentence, and each kind of failure into text
 * for the user.
 */
#include "helperlink/HelperClientError.h"

#include "guard-texts/GuardKitTexts.h"
#include "texts/Text.h"

namespace zelvix {

HelperClientError HelperClientError::answered(const HelperResponse& failure, const QString& defaultText)
{
    if (failure.sentence)
        return operationFailed(*failure.sentence);
    if (failure.text)
        return operationFailed(GuardSentence::fromPolish(*failure.text));
    return operationFailed(GuardSentence::plain(defaultText));
}

QString HelperClientError::description() const
{
    switch (m_kind) {
    case Kind::notInstalled:
        return t("errorHelperNotInstalled"_key);
    case Kind::connectionFailed:
        return t("errorHelperConnectionFailed"_key);
    case Kind::operationFailed:
        break;
    }
    // Only operationFailed gets here: the other two kinds carry an empty sentence and have
    // returned their fixed texts above.
    return GuardKitTexts::worded(m_sentence);
}

} // namespace zelvix
