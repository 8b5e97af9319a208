// Runs the access operations through the bus thread against the simulated door station at
// wire speed and prints, for backing up 1000 cards (C0 and 67 C1 frames) and restoring
// them (C2 and 67 C4 batches), and the safety copy a restore saves first (the two installer
// tags, C0 and 67 C1, written as a card file): the median time of a few runs, the wire time at 9615 baud
// 8N1 of every byte the operation put on the bus (link polls, requests, the station's
// acknowledgements and replies, our acknowledgements, less our last one, which is still on
// its way when the operation returns), and their ratio; then the peak memory of the
// process holding the 1000 cards.

#include "benchstation.h"
#include "processmemory.h"
#include "wirefigures.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/safetycopy.h"

#include <QCoreApplication>

#include <cstdio>
#include <stdexcept>

namespace {
constexpr int Runs = 3;
constexpr int Cards = 1000;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TBenchStation station;
    if (!station.Start([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, Cards); }))
        return 1;
    TBusDeviceLink &link = station.Link;

    const long baseKb = ProcessStatusKb("VmHWM");
    TNoProgress progress;
    TCardList held;
    std::printf("%d cards at 9615 baud 8N1, %d runs each\n", Cards, Runs);
    PrintOperation("backup (C0 + 67 C1)", MeasureOperation(link, Runs, [&] {
        std::optional<TDeviceCards> read = ReadDeviceCards(link, progress);
        if (!read || read->Cards.size() != size_t(Cards))
            throw std::runtime_error("cards missing");
        held = std::move(read->Cards);
    }));
    PrintOperation("restore (C2 + 67 C4)", MeasureOperation(link, Runs, [&] {
        RestoreDeviceCards(link, held, progress, TSafetyCopy::Skip);
        if (station.Sim.State().Access.Cards.Count() != Cards)
            throw std::runtime_error("cards missing");
    }));
    PrintOperation("safety copy (2 tags + C0 + 67 C1, card file)", MeasureOperation(link, Runs, [&] {
        if (SaveCardsSafetyCopy(link, progress).isEmpty())
            throw std::runtime_error("no safety copy");
    }));
    const long peakKb = ProcessStatusKb("VmHWM");
    std::printf("peak resident memory holding %zu cards: %.1f MiB (%.1f MiB before the first backup)\n",
                held.size(), double(peakKb) / 1024.0, double(baseKb) / 1024.0);

    return 0;
}
