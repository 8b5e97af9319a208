#pragma once
// Texts from language files are data, never format strings.

#include <QString>

// text with every "%d" replaced by value in decimal; any other '%' stays as it stands.
QString FormatText(const QString &text, int value);
