#include "settings/programoptions.h"

#include "core/apppath.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {
const QString LowVoltageKey = QStringLiteral("BusMap/LowVoltage");
const QString MainWindowGeometryKey = QStringLiteral("MainWindow/Geometry");

QSettings OptionsFile()
{
    return QSettings(OptionsFilePath(), QSettings::IniFormat);
}

double RoundedToDecimals(double volts)
{
    const double scale = std::pow(10.0, LowVoltageDecimals);
    return std::round(volts * scale) / scale;
}
}

QString OptionsFilePath()
{
    return AppPath() + QStringLiteral("Options.ini");
}

double LowVoltageThreshold()
{
    bool ok = false;
    const double volts = OptionsFile().value(LowVoltageKey).toString().toDouble(&ok);
    if (!ok || !(volts >= MinLowVoltage && volts <= MaxLowVoltage))
        return DefaultLowVoltage;
    return RoundedToDecimals(volts);
}

bool SetLowVoltageThreshold(double volts)
{
    const double stored = std::isfinite(volts) ? std::clamp(RoundedToDecimals(volts), MinLowVoltage, MaxLowVoltage)
                                               : DefaultLowVoltage;
    QSettings file = OptionsFile();
    file.setValue(LowVoltageKey, QString::number(stored, 'f', LowVoltageDecimals));
    file.sync();
    return file.status() == QSettings::NoError;
}

QByteArray MainWindowGeometry()
{
    return QByteArray::fromBase64(OptionsFile().value(MainWindowGeometryKey).toString().toLatin1());
}

bool SetMainWindowGeometry(const QByteArray &geometry)
{
    QSettings file = OptionsFile();
    file.setValue(MainWindowGeometryKey, QString::fromLatin1(geometry.toBase64()));
    file.sync();
    return file.status() == QSettings::NoError;
}
