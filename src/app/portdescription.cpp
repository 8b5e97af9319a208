#include "app/portdescription.h"

#include "app/settings/settings.h"
#include "bus/my485comm.h"
#include "bus/rs485commthread.h"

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
    case TComPortSource::None:
        break;
    }
    return target.DeviceName;
}

QString FailureText(TPortFailure failure, const QString &errorText)
{
    switch (failure) {
    case TPortFailure::None:
        return QStringLiteral("available.");
    case TPortFailure::NoDevice:
        return QStringLiteral("not present.");
    case TPortFailure::Busy:
        return QStringLiteral("busy: another program is using it.");
    case TPortFailure::NoPermission:
        return QStringLiteral("no permission to open it. Add your user to the dialout group "
                              "(sudo adduser $USER dialout) and log in again.");
    case TPortFailure::Other:
        break;
    }
    return QStringLiteral("cannot be opened: ") + errorText;
}

QString Describe(int comPortNum, const TComPortTarget &target, const QString &state)
{
    return QStringLiteral("COM%1 is %2: %3").arg(comPortNum).arg(TargetText(target), state);
}
}

QString DescribeComPort(int comPortNum, const QString &portFolder, const TRS485CommThread *busThread)
{
    if (busThread && busThread->ComPort() == comPortNum) {
        const TPortStatus status = busThread->PortStatus();
        if (busThread->Connected())
            return Describe(comPortNum, status.Target, QStringLiteral("in use by this program."));
        if (status.Failure != TPortFailure::None && status.Target.Source != TComPortSource::None)
            return Describe(comPortNum, status.Target, FailureText(status.Failure, status.ErrorText));
    }

    TMy485Comm probe;
    probe.SetComPort(quint8(comPortNum));
    probe.SetBaud(quint32(BusBaudRate));
    probe.SetPortFolder(portFolder);
    const bool opened = probe.Open();
    probe.Close();
    if (probe.Target().Source == TComPortSource::None)
        return QStringLiteral("COM%1: no such port here. Plug in a USB-RS485 adapter, or link ports/COM%1 "
                              "beside the program to a serial device.")
            .arg(comPortNum);
    return Describe(comPortNum, probe.Target(), opened ? FailureText(TPortFailure::None, {})
                                                       : FailureText(probe.LastFailure(), probe.LastErrorText()));
}
