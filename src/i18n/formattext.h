#pragma once
// Texts from language files are data, never format strings.

#include <QString>
#include <QStringList>

// text with every "%d" replaced by value in decimal; any other '%' stays as it stands.
QString FormatText(const QString &text, int value);

// text with "%1" to "%9" replaced by values[0] to values[8] in one pass (a value's own '%'
// is never read as a placeholder); a number without a value, and any other '%', stay.
QString FillPlaceholders(const QString &text, const QStringList &values);
