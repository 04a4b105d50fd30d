#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The system clipboard as the clipboard history sees it: a change count that grows
/// with every new content, the types of the current content and its plain text.
/// Main thread only.
class Pasteboard
{
public:
    /// Marker that password managers put on what they copy (macOS convention).
    static constexpr const char* kConcealedType = "org.nspasteboard.ConcealedType";
    /// Marker of content meant to pass through without being kept (macOS convention).
    static constexpr const char* kTransientType = "org.nspasteboard.TransientType";
    /// Linux password managers (KeePassXC and others) offer this type with the data
    /// "secret" beside a password they copy; clipboard managers leave such copies alone.
    static constexpr const char* kPasswordManagerHintType = "x-kde-passwordManagerHint";

    virtual ~Pasteboard() = default;

    /// Grows by one or more with every change of the content.
    virtual qint64 changeCount() const = 0;
    /// The types (MIME types or target names) of the current content.
    virtual QStringList types() const = 0;
    /// The data of the current content under `type`; empty when it has none.
    virtual QByteArray data(const QString& type) const = 0;
    /// The plain text of the current content; absent when it has none.
    virtual std::optional<QString> string() const = 0;
    /// Replaces the content with `text` as plain text, the only type written.
    virtual void setString(const QString& text) = 0;
    /// Empties the clipboard: afterwards it offers no type.
    virtual void clearContents() = 0;

    /// Whether the current content is marked as a secret: the concealed marker, or
    /// the password-manager hint with the data "secret".
    bool isMarkedConcealed() const;
    /// Whether the current content carries the transient marker.
    bool isMarkedTransient() const;
};

} // namespace zelvix
