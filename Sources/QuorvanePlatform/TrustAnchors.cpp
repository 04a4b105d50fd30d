#include "TrustAnchors.h"

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <vector>

namespace zelvix::platform {
namespace {

struct X509Deleter
{
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using X509Pointer = std::unique_ptr<X509, X509Deleter>;

X509Pointer parseDer(const QByteArray& der)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    X509Pointer certificate(d2i_X509(nullptr, &bytes, long(der.size())));
    // Trailing bytes mean this was not one certificate.
    if (certificate && bytes != reinterpret_cast<const unsigned char*>(der.constData()) + der.size())
        return nullptr;
    return certificate;
}

} // namespace

struct TrustAnchors::Store
{
    std::vector<X509Pointer> anchors;
};

TrustAnchors::TrustAnchors() : m_store(std::make_shared<const Store>()) {}
TrustAnchors::~TrustAnchors() = default;
TrustAnchors::TrustAnchors(const TrustAnchors&) = default;
TrustAnchors& TrustAnchors::operator=(const TrustAnchors&) = default;

TrustAnchors TrustAnchors::fromDer(const QList<QByteArray>& certificates)
{
    auto store = std::make_shared<Store>();
    for (const QByteArray& der : certificates) {
        if (X509Pointer certificate = parseDer(der))
            store->anchors.push_back(std::move(certificate));
    }
    TrustAnchors anchors;
    anchors.m_store = std::move(store);
    return anchors;
}

bool TrustAnchors::isEmpty() const
{
    return m_store->anchors.empty();
}

int TrustAnchors::count() const
{
    return int(m_store->anchors.size());
}

bool TrustAnchors::verifies(const QList<QByteArray>& chain) const
{
    if (chain.isEmpty() || isEmpty())
        return false;
    std::vector<X509Pointer> parsed;
    for (const QByteArray& der : chain) {
        X509Pointer certificate = parseDer(der);
        if (!certificate)
            return false;
        parsed.push_back(std::move(certificate));
    }

    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> untrusted(
        sk_X509_new_null(), [](STACK_OF(X509) * stack) { sk_X509_free(stack); });
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> context(X509_STORE_CTX_new(),
                                                                            X509_STORE_CTX_free);
    if (!store || !untrusted || !context)
        return false;
    for (const X509Pointer& anchor : m_store->anchors) {
        if (X509_STORE_add_cert(store.get(), anchor.get()) != 1)
            return false;
    }
    // The stack only borrows the certificates; `parsed` owns them.
    for (std::size_t i = 1; i < parsed.size(); ++i)
        sk_X509_push(untrusted.get(), parsed[i].get());
    if (X509_STORE_CTX_init(context.get(), store.get(), parsed.front().get(), untrusted.get()) != 1)
        return false;
    X509_STORE_CTX_set_flags(context.get(), X509_V_FLAG_NO_CHECK_TIME);
    return X509_verify_cert(context.get()) == 1;
}

} // namespace zelvix::platform
