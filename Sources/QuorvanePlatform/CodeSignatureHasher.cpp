#include "CodeSignatureHasher_p.h"

#include <openssl/evp.h>

namespace zelvix::platform::detail {

struct CodeSignatureHasher::State
{
    EVP_MD* digest = nullptr;
    EVP_MD_CTX* context = nullptr;
    bool failed = false;

    ~State()
    {
        EVP_MD_CTX_free(context);
        EVP_MD_free(digest);
    }
};

std::optional<CodeSignatureHasher> CodeSignatureHasher::forType(std::uint8_t hashType, std::uint8_t hashSize)
{
    const char* name = nullptr;
    int size = 0;
    switch (hashType) {
    case 1:
        name = "SHA1";
        size = 20;
        break;
    case 2:
        name = "SHA256";
        size = 32;
        break;
    case 3:
        name = "SHA256";
        size = 20;
        break;
    case 4:
        name = "SHA384";
        size = 48;
        break;
    default:
        return std::nullopt;
    }
    if (hashSize != size)
        return std::nullopt;
    auto state = std::make_shared<State>();
    state->digest = EVP_MD_fetch(nullptr, name, nullptr);
    state->context = EVP_MD_CTX_new();
    if (!state->digest || !state->context)
        return std::nullopt;
    return CodeSignatureHasher(std::move(state));
}

QByteArray CodeSignatureHasher::hash(QByteArrayView bytes)
{
    begin();
    update(bytes);
    return finish();
}

void CodeSignatureHasher::begin()
{
    m_state->failed = EVP_DigestInit_ex2(m_state->context, m_state->digest, nullptr) != 1;
}

void CodeSignatureHasher::update(QByteArrayView bytes)
{
    if (!m_state->failed)
        m_state->failed = EVP_DigestUpdate(m_state->context, bytes.data(), size_t(bytes.size())) != 1;
}

QByteArray CodeSignatureHasher::finish()
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (m_state->failed || EVP_DigestFinal_ex(m_state->context, out, &length) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(out), int(length));
}

} // namespace zelvix::platform::detail
