/*
 * Turns XML bytes, or a file's bytes, into a tree of TXmlElement values and reads required
 * attributes from that tree, reporting every failure as an exception. ReadXmlFile opens the file,
 * checks its size and reads it, then passes the bytes to ParseXml. ParseXml walks a
 * QXmlStreamReader's tokens and builds elements under a stack of pointers to the elements still
 * open. It refuses document type declarations, depth past 64 and more than 250000 elements.
 * RequiredAttribute and RequiredIntAttribute build on TXmlElement::Attribute for the file formats'
 * readers.
 */
#include "device/xmlelement.h"

#include "core/boundedread.h"
#include "device/devicefileerror.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {
// The program's files hold a few thousand elements at most, four levels deep.
constexpr qint64 MaxXmlFileSize = 16 * 1024 * 1024;
constexpr int MaxDepth = 64;
constexpr int MaxElements = 250000;

// UTF-16 without a byte-order mark, told by its first character '<' (XML's own rule).
QByteArray WithUtf16Mark(const QByteArray &bytes)
{
    // The byte-order mark is picked by which byte of the two-byte '<' is zero, so the reader
    // decodes the text as UTF-16 in that order; any other start passes unchanged.
    if (bytes.startsWith(QByteArrayLiteral("<\0?\0")))
        return QByteArrayLiteral("\xFF\xFE") + bytes;
    if (bytes.startsWith(QByteArrayLiteral("\0<\0?")))
        return QByteArrayLiteral("\xFE\xFF") + bytes;
    return bytes;
}

// An attribute text as quoted in a message: a huge one is cut.
QString Quoted(const QString &text)
{
    // For example, a 100-character text shows as its first 40 characters followed by "...".
    constexpr qsizetype MaxShown = 40;
    return text.size() <= MaxShown ? text : text.left(MaxShown) + QStringLiteral("...");
}

// Because the function is [[noreturn]], the DTD case that calls it needs no break.
[[noreturn]] void Fail(const QXmlStreamReader &reader, const QString &message)
{
    throw EXmlError(QStringLiteral("%1 (line %2, column %3)")
                        .arg(message)
                        .arg(reader.lineNumber())
                        .arg(reader.columnNumber()));
}
}

// The scan is linear, so when names repeat, the first match in document order wins.
const TXmlElement *TXmlElement::Child(const QString &name) const
{
    for (const TXmlElement &child : Children) {
        if (child.Name == name)
            return &child;
    }
    return nullptr;
}

std::optional<QString> TXmlElement::Attribute(const QString &name) const
{
    // Names are stored as their qualified names, so a prefixed attribute must be asked for with
    // its prefix.
    for (const auto &[attributeName, value] : Attributes) {
        if (attributeName == name)
            return value;
    }
    return std::nullopt;
}

TXmlElement ParseXml(const QByteArray &bytes)
{
    // This check runs before any parsing, so ReadXmlFile's bytes and direct callers meet the same
    // limit.
    if (bytes.size() > MaxXmlFileSize)
        throw EXmlError(QStringLiteral("The file is too large (%1 bytes)").arg(bytes.size()));

    QXmlStreamReader reader(WithUtf16Mark(bytes));
    // The root lives in an optional so that the first start element can be moved in and its
    // address pushed onto open.
    std::optional<TXmlElement> root;
    // Open elements, outermost first. A pointer stays valid while its element is open:
    // its parent gets no further child until it is closed.
    std::vector<TXmlElement *> open;
    int elementCount = 0;

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            Fail(reader, QStringLiteral("Document type declarations are not accepted"));
        case QXmlStreamReader::StartElement: {
            // With 64 elements already open, the new one would be the 65th level, so it is
            // refused.
            if (int(open.size()) >= MaxDepth)
                Fail(reader, QStringLiteral("Elements are nested too deeply"));
            // The counter counts every start element in the document, not only the open ones.
            if (++elementCount > MaxElements)
                Fail(reader, QStringLiteral("The document has too many elements"));
            TXmlElement element;
            element.Name = reader.name().toString();
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                element.Attributes.emplace_back(attribute.qualifiedName().toString(), attribute.value().toString());
            if (open.empty()) {
                root = std::move(element);
                open.push_back(&*root);
            } else {
                open.back()->Children.push_back(std::move(element));
                // The newly added child becomes the parent of whatever starts next, until its end
                // tag pops it.
                open.push_back(&open.back()->Children.back());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        default:
            break;
        }
    }
    // When the reader hits an error, atEnd ends the loop, and the error is reported here with its
    // position.
    if (reader.hasError())
        Fail(reader, reader.errorString());
    if (!root)
        throw EXmlError(QStringLiteral("The document has no element"));
    return std::move(*root);
}

TXmlElement ReadXmlFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileAccessError(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    if (file.size() > MaxXmlFileSize)
        throw EXmlError(QStringLiteral("The file is too large (%1 bytes)").arg(file.size()));
    // ReadAtMost bounds the read by the same limit as the size check above.
    const QByteArray bytes = ReadAtMost(file, MaxXmlFileSize);
    if (file.error() != QFileDevice::NoError)
        throw EFileAccessError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return ParseXml(bytes);
}

QString RequiredAttribute(const TXmlElement &element, const QString &name)
{
    std::optional<QString> value = element.Attribute(name);
    if (!value)
        throw EAttributeError(name, QStringLiteral("The attribute %1 of %2 is missing").arg(name, element.Name));
    return std::move(*value);
}

qint32 RequiredIntAttribute(const TXmlElement &element, const QString &name)
{
    const QString text = RequiredAttribute(element, name);
    bool ok = false;
    // In base 10, "600" gives 600, while "6.5", an empty text or a value outside qint32 sets ok to
    // false.
    const qint32 value = text.toInt(&ok, 10);
    if (!ok)
        throw EAttributeError(name, QStringLiteral("The attribute %1 of %2: '%3' is not a valid integer value")
                                        .arg(name, element.Name, Quoted(text)));
    return value;
}
