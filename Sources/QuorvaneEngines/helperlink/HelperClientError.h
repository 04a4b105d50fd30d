#pragma once

#include "GuardSentence.h"
#include "HelperResponse.h"
#include "UserFacingError.h"

namespace zelvix {

/// Why a call to the helper daemon failed.
class HelperClientError : public UserFacingError
{
public:
    enum class Kind {
        operationFailed,  ///< the daemon answered failure; carries its sentence
        notInstalled,     ///< the daemon is not installed
        connectionFailed, ///< the daemon could not be reached, or the connection broke
    };

    /// A failure told by one of the kit's sentences, or by plain text.
    static HelperClientError operationFailed(GuardSentence sentence)
    {
        return {Kind::operationFailed, std::move(sentence)};
    }
    /// The failure the daemon answered in `failure`: its sentence; from a daemon of an earlier
    /// release, which sends only the Polish text, that text read back into its kind and values,
    /// once, here where the answer arrives; `defaultText` when the daemon told neither.
    static HelperClientError answered(const HelperResponse& failure, const QString& defaultText);
    static HelperClientError notInstalled() { return {Kind::notInstalled, {}}; }
    static HelperClientError connectionFailed() { return {Kind::connectionFailed, {}}; }

    Kind kind() const { return m_kind; }
    /// The carried sentence of `operationFailed`; empty plain text otherwise.
    const GuardSentence& sentence() const { return m_sentence; }
    /// The carried sentence's Polish text.
    QString text() const { return m_sentence.polish(); }
    /// In the current interface language.
    QString description() const override;

private:
    HelperClientError(Kind kind, GuardSentence sentence) : m_kind(kind), m_sentence(std::move(sentence)) {}

    Kind m_kind;
    GuardSentence m_sentence;
};

} // namespace zelvix
