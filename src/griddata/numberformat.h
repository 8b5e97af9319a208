#pragma once
// Number pictures for display texts: "0" is a digit always shown, "#" a digit shown when
// significant, "," groups thousands, "." starts the decimals, text in quotes and any other
// character is kept as it is. Up to three sections separated by ";" apply to positive,
// negative (shown without its sign) and zero values. Literal text goes before the number
// when it stands before the first digit, after it otherwise.

#include <QString>

QString FormatNumber(const QString &format, double value);
