#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

namespace zelvix::test {

/// The areas the software renderer repaints while it lives, one entry per frame drawn: the
/// number of rectangles of the frame's region as the renderer's debug output names them (0 for
/// a frame that repaints nothing). Other messages go on to the handler installed before.
class RepaintLog
{
public:
    RepaintLog()
    {
        s_log = this;
        QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.softwarecontext.renderer.debug=true"));
        m_previous = qInstallMessageHandler(&RepaintLog::handle);
    }
    ~RepaintLog()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_log = nullptr;
    }
    QList<int> rectangles() const { return m_rectangles; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (s_log && qstrcmp(context.category, "qt.scenegraph.softwarecontext.renderer") == 0) {
            // "render QRegion(null) …", "render QRegion(x,y wxh) …" or "render QRegion(size=n, …".
            static const QRegularExpression size(QStringLiteral("QRegion\\(size=(\\d+)"));
            const QRegularExpressionMatch match = size.match(text);
            s_log->m_rectangles << (match.hasMatch() ? match.captured(1).toInt()
                                    : text.contains(QLatin1String("QRegion(null)")) ? 0 : 1);
            return;
        }
        if (s_log && s_log->m_previous)
            s_log->m_previous(type, context, text);
    }
    static inline RepaintLog* s_log = nullptr;
    QtMessageHandler m_previous = nullptr;
    QList<int> m_rectangles;
};

} // namespace zelvix::test
