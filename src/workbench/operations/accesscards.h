#pragma once
// The access-control operations on the linked door station (commands C0 to C7): checks
// before an action, reading every card, clearing, writing a card list in batches, adding,
// deleting and master cards. Each throws EOperationFailure with the message key (and the
// returned code of a refused write) on failure.

#include "bus/devicelink.h"
#include "device/devicedata.h"
#include "workbench/operations/operationprogress.h"
#include "workbench/operations/safetycopy.h"

#include <QString>

#include <optional>

// Cards written per C4 command.
inline constexpr int CardsPerWrite = 15;
// Frames the device's cards are read in: 0 to 66.
inline constexpr int LastCardFrame = 66;

// Fails with "APP_DeviceOnlineError" when no door station of the right model is linked.
void CheckDeviceLinked(const TDeviceLink &link);

// Reads the access information (C0); fails with "APP_NotSupportAccess" when the device
// has no access control.
void CheckAccessSupport(TDeviceLink &link);

// Every card on the device with the two master cards.
struct TDeviceCards
{
    TCardList Cards;
    QString MCard_Add;
    QString MCard_Del;
};

// C0, then C1 frames from 0 until the reported number of cards has arrived, never past
// frame 66; progress steps once per card under the tip of tipKey ("%1" the reported count).
// None when the device reports no access control. A frame not read fails with
// "APP_UploadFail"; cancelled between frames, it ends with "APP_CardReadCancelled" (cards
// read, cards reported).
std::optional<TDeviceCards> ReadDeviceCards(TDeviceLink &link, TOperationProgress &progress,
                                            QStringView tipKey = u"APP_Uploading ");

// "Clear": with safety Make, the safety copy of the station's cards first
// (SaveCardsSafetyCopy, whose failure stops it before anything changes), then C2; fails with
// "APP_ClearAccessDataFail" (naming the copy). Returns the copy's path (empty when none was
// saved).
QString ClearDeviceCards(TDeviceLink &link, TOperationProgress &progress, TSafetyCopy safety);

// The cards in C4 batches of 15, in list order, onto a station whose cards were cleared:
// one progress step before the first batch and one after each acknowledged batch. The
// first batch that fails ends it with "APP_RestoreFailed" (cards the station now holds,
// cards in the list; a batch whose reply was lost counts when the station's own count says
// it arrived), with the returned code of a refusal. Cancelled between batches, it ends with
// "APP_RestoreCancelled" (cards written, cards in the list). Both tell Holds().
void WriteDeviceCards(TDeviceLink &link, const TCardList &cards, TOperationProgress &progress);

// Replaces the device's cards with cards: with safety Make the safety copy first (as
// ClearDeviceCards), then progress 0..ceil(n / 15) + 3, tip "Downloading", C2 at step 2,
// the batches from step 3; then the master cards a card file holds (C5 for addMaster, C6
// for deleteMaster; one that is not set, empty or "00000000", leaves the device's own).
// Cards or master cards the device cannot take fail with the key of their check before
// anything is sent. Every failure and cancel after the safety copy names it.
void RestoreDeviceCards(TDeviceLink &link, const TCardList &cards, TOperationProgress &progress, TSafetyCopy safety,
                        const QString &addMaster = {}, const QString &deleteMaster = {});

// One card with its user code (C7); fails with "APP_DownloadFail".
void AddCardToDevice(TDeviceLink &link, const QString &cardNo, const QString &userCode);

// One card (C3); fails with "APP_DownloadFail".
void DeleteCardFromDevice(TDeviceLink &link, const QString &cardNo);

// The add master card (C5), then the delete master card (C6); fails with
// "APP_DownloadFail" at the first one refused.
void SetMasterCards(TDeviceLink &link, const QString &addCard, const QString &deleteCard);

// The master cards a card file sets: C5 for addMaster, C6 for deleteMaster, each only when
// it is set (neither empty nor "00000000"); fails with "APP_DownloadFail" at the first one
// refused.
void SetFileMasterCards(TDeviceLink &link, const QString &addMaster, const QString &deleteMaster);
