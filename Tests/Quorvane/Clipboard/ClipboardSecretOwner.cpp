// Takes the clipboard the way a password manager does: the text of a password with the
// type "x-kde-passwordManagerHint" holding "secret" beside it. Prints "owned" once it
// holds the clipboard and serves it until its standard input closes.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    auto* content = new QMimeData;
    content->setText(QString::fromUtf8(argv[1]));
    content->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
    QGuiApplication::clipboard()->setMimeData(content, QClipboard::Clipboard);

    QTimer::singleShot(0, [] {
        std::puts(QGuiApplication::clipboard()->ownsClipboard() ? "owned" : "not owned");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return app.exec();
}
