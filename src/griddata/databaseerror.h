#pragma once
// The data error of the in-memory tables: a refused value, a wrong table state, an unknown
// field. Its text is meant for the user as it stands.

#include <QString>
#include <stdexcept>

class EDatabaseError : public std::runtime_error
{
public:
    explicit EDatabaseError(const QString &message)
        : std::runtime_error(message.toStdString()), FMessage(message)
    {
    }

    const QString &Message() const { return FMessage; }

private:
    QString FMessage;
};

// The platform's own texts for table misuse, shared by the dataset and its fields.
namespace DataSetTexts {
inline const char *const Closed = "Cannot perform this operation on a closed dataset";
inline const char *const Open = "Cannot perform this operation on an open dataset";
inline const char *const Empty = "Cannot perform this operation on an empty dataset";
inline const char *const NotEditing = "Dataset not in edit or insert mode";
inline const char *const FieldNotFound = "Field '%1' not found";
inline const char *const DuplicateField = "Duplicate field name '%1'";
inline const char *const FieldOwned = "Field '%1' already belongs to a dataset";
inline const char *const FieldRequired = "Field '%1' must have a value";
inline const char *const FieldReadOnly = "Field '%1' cannot be modified";
inline const char *const NoDataSet = "Field '%1' has no dataset";
inline const char *const InvalidValue = "'%1' is not a valid %2 value for field '%3'";
} // namespace DataSetTexts
