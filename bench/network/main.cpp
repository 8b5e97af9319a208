// Backs up 1000 cards from the simulated door station at wire speed through a network serial
// server: ser2net on the loopback address serving the station's pseudo-terminal with Telnet
// COM port control (rfc2217://), then the same over a raw TCP stream (socat, tcp://) when it
// is installed. Prints the median time of a few runs against the wire time at 9615 baud 8N1
// of every byte the operation put on the bus, and their ratio (the goal is at most 1.10).

#include "benchstation.h"
#include "support/loopbackserver.h"
#include "wirefigures.h"
#include "workbench/operations/accesscards.h"

#include <QCoreApplication>

#include <cstdio>
#include <stdexcept>

namespace {
constexpr int Runs = 3;
constexpr int Cards = 1000;

int Measure(LoopbackServer::TKind kind, TBusPortKind portKind, const char *name)
{
    TBenchStation station;
    if (!station.StartStation([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, Cards); }))
        return 1;
    LoopbackServer::TServer server(kind);
    if (server.Program().isEmpty()) {
        std::printf("%s: skipped, the server program is not installed (scripts/install-deps.sh)\n", name);
        return 0;
    }
    if (!server.Start(station.Sim.SlavePath(), LoopbackServer::FreePort())) {
        std::fprintf(stderr, "%s: the server did not start: %s\n", name, qPrintable(server.Output()));
        return 1;
    }
    const TBusPortChoice port = NetworkPortChoice(portKind, QStringLiteral("127.0.0.1"), server.Port());
    if (!station.StartBus(port))
        return 1;
    std::printf("%s (%s)\n", name, qPrintable(BusPortText(port)));
    TNoProgress progress;
    PrintOperation("backup (C0 + 67 C1)", MeasureOperation(station.Link, Runs, [&] {
        std::optional<TDeviceCards> read = ReadDeviceCards(station.Link, progress);
        if (!read || read->Cards.size() != size_t(Cards))
            throw std::runtime_error("cards missing");
    }));
    return 0;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("%d cards at 9615 baud 8N1 behind a network serial server on 127.0.0.1, %d runs each\n", Cards, Runs);
    if (const int failed = Measure(LoopbackServer::TKind::Rfc2217, TBusPortKind::Rfc2217, "RFC 2217 (ser2net)"))
        return failed;
    return Measure(LoopbackServer::TKind::RawTcp, TBusPortKind::Tcp, "raw TCP (socat)");
}
