// Runs the device operations through the real bus thread (TBusDeviceLink) against the
// simulated door station at wire speed over a pseudo-terminal, and prints for
// - a full Upload (ReadAll) of a station with 32 names, 5 tones and 4 languages,
// - a room-table download of 32 entries,
// the median time, the wire time at 9615 baud 8N1 of every byte the operation put on the
// bus (from the bus log: link polls and answers, requests, acknowledgements, replies), up
// to its last reply or acknowledgement from the station, and the ratio of the two.

#include "bus/busdevicelink.h"
#include "bus/buslog.h"
#include "bus/framecodec.h"
#include "bus/rs485commthread.h"
#include "core/ansicodepage.h"
#include "protocol/encodings.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/readall.h"
#include "workbench/operations/roomtabledownload.h"

#include "doorstationsim.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int Runs = 7;
constexpr int NameCount = 32;
constexpr double BitsPerByte = 10; // start, 8 data, stop
constexpr double Baud = 9615;

double WireMs(qsizetype bytes)
{
    return double(bytes) * BitsPerByte * 1000.0 / Baud;
}

struct TFigures
{
    double MedianMs = 0;
    qsizetype WireBytes = 0;
    int Exchanges = 0;
    int Failures = 0;
};

// Bytes on the bus during one operation, without our acknowledgement of the last reply
// (the operation has its answer before that leaves).
qsizetype LoggedBytes(const QStringList &lines, int &exchanges)
{
    const QString pcAck = QString::fromLatin1(BytesToHex(PcAckFrame()));
    qsizetype bytes = 0;
    exchanges = 0;
    for (const QString &line : lines) {
        const QString hex = line.mid(line.indexOf(QStringLiteral(":   ")) + 4);
        bytes += hex.size() / 2;
        exchanges += hex != pcAck;
    }
    if (!lines.isEmpty() && lines.last().endsWith(pcAck))
        bytes -= pcAck.size() / 2;
    return bytes;
}

TFigures Measure(const std::function<void()> &operation)
{
    TFigures figures;
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        TakeLogLines();
        QElapsedTimer timer;
        timer.start();
        try {
            operation();
        } catch (const EOperationFailure &failure) {
            std::fprintf(stderr, "run %d failed: %s\n", run, qPrintable(failure.Key()));
            ++figures.Failures;
            continue;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        QThread::msleep(20); // the last acknowledgement leaves the wire
        figures.WireBytes = std::max(figures.WireBytes, LoggedBytes(TakeLogLines(), figures.Exchanges));
    }
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + qsizetype(times.size() / 2), times.end());
        figures.MedianMs = times[times.size() / 2];
    }
    return figures;
}

void Print(const char *name, const TFigures &figures)
{
    const double boundMs = WireMs(figures.WireBytes);
    std::printf("%-40s median %8.1f ms   wire %8.1f ms (%lld bytes, %d log lines)   ratio %.3f%s\n", name,
                figures.MedianMs, boundMs, static_cast<long long>(figures.WireBytes), figures.Exchanges,
                boundMs > 0 ? figures.MedianMs / boundMs : 0.0,
                figures.Failures ? qPrintable(QStringLiteral("   (%1 failed)").arg(figures.Failures)) : "");
}

TNameList RoomTable()
{
    TNameList names;
    for (int i = 1; i <= NameCount; ++i) {
        TNameListItem entry;
        entry.RoomAddr = i;
        entry.UserCode = QString::number(100 + i);
        entry.OwnerName = QStringLiteral("Resident %1").arg(i);
        entry.RouterID = i % 9;
        entry.GatewayID = i * 7;
        names.push_back(entry);
    }
    return names;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SetAnsiCodePage("windows-1252");
    QTemporaryDir portFolder;
    TDoorStationSim sim;
    sim.SetWireSpeed(true);
    sim.EditState([](DoorSim::TDoorStationState &state) {
        state.Lists.Tones = {"Ding Dong", "Westminster", "Bird", "Melody", "Chime"};
        state.Lists.Languages = {"English", "Deutsch", "Francais", "Espanol"};
        DoorSim::AddSampleNames(state, NameCount);
        DoorSim::AddSampleCards(state, 5);
    });
    if (!sim.Start(QDir(portFolder.path()).filePath(QStringLiteral("COM1")))) {
        std::fprintf(stderr, "The simulator did not start: %s\n", qPrintable(sim.ErrorString()));
        return 1;
    }

    TRS485CommThread thread(portFolder.path());
    thread.SetComPort(1);
    thread.SetBaud(9615);
    thread.SetWriteLog(true);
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

    std::printf("Device operations at 9615 baud 8N1, parameter version %c, %d runs each\n", link.ParamVer(), Runs);
    TNoProgress progress;
    Print("Upload (32 names, 5 tones, 4 languages)", Measure([&] {
        TDevice_VQL27X device;
        TUploadResult result;
        ReadAll(link, device, progress, result);
        if (device.NameList.size() != size_t(NameCount))
            throw EOperationFailure(QStringLiteral("names missing"));
    }));
    const TNameList names = RoomTable();
    Print("Room-table download (32 entries)", Measure([&] { DownloadNameList(link, names, false, progress); }));

    return 0;
}
