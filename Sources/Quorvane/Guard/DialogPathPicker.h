#pragma once

#include "GuardPathEntryItem.h"
#include "NativePath.h"

#include "guard/PathPicker.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
#include <QPromise>
#include <QStringList>

#include <memory>

namespace zelvix {

/// The Guard module's open panel: a request waits for the chooser dialog of the Guard root
/// screen, which lists one folder at a time (folders first, then files, by name; hidden
/// items left out), lets the user walk the tree and mark files and folders (several, or one
/// when the caller asks for one), and answers with the marked items in the list's order, or
/// nothing when cancelled. Qt's own dialogs and the desktop portal choose files or folders,
/// never both. A new request cancels one still open. Main thread.
class DialogPathPicker : public QObject, public PathPicker
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY buttonTitleChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool allowsMultiple READ allowsMultiple NOTIFY allowsMultipleChanged)
    /// The folder listed, as an absolute path.
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY canGoUpChanged)
    /// The folder's items.
    Q_PROPERTY(QList<zelvix::GuardPathEntryItem> entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY canConfirmChanged)

public:
    /// One listed row.
    struct Entry
    {
        QString name;
        /// The row's identity: the path's text, or for a name that is not UTF-8 the "file:" URL
        /// of its bytes, so such a name and its U+FFFD sibling stay two rows.
        QString path;
        bool isFolder = false;
        /// What a choice of this row hands back.
        platform::NativePath nativePath;
    };

    /// The one the Guard controller of this machine asks.
    static DialogPathPicker& shared();
    /// The QML singleton: `shared()`, never owned by the engine.
    static DialogPathPicker* create(QQmlEngine*, QJSEngine*);
    /// `shared()` as the controller's environment holds a picker (it never owns it).
    static std::shared_ptr<PathPicker> sharedPicker();
    /// Opens each request on `startFolder` (the home folder unless given).
    explicit DialogPathPicker(QString startFolder = {}, QObject* parent = nullptr);
    ~DialogPathPicker() override;

    QFuture<QList<QUrl>> pickFilesAndFolders(const QString& buttonTitle, const QString& message) override;
    /// The same, with one item at most unless `allowsMultiple`.
    QFuture<QList<QUrl>> choose(const QString& buttonTitle, const QString& message, bool allowsMultiple);

    bool isOpen() const { return m_promise != nullptr; }
    const QString& buttonTitle() const { return m_buttonTitle; }
    const QString& message() const { return m_message; }
    bool allowsMultiple() const { return m_allowsMultiple; }
    const QString& folder() const { return m_folder; }
    bool canGoUp() const;
    QList<GuardPathEntryItem> entries() const;
    bool canConfirm() const { return !m_selection.isEmpty(); }

    /// Lists `path` when it is a folder that can be listed; the marks are dropped.
    Q_INVOKABLE void openFolder(const QString& path);
    Q_INVOKABLE void goUp();
    Q_INVOKABLE void goHome();
    /// Marks or unmarks an item of the listed folder; with one item allowed, marking it
    /// unmarks the other.
    Q_INVOKABLE void toggle(const QString& path);
    /// Answers with the marked items; nothing happens while none is marked.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

signals:
    void isOpenChanged();
    void buttonTitleChanged();
    void messageChanged();
    void allowsMultipleChanged();
    void folderChanged();
    void canGoUpChanged();
    void entriesChanged();
    void canConfirmChanged();

private:
    void list(const QString& folder);
    /// The listed folder, its items or their marks changed.
    void notifyListing();
    void finish(const QList<QUrl>& chosen);

    QString m_startFolder;
    std::unique_ptr<QPromise<QList<QUrl>>> m_promise;
    QString m_buttonTitle;
    QString m_message;
    bool m_allowsMultiple = true;
    QString m_folder;
    QList<Entry> m_entries;
    QStringList m_selection;
};

} // namespace zelvix
