#pragma once
// How a device operation fails: the catalogue key of the message that tells the user, and
// for write-type commands the success code the device returned instead of "1", when a
// reply came back. Operations never show a window; the page maps this to its message.

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

class EOperationFailure : public std::exception
{
public:
    explicit EOperationFailure(QString key, std::optional<quint8> code = std::nullopt)
        : FKey(std::move(key)), FCode(code) {}
    // A failure about named things: the catalogue keys of their captions.
    EOperationFailure(QString key, QStringList namedKeys) : FKey(std::move(key)), FNamedKeys(std::move(namedKeys)) {}

    const char *what() const noexcept override { return "device operation failed"; }

    // Catalogue key, for example "APP_DownloadFail".
    const QString &Key() const { return FKey; }
    // The returned success code byte, when a success reply with another code came back.
    const std::optional<quint8> &Code() const { return FCode; }
    // The catalogue keys of what the message is about (the captions of controls).
    const QStringList &NamedKeys() const { return FNamedKeys; }

private:
    QString FKey;
    std::optional<quint8> FCode;
    QStringList FNamedKeys;
};

// The message for failure in the current language: the catalogue text, followed by
// " Code:" and the code as two upper-case hexadecimal digits when there is one, and the
// texts of the named keys on a line of their own, separated by commas.
QString FailureText(const EOperationFailure &failure);
