#pragma once
// A 32-bit millisecond tick from a monotonic clock; it wraps around after about 49.7 days.

#include <QtGlobal>

quint32 GetTickCount();

// Tests move the tick close to its wrap-around: the offset is added to every reading.
void SetTickOffset(quint32 offset);
