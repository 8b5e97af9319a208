#pragma once
// The fuzz input as the bytes the tool's readers take.

#include <QByteArray>

#include <cstddef>
#include <cstdint>

inline QByteArray FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}
