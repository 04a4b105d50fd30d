#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QQmlComponent;
class QQmlEngine;
class QQuickView;
class QSystemTrayIcon;

namespace zelvix {

/// The window the tray icon opens: a frameless popup at the icon, or an ordinary window
/// where there is no tray. Its window and scene are built when it opens and released when it
/// closes, so the application waiting in the tray holds no window, no scene graph and no QML
/// objects. The QML engine goes with them: what it keeps after a scene (the script heap, the
/// caches the scene filled) is most of what a closed window would still cost. Loading the
/// window's screens into an engine (their types, imports and compiled code) takes about twice
/// as long as building the scene from them, so `prepare` does it ahead of an opening, on the
/// engine's loader thread, into a fresh engine that holds only those screens. The objects
/// the window reads (properties of its root item, typed in its QML) are handed over by the
/// owner and outlive every scene. Main thread.
class MenuBarPopup : public QObject
{
    Q_OBJECT

public:
    /// `tray` is the icon the popup opens at; null for an ordinary window.
    explicit MenuBarPopup(QSystemTrayIcon* tray, QObject* parent = nullptr);
    ~MenuBarPopup() override;

    /// Moves the window to `tray` (null: an ordinary window). An open window closes, since a
    /// popup and an ordinary window are made differently; the next opening is of the new kind.
    void setTray(QSystemTrayIcon* tray);

    /// A property of the window's root item: every scene is created with it, and the scene
    /// that is open gets it at once.
    void setWindowObject(const QString& name, QObject* object);

    /// Starts loading the window's screens into a fresh engine, so that the next opening only
    /// builds the scene; done again after every closing. Returns at once; an opening before
    /// the load ends finishes it first.
    void prepare();
    /// Whether the screens the next opening needs are loaded.
    bool isPrepared() const;

    bool isOpen() const;
    void open();
    void close();
    void toggle();

    /// The open window; null while closed.
    QQuickView* view() const { return m_view; }

signals:
    /// The window has come on screen (`view()` is set) or gone (the scene is released).
    void openChanged();

private:
    void build();
    void release();
    void fitContent();
    void placeAtTray();

    QPointer<QSystemTrayIcon> m_tray;
    QHash<QString, QPointer<QObject>> m_windowObjects;
    QQmlEngine* m_engine = nullptr;
    /// The loaded window, held until a scene is built from it: the engine keeps loaded screens
    /// only while something refers to them.
    QQmlComponent* m_prepared = nullptr;
    QQuickView* m_view = nullptr;
};

} // namespace zelvix
