#pragma once
// How a device operation fails: the catalogue key of the message that tells the user, and
// for write-type commands the success code the device returned instead of "1", when a
// reply came back. Operations never show a window; the page maps this to its message.

#include <QString>

#include <exception>
#include <optional>

class EOperationFailure : public std::exception
{
public:
    explicit EOperationFailure(QString key, std::optional<quint8> code = std::nullopt)
        : FKey(std::move(key)), FCode(code) {}

    const char *what() const noexcept override { return "device operation failed"; }

    // Catalogue key, for example "APP_DownloadFail".
    const QString &Key() const { return FKey; }
    // The returned success code byte, when a success reply with another code came back.
    const std::optional<quint8> &Code() const { return FCode; }

private:
    QString FKey;
    std::optional<quint8> FCode;
};

// The message for failure in the current language: the catalogue text, followed by
// " Code:" and the code as two upper-case hexadecimal digits when there is one.
QString FailureText(const EOperationFailure &failure);
