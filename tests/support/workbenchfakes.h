#pragma once
// A host for the workbench frame without a main window, linked in-process to a simulated
// door station, and a context for a page without the frame (header-only: the shared test
// library has no widgets). The scripted prompter comes with them.

#include "doorstationsim.h"
#include "support/inprocesslink.h"
#include "support/scriptedprompter.h"
#include "workbench/operations/operationprogress.h"
#include "shell/operationview.h"
#include "workbench/workbenchcontext.h"
#include "workbench/workbenchhost.h"

#include <QList>
#include <QString>
#include <QStringList>

// The station starts unplugged; SimLink.SetPlugged(true) links it.
class TFakeWorkbenchHost : public TWorkbenchHost
{
public:
    TFakeWorkbenchHost() { SimLink.SetPlugged(false); }

    TDeviceLink &Link() override { return SimLink; }
    void SetDocumentTitle(const QString &documentName) override { Titles.append(documentName); }

    TDoorStationSim Sim;
    TInProcessLink SimLink{Sim};
    QStringList Titles;
};

// Progress that remembers what an operation reported.
class TRecordingProgress : public TOperationProgress
{
public:
    void SetRange(int min, int max) override { Min = min; Max = max; Position = min; }
    void Step(int position) override
    {
        Position = position < 0 ? Position + 1 : position;
        Positions.append(Position);
    }
    void SetTip(const QString &tip) override { Tips.append(tip); }

    int Min = 0;
    int Max = 0;
    int Position = 0;
    QList<int> Positions;
    QStringList Tips;
};

// Counts the operations a view saw start and end (the frame hides its progress bar then).
class TCountingOperationView : public TOperationView
{
public:
    void OperationStarted() override { ++Started; }
    void OperationEnded() override { ++Ended; }

    int Started = 0;
    int Ended = 0;
};

// What a page sees of the workbench frame, without the frame: the fake host's in-process
// link, a project of its own and recorded progress.
class TFakeWorkbenchContext : public TWorkbenchContext
{
public:
    TDeviceLink &Link() override { return FakeHost.Link(); }
    TWorkbenchHost &Host() override { return FakeHost; }
    TProjectDocument &Project() override { return ProjectRecord; }
    TOperationProgress &Progress() override { return ProgressSeen; }
    TOperationView &OperationView() override { return View; }
    void ShowAllPages() override { ++ShownAll; }
    void TakeAllPages() override { ++TakenAll; }
    void AccessCardsChanged(std::optional<int>) override { ++CardsChanged; }

    TFakeWorkbenchHost FakeHost;
    TProjectDocument ProjectRecord;
    TDevice_VQL27X &Record = ProjectRecord.Device();
    TRecordingProgress ProgressSeen;
    TCountingOperationView View;
    // A page marked a change of the record, or the room table's rows changed.
    bool Changed() const { return ProjectRecord.Changed(); }
    int ShownAll = 0;
    int TakenAll = 0;
    // Times the access summary was to be read again after a change of the device's cards.
    int CardsChanged = 0;
};

// The codes of the command frames the station received, in order.
inline QList<quint8> SentCodes(const TDoorStationSim &sim)
{
    QList<quint8> codes;
    for (const TSimReceivedFrame &frame : sim.ReceivedFrames())
        codes.append(frame.Code);
    return codes;
}

// The offset byte after the parameter version of each frame with code the station received,
// in order: the frame numbers of C1, the card counts of C3, C4 and C7.
inline QList<int> FrameParameters(const TDoorStationSim &sim, quint8 code)
{
    QList<int> values;
    for (const TSimReceivedFrame &frame : sim.ReceivedFrames())
        if (frame.Code == code)
            values.append(quint8(frame.Payload.at(1)) - 0x30);
    return values;
}

// count cards first, first + 1, ... with the user codes "00" to "32" in turn.
inline TCardList SampleCardList(int count, quint32 first = 10000001)
{
    TCardList cards;
    for (int i = 0; i < count; ++i) {
        const QString cardNo = QString::number(first + quint32(i));
        cards.emplace_back(cardNo, TCardItem{QStringLiteral("%1").arg(i % 33, 2, 10, QLatin1Char('0')), cardNo, {}});
    }
    return cards;
}

// A name-list entry in one line.
inline TNameListItem NameEntry(const QString &name, int addr, const QString &code, int router = 0, int gateway = 0,
                               const QString &roomNo = QString())
{
    TNameListItem entry;
    entry.OwnerName = name;
    entry.RoomAddr = addr;
    entry.UserCode = code;
    entry.RouterID = router;
    entry.GatewayID = gateway;
    entry.RoomNo = roomNo;
    return entry;
}
