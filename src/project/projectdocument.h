#pragma once
// The project without its window: the one device record the pages show and take, the
// project file it belongs to, and the room table (the record's name list as rows). It
// knows whether the project differs from its file as it was last saved, opened or made new
// (Changed), and whether the user changed it since then or since the station was last read
// (EditedByHand): a change marked while the program shows the record is no edit by hand.

#include "device/devicedata.h"
#include "roomtable/roomtabledocument.h"

#include <QString>

class TProjectDocument
{
public:
    TProjectDocument() = default;
    TProjectDocument(const TProjectDocument &) = delete;
    TProjectDocument &operator=(const TProjectDocument &) = delete;

    TDevice_VQL27X &Device() { return FDevice; }
    const TDevice_VQL27X &Device() const { return FDevice; }
    TRoomTableDocument &RoomTable() { return FRoomTable; }
    const TRoomTableDocument &RoomTable() const { return FRoomTable; }
    // The project file last opened or saved; empty while the project was never saved.
    const QString &FileName() const { return FDevice.DeviceFile; }

    bool Changed() const { return FChanged || FRoomTable.Changed(); }
    bool EditedByHand() const { return FEditedByHand || FRoomTable.EditedByHand(); }
    // A value of the record was changed: by hand unless a TShowingScope is open.
    void MarkChanged();
    // The record was read from the station: what changed stays unsaved, none of it by hand.
    void ForgetEditsByHand();
    // The project is what its file holds (saved, opened or new).
    void MarkUnchanged();

    // While the program puts the record's values on the pages, the changes their handlers
    // mark are no edits by hand.
    class TShowingScope
    {
    public:
        explicit TShowingScope(TProjectDocument &project) : FProject(project) { ++FProject.FShowing; }
        ~TShowingScope() { --FProject.FShowing; }
        TShowingScope(const TShowingScope &) = delete;
        TShowingScope &operator=(const TShowingScope &) = delete;

    private:
        TProjectDocument &FProject;
    };

    // The record back to its defaults (what the station told of its model and cards
    // stays), without a file; the room table shows its empty name list; unchanged.
    void New();
    // The record from fileName, the room table showing its name list; unchanged. EFileError
    // when the file is missing or cannot be taken: then nothing changes.
    void Open(const QString &fileName);
    // The room table's rows into the record's name list (EDatabaseError when a row being
    // edited is refused), the record into fileName, which becomes the project's file;
    // unchanged. EFileError when the file cannot be written: the file that was there stays
    // and so does the project's own.
    void SaveAs(const QString &fileName);

private:
    TDevice_VQL27X FDevice;
    TRoomTableDocument FRoomTable;
    bool FChanged = false;
    bool FEditedByHand = false;
    int FShowing = 0;
};
