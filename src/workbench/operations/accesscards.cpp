#include "workbench/operations/accesscards.h"

#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "protocol/devicecmds.h"
#include "workbench/operations/cardchecks.h"
#include "workbench/operations/deviceexchange.h"
#include "workbench/operations/deviceinfo.h"
#include "workbench/operations/operationfailure.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Reading a frame, clearing and writing a batch take the device longer than the default.
constexpr qint32 ReadFrameTimeOutMs = 10000;
constexpr qint32 ClearTimeOutMs = 10000;
constexpr qint32 WriteBatchTimeOutMs = 10000;
// Progress steps of a restore before the first batch: the start, the clearing, the write.
constexpr int RestoreLeadSteps = 3;

// Executes a write command (C3 to C7) answered by a success code; fails with the download
// failure and the code the device returned instead of "1", when one came back.
void WriteOrFail(TDeviceLink &link, TBaseDeviceCmd &request)
{
    request.WantReturnData = true;
    std::optional<quint8> code;
    if (!ExecuteWrite(link, request, &code))
        throw EOperationFailure(QStringLiteral("APP_DownloadFail"), code);
}

bool WriteBatch(TDeviceLink &link, TDeviceCmd_C4_S &batch, std::optional<quint8> *code)
{
    batch.WantReturnData = true;
    return ExecuteWrite(link, batch, code);
}

// A batch that failed without a refusal may have reached the station with only its reply
// lost: the station's own count tells, when it still answers; otherwise it holds what was
// acknowledged.
int CardsHeldAfterFailedBatch(TDeviceLink &link, int written, int batchCards, const std::optional<quint8> &code)
{
    if (code || !link.DeviceLinked())
        return written;
    try {
        const int count = ReadAccessInfo(link)->CardCount;
        if (count >= written && count <= written + batchCards)
            return count;
    } catch (const EOperationFailure &) {
    }
    return written;
}

// C2, only ever after the safety copy was decided on (ClearDeviceCards, RestoreDeviceCards).
void SendClearCards(TDeviceLink &link)
{
    TDeviceCmd_C2_S request;
    request.TimeOutLen = ClearTimeOutMs;
    request.WantReturnData = true;
    // Only the write commands C3 to C7 tell their refusal code.
    if (!ExecuteWrite(link, request))
        throw EOperationFailure(QStringLiteral("APP_ClearAccessDataFail"));
}

QString SafetyCopyOfCards(TDeviceLink &link, TOperationProgress &progress, TSafetyCopy safety)
{
    return safety == TSafetyCopy::Make ? SaveCardsSafetyCopy(link, progress) : QString();
}

int BatchCount(const TCardList &cards)
{
    return int((cards.size() + CardsPerWrite - 1) / CardsPerWrite);
}

} // namespace

void CheckDeviceLinked(const TDeviceLink &link)
{
    if (!link.DeviceLinked())
        throw EOperationFailure(QStringLiteral("APP_DeviceOnlineError"));
}

void CheckAccessSupport(TDeviceLink &link)
{
    if (!ReadAccessInfo(link)->HaveAccess)
        throw EOperationFailure(QStringLiteral("APP_NotSupportAccess"));
}

std::optional<TDeviceCards> ReadDeviceCards(TDeviceLink &link, TOperationProgress &progress, QStringView tipKey)
{
    const std::unique_ptr<TDeviceCmd_C0_R> info = ReadAccessInfo(link);
    if (!info->HaveAccess)
        return std::nullopt;

    TDeviceCards result{{}, info->MCard_Add, info->MCard_Del};
    const qsizetype reported = std::max<qint32>(info->CardCount, 0);
    progress.SetRange(0, int(reported));
    progress.Step(0);
    progress.SetTip(FillPlaceholders(Text(tipKey), {QString::number(reported)}));
    result.Cards.reserve(size_t(std::min<qsizetype>(reported, DeviceCardCapacity)));
    for (int frameNo = 0; qsizetype(result.Cards.size()) < reported && frameNo <= LastCardFrame; ++frameNo) {
        TDeviceCmd_C1_S request;
        request.FrameNo = frameNo;
        request.TimeOutLen = ReadFrameTimeOutMs;
        const std::unique_ptr<TDeviceCmd_C1_R> frame = ReadFor<TDeviceCmd_C1_R>(link, request);
        if (!frame)
            throw EOperationFailure(QStringLiteral("APP_UploadFail"));
        for (const TCardEntry &card : frame->Cards()) {
            result.Cards.emplace_back(card.CardNo, TCardItem{card.UserCode, card.CardNo, {}});
            progress.Step();
        }
        if (qsizetype(result.Cards.size()) < reported)
            StopWhenCancelled(progress, QStringLiteral("APP_CardReadCancelled"),
                              {QString::number(result.Cards.size()), QString::number(reported)});
    }
    return result;
}

QString ClearDeviceCards(TDeviceLink &link, TOperationProgress &progress, TSafetyCopy safety)
{
    const QString copy = SafetyCopyOfCards(link, progress, safety);
    NamingSafetyCopy(copy, false, [&] { SendClearCards(link); });
    return copy;
}

void WriteDeviceCards(TDeviceLink &link, const TCardList &cards, TOperationProgress &progress)
{
    // Every batch is packed before the first goes out, so a card that cannot be encoded
    // stops the write before the device changes.
    std::vector<std::unique_ptr<TDeviceCmd_C4_S>> batches;
    batches.reserve(size_t(BatchCount(cards)));
    for (const auto &[cardNo, card] : cards) {
        if (batches.empty() || batches.back()->CardCount == CardsPerWrite) {
            batches.push_back(std::make_unique<TDeviceCmd_C4_S>());
            batches.back()->TimeOutLen = WriteBatchTimeOutMs;
        }
        batches.back()->AddCard(card.CardNo, card.UserCode);
    }
    for (const auto &batch : batches)
        batch->DoPacking();

    progress.Step();
    TStationHolds holds{0, int(cards.size())};
    for (const auto &batch : batches) {
        // Stopped between two batches: the device keeps those written.
        StopWhenCancelled(progress, EOperationFailure::AfterClear(QStringLiteral("APP_RestoreCancelled"), holds),
                          u"APP_ConfirmStopCards");
        std::optional<quint8> code;
        if (!WriteBatch(link, *batch, &code)) {
            holds.Written = CardsHeldAfterFailedBatch(link, holds.Written, batch->CardCount, code);
            throw EOperationFailure::AfterClear(QStringLiteral("APP_RestoreFailed"), holds, code);
        }
        holds.Written += batch->CardCount;
        progress.Step();
    }
}

void RestoreDeviceCards(TDeviceLink &link, const TCardList &cards, TOperationProgress &progress, TSafetyCopy safety,
                        const QString &addMaster, const QString &deleteMaster)
{
    if (const std::optional<TCardListProblem> problem = CheckCardsForDevice(cards, addMaster, deleteMaster))
        throw EOperationFailure::WithLines(problem->Key, problem->Lines());
    const QString copy = SafetyCopyOfCards(link, progress, safety);
    progress.SetRange(0, BatchCount(cards) + RestoreLeadSteps);
    progress.Step(2);
    progress.SetTip(Text(u"APP_Downloading"));
    NamingSafetyCopy(copy, false, [&] {
        SendClearCards(link);
        progress.Step(3);
        WriteDeviceCards(link, cards, progress);
        // A backup holds the master cards it was taken with: its restore gives the same station.
        SetFileMasterCards(link, addMaster, deleteMaster);
    });
}

void AddCardToDevice(TDeviceLink &link, const QString &cardNo, const QString &userCode)
{
    TDeviceCmd_C7_S request;
    request.AddCard(cardNo, userCode);
    WriteOrFail(link, request);
}

void DeleteCardFromDevice(TDeviceLink &link, const QString &cardNo)
{
    TDeviceCmd_C3_S request;
    request.AddCard(cardNo);
    WriteOrFail(link, request);
}

void SetMasterCards(TDeviceLink &link, const QString &addCard, const QString &deleteCard)
{
    TDeviceCmd_C5_S add;
    add.MCard_Add = addCard;
    WriteOrFail(link, add);
    TDeviceCmd_C6_S del;
    del.MCard_Del = deleteCard;
    WriteOrFail(link, del);
}

void SetFileMasterCards(TDeviceLink &link, const QString &addMaster, const QString &deleteMaster)
{
    if (IsMasterCardSet(addMaster)) {
        TDeviceCmd_C5_S add;
        add.MCard_Add = addMaster;
        WriteOrFail(link, add);
    }
    if (IsMasterCardSet(deleteMaster)) {
        TDeviceCmd_C6_S del;
        del.MCard_Del = deleteMaster;
        WriteOrFail(link, del);
    }
}
