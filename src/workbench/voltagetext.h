#pragma once
// How the information page shows the door station's supply voltage.

#include <QString>

// Volts with two decimals ("%5.2f") and the unit; APP_Unknown when there is no reading (0
// or below).
QString WorkVoltageText(long double volts);
