/*
 * Turns the state of a port into the words the settings dialog and the status bar show. For a COM
 * number, DescribeComPort uses the bus thread's own status when the thread is on that number and
 * has something to tell; otherwise it opens a throwaway TSerialBusPort to learn what the number
 * resolves to and whether it opens. Network servers are probed the same way with a
 * TNetworkBusPort. FailureKeys maps each failure to a dialog sentence key and a status-bar word
 * key, and FillPlaceholders fills the chosen text's placeholders from the list in order.
 */
#include "settings/portdescription.h"

#include "settings/settings.h"
#include "core/apppath.h"
#include "bus/networkbusport.h"
#include "bus/serialbusport.h"
#include "bus/rs485commthread.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The port is neither a device nor a link: say where the link would go, in the folder this
// copy of the program really looks in (the user's folder when installed).
QString PortMissingText(const QString &number, const QString &portFolder)
{
    // With portFolder ".../ports" and number "3" the link is ".../ports/COM3", shown with the
    // platform's own separators.
    const QString link = QDir(portFolder).filePath(QStringLiteral("COM") + number);
    return FillPlaceholders(Text(u"APP_PortMissing"), {number, QDir::toNativeSeparators(link)});
}

// Where the port leads: the device behind a port link, otherwise the device itself.
QString TargetEnd(const TComPortTarget &target)
{
    if (target.Source == TComPortSource::PortLink) {
        const QFileInfo link(target.DeviceName);
        // A symbolic link resolves to where it points; any other entry is named only as "ports/"
        // plus its file name.
        return link.isSymLink() ? link.symLinkTarget() : QStringLiteral("ports/") + link.fileName();
    }
    return target.DeviceName;
}

QString TargetText(const TComPortTarget &target)
{
    switch (target.Source) {
    case TComPortSource::PortLink: {
        const QFileInfo link(target.DeviceName);
        const QString shown = QStringLiteral("ports/") + link.fileName();
        // A symlink reads, for example, "ports/COM1 → /dev/ttyUSB0"; any other entry reads just
        // "ports/COM1".
        return link.isSymLink() ? shown + QStringLiteral(" \u2192 ") + TargetEnd(target) : shown;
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

// The text keys of a failure: the settings dialog's sentence and the status bar's word.
struct TFailureKeys
{
    QStringView Sentence;
    QStringView Word;
};

TFailureKeys FailureKeys(TPortFailure failure)
{
    switch (failure) {
    case TPortFailure::None:
        // None carries the sentence for a port that opens. Its word is never looked up by
        // SummarisePort, because that function returns before the lookup when there is no failure.
        return {u"APP_PortAvailable", u"APP_StatusPortCannotOpen"};
    case TPortFailure::NoDevice:
        return {u"APP_PortNotPresent", u"APP_StatusPortNotPresent"};
    case TPortFailure::Busy:
        return {u"APP_PortBusy", u"APP_StatusPortBusy"};
    case TPortFailure::NoPermission:
        return {u"APP_PortNoPermission", u"APP_StatusPortNoPermission"};
    case TPortFailure::Other:
    case TPortFailure::Refused:
    case TPortFailure::NoRoute:
    case TPortFailure::TimedOut:
    case TPortFailure::LineSettingsRefused:
        break;
    }
    // Other, and every network failure, share the generic cannot-open sentence and word.
    return {u"APP_PortCannotOpen", u"APP_StatusPortCannotOpen"};
}

// Only the driver's own failure has its error text to tell.
QString FailureText(TPortFailure failure, const QString &errorText)
{
    const QString sentence = Text(FailureKeys(failure).Sentence);
    return failure == TPortFailure::Other ? FillPlaceholders(sentence, {errorText}) : sentence;
}

QString Describe(int comPortNum, const TComPortTarget &target, const QString &state)
{
    return FillPlaceholders(Text(u"APP_PortState"), {QString::number(comPortNum), TargetText(target), state});
}

// What the bus thread's own port is; empty when it has not been tried or resolved to nothing.
QString DescribeOwnPort(int comPortNum, const TPortStatus &status, bool connected)
{
    if (connected)
        return Describe(comPortNum, status.Target, Text(u"APP_PortInUse"));
    // Only a failure with a resolved target is described here. No failure yet, or a target of
    // None, gives an empty text so the caller falls back to its own wording.
    if (status.Failure != TPortFailure::None && status.Target.Source != TComPortSource::None)
        return Describe(comPortNum, status.Target, FailureText(status.Failure, status.ErrorText));
    return {};
}

}

QString DescribeComPort(int comPortNum, const QString &portFolder, const TRS485CommThread *busThread)
{
    // An empty description of the thread's own port falls through to the probe below.
    if (busThread && busThread->ComPort() == comPortNum) {
        if (const QString own = DescribeOwnPort(comPortNum, busThread->PortStatus(), busThread->Connected());
            !own.isEmpty())
            return own;
    }

    TSerialBusPort probe;
    probe.SetComPort(quint8(comPortNum));
    probe.SetBaud(quint32(BusBaudRate));
    probe.SetPortFolder(portFolder);
    // The port is closed at once; only its resolved target and the outcome of Open are used.
    const bool opened = probe.Open();
    probe.Close();
    // Source None means the number resolved to no device and no link, so the text says where a
    // link would have to go.
    if (probe.Target().Source == TComPortSource::None)
        return PortMissingText(QString::number(comPortNum), portFolder);
    return Describe(comPortNum, probe.Target(), opened ? FailureText(TPortFailure::None, {})
                                                       : FailureText(probe.LastFailure(), probe.LastErrorText()));
}

QString DescribePortFailure(const TPortStatus &status)
{
    return FailureText(status.Failure, status.ErrorText);
}

TPortSummary SummarisePort(int comPortNum, const TPortStatus &status, bool connected)
{
    const QString number = QString::number(comPortNum);
    if (connected)
        return {FillPlaceholders(Text(u"APP_StatusPortOpen"), {number, TargetEnd(status.Target)}),
                DescribeOwnPort(comPortNum, status, connected)};
    // No failure and not connected means the port has not been tried yet: the text is just "COMn"
    // and there is no tooltip.
    if (status.Failure == TPortFailure::None)
        return {QStringLiteral("COM") + number, QString()};
    const QString reason = FillPlaceholders(Text(u"APP_StatusPortFailed"), {number, Text(FailureKeys(status.Failure).Word)});
    if (status.Target.Source == TComPortSource::None)
        return {reason, PortMissingText(number, PortsFolder())};
    return {reason, DescribeOwnPort(comPortNum, status, connected)};
}

TPortSummary SummariseBusPort(const TBusPortChoice &port, const TPortStatus &status, bool connected)
{
    if (!port.IsNetwork())
        return SummarisePort(port.ComPort, status, connected);
    const QString address = BusPortText(port);
    // A connected server shows its address as both text and tooltip.
    if (connected)
        return {address, address};
    const QString connecting = FillPlaceholders(Text(u"APP_NetConnecting"), {address});
    // Until the connection is made the text says it is connecting; the tooltip gives the reason
    // only once a failure is recorded.
    return {connecting, status.Failure == TPortFailure::None ? connecting : DescribeNetworkTest(port, status)};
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
    // The thread's status is reused only when it is connected to this very choice; an idle thread
    // on the same server does not stop a fresh test connection.
    if (busThread && busThread->Port() == choice && busThread->Connected())
        return busThread->PortStatus();
    TNetworkBusPort port(choice, quint32(BusBaudRate));
    port.Open();
    // The outcome is read after Open and before Close.
    const TPortStatus status{port.Target(), port.LastFailure(), port.LastErrorText()};
    port.Close();
    return status;
}
