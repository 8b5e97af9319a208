#pragma once
// Bringing the door station's cards to a card list by their difference: the cards the
// list lacks deleted one by one (C3), then the cards the station lacks added one by one
// (C7; a card held for another user code is deleted and added again), when that takes
// fewer bytes on the wire than clearing the station and writing the whole list in batches
// (C2, C4). Otherwise the whole list is written, as a restore writes it.

#include "bus/devicelink.h"
#include "device/devicedata.h"
#include "workbench/operations/operationprogress.h"
#include "workbench/operations/safetycopy.h"

#include <QStringList>

struct TCardChanges
{
    QStringList Delete; // card numbers, in the station's order
    TCardList Add;      // in the list's order
    // Clearing and writing the whole list is the shorter way (or the only one).
    bool Replace = false;
    // Bytes on the wire each way would take, link polls, acknowledgements and replies included.
    qint64 ChangeBytes = 0;
    qint64 ReplaceBytes = 0;

    bool Empty() const { return Delete.isEmpty() && Add.empty(); }
};

// What turns the station's cards into cards, and the shorter way to do it. Empty when the
// station holds exactly these cards with these user codes (in whatever order).
TCardChanges PlanCardChanges(const TCardList &cards, const TCardList &station);

// Carries changes out. Replace: as RestoreDeviceCards with safety (cancelled between batches with
// "APP_RestoreCancelled": cards written, cards in the list). Otherwise the deletions, then
// the additions, stopping between two commands when cancelled with
// "APP_CardChangesCancelled" (changes written, changes planned). The first refused command
// fails with "APP_DownloadFail"; what was written before stays.
void ApplyCardChanges(TDeviceLink &link, const TCardChanges &changes, const TCardList &cards,
                      TOperationProgress &progress, TSafetyCopy safety);
