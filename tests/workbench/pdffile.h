#pragma once
// Looking into the PDF files the reports write: their pages and their drawing operators.

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QSet>

inline int PdfPageCount(const QByteArray &pdf)
{
    return int(pdf.count("/Type /Page\n")) + int(pdf.count("/Type /Page\r")) + int(pdf.count("/Type /Page ")) +
           int(pdf.count("/Type /Page/")) + int(pdf.count("/Type /Page>"));
}

// Every stream of a PDF in file order, unpacked where it is compressed (Flate).
inline QList<QByteArray> PdfStreams(const QByteArray &pdf)
{
    QList<QByteArray> streams;
    qsizetype from = 0;
    while (true) {
        const qsizetype keyword = pdf.indexOf("stream", from);
        if (keyword < 0)
            break;
        qsizetype begin = keyword + 6;
        if (pdf.mid(begin, 2) == "\r\n")
            begin += 2;
        else if (pdf.mid(begin, 1) == "\n")
            begin += 1;
        else {
            from = begin; // the end of "endstream"
            continue;
        }
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0)
            break;
        const QByteArray data = pdf.mid(begin, end - begin);
        const qsizetype dictionary = pdf.lastIndexOf("<<", keyword);
        if (dictionary < 0 || !pdf.mid(dictionary, keyword - dictionary).contains("/FlateDecode")) {
            streams.append(data);
            from = end + 9;
            continue;
        }
        // qUncompress wants the unpacked size in front; a generous guess will do.
        const quint32 guess = quint32(data.size()) * 64 + 65536;
        QByteArray sized;
        for (int shift = 24; shift >= 0; shift -= 8)
            sized.append(char((guess >> shift) & 0xFF));
        const QByteArray unpacked = qUncompress(sized + data);
        streams.append(unpacked.isEmpty() ? data : unpacked);
        from = end + 9;
    }
    return streams;
}

// The colours the drawing operators fill with ("r g b scn"), as written.
inline QSet<QByteArray> PdfFillColours(const QByteArray &content)
{
    static const QRegularExpression fill(QStringLiteral("(?:^|\\s)([0-9.]+ [0-9.]+ [0-9.]+) scn"));
    QSet<QByteArray> colours;
    for (const QRegularExpressionMatch &match : fill.globalMatch(QString::fromLatin1(content)))
        colours.insert(match.captured(1).toLatin1());
    return colours;
}
