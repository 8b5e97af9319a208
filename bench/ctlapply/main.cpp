// Runs vql27ctl's apply through the real bus thread against the simulated door station at
// wire speed over a pseudo-terminal, for a full station: 32 room-table names and 1000
// cards. Four figures: an apply to a station that differs in every page and card (all
// written, then read back and compared), a converge of a station that differs by one
// card and one value, one that differs by one value (the cards are not read back), and an
// apply to a station that already holds the files (compared, nothing written). Prints the median time, the wire time at 9615 baud 8N1 of every byte
// the run put on the bus, and the ratio of the two, and the converge's own output.

#include "benchstation.h"
#include "wirefigures.h"

#include "ctlenvironment.h"

#include "core/ansicodepage.h"
#include "device/devicedata.h"
#include "protocol/devicecmdmanager.h"
#include "workbench/operations/operationfailure.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {
constexpr int Runs = 3;
constexpr int NameCount = 32;
constexpr int CardCount = 1000;

TDevice_VQL27X FullProject()
{
    TDevice_VQL27X device;
    device.Init();
    device.MonTime = 45;
    device.ProjectName = QStringLiteral("Bench Court");
    device.DeviceName = QStringLiteral("Gate 1");
    device.Unlockcode1 = "4321";
    device.Unlockcode2 = "8765";
    for (int i = 1; i <= NameCount; ++i)
        device.NameList.push_back({QStringLiteral("Resident %1").arg(i), i, QString::number(100 + i), i * 7, i % 9,
                                   QString::number(100 + i)});
    return device;
}

TCardList FullCardList()
{
    TCardList cards;
    for (int i = 0; i < CardCount; ++i) {
        const QString cardNo = QStringLiteral("%1").arg(10000000 + i * 7, 8, 10, QLatin1Char('0'));
        cards.push_back({cardNo, {QStringLiteral("%1").arg(i % 32 + 1, 2, 10, QLatin1Char('0')), cardNo, QString()}});
    }
    return cards;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SetAnsiCodePage("windows-1252");
    DeviceCmdManager();
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("full.ddx"));
    const QString cards = folder.filePath(QStringLiteral("full.acd"));
    FullProject().SaveToFile(project);
    TDevice_VQL27X::SaveCardList(FullCardList(), QStringLiteral("12345678"), QStringLiteral("12345679"), cards);

    TBenchStation station;
    if (!station.Start())
        return 1;
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    TCtlEnvironment env{outStream, errStream};
    env.OpenStation = [&station](const QString &, int, TCtlError &) -> TDeviceLink * { return &station.Link; };

    const auto apply = [&] {
        out.clear();
        const int exitCode = RunCtl({QStringLiteral("apply"), project, QStringLiteral("--cards"), cards,
                                     QStringLiteral("--yes"), QStringLiteral("--force")},
                                    env);
        if (exitCode != ExitDone) {
            std::fprintf(stderr, "apply: exit %d\n%s%s", exitCode, qPrintable(out), qPrintable(err));
            throw EOperationFailure(QStringLiteral("apply failed"));
        }
    };
    // Every page and every card differ: the station's own cards are others than the file's.
    const auto differInEverything = [&station] {
        station.Sim.EditState([](DoorSim::TDoorStationState &state) {
            state.Basic = {};
            state.Lists.NameList.clear();
            state.Access.Cards = {};
            for (int i = 0; i < CardCount; ++i)
                state.Access.Cards.Put({quint32(11000000 + i), quint16(1)});
        });
    };
    // One value and one card apart from the files.
    const auto differByOneCardAndOneValue = [&station] {
        station.Sim.EditState([](DoorSim::TDoorStationState &state) {
            state.Basic.TalkTime = 77;
            state.Access.Cards.Remove(10000000 + 7 * 500);
        });
    };

    std::printf("vql27ctl apply at 9615 baud 8N1, parameter version %c, %d runs\n", station.Link.ParamVer(), Runs);
    PrintOperation("apply, everything differs (32 names, 1000 cards, verified)", MeasureOperation(station.Link, Runs, [&] {
        differInEverything();
        apply();
    }));
    PrintOperation("apply, one card and one value differ (converge, verified)", MeasureOperation(station.Link, Runs, [&] {
        differByOneCardAndOneValue();
        apply();
    }));
    std::printf("%s", qPrintable(out));
    PrintOperation("apply, one value differs (converge, the pages verified)", MeasureOperation(station.Link, Runs, [&] {
        station.Sim.EditState([](DoorSim::TDoorStationState &state) { state.Basic.TalkTime = 77; });
        apply();
    }));
    PrintOperation("apply, nothing differs (compared, nothing written)", MeasureOperation(station.Link, Runs, apply));
    std::printf("%s", qPrintable(out));
    return 0;
}
