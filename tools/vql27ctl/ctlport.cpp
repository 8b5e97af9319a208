/*
 * Resolves --port into a TPortChoice, starts a TRS485CommThread on it inside a TCtlBus, and polls
 * the TBusDeviceLink until a station links, a signal comes, the port turns out busy, or the wait
 * runs out. WaitForStation then turns that outcome into a keyed TCtlError. OpenStationOnBus runs
 * these steps in order: a new bus, the port choice, the start, then the wait. The returned link
 * points into the bus, so the bus must outlive it.
 */
#include "ctlport.h"

#include "ctlinterrupt.h"

#include "bus/portlock.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "settings/portdescription.h"
#include "settings/programoptions.h"
#include "settings/settings.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace {
constexpr int LinkPollMs = 20;
}

std::optional<int> PortNumberOf(const QString &argument)
{
    // "3", "COM3" and "com3" all match; "COM0" and "COM256" match the pattern but fail the range
    // check, and "1000" fails the pattern itself.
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
                                      QString &error)
{
    // Without --port, a network server from the program's options takes precedence over the COM
    // number from the settings.
    if (argument.isEmpty()) {
        if (const TNetworkPortOption network = NetworkPortOption(); network.InUse) {
            const TBusPortChoice server = NetworkPortChoice(network.Kind, network.Host, network.Port);
            return TPortChoice{server, portsFolder, BusPortText(server)};
        }
        return TPortChoice{ComPortChoice(settingsPort), portsFolder, QStringLiteral("COM%1").arg(settingsPort)};
    }
    if (const std::optional<int> number = PortNumberOf(argument))
        return TPortChoice{ComPortChoice(*number), portsFolder, QStringLiteral("COM%1").arg(*number)};
    const std::optional<TBusPortChoice> parsed = ParseBusPort(argument);
    // A network address is accepted here without contacting it; whether it answers is found out
    // when the thread connects.
    if (parsed && parsed->IsNetwork())
        return TPortChoice{*parsed, portsFolder, BusPortText(*parsed)};
    // Anything else must be a device path that starts with '/' and exists now; a missing
    // "/dev/ttyUSB9" gives the CTL_NoSuchPort message.
    if (!parsed || parsed->Kind != TBusPortKind::DevicePath || !argument.startsWith(u'/')
        || !QFileInfo::exists(argument)) {
        error = FillPlaceholders(Text(u"CTL_NoSuchPort"), {argument});
        return std::nullopt;
    }
    return TPortChoice{*parsed, portsFolder, argument};
}

TDeviceLink *OpenStationOnBus(std::unique_ptr<TCtlBus> &bus, const QString &argument, int settingsPort,
                              const QString &portsFolder, int waitMs, TCtlError &why)
{
    // The caller's previous bus is replaced at once, even when no port can be chosen below.
    bus = std::make_unique<TCtlBus>();
    const std::optional<TPortChoice> choice = ChoosePort(argument, settingsPort, portsFolder, why.Message);
    if (!choice) {
        why.Key = QStringLiteral("CTL_NoSuchPort");
        return nullptr;
    }
    bus->Start(*choice);
    why = bus->WaitForStation(waitMs);
    // A link is returned only when WaitForStation left the key empty.
    return why.Key.isEmpty() ? &bus->Link() : nullptr;
}

TCtlBus::~TCtlBus()
{
    if (!FThread)
        return;
    // The link drops its pointer to the thread before the thread is terminated and destroyed.
    FLink.SetThread(nullptr);
    FThread->Terminate();
    // Destruction waits for the loop to end and closes the port.
    FThread.reset();
}

void TCtlBus::Start(const TPortChoice &port)
{
    FPort = port;
    // The thread is built on the link's channel and configured before the link learns of it and
    // before it starts.
    FThread = std::make_unique<TRS485CommThread>(port.Folder, FLink.Channel());
    FThread->SetPort(port.Port);
    FThread->SetBaud(BusBaudRate);
    FLink.SetThread(FThread.get());
    FThread->start();
}

bool TCtlBus::PortBusy() const
{
    return FThread && !FThread->Connected() && FThread->PortStatus().Failure == TPortFailure::Busy;
}

TCtlError TCtlBus::WaitForStation(int waitMs)
{
    // The loop below polls every LinkPollMs (20 ms), so a waitMs of 5000 allows about 250 polls.
    QElapsedTimer waited;
    waited.start();
    // A signal ends the wait too, and so does a port another program holds: waiting would
    // not free it.
    while (!FLink.DeviceLinked() && waited.elapsed() < waitMs && !InterruptFlag().load() && !PortBusy())
        QThread::msleep(LinkPollMs);
    if (FLink.DeviceLinked())
        return {};
    // A busy port is reported before the generic port failure, so the message can name the process
    // holding the device when SerialDeviceHolder finds one.
    if (PortBusy()) {
        const qint64 holder = SerialDeviceHolder(FThread->PortStatus().Target.DeviceName);
        return {QStringLiteral("CTL_PortInUse"),
                holder > 0 ? FillPlaceholders(Text(u"CTL_PortInUse"), {FPort.Shown, QString::number(holder)})
                           : FillPlaceholders(Text(u"CTL_PortInUseUnknown"), {FPort.Shown})};
    }
    if (!FThread->Connected()) {
        const TPortStatus status = FThread->PortStatus();
        const QString key = QStringLiteral("port");
        if (status.Failure != TPortFailure::None) {
            if (FPort.Port.IsNetwork())
                return {key, DescribeNetworkTest(FPort.Port, status)};
            if (FPort.Port.Kind == TBusPortKind::ComNumber)
                return {key, DescribeComPort(FPort.Port.ComPort, FPort.Folder, FThread.get())};
            return {key, FPort.Shown + QStringLiteral(": ") + DescribePortFailure(status)};
        }
    }
    // The bus answered and a device type was read but no device linked, so the answer came from
    // another model.
    if (FLink.BusLinked() && !FLink.DeviceType().isEmpty())
        return {QStringLiteral("CTL_OtherModel"), FillPlaceholders(Text(u"CTL_OtherModel"), {FPort.Shown, FLink.DeviceType()})};
    // The shown wait rounds up to whole seconds: 1500 ms appears as 2 and 5000 ms as 5.
    return {QStringLiteral("CTL_NoStation"),
            FillPlaceholders(Text(u"CTL_NoStation"), {FPort.Shown, QString::number((waitMs + 999) / 1000)})};
}
