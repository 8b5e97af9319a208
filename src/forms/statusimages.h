#pragma once
// The four pictures of the main window's status panels, drawn here so that they stay crisp
// at any screen scale: 0 port open, 1 port closed, 2 device linked, 3 no device linked.

#include <QList>
#include <QPixmap>

enum TStatusImage { siPortOpen = 0, siPortClosed = 1, siDeviceLinked = 2, siNoDevice = 3 };

// The four images, each size x size logical pixels at the given device pixel ratio.
QList<QPixmap> CreateStatusImages(int size, qreal devicePixelRatio = 1.0);
