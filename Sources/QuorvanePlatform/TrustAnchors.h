#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

namespace zelvix::platform {

/// A set of root certificates that signing chains may be traced to. Immutable; any thread.
class TrustAnchors
{
public:
    /// No anchors: no chain verifies.
    TrustAnchors();
    ~TrustAnchors();
    TrustAnchors(const TrustAnchors&);
    TrustAnchors& operator=(const TrustAnchors&);

    /// Anchors from DER certificates; data that is no certificate is left out.
    static TrustAnchors fromDer(const QList<QByteArray>& certificates);

    bool isEmpty() const;
    int count() const;

    /// Whether the chain (signing certificate first, then any intermediates, DER) leads to
    /// one of the anchors, each signature checked. Validity dates are not checked: a
    /// signature made while the chain was valid stays good.
    bool verifies(const QList<QByteArray>& chain) const;

private:
    struct Store;
    std::shared_ptr<const Store> m_store;
};

} // namespace zelvix::platform
