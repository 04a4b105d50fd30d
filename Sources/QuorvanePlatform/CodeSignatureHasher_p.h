#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <optional>

namespace zelvix::platform::detail {

/// The digest a code directory names by its hash type (1 SHA-1, 2 SHA-256, 3 SHA-256 cut
/// to 20 bytes, 4 SHA-384), fetched once and reused for every page. One thread at a time.
class CodeSignatureHasher
{
public:
    /// Absent for an unknown type, or a hash size that does not fit the type.
    static std::optional<CodeSignatureHasher> forType(std::uint8_t hashType, std::uint8_t hashSize);

    /// The full digest of `bytes` (callers compare its first hash-size bytes).
    QByteArray hash(QByteArrayView bytes);

    /// The same in pieces: `begin`, any number of `update`s, then `finish` for the digest.
    void begin();
    void update(QByteArrayView bytes);
    QByteArray finish();

private:
    struct State;
    explicit CodeSignatureHasher(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    std::shared_ptr<State> m_state;
};

} // namespace zelvix::platform::detail
