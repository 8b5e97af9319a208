// vql27sim: a VQL27X door station on a pseudo-terminal, run by hand or by scripts.

#include "doorstationsim.h"
#include "simcontrol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int SignalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(SignalPipe[1], &byte, 1);
}

// One source of control lines: stdin or the control FIFO.
struct TLineSource
{
    int Fd = -1;
    QByteArray Pending;
};

void Print(FILE *stream, const QString &text)
{
    if (text.isEmpty())
        return;
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stream);
}

// Reads what is there; runs every complete line. False once a line asked to quit.
bool RunLines(TDoorStationSim &sim, TLineSource &source)
{
    char buffer[1024];
    const ssize_t got = ::read(source.Fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return true;
    if (got <= 0) {
        if (source.Fd == STDIN_FILENO)
            source.Fd = -1; // stdin closed: keep running until a signal
        return true;
    }
    source.Pending.append(buffer, got);
    qsizetype end;
    while ((end = source.Pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromLocal8Bit(source.Pending.left(end)).trimmed();
        source.Pending.remove(0, end + 1);
        const DoorSim::TControlResult result = DoorSim::RunControlCommand(sim, line);
        Print(result.Ok ? stdout : stderr, result.Output);
        if (result.Quit)
            return false;
    }
    return true;
}

QString Description()
{
    return QStringLiteral(
               "Plays a VQL27X door station on a pseudo-terminal at 9615 baud 8N1. Prints the\n"
               "slave device's path on the first line, then runs until SIGINT or SIGTERM (or the\n"
               "command quit) and removes its link on exit. Control commands are read one a line\n"
               "from stdin and from the --control FIFO.\n\n")
           + DoorSim::ControlHelp();
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vql27sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    parser.addHelpOption();
    const QCommandLineOption linkOption(QStringLiteral("link"), QStringLiteral("Make a symbolic link to the pty here."), QStringLiteral("path"));
    const QCommandLineOption modelOption(QStringLiteral("model"), QStringLiteral("Model the station reports (default VQL27X)."), QStringLiteral("text"), QStringLiteral("VQL27X"));
    const QCommandLineOption paramVerOption(QStringLiteral("param-ver"), QStringLiteral("Parameter version 0 or 1 (default 1)."), QStringLiteral("0|1"), QStringLiteral("1"));
    const QCommandLineOption wireOption(QStringLiteral("wire-speed"), QStringLiteral("Pace the bytes at 9615 baud (about 1.04 ms a byte)."));
    const QCommandLineOption echoOption(QStringLiteral("echo"), QStringLiteral("Echo the PC's bytes back, as many USB-RS485 adapters do."));
    const QCommandLineOption cardsOption(QStringLiteral("cards"), QStringLiteral("Store N sample cards (10000001...)."), QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption namesOption(QStringLiteral("names"), QStringLiteral("Store N sample name-list entries."), QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption noAccessOption(QStringLiteral("no-access"), QStringLiteral("The station has no access-control module."));
    const QCommandLineOption traceRateOption(QStringLiteral("trace-rate"), QStringLiteral("Trace records a second while tracing (default 2)."), QStringLiteral("rate"), QStringLiteral("2"));
    const QCommandLineOption controlOption(QStringLiteral("control"), QStringLiteral("Also read control commands from this FIFO (made when missing)."), QStringLiteral("fifo"));
    parser.addOptions({linkOption, modelOption, paramVerOption, wireOption, echoOption, cardsOption, namesOption,
                       noAccessOption, traceRateOption, controlOption});
    parser.process(app);

    const QString paramVer = parser.value(paramVerOption);
    bool cardsOk = false, namesOk = false, rateOk = false;
    const int cards = parser.value(cardsOption).toInt(&cardsOk);
    const int names = parser.value(namesOption).toInt(&namesOk);
    const double traceRate = parser.value(traceRateOption).toDouble(&rateOk);
    const QByteArray model = parser.value(modelOption).toLatin1();
    if ((paramVer != u"0" && paramVer != u"1") || !cardsOk || cards < 0 || cards > 1000 || !namesOk
        || names < 0 || names > 999 || !rateOk || traceRate < 0 || model.isEmpty() || model.size() > 10) {
        std::fprintf(stderr, "vql27sim: bad option value; see --help\n");
        return 2;
    }

    TDoorStationSim sim;
    sim.EditState([&](DoorSim::TDoorStationState &state) {
        state.Model = model;
        state.ParamVer = paramVer.toLatin1()[0];
        state.Access.HasModule = !parser.isSet(noAccessOption);
        DoorSim::AddSampleCards(state, cards);
        DoorSim::AddSampleNames(state, names);
    });
    sim.SetWireSpeed(parser.isSet(wireOption));
    sim.SetEcho(parser.isSet(echoOption));
    sim.SetTraceRate(traceRate);

    TLineSource control;
    bool madeFifo = false;
    const QString fifoPath = parser.value(controlOption);
    if (!fifoPath.isEmpty()) {
        const QByteArray fifo = QFile::encodeName(fifoPath);
        if (!QFileInfo::exists(fifoPath)) {
            madeFifo = ::mkfifo(fifo.constData(), 0600) == 0;
        }
        struct stat info {};
        // Opened for writing too, so that the FIFO never reads as closed between writers.
        if (::stat(fifo.constData(), &info) != 0 || !S_ISFIFO(info.st_mode)
            || (control.Fd = ::open(fifo.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) < 0) {
            std::fprintf(stderr, "vql27sim: %s is not a usable FIFO\n", fifo.constData());
            return 1;
        }
    }

    if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("vql27sim: pipe");
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    if (!sim.Start(parser.value(linkOption))) {
        std::fprintf(stderr, "vql27sim: %s\n", sim.ErrorString().toLocal8Bit().constData());
        return 1;
    }
    Print(stdout, sim.SlavePath());
    if (!sim.LinkPath().isEmpty())
        Print(stderr, QStringLiteral("vql27sim: %1 -> %2; type help for the commands").arg(sim.LinkPath(), sim.SlavePath()));

    TLineSource input{STDIN_FILENO, {}};
    bool running = true;
    while (running) {
        pollfd fds[3] = {{SignalPipe[0], POLLIN, 0}, {input.Fd, POLLIN, 0}, {control.Fd, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN)
            break;
        if (input.Fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP)))
            running = RunLines(sim, input);
        if (running && control.Fd >= 0 && (fds[2].revents & POLLIN))
            running = RunLines(sim, control);
    }

    sim.Stop();
    if (control.Fd >= 0)
        ::close(control.Fd);
    if (madeFifo)
        ::unlink(QFile::encodeName(fifoPath).constData());
    return 0;
}
