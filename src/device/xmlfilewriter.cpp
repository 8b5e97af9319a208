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

void TXmlFileWriter::SaveTo(const QString &path)
{
    FXml.writeEndDocument();
    // The writer drops characters XML cannot carry and flags it; such a file would not
    // hold what the program has, so it is not written.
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
