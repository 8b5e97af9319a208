#pragma once
// The header the diagnose and trace exports begin with (title, date, time, project,
// device, an empty line), checked and cut off, so that a test compares what follows.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

// bytes without the header's lines (a leading byte-order mark stays); when the header is
// not there, a text saying so, which no export equals.
inline QByteArray CutExportHeader(const QByteArray &bytes, const QString &title, char separator = '\t')
{
    const QByteArray bom("\xEF\xBB\xBF");
    const bool hasBom = bytes.startsWith(bom);
    const QString text = QString::fromUtf8(hasBom ? bytes.mid(bom.size()) : bytes);
    const QString sep = QRegularExpression::escape(QString(QChar::fromLatin1(separator)));
    const QRegularExpression header(QStringLiteral("^%1\r\nDate%2\\d{4}-\\d\\d-\\d\\d\r\nTime%2\\d\\d:\\d\\d:\\d\\d\r\n"
                                                   "Project%2[^\r\n]*\r\nDevice%2[^\r\n]*\r\n\r\n")
                                        .arg(QRegularExpression::escape(title), sep));
    const QRegularExpressionMatch match = header.match(text);
    if (!match.hasMatch())
        return "no export header: " + bytes.left(200);
    return (hasBom ? bom : QByteArray()) + text.mid(match.capturedLength()).toUtf8();
}
