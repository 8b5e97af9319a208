#pragma once
// Turns the bytes of a text file into text, the way the language files are read.

#include <QByteArray>
#include <QString>
#include <QStringList>

// A byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE. Without one the bytes are
// UTF-8 when they are valid UTF-8, else 8-bit text in the ANSI code page.
QString DecodeTextFile(const QByteArray &bytes);

// Lines separated by CR, LF or CR LF; a final line break adds no empty line.
QStringList SplitTextLines(const QString &text);
