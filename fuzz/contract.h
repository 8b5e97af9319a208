#pragma once
// The contracts the fuzz targets check beside crashes: what a reader accepts is written back
// and read again unchanged, and what it refuses changes nothing. A broken contract aborts
// like a crash, so that libFuzzer keeps the input as a reproducer.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void BreakContract(const char *contract, const QString &detail)
{
    std::fprintf(stderr, "\n== contract broken: %s\n%s\n", contract, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

// A folder of the target's own for the savers that write files; removed at exit.
inline QString FuzzFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vql-fuzz-XXXXXX"));
    return folder.path() + u'/';
}

// Bytes as printable text for a report: C escapes for anything outside printable ASCII.
inline QString Printable(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            text += QChar(byte);
        else
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return text;
}
