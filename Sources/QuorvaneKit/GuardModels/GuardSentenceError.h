#pragma once

#include "GuardSentence.h"
#include "UserFacingError.h"

namespace zelvix {

/// An error the security kit tells in one of its own sentences (the vault's refusals and
/// failures). `description()` is the kit's Polish text, as logs and earlier callers read it;
/// a screen words `sentence()` in the interface language instead.
class GuardSentenceError : public UserFacingError
{
public:
    explicit GuardSentenceError(GuardSentence sentence)
        : UserFacingError(sentence.polish()), m_sentence(std::move(sentence))
    {
    }

    const GuardSentence& sentence() const { return m_sentence; }

private:
    GuardSentence m_sentence;
};

} // namespace zelvix
