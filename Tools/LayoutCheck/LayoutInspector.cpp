#include "LayoutInspector.h"

#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <algorithm>

namespace zelvix::layout {
namespace {

// Below a pixel and a half, anti-aliasing and rounding meet; people do not see it.
constexpr qreal kTolerance = 1.5;

struct TextOnScreen
{
    QQuickItem* item = nullptr;
    QRectF painted; // where the glyphs would go, unclipped, in window coordinates
    QRectF visible; // the part a list or the window leaves in view
    QString name;
};

/// "GuardShieldsCard_QMLTYPE_12" → "GuardShieldsCard"; empty for Qt's own types.
QString qmlTypeName(const QMetaObject* meta)
{
    static const QRegularExpression suffix(QStringLiteral("_QML(TYPE)?_[0-9]+$"));
    const QString name = QString::fromLatin1(meta->className());
    const QRegularExpressionMatch match = suffix.match(name);
    return match.hasMatch() ? name.left(match.capturedStart()) : QString();
}

bool isDivider(const QQuickItem* item)
{
    for (const QMetaObject* meta = item->metaObject(); meta; meta = meta->superClass())
        if (qmlTypeName(meta) == QLatin1String("Divider"))
            return true;
    return false;
}

bool isText(const QQuickItem* item)
{
    return item->inherits("QQuickText");
}

/// A card: the design system's `GlassCard`, or an item that says it is one
/// (`readonly property bool encloses: true`). Its surface ends at its edges whether or not it
/// clips, so a text drawn past them runs off the card.
bool isCard(const QQuickItem* item)
{
    if (item->property("encloses").toBool())
        return true;
    for (const QMetaObject* meta = item->metaObject(); meta; meta = meta->superClass())
        if (qmlTypeName(meta) == QLatin1String("GlassCard"))
            return true;
    return false;
}

/// An item meant to be seen whole where it stands (`readonly property bool showsWhole: true`):
/// a scroll area that cuts it at its edge hides part of it from a person who has no reason to
/// scroll.
bool showsWhole(const QQuickItem* item)
{
    return item->property("showsWhole").toBool();
}

/// A layer drawn over the screen that hides what lies beneath it: the design system's
/// confirmation, a popup, or an item that says so (`readonly property bool occludes: true`).
bool occludes(const QQuickItem* item)
{
    if (item->inherits("QQuickPopupItem") || item->property("occludes").toBool())
        return true;
    for (const QMetaObject* meta = item->metaObject(); meta; meta = meta->superClass())
        if (qmlTypeName(meta) == QLatin1String("ConfirmationAlert"))
            return true;
    return false;
}

/// What a person searching the QML needs: the nearest named or file-defined ancestor, the
/// text's own name, and the start of what it says.
QString describeItem(QQuickItem* item)
{
    QString owner;
    for (QQuickItem* up = item->parentItem(); up && owner.isEmpty(); up = up->parentItem()) {
        if (!up->objectName().isEmpty())
            owner = up->objectName();
        else
            owner = qmlTypeName(up->metaObject());
    }
    QString own = item->objectName();
    if (own.isEmpty())
        own = isText(item) ? QStringLiteral("Text") : qmlTypeName(item->metaObject());
    if (own.isEmpty())
        own = QString::fromLatin1(item->metaObject()->className());
    QString label = owner.isEmpty() ? own : owner + QLatin1Char('/') + own;
    if (isText(item)) {
        QString said = item->property("text").toString().simplified();
        if (said.size() > 28)
            said = said.left(27) + QChar(0x2026);
        label += QStringLiteral(" \"") + said + QLatin1Char('"');
    }
    return label;
}

QStringList namesAlongTheWay(QQuickItem* item)
{
    QStringList names;
    for (QQuickItem* up = item; up; up = up->parentItem()) {
        if (!up->objectName().isEmpty())
            names << up->objectName();
        const QString type = qmlTypeName(up->metaObject());
        if (!type.isEmpty())
            names << type;
    }
    return names;
}

qreal effectiveOpacity(const QQuickItem* item)
{
    qreal opacity = 1.0;
    for (const QQuickItem* up = item; up; up = up->parentItem())
        opacity *= up->opacity();
    return opacity;
}

QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

/// Glyph box inside the item, from the laid-out size and the alignment, before any clipping.
QRectF glyphBox(const QQuickItem* text)
{
    const qreal contentWidth = text->property("contentWidth").toReal();
    const qreal contentHeight = text->property("contentHeight").toReal();
    const bool elides = text->property("elide").toInt() != 0 || text->property("truncated").toBool();
    const qreal width = elides ? std::min(contentWidth, text->width()) : contentWidth;
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    qreal x = 0;
    if (horizontal & Qt::AlignRight)
        x = text->width() - width;
    else if (horizontal & Qt::AlignHCenter)
        x = (text->width() - width) / 2;
    qreal y = 0;
    if (vertical & Qt::AlignBottom)
        y = text->height() - contentHeight;
    else if (vertical & Qt::AlignVCenter)
        y = (text->height() - contentHeight) / 2;
    return text->mapRectToScene(QRectF(x, y, width, contentHeight));
}

/// The part of `item` its clipping ancestors and the window leave in view.
QRectF visiblePart(const QQuickItem* item, const QRectF& window)
{
    QRectF part = sceneRect(item).intersected(window);
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->clip())
            part = part.intersected(sceneRect(up));
    return part;
}

bool isAncestor(const QQuickItem* maybeAncestor, const QQuickItem* item)
{
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (up == maybeAncestor)
            return true;
    return false;
}

bool meaningfulOverlap(const QRectF& a, const QRectF& b)
{
    const QRectF both = a.intersected(b);
    return both.width() > kTolerance && both.height() > kTolerance;
}

class Inspection
{
public:
    Inspection(QQuickItem* root, const QStringList& intended) : m_intended(intended)
    {
        m_window = root->window() ? QRectF(QPointF(0, 0), root->window()->size()) : sceneRect(root);
        walk(root);
    }

    QList<LayoutFault> faults()
    {
        // What a dialog or popup covers is not seen: it can neither overlap nor be cut.
        m_texts.erase(std::remove_if(m_texts.begin(), m_texts.end(),
                                     [this](const TextOnScreen& text) { return hidden(text); }),
                      m_texts.end());
        // So is a divider: the list's rule under a confirmation does not cross its title.
        m_dividers.erase(std::remove_if(m_dividers.begin(), m_dividers.end(),
                                        [this](QQuickItem* divider) { return covered(divider); }),
                         m_dividers.end());
        for (const TextOnScreen& text : m_overflowing)
            if (!hidden(text))
                m_faults << LayoutFault{LayoutFault::Kind::TextOverflows, text.name, {}, text.painted};
        for (const TextOnScreen& text : m_texts)
            checkCut(text);
        for (qsizetype i = 0; i < m_texts.size(); ++i) {
            for (qsizetype j = i + 1; j < m_texts.size(); ++j)
                checkOverlap(m_texts[i], m_texts[j]);
            for (QQuickItem* divider : m_dividers)
                checkDivider(m_texts[i], divider);
        }
        return m_faults;
    }

private:
    bool hidden(const TextOnScreen& text) const
    {
        return std::any_of(m_occluders.begin(), m_occluders.end(), [&text](QQuickItem* layer) {
            return !isAncestor(layer, text.item) && sceneRect(layer).intersects(text.visible);
        });
    }

    bool covered(QQuickItem* divider) const
    {
        const QRectF line = inView(divider);
        return std::any_of(m_occluders.begin(), m_occluders.end(), [&](QQuickItem* layer) {
            return !isAncestor(layer, divider) && sceneRect(layer).intersects(line);
        });
    }

    void walk(QQuickItem* item)
    {
        if (!item->isVisible() || effectiveOpacity(item) < 0.05)
            return;
        if (occludes(item))
            m_occluders << item;
        if (isDivider(item))
            m_dividers << item;
        if (isText(item))
            collectText(item);
        for (QQuickItem* child : item->childItems())
            walk(child);
    }

    void collectText(QQuickItem* item)
    {
        if (item->property("text").toString().trimmed().isEmpty())
            return;
        if (item->width() <= 0 || item->height() <= 0) {
            // A layout that gives a text no room leaves it blank where it elides, and where it
            // does not, Qt still draws it, from the item's place over whatever lies beyond.
            if (declaredElidable(item) || !isOnScreen(item))
                return;
            const TextOnScreen text{item, unconstrainedGlyphs(item), sceneRect(item), describeItem(item)};
            if (item->property("truncated").toBool())
                m_faults << LayoutFault{LayoutFault::Kind::TextCut, text.name, {}, text.visible};
            else if (drawsGlyphs(item))
                m_overflowing << text;
            return;
        }
        TextOnScreen text{item, glyphBox(item), {}, describeItem(item)};
        QRectF inView = text.painted.intersected(m_window);
        QRectF uncut = text.painted;
        bool scrolls = false;
        bool whole = false;
        for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
            const bool flickable = up->inherits("QQuickFlickable");
            // A text inside an item meant to be seen whole counts every cut, a list's too.
            whole = whole || showsWhole(up);
            scrolls = scrolls || (flickable && !whole);
            // A card's surface bounds its texts as a clip would: past its edges they run off it.
            if (isCard(up) && !scrolls && !up->clip())
                uncut = uncut.intersected(sceneRect(up));
            if (!up->clip())
                continue;
            inView = inView.intersected(sceneRect(up));
            // A list cuts its rows at its edges while it scrolls, and so does whatever holds the
            // list; only a clip between the text and its list cuts the text.
            if (!scrolls)
                uncut = uncut.intersected(sceneRect(up));
        }
        if (!scrolls)
            uncut = uncut.intersected(m_window);
        if (inView.isEmpty())
            return;
        text.visible = inView;
        m_texts << text;
        const bool cutByContainer = uncut.width() < text.painted.width() - kTolerance
                                    || uncut.height() < text.painted.height() - kTolerance;
        if ((cutByContainer || runsOutOfItsLayout(item, text.painted)) && !declaredElidable(item))
            m_overflowing << text;
    }

    /// A row or column lays its texts out inside itself; glyphs beyond its ends were given less
    /// room than they take (or a stale place), even where nothing clips them.
    static bool runsOutOfItsLayout(const QQuickItem* item, const QRectF& painted)
    {
        const QQuickItem* layout = item->parentItem();
        if (!layout || !layout->inherits("QQuickLayout"))
            return false;
        const QRectF bounds = sceneRect(layout);
        return painted.left() < bounds.left() - kTolerance || painted.right() > bounds.right() + kTolerance;
    }

    static bool declaredElidable(const QQuickItem* item) { return item->property("elidable").toBool(); }

    static QRectF unconstrainedGlyphs(const QQuickItem* item)
    {
        return item->mapRectToScene(
            QRectF(0, 0, item->property("contentWidth").toReal(), item->property("contentHeight").toReal()));
    }

    bool drawsGlyphs(const QQuickItem* item) const
    {
        QRectF seen = unconstrainedGlyphs(item).intersected(m_window);
        for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
            if (up->clip())
                seen = seen.intersected(sceneRect(up));
        return seen.width() > kTolerance && seen.height() > kTolerance;
    }

    /// Whether the place of an item without width lies where a person looks: inside the window
    /// and every clipping ancestor (a list's rows scrolled away are not).
    bool isOnScreen(const QQuickItem* item) const
    {
        const QPointF at = item->mapToScene(QPointF(0, 0));
        if (!m_window.contains(at))
            return false;
        for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
            if (up->clip() && !sceneRect(up).contains(at))
                return false;
        return true;
    }

    void checkCut(const TextOnScreen& text)
    {
        if (text.item->property("truncated").toBool() && !declaredElidable(text.item))
            m_faults << LayoutFault{LayoutFault::Kind::TextCut, text.name, {}, text.visible};
    }

    bool intended(QQuickItem* a, QQuickItem* b) const
    {
        if (m_intended.isEmpty())
            return false;
        const QStringList names = namesAlongTheWay(a) + namesAlongTheWay(b);
        return std::any_of(names.begin(), names.end(), [this](const QString& n) { return m_intended.contains(n); });
    }

    void checkOverlap(const TextOnScreen& a, const TextOnScreen& b)
    {
        if (!meaningfulOverlap(a.visible, b.visible) || isAncestor(a.item, b.item) || isAncestor(b.item, a.item)
            || intended(a.item, b.item))
            return;
        m_faults << LayoutFault{LayoutFault::Kind::TextsOverlap, a.name, b.name, a.visible.intersected(b.visible)};
    }

    QRectF inView(const QQuickItem* item) const { return visiblePart(item, m_window); }

    void checkDivider(const TextOnScreen& text, QQuickItem* divider)
    {
        const QRectF line = inView(divider);
        const QRectF both = text.visible.intersected(line);
        if (both.width() > kTolerance && both.height() > 0 && !intended(text.item, divider))
            m_faults << LayoutFault{LayoutFault::Kind::TextOverDivider, text.name, describeItem(divider), both};
    }

    QStringList m_intended;
    QRectF m_window;
    QList<TextOnScreen> m_texts;
    QList<TextOnScreen> m_overflowing;
    QList<QQuickItem*> m_dividers;
    QList<QQuickItem*> m_occluders;
    QList<LayoutFault> m_faults;
};

} // namespace

QList<LayoutFault> inspectLayout(QQuickItem* root, const QStringList& intendedOverlaps)
{
    if (!root)
        return {};
    return Inspection(root, intendedOverlaps).faults();
}

} // namespace zelvix::layout
