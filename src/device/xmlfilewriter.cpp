#include "device/xmlfilewriter.h"

#include "device/devicefileerror.h"

#include <QSaveFile>
#include <QStringEncoder>

TXmlFileWriter::TXmlFileWriter(TXmlFileEncoding encoding)
    // The declaration is put in by hand: the stream writer would put a line break before it.
    : FEncoding(encoding),
      FDocument(encoding == TXmlFileEncoding::Utf16LE ? QStringLiteral(R"(<?xml version="1.0" encoding="Unicode"?>)")
                                                      : QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)")),
      FXml(&FDocument)
{
    FXml.setAutoFormatting(true);
}

namespace {

// XML 1.0 carries tab, line feed and carriage return of the control characters, and no
// half of a surrogate pair on its own.
bool XmlCarries(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

void TXmlFileWriter::WriteText(const QString &name, const QString &value, const QString &where)
{
    if (FUncarried.isEmpty() && !XmlCarries(value))
        FUncarried = where.isEmpty() ? name : where + u' ' + name;
    FXml.writeAttribute(name, value);
}

void TXmlFileWriter::SaveTo(const QString &path)
{
    FXml.writeEndDocument();
    // The writer drops characters XML cannot carry and flags it; such a file would not
    // hold what the program has, so it is not written.
    if (!FUncarried.isEmpty())
        throw EFileAccessError(QStringLiteral("Cannot save %1: %2 holds a character that an XML file cannot carry")
                                   .arg(path, FUncarried));
    if (FXml.hasError())
        throw EFileAccessError(QStringLiteral("Cannot save %1: a text holds a character that an XML file cannot carry").arg(path));

    QStringEncoder encoder(FEncoding == TXmlFileEncoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf8,
                           FEncoding == TXmlFileEncoding::Utf16LE ? QStringConverter::Flag::WriteBom
                                                                  : QStringConverter::Flag::Default);
    const QByteArray bytes = encoder.encode(FDocument);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EFileAccessError(QStringLiteral("Cannot save %1: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EFileAccessError(QStringLiteral("Cannot save %1: %2").arg(path, file.errorString()));
}
