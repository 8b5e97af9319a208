#include "core/ansicodepage.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>
#include <QStringEncoder>

QByteArray AnsiCodePageForLocale(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Russian: case QLocale::Ukrainian: case QLocale::Belarusian:
    case QLocale::Bulgarian: case QLocale::Macedonian: case QLocale::Kazakh:
    case QLocale::Kyrgyz: case QLocale::Tatar: case QLocale::Mongolian:
        return "windows-1251";
    case QLocale::Serbian: case QLocale::Bosnian:
        return locale.script() == QLocale::CyrillicScript ? "windows-1251" : "windows-1250";
    case QLocale::Czech: case QLocale::Slovak: case QLocale::Polish: case QLocale::Hungarian:
    case QLocale::Slovenian: case QLocale::Croatian: case QLocale::Romanian: case QLocale::Albanian:
        return "windows-1250";
    case QLocale::Turkish: case QLocale::Azerbaijani: case QLocale::Uzbek:
        return locale.script() == QLocale::CyrillicScript ? "windows-1251" : "windows-1254";
    case QLocale::Greek:
        return "windows-1253";
    case QLocale::Hebrew:
        return "windows-1255";
    case QLocale::Arabic: case QLocale::Persian: case QLocale::Urdu:
        return "windows-1256";
    case QLocale::Estonian: case QLocale::Latvian: case QLocale::Lithuanian:
        return "windows-1257";
    case QLocale::Vietnamese:
        return "windows-1258";
    case QLocale::Thai:
        return "windows-874";
    case QLocale::Japanese:
        return "Shift_JIS";
    case QLocale::Korean:
        return "windows-949";
    case QLocale::Chinese:
        return locale.script() == QLocale::TraditionalChineseScript ? "Big5" : "GBK";
    default:
        return "windows-1252";
    }
}

namespace {
QMutex codePageLock;
QByteArray currentCodePage;
}

QByteArray AnsiCodePage()
{
    QMutexLocker locker(&codePageLock);
    if (currentCodePage.isEmpty())
        currentCodePage = AnsiCodePageForLocale(QLocale::system());
    return currentCodePage;
}

void SetAnsiCodePage(const QByteArray &name)
{
    QMutexLocker locker(&codePageLock);
    currentCodePage = name;
}

QString AnsiToText(const QByteArray &bytes)
{
    QStringDecoder decoder(AnsiCodePage().constData());
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray TextToAnsi(const QString &text)
{
    const QByteArray name = AnsiCodePage();
    QStringEncoder encoder(name.constData());
    if (!encoder.isValid())
        return text.toLatin1();
    QByteArray bytes = encoder.encode(text);
    if (!bytes.contains('\x1A') || text.contains(QChar(0x1A)))
        return bytes;
    // The converter marks a missing character with SUB; the device shows '?' instead.
    bytes.clear();
    for (const QChar c : text) {
        QStringEncoder single(name.constData());
        const QByteArray one = single.encode(QString(c));
        bytes += one == "\x1A" ? QByteArray("?") : one;
    }
    return bytes;
}
