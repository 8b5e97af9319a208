#pragma once
// The picture of a door station on the information page, drawn rather than shipped.

#include <QPixmap>

QPixmap DoorStationPicture();
