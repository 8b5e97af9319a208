#pragma once
// Writes an indented XML document so that the target file is replaced only by a complete
// document: a failed save leaves the old file as it was.

#include <QString>
#include <QXmlStreamWriter>

enum class TXmlFileEncoding
{
    Utf16LE, // byte-order mark and the declaration's encoding "Unicode"
    Utf8,
};

class TXmlFileWriter
{
public:
    // Starts the document with its declaration; child elements are indented.
    explicit TXmlFileWriter(TXmlFileEncoding encoding);

    QXmlStreamWriter &Xml() { return FXml; }

    // Writes a text attribute. One holding a character XML cannot carry (a control
    // character, say) is remembered with where (a row, for example), and SaveTo names it.
    void WriteText(const QString &name, const QString &value, const QString &where = QString());

    // Ends the document and replaces the file at path with it (through a temporary file).
    // EFileAccessError when the file cannot be written, or when a text holds a character
    // that XML cannot carry (nothing is written then either; the message names the first
    // such attribute written by WriteText).
    void SaveTo(const QString &path);

private:
    TXmlFileEncoding FEncoding;
    QString FDocument;
    QXmlStreamWriter FXml;
    QString FUncarried; // the first attribute with a character XML cannot carry
};
