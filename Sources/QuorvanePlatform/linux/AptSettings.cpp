#include "AptSettings.h"

#include <QRegularExpression>
#include <QStringList>

namespace zelvix::platform::AptSettings {

namespace {

/// The words, quoted values and punctuation of one file, comments dropped.
QStringList tokens(const QString& text)
{
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('#') || (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('/'))) {
            while (i < n && text[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = text.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out.append(QLatin1Char('"') + text.mid(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char(';')) {
            out.append(QString(c));
            ++i;
        } else {
            const qsizetype start = i;
            while (i < n && !text[i].isSpace() && text[i] != QLatin1Char('"') && text[i] != QLatin1Char('{') &&
                   text[i] != QLatin1Char('}') && text[i] != QLatin1Char(';'))
                ++i;
            out.append(text.mid(start, i - start));
        }
    }
    return out;
}

} // namespace

std::optional<QString> value(const QList<QByteArray>& files, const QString& name)
{
    std::optional<QString> found;
    for (const QByteArray& file : files) {
        QStringList scopes;
        QString pendingName;
        for (const QString& token : tokens(QString::fromUtf8(file))) {
            if (token == QLatin1String("{")) {
                scopes.append(pendingName);
                pendingName.clear();
            } else if (token == QLatin1String("}")) {
                if (!scopes.isEmpty())
                    scopes.removeLast();
                pendingName.clear();
            } else if (token == QLatin1String(";")) {
                pendingName.clear();
            } else if (token.startsWith(QLatin1Char('"'))) {
                QStringList path = scopes;
                path.append(pendingName);
                path.removeAll(QString());
                if (path.join(QLatin1String("::")).compare(name, Qt::CaseInsensitive) == 0)
                    found = token.mid(1);
            } else {
                pendingName = token;
            }
        }
    }
    return found;
}

bool readsPartNamed(const QString& fileName)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_.\\-]+$"));
    static const QRegularExpression passedOver(
        QStringLiteral("(~|\\.disabled|\\.bak|\\.dpkg-[a-z]+|\\.ucf-[a-z]+|\\.save|\\.orig|\\.distUpgrade)$"));
    return allowed.match(fileName).hasMatch() && !passedOver.match(fileName).hasMatch();
}

} // namespace zelvix::platform::AptSettings
