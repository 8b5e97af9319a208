#include "device/devicefileerror.h"

#include "i18n/textcatalogue.h"

EFileError::EFileError(const QString &textKey, const QString &message)
    : std::runtime_error((textKey.isEmpty() ? message : textKey + QStringLiteral(": ") + message).toStdString()),
      FTextKey(textKey),
      FMessage(message)
{
}

QString EFileError::UserText() const
{
    return FTextKey.isEmpty() ? FMessage : Text(FTextKey);
}

EInvalidFile::EInvalidFile(const QString &detail) : EFileError(QStringLiteral("APP_InvalidFile"), detail) {}

EAttributeError::EAttributeError(const QString &attribute, const QString &message)
    : EFileError({}, message), FAttribute(attribute)
{
}
