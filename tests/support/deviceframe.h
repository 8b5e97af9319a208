#pragma once
// Frames as the door station builds them: its checksum covers the escaped payload.

#include <QByteArray>
#include <QtGlobal>

QByteArray BuildDeviceFrame(quint8 code, const QByteArray &payload);
