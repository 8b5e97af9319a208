#pragma once
// What a workbench page needs from the frame that holds it: the door station's link, the
// project (the one device record, its room table and change marks), the progress display
// of the bottom bar, and the other pages' views of the record.

#include "project/projectdocument.h"

class TDeviceLink;
class TOperationProgress;
class TOperationView;
class TWorkbenchHost;

#include <optional>

class TWorkbenchContext
{
public:
    virtual ~TWorkbenchContext() = default;

    virtual TDeviceLink &Link() = 0;
    virtual TWorkbenchHost &Host() = 0;
    // The project the pages show and edit.
    virtual TProjectDocument &Project() = 0;
    // The device record every page shows and takes.
    TDevice_VQL27X &Device() { return Project().Device(); }
    // The room table's rows, which the record's name list is taken from.
    TRoomTableDocument &RoomTable() { return Project().RoomTable(); }
    // The record was changed on a page (asked about before it is discarded).
    void MarkChanged() { Project().MarkChanged(); }
    // The bottom bar's progress bar, tip and Cancel button, for an operation on the worker:
    // safe to use from there, shown on the window thread.
    virtual TOperationProgress &Progress() = 0;
    // The workbench while one of its operations runs (see TOperationView).
    virtual TOperationView &OperationView() = 0;
    // Every page shows the record again (after a read of the whole configuration).
    virtual void ShowAllPages() = 0;
    // Every page puts its values into the record.
    virtual void TakeAllPages() = 0;
    // The device's cards changed, or may have: its access summary is read again into the
    // record and shown. With knownCount, what an operation that stopped left on the station,
    // the count is shown without asking the station (which may be gone). Never throws (it
    // runs after a failed operation too).
    virtual void AccessCardsChanged(std::optional<int> knownCount = std::nullopt) = 0;
};
