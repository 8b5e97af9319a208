// vql27ctl: the configuration tool's operations from a script. The station is reached as
// the window reaches it (the settings' port, ports/ links), the messages are in the
// settings' language.

#include "ctlcommandline.h"
#include "ctlenvironment.h"
#include "ctlinterrupt.h"
#include "ctlport.h"

#include "core/apppath.h"
#include "i18n/languages.h"
#include "protocol/devicecmdmanager.h"
#include "settings/portdescription.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    SetAppPath(QCoreApplication::applicationDirPath());
    InitLanguageRegistry();
    DeviceCmdManager();
    // Without a settings file: COM1 and English, and no file is written.
    (void)ReadConfig();

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Ctrl-C ends the trace, and stops a long operation after the exchange in flight, so
    // that the station is never left in the middle of a frame and the tool says what was done.
    const TInterruptScope interruptible;

    std::unique_ptr<TCtlBus> bus;
    QTextStream in(stdin);
    TCtlEnvironment environment{out, err};
    environment.ProgressOnTerminal = isatty(STDERR_FILENO) == 1;
    environment.CanAsk = isatty(STDIN_FILENO) == 1 && isatty(STDERR_FILENO) == 1;
    environment.ReadAnswer = [&in] { return in.readLine(); };
    environment.Interrupted = &InterruptFlag();
    environment.DescribePort = [](int number) { return DescribeComPort(number, PortsFolder(), nullptr); };
    environment.OpenStation = [&bus](const QString &port, int waitSeconds, TCtlError &why) {
        return OpenStationOnBus(bus, port, ComPortNum, PortsFolder(), waitSeconds * 1000, why);
    };
    const int exitCode = RunCtl(arguments, environment);
    bus.reset();
    return exitCode;
}
