#pragma once
// Errors of reading and writing the program's files (project, card and settings files).
// Each carries either a catalogue key or a message of its own (the XML parser's, the file
// system's), so that the UI can show it with the message helpers.

#include <QString>

#include <stdexcept>

class EFileError : public std::runtime_error
{
public:
    // The catalogue key of the text to show; empty when Message is to be shown as it stands.
    const QString &TextKey() const { return FTextKey; }
    // A message of its own (or, with a TextKey, a detail for the log).
    const QString &Message() const { return FMessage; }
    // What the user sees: the catalogue text of TextKey, else Message.
    QString UserText() const;

protected:
    EFileError(const QString &textKey, const QString &message);

private:
    QString FTextKey;
    QString FMessage;
};

// The file is readable XML but not a file of the expected kind ("Invalid file").
class EInvalidFile : public EFileError
{
public:
    explicit EInvalidFile(const QString &detail);
};

// The XML parser rejected the file (or it holds what the program does not accept: a DTD,
// too deep a nesting, too large a size).
class EXmlError : public EFileError
{
public:
    explicit EXmlError(const QString &message) : EFileError({}, message) {}
};

// An attribute is missing or does not hold a whole number.
class EAttributeError : public EFileError
{
public:
    EAttributeError(const QString &attribute, const QString &message);
    const QString &Attribute() const { return FAttribute; }

private:
    QString FAttribute;
};

// The file could not be opened, read or written.
class EFileAccessError : public EFileError
{
public:
    explicit EFileAccessError(const QString &message) : EFileError({}, message) {}
};
