#include "bus/comportresolver.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>
#include <utility>

namespace {
bool IsAdapter(const TSerialPortEntry &port)
{
    return port.HasUsbIds || port.PortName.startsWith(QLatin1String("ttyUSB"))
           || port.PortName.startsWith(QLatin1String("ttyACM"));
}

// "ttyUSB10" -> ("ttyUSB", 10); a name without trailing digits has number -1.
std::pair<QString, qint64> NameAndNumber(const QString &name)
{
    qsizetype digitsFrom = name.size();
    while (digitsFrom > 0 && name.at(digitsFrom - 1).isDigit())
        --digitsFrom;
    const QString digits = name.mid(digitsFrom);
    return {name.left(digitsFrom), digits.isEmpty() ? -1 : digits.left(18).toLongLong()};
}

std::vector<TSerialPortEntry> SystemSerialPorts()
{
    std::vector<TSerialPortEntry> ports;
    // The system's list holds only on-board ports that have hardware behind them.
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports.push_back({info.systemLocation(), info.portName(), info.description(),
                         info.hasVendorIdentifier() && info.hasProductIdentifier()});
    return ports;
}
}

void SortSerialPorts(std::vector<TSerialPortEntry> &ports)
{
    std::stable_sort(ports.begin(), ports.end(), [&](const TSerialPortEntry &a, const TSerialPortEntry &b) {
        if (IsAdapter(a) != IsAdapter(b))
            return IsAdapter(a);
        return NameAndNumber(a.PortName) < NameAndNumber(b.PortName);
    });
}

TComPortTarget ResolveComPort(int comPortNum, const QString &portFolder)
{
    if (comPortNum < 1)
        return {};
    const QString portName = QStringLiteral("COM%1").arg(comPortNum);
#ifdef Q_OS_WIN
    Q_UNUSED(portFolder);
    return {QStringLiteral("\\\\.\\") + portName, TComPortSource::WindowsName, {}};
#else
    if (!portFolder.isEmpty()) {
        const QString link = QDir(portFolder).filePath(portName);
        // A link to a vanished device still names the port: opening it then reports why.
        if (QFileInfo(link).exists() || QFileInfo(link).isSymLink())
            return {link, TComPortSource::PortLink, {}};
    }
    std::vector<TSerialPortEntry> ports = SystemSerialPorts();
    SortSerialPorts(ports);
    if (size_t(comPortNum) > ports.size())
        return {};
    const TSerialPortEntry &port = ports[size_t(comPortNum) - 1];
    return {port.SystemLocation, TComPortSource::SystemPort, port.Description};
#endif
}
