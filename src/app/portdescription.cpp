#include "app/portdescription.h"

#include "settings/settings.h"
#include "bus/networkbusport.h"
#include "bus/serialbusport.h"
#include "bus/rs485commthread.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

#include <QFileInfo>

namespace {
QString TargetText(const TComPortTarget &target)
{
    switch (target.Source) {
    case TComPortSource::PortLink: {
        const QFileInfo link(target.DeviceName);
        const QString shown = QStringLiteral("ports/") + link.fileName();
        return link.isSymLink() ? shown + QStringLiteral(" \u2192 ") + link.symLinkTarget() : shown;
    }
    case TComPortSource::SystemPort:
        return target.Description.isEmpty() ? target.DeviceName
                                            : target.DeviceName + QStringLiteral(" (") + target.Description + u')';
    case TComPortSource::WindowsName:
    case TComPortSource::DevicePath:
    case TComPortSource::Network:
    case TComPortSource::None:
        break;
    }
    return target.DeviceName;
}

QString FailureText(TPortFailure failure, const QString &errorText)
{
    switch (failure) {
    case TPortFailure::None:
        return Text(u"APP_PortAvailable");
    case TPortFailure::NoDevice:
        return Text(u"APP_PortNotPresent");
    case TPortFailure::Busy:
        return Text(u"APP_PortBusy");
    case TPortFailure::NoPermission:
        return Text(u"APP_PortNoPermission");
    case TPortFailure::Other:
    case TPortFailure::Refused:
    case TPortFailure::NoRoute:
    case TPortFailure::TimedOut:
    case TPortFailure::LineSettingsRefused:
        break;
    }
    return FillPlaceholders(Text(u"APP_PortCannotOpen"), {errorText});
}

QString Describe(int comPortNum, const TComPortTarget &target, const QString &state)
{
    return FillPlaceholders(Text(u"APP_PortState"), {QString::number(comPortNum), TargetText(target), state});
}
}

QString DescribeComPort(int comPortNum, const QString &portFolder, const TRS485CommThread *busThread)
{
    if (busThread && busThread->ComPort() == comPortNum) {
        const TPortStatus status = busThread->PortStatus();
        if (busThread->Connected())
            return Describe(comPortNum, status.Target, Text(u"APP_PortInUse"));
        if (status.Failure != TPortFailure::None && status.Target.Source != TComPortSource::None)
            return Describe(comPortNum, status.Target, FailureText(status.Failure, status.ErrorText));
    }

    TSerialBusPort probe;
    probe.SetComPort(quint8(comPortNum));
    probe.SetBaud(quint32(BusBaudRate));
    probe.SetPortFolder(portFolder);
    const bool opened = probe.Open();
    probe.Close();
    if (probe.Target().Source == TComPortSource::None)
        return FillPlaceholders(Text(u"APP_PortMissing"), {QString::number(comPortNum)});
    return Describe(comPortNum, probe.Target(), opened ? FailureText(TPortFailure::None, {})
                                                       : FailureText(probe.LastFailure(), probe.LastErrorText()));
}

QString DescribeNetworkLine(const TBusPortChoice &choice)
{
    return FillPlaceholders(Text(choice.Kind == TBusPortKind::Tcp ? u"APP_NetRawLine" : u"APP_NetRfc2217Line"),
                            {BusPortText(choice)});
}

QString DescribeNetworkTest(const TBusPortChoice &choice, const TPortStatus &status)
{
    const QString address = BusPortText(choice);
    switch (status.Failure) {
    case TPortFailure::None:
        return FillPlaceholders(Text(u"APP_NetConnected"), {address});
    case TPortFailure::Refused:
        return FillPlaceholders(Text(u"APP_NetRefused"), {address});
    case TPortFailure::NoRoute:
        return FillPlaceholders(Text(u"APP_NetNoRoute"), {address, status.ErrorText});
    case TPortFailure::TimedOut:
        return FillPlaceholders(Text(u"APP_NetTimedOut"), {address});
    case TPortFailure::LineSettingsRefused:
        return FillPlaceholders(Text(u"APP_NetLineRefused"), {address, status.ErrorText});
    case TPortFailure::NoDevice:
    case TPortFailure::Busy:
    case TPortFailure::NoPermission:
    case TPortFailure::Other:
        break;
    }
    return FillPlaceholders(Text(u"APP_NetFailed"), {address, status.ErrorText});
}

TPortStatus ProbeNetworkPort(const TBusPortChoice &choice, const TRS485CommThread *busThread)
{
    if (busThread && busThread->Port() == choice && busThread->Connected())
        return busThread->PortStatus();
    TNetworkBusPort port(choice, quint32(BusBaudRate));
    port.Open();
    const TPortStatus status{port.Target(), port.LastFailure(), port.LastErrorText()};
    port.Close();
    return status;
}
