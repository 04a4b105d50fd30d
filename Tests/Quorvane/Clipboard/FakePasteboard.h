#pragma once

#include "clipboard/Pasteboard.h"

#include <QMap>

namespace zelvix::test {

/// A clipboard held in memory: tests set its content and watch what is read and written.
class FakePasteboard : public Pasteboard
{
public:
    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() const override
    {
        ++typeReads;
        return m_data.keys();
    }
    QByteArray data(const QString& type) const override { return m_data.value(type); }
    std::optional<QString> string() const override
    {
        ++stringReads;
        if (!m_data.contains(QStringLiteral("text/plain")))
            return std::nullopt;
        return QString::fromUtf8(m_data.value(QStringLiteral("text/plain")));
    }
    void setString(const QString& text) override
    {
        written.append(text);
        copy(text);
    }
    void clearContents() override
    {
        ++clears;
        m_data.clear();
        ++m_changeCount;
    }

    /// A new content of plain text, with extra types (and their data) beside it.
    void copy(const QString& text, const QMap<QString, QByteArray>& extra = {})
    {
        m_data = extra;
        m_data.insert(QStringLiteral("text/plain"), text.toUtf8());
        ++m_changeCount;
    }
    /// A new content without plain text.
    void copyWithoutText(const QMap<QString, QByteArray>& content)
    {
        m_data = content;
        ++m_changeCount;
    }
    /// Several changes between two looks: the count moves on by `changes`.
    void skipChanges(qint64 changes) { m_changeCount += changes; }

    QStringList written;
    int clears = 0;
    mutable int typeReads = 0;
    mutable int stringReads = 0;

private:
    qint64 m_changeCount = 7;
    QMap<QString, QByteArray> m_data;
};

} // namespace zelvix::test
