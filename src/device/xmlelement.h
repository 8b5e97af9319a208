#pragma once
// A read-only element tree of an XML file from outside the program. Parsing refuses
// DTDs (and so every entity declaration), deep nesting and oversized input.

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

struct TXmlElement
{
    QString Name;
    std::vector<std::pair<QString, QString>> Attributes; // in document order
    std::vector<TXmlElement> Children;                   // child elements in document order

    // The first child element of that name, or nullptr.
    const TXmlElement *Child(const QString &name) const;
    // The value of an attribute, or nothing when it is missing.
    std::optional<QString> Attribute(const QString &name) const;
};

// The document element of an XML document; EXmlError when it is not well-formed or not
// accepted. Encoding: byte-order mark, declaration, or UTF-16 without a mark.
TXmlElement ParseXml(const QByteArray &bytes);

// ParseXml of a file; EFileAccessError when it cannot be read.
TXmlElement ReadXmlFile(const QString &path);

// Attribute reading for the file formats: a missing attribute or a text that is not a whole
// number throws EAttributeError naming the attribute.
QString RequiredAttribute(const TXmlElement &element, const QString &name);
qint32 RequiredIntAttribute(const TXmlElement &element, const QString &name);
