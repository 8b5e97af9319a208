#include "bus/busportfactory.h"

#include "bus/networkbusport.h"
#include "bus/serialbusport.h"

std::unique_ptr<TBusPort> MakeBusPort(const TBusPortChoice &choice, const QString &portFolder, quint32 baud,
                                      TWakeSignal *wake)
{
    std::unique_ptr<TBusPort> port;
    if (choice.IsNetwork())
        port = std::make_unique<TNetworkBusPort>(choice, baud, wake);
    else
        port = std::make_unique<TSerialBusPort>();
    ConfigureBusPort(*port, choice, portFolder, baud);
    return port;
}

void ConfigureBusPort(TBusPort &port, const TBusPortChoice &choice, const QString &portFolder, quint32 baud)
{
    if (auto *network = dynamic_cast<TNetworkBusPort *>(&port)) {
        network->SetBaud(baud);
        return;
    }
    auto *serial = dynamic_cast<TSerialBusPort *>(&port);
    if (!serial)
        return;
    serial->SetPortFolder(portFolder);
    serial->SetComPort(quint8(qBound(0, choice.ComPort, 255)));
    serial->SetDevicePath(choice.Kind == TBusPortKind::DevicePath ? choice.DevicePath : QString());
    serial->SetBaud(baud);
}
