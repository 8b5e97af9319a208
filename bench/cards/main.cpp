// Runs the access operations through the bus thread against the simulated door station at
// wire speed and prints, for backing up 1000 cards (C0 and 67 C1 frames) and restoring
// them (C2 and 67 C4 batches): the median time of a few runs, the wire time at 9615 baud
// 8N1 of every byte the operation put on the bus (link polls, requests, the station's
// acknowledgements and replies, our acknowledgements, less our last one, which is still on
// its way when the operation returns), and their ratio; then the peak memory of the
// process holding the 1000 cards.

#include "bus/busdevicelink.h"
#include "bus/buslog.h"
#include "bus/framecodec.h"
#include "bus/rs485commthread.h"
#include "protocol/encodings.h"
#include "workbench/operations/accesscards.h"

#include "doorstationsim.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {
constexpr int Runs = 3;
constexpr int Cards = 1000;
constexpr double BitsPerByte = 10; // start, 8 data, stop
constexpr double Baud = 9615;

double WireMs(qsizetype bytes)
{
    return double(bytes) * BitsPerByte * 1000.0 / Baud;
}

// Bytes in the bus log lines ("<tick>:   <hex>"), less the last line when it is our
// acknowledgement.
qsizetype BytesOnTheWire(const QStringList &lines)
{
    qsizetype bytes = 0;
    for (const QString &line : lines)
        bytes += line.mid(line.indexOf(QStringLiteral(":   ")) + 4).size() / 2;
    const QString pcAck = QString::fromLatin1(BytesToHex(PcAckFrame()));
    if (!lines.isEmpty() && lines.last().endsWith(pcAck))
        bytes -= pcAck.size() / 2;
    return bytes;
}

struct TFigures
{
    double MedianMs = 0;
    double WireBoundMs = 0;
    int Failures = 0;
};

TFigures Measure(const std::function<void()> &operation)
{
    TFigures figures;
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        // Let the previous acknowledgement leave the wire and drop what came before.
        QThread::msleep(50);
        TakeLogLines();
        QElapsedTimer timer;
        timer.start();
        try {
            operation();
        } catch (const std::exception &) {
            ++figures.Failures;
            continue;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        QThread::msleep(20);
        figures.WireBoundMs = std::max(figures.WireBoundMs, WireMs(BytesOnTheWire(TakeLogLines())));
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        figures.MedianMs = times[times.size() / 2];
    }
    return figures;
}

void Print(const char *name, const TFigures &figures)
{
    std::printf("%-34s median %9.1f ms   wire %9.1f ms   ratio %.3f%s\n", name, figures.MedianMs,
                figures.WireBoundMs, figures.WireBoundMs > 0 ? figures.MedianMs / figures.WireBoundMs : 0.0,
                figures.Failures ? qPrintable(QStringLiteral("   (%1 failed)").arg(figures.Failures)) : "");
}

// The process's peak resident memory in kB (VmHWM).
long PeakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir portFolder;
    TDoorStationSim sim;
    sim.SetWireSpeed(true);
    sim.EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, Cards); });
    if (!sim.Start(QDir(portFolder.path()).filePath(QStringLiteral("COM1")))) {
        std::fprintf(stderr, "The simulator did not start: %s\n", qPrintable(sim.ErrorString()));
        return 1;
    }

    TRS485CommThread thread(portFolder.path());
    thread.SetComPort(1);
    thread.SetBaud(9615);
    thread.start();
    TBusDeviceLink link;
    link.SetThread(&thread);
    QElapsedTimer linkTimer;
    linkTimer.start();
    while (!link.DeviceLinked() && linkTimer.elapsed() < 5000)
        QThread::msleep(10);
    if (!link.DeviceLinked()) {
        std::fprintf(stderr, "No door station linked\n");
        return 1;
    }

    const long baseKb = PeakResidentKb();
    TNoProgress progress;
    TCardList held;
    std::printf("%d cards at 9615 baud 8N1, %d runs each\n", Cards, Runs);
    Print("backup (C0 + 67 C1)", Measure([&] {
        std::optional<TDeviceCards> read = ReadDeviceCards(link, progress);
        if (!read || read->Cards.size() != size_t(Cards))
            throw std::runtime_error("cards missing");
        held = std::move(read->Cards);
    }));
    Print("restore (C2 + 67 C4)", Measure([&] {
        RestoreDeviceCards(link, held, progress);
        if (sim.State().Access.Cards.Count() != Cards)
            throw std::runtime_error("cards missing");
    }));
    const long peakKb = PeakResidentKb();
    std::printf("peak resident memory holding %zu cards: %.1f MiB (%.1f MiB before the first backup)\n",
                held.size(), double(peakKb) / 1024.0, double(baseKb) / 1024.0);

    return 0;
}
