#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The platform colours the screens name besides the palette ("the system pink", "the
/// secondary label colour", "the ultra-thin material"), fixed to their dark-appearance values
/// because the interface is always dark. The material cannot blur what lies behind the window
/// here, so it is a faint translucent tone. QML reads them from the `SystemColors` singleton.
class SystemColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor pink MEMBER m_pink CONSTANT)
    Q_PROPERTY(QColor red MEMBER m_red CONSTANT)
    Q_PROPERTY(QColor orange MEMBER m_orange CONSTANT)
    Q_PROPERTY(QColor yellow MEMBER m_yellow CONSTANT)
    Q_PROPERTY(QColor green MEMBER m_green CONSTANT)
    Q_PROPERTY(QColor mint MEMBER m_mint CONSTANT)
    Q_PROPERTY(QColor teal MEMBER m_teal CONSTANT)
    Q_PROPERTY(QColor cyan MEMBER m_cyan CONSTANT)
    Q_PROPERTY(QColor blue MEMBER m_blue CONSTANT)
    Q_PROPERTY(QColor indigo MEMBER m_indigo CONSTANT)
    Q_PROPERTY(QColor purple MEMBER m_purple CONSTANT)
    Q_PROPERTY(QColor brown MEMBER m_brown CONSTANT)
    Q_PROPERTY(QColor gray MEMBER m_gray CONSTANT)
    /// Primary and secondary label colours (the primary and secondary foreground styles).
    Q_PROPERTY(QColor primaryLabel MEMBER m_primaryLabel CONSTANT)
    Q_PROPERTY(QColor secondaryLabel MEMBER m_secondaryLabel CONSTANT)
    /// Fill standing in for the ultra-thin translucent material.
    Q_PROPERTY(QColor ultraThinMaterial MEMBER m_ultraThinMaterial CONSTANT)

public:
    explicit SystemColors(QObject* parent = nullptr);

private:
    QColor m_pink{255, 55, 95};
    QColor m_red{255, 69, 58};
    QColor m_orange{255, 159, 10};
    QColor m_yellow{255, 214, 10};
    QColor m_green{48, 209, 88};
    QColor m_mint{102, 212, 207};
    QColor m_teal{64, 200, 224};
    QColor m_cyan{100, 210, 255};
    QColor m_blue{10, 132, 255};
    QColor m_indigo{94, 92, 230};
    QColor m_purple{191, 90, 242};
    QColor m_brown{172, 142, 104};
    QColor m_gray{152, 152, 157};
    QColor m_primaryLabel{255, 255, 255, 217};
    QColor m_secondaryLabel{235, 235, 245, 153};
    QColor m_ultraThinMaterial{140, 160, 200, 20};
};

} // namespace zelvix
