// Runs the device operations through the real bus thread (TBusDeviceLink) against the
// simulated door station at wire speed over a pseudo-terminal, and prints for
// - a full Upload (ReadAll) of a station with 32 names, 5 tones and 4 languages,
// - a room-table download of 32 entries,
// the median time, the wire time at 9615 baud 8N1 of every byte the operation put on the
// bus (from the bus log: link polls and answers, requests, acknowledgements, replies), up
// to its last reply or acknowledgement from the station, and the ratio of the two.

#include "benchstation.h"
#include "wirefigures.h"
#include "core/ansicodepage.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/readall.h"
#include "workbench/operations/roomtabledownload.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
constexpr int Runs = 7;
constexpr int NameCount = 32;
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
    TBenchStation station;
    const bool started = station.Start([](DoorSim::TDoorStationState &state) {
        state.Lists.Tones = {"Ding Dong", "Westminster", "Bird", "Melody", "Chime"};
        state.Lists.Languages = {"English", "Deutsch", "Francais", "Espanol"};
        DoorSim::AddSampleNames(state, NameCount);
        DoorSim::AddSampleCards(state, 5);
    });
    if (!started)
        return 1;
    TBusDeviceLink &link = station.Link;

    std::printf("Device operations at 9615 baud 8N1, parameter version %c, %d runs each\n", link.ParamVer(), Runs);
    TNoProgress progress;
    PrintOperation("Upload (32 names, 5 tones, 4 languages)", MeasureOperation(link, Runs, [&] {
        TDevice_VQL27X device;
        TUploadResult result;
        ReadAll(link, device, progress, result);
        if (device.NameList.size() != size_t(NameCount))
            throw EOperationFailure(QStringLiteral("names missing"));
    }));
    const TNameList names = RoomTable();
    PrintOperation("Room-table download (32 entries)", MeasureOperation(link, Runs, [&] { DownloadNameList(link, names, false, progress, TSafetyCopy::Skip); }));

    return 0;
}
