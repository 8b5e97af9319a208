#include "ctlport.h"

#include "ctlinterrupt.h"

#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "settings/portdescription.h"
#include "settings/programoptions.h"
#include "settings/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace {
constexpr int LinkPollMs = 20;
}

std::optional<int> PortNumberOf(const QString &argument)
{
    static const QRegularExpression number(QStringLiteral("^(?:[Cc][Oo][Mm])?([0-9]{1,3})$"));
    const QRegularExpressionMatch match = number.match(argument);
    if (!match.hasMatch())
        return std::nullopt;
    const int value = match.captured(1).toInt();
    if (value < 1 || value > 255)
        return std::nullopt;
    return value;
}

std::optional<TPortChoice> ChoosePort(const QString &argument, int settingsPort, const QString &portsFolder,
                                      const QString &linkFolder, QString &error)
{
    if (argument.isEmpty()) {
        if (const TNetworkPortOption network = NetworkPortOption(); network.InUse) {
            const TBusPortChoice server = NetworkPortChoice(network.Kind, network.Host, network.Port);
            return TPortChoice{0, portsFolder, BusPortText(server), server};
        }
        return TPortChoice{settingsPort, portsFolder, QStringLiteral("COM%1").arg(settingsPort), std::nullopt};
    }
    if (const std::optional<int> number = PortNumberOf(argument))
        return TPortChoice{*number, portsFolder, QStringLiteral("COM%1").arg(*number), std::nullopt};
    if (const std::optional<TBusPortChoice> parsed = ParseBusPort(argument); parsed && parsed->IsNetwork())
        return TPortChoice{0, portsFolder, BusPortText(*parsed), *parsed};
    if (!argument.startsWith(u'/') || argument.contains(QStringLiteral("://")) || !QFileInfo::exists(argument)) {
        error = FillPlaceholders(Text(u"CTL_NoSuchPort"), {argument});
        return std::nullopt;
    }
    const QString link = QDir(linkFolder).filePath(QStringLiteral("COM1"));
    QFile::remove(link);
    if (linkFolder.isEmpty() || !QFile::link(argument, link)) {
        error = FillPlaceholders(Text(u"CTL_NoSuchPort"), {argument});
        return std::nullopt;
    }
    return TPortChoice{1, linkFolder, argument, std::nullopt};
}

TDeviceLink *OpenStationOnBus(std::unique_ptr<TCtlBus> &bus, const QString &argument, int settingsPort,
                              const QString &portsFolder, int waitMs, QString &why)
{
    bus = std::make_unique<TCtlBus>();
    const std::optional<TPortChoice> choice = ChoosePort(argument, settingsPort, portsFolder, bus->LinkFolder(), why);
    if (!choice)
        return nullptr;
    bus->Start(*choice);
    why = bus->WaitForStation(waitMs);
    return why.isEmpty() ? &bus->Link() : nullptr;
}

TCtlBus::~TCtlBus()
{
    if (!FThread)
        return;
    FLink.SetThread(nullptr);
    FThread->Terminate();
    // Destruction waits for the loop to end and closes the port.
    FThread.reset();
}

void TCtlBus::Start(const TPortChoice &port)
{
    FPort = port;
    FThread = std::make_unique<TRS485CommThread>(port.Folder, FLink.Channel());
    if (port.Network)
        FThread->SetPort(*port.Network);
    else
        FThread->SetComPort(port.Number);
    FThread->SetBaud(BusBaudRate);
    FLink.SetThread(FThread.get());
    FThread->start();
}

QString TCtlBus::WaitForStation(int waitMs)
{
    QElapsedTimer waited;
    waited.start();
    // Ctrl-C ends the wait too.
    while (!FLink.DeviceLinked() && waited.elapsed() < waitMs && !InterruptFlag().load())
        QThread::msleep(LinkPollMs);
    if (FLink.DeviceLinked())
        return QString();
    if (!FThread->Connected()) {
        const TPortStatus status = FThread->PortStatus();
        if (status.Failure != TPortFailure::None)
            return FPort.Network ? DescribeNetworkTest(*FPort.Network, status)
                                 : DescribeComPort(FPort.Number, FPort.Folder, FThread.get());
    }
    if (FLink.BusLinked() && !FLink.DeviceType().isEmpty())
        return FillPlaceholders(Text(u"CTL_OtherModel"), {FPort.Shown, FLink.DeviceType()});
    return FillPlaceholders(Text(u"CTL_NoStation"), {FPort.Shown, QString::number((waitMs + 999) / 1000)});
}
