#include "workbench/operations/cardconverge.h"

#include "bus/framecodec.h"
#include "i18n/textcatalogue.h"
#include "protocol/devicecmds_access.h"
#include "workbench/operations/accesscards.h"

#include <QHash>

namespace {

// What one write exchange costs besides the command's own frame: the link poll and its
// answer, the station's acknowledgement, its success reply and the PC's acknowledgement.
qint64 ExchangeOverhead()
{
    static const qint64 bytes = 2 + DeviceAckFrame().size() + PcAckFrame().size() + DeviceAckFrame().size() + 1;
    return bytes;
}

qint64 WireBytes(TBaseDeviceCmd &&request)
{
    request.DoPacking();
    return BuildCmdFrame(request).size() + ExchangeOverhead();
}

qint64 ReplaceBytes(const TCardList &cards)
{
    qint64 bytes = WireBytes(TDeviceCmd_C2_S());
    for (size_t first = 0; first < cards.size(); first += CardsPerWrite) {
        TDeviceCmd_C4_S batch;
        for (size_t i = first; i < std::min(cards.size(), first + CardsPerWrite); ++i)
            batch.AddCard(cards[i].second.CardNo, cards[i].second.UserCode);
        bytes += WireBytes(std::move(batch));
    }
    return bytes;
}

qint64 ChangeBytes(const TCardChanges &changes)
{
    qint64 bytes = 0;
    for (const QString &cardNo : changes.Delete) {
        TDeviceCmd_C3_S request;
        request.AddCard(cardNo);
        bytes += WireBytes(std::move(request));
    }
    for (const auto &[cardNo, card] : changes.Add) {
        TDeviceCmd_C7_S request;
        request.AddCard(card.CardNo, card.UserCode);
        bytes += WireBytes(std::move(request));
    }
    return bytes;
}

} // namespace

TCardChanges PlanCardChanges(const TCardList &cards, const TCardList &station)
{
    TCardChanges changes;
    QHash<QString, QString> wanted;
    for (const auto &[cardNo, card] : cards)
        wanted.insert(cardNo, card.UserCode);
    QHash<QString, QString> held;
    for (const auto &[cardNo, card] : station) {
        held.insert(cardNo, card.UserCode);
        const auto found = wanted.constFind(cardNo);
        if (found == wanted.constEnd() || *found != card.UserCode)
            changes.Delete.append(cardNo);
    }
    for (const auto &entry : cards) {
        const auto found = held.constFind(entry.first);
        if (found == held.constEnd() || *found != entry.second.UserCode)
            changes.Add.push_back(entry);
    }
    if (changes.Empty())
        return changes;
    changes.ChangeBytes = ChangeBytes(changes);
    changes.ReplaceBytes = ReplaceBytes(cards);
    changes.Replace = changes.ReplaceBytes < changes.ChangeBytes;
    return changes;
}

void ApplyCardChanges(TDeviceLink &link, const TCardChanges &changes, const TCardList &cards,
                      TOperationProgress &progress, TSafetyCopy safety)
{
    if (changes.Empty())
        return;
    if (changes.Replace) {
        RestoreDeviceCards(link, cards, progress, safety);
        return;
    }
    CheckDeviceLinked(link);
    const int total = int(changes.Delete.size() + qsizetype(changes.Add.size()));
    progress.SetRange(0, total);
    progress.SetTip(Text(u"APP_Downloading"));
    int written = 0;
    const auto next = [&] {
        // Stopped between two commands: the station keeps what was written.
        StopWhenCancelled(progress, QStringLiteral("APP_CardChangesCancelled"),
                          {QString::number(written), QString::number(total)});
    };
    for (const QString &cardNo : changes.Delete) {
        next();
        DeleteCardFromDevice(link, cardNo);
        progress.Step(++written);
    }
    for (const auto &[cardNo, card] : changes.Add) {
        next();
        AddCardToDevice(link, card.CardNo, card.UserCode);
        progress.Step(++written);
    }
}
