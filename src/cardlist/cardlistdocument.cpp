#include "cardlist/cardlistdocument.h"

#include "cardlist/cardlistcsv.h"
#include "cardlist/cardrowcheck.h"
#include "griddata/checkedtextfield.h"
#include "griddata/databaseerror.h"
#include "griddata/widestringfield.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/cardchecks.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace {

constexpr int UserCodeSize = 10;
constexpr int CardNoSize = 20;
const QString NewRowUserCode = QStringLiteral("00");

} // namespace

TCardListDocument::TCardListDocument(const TDevice_VQL27X &device, QObject *parent)
    : QObject(parent), FDevice(device)
{
    FTable.setObjectName(QStringLiteral("Query_Access"));
    DeclareFields();
    Recreate();
}

void TCardListDocument::DeclareFields()
{
    auto &userCode = FTable.AddField<TWideStringField>(CardListField::UserCode, UserCodeSize);
    userCode.SetDisplayLabel(QStringLiteral("User Code"));
    auto &cardNo = FTable.AddField<TCheckedTextField>(CardListField::CardNo, CardNoSize);
    cardNo.SetDisplayLabel(QStringLiteral("Card No."));
    cardNo.SetRequired(true);
    // A reader or a typed prefix may give more digits: the card number is the last 8.
    cardNo.SetBeforeAssignValue([](TField &, QVariant &value) {
        if (value.isValid())
            value = LastCardNoDigits(value.toString());
    });

    FTable.SetAfterOpen([this](TDataSet &) { emit CountChanged(); });
    FTable.SetBeforeInsert([this](TDataSet &) { BeforeInsert(); });
    FTable.SetOnNewRecord([](TDataSet &table) { table.FieldByName(CardListField::UserCode).SetAsString(NewRowUserCode); });
    FTable.SetAfterEdit([this](TDataSet &table) { FStoredCardNo = table.FieldByName(CardListField::CardNo).AsString(); });
    FTable.SetBeforePost([this](TDataSet &) { BeforePost(); });
    FTable.SetAfterPost([this](TDataSet &) { RowStoredOrDeleted(); });
    FTable.SetAfterDelete([this](TDataSet &) { RowStoredOrDeleted(); });
}

// --- Row checks and change marking ---------------------------------------------------------

void TCardListDocument::BeforeInsert()
{
    if (FTable.RecordCount() < DeviceCardCapacity)
        return;
    if (FFullHandler)
        FFullHandler();
    throw ECardListFull();
}

void TCardListDocument::BeforePost()
{
    if (FLoading)
        return;
    const QString cardNo = FTable.FieldByName(CardListField::CardNo).AsString();
    // Changing only the user code of a stored row finds the row itself: no duplicate.
    const bool numberChanged = FTable.State() == TDataSetState::dsInsert || cardNo != FStoredCardNo;
    if (numberChanged && Contains(cardNo))
        throw EDatabaseError(Text(u"APP_AlreadyExistsCardNo"));
    if (const QString key = RowErrorKey(cardNo); !key.isEmpty())
        throw EDatabaseError(Text(key));
}

void TCardListDocument::RowStoredOrDeleted()
{
    if (FLoading)
        return;
    FChanged = true;
    emit CountChanged();
}

QString TCardListDocument::RowErrorKey(const QString &cardNo) const
{
    return CardRowErrorKey(cardNo, FDevice.MCard_Add, FDevice.MCard_Del);
}

bool TCardListDocument::Contains(const QString &cardNo)
{
    return FTable.UnderFindRecord(CardListField::CardNo, cardNo, QString(), QString());
}

TCardList TCardListDocument::Cards() const
{
    TCardList cards;
    const int cardNoIndex = FTable.FieldByName(CardListField::CardNo).Index();
    const int userCodeIndex = FTable.FieldByName(CardListField::UserCode).Index();
    cards.reserve(size_t(FTable.RecordCount()));
    for (int row = 0; row < FTable.RecordCount(); ++row) {
        const QString cardNo = FTable.DisplayRowValue(row, cardNoIndex).toString();
        cards.emplace_back(cardNo, TCardItem{FTable.DisplayRowValue(row, userCodeIndex).toString(), cardNo, {}});
    }
    return cards;
}

// --- The list and its file -----------------------------------------------------------------

void TCardListDocument::Recreate()
{
    FTable.Close();
    FTable.CreateDataSet();
    FFileName.clear();
}

void TCardListDocument::New()
{
    Recreate();
    FChanged = false;
}

void TCardListDocument::AppendCard(const QString &cardNo, const QString &userCode)
{
    FTable.Append();
    FTable.FieldByName(CardListField::CardNo).SetAsString(cardNo);
    FTable.FieldByName(CardListField::UserCode).SetAsString(userCode);
    FTable.Post();
}

QStringList TCardListDocument::Open(const QString &fileName)
{
    // A file that cannot be read leaves the list as it was.
    const TCardFileContents contents = Read(fileName, true);
    {
        const TBulkLoad loading(*this);
        Recreate();
        const TControlsFreeze freeze(FTable);
        for (const auto &[cardNo, card] : contents.Cards)
            AppendCard(card.CardNo, card.UserCode);
    }
    FChanged = false;
    if (!IsCsvFileName(fileName))
        FFileName = fileName;
    return contents.Refused;
}

void TCardListDocument::Write(const QString &fileName) const
{
    const TCardList cards = Cards();
    if (IsCsvFileName(fileName)) {
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(CardsToCsv(cards)) < 0 || !file.commit())
            throw ECardListFileError(Text(u"APP_CardCsvWriteFail") + u'\n' + file.errorString());
        return;
    }
    // A list of its own carries no master cards.
    TDevice_VQL27X::SaveCardList(cards, QString(), QString(), fileName);
}

void TCardListDocument::SaveAs(const QString &fileName)
{
    Write(fileName);
    FFileName = fileName;
    FChanged = false;
}

int TCardListDocument::Append(const TCardList &cards)
{
    const TBulkLoad loading(*this);
    const int cardNoIndex = FTable.FieldByName(CardListField::CardNo).Index();
    QSet<QString> present;
    for (int row = 0; row < FTable.RecordCount(); ++row)
        present.insert(FTable.DisplayRowValue(row, cardNoIndex).toString());
    const TControlsFreeze freeze(FTable);
    int added = 0;
    for (const auto &[cardNo, card] : cards) {
        if (FTable.RecordCount() >= DeviceCardCapacity)
            break;
        if (present.contains(card.CardNo))
            continue;
        AppendCard(card.CardNo, card.UserCode);
        present.insert(card.CardNo);
        ++added;
    }
    return added;
}

void TCardListDocument::RemoveAll()
{
    FTable.Cancel();
    const TControlsFreeze freeze(FTable);
    while (!FTable.IsEmpty()) {
        FTable.First();
        FTable.Delete();
    }
}

TCardFileContents TCardListDocument::Read(const QString &fileName, bool refuseDuplicates) const
{
    if (!IsCsvFileName(fileName)) {
        QString masterAdd;
        QString masterDel;
        // The master cards of a device backup are not the list's.
        return {TDevice_VQL27X::LoadCardList(fileName, masterAdd, masterDel), {}};
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ECardListFileError(Text(u"APP_CardCsvUnreadable") + u'\n' + file.errorString());
    TCsvCards csv;
    try {
        csv = CardsFromCsv(file.readAll(), FDevice.MCard_Add, FDevice.MCard_Del);
    } catch (const ECardCsvUnreadable &) {
        throw ECardListFileError(Text(u"APP_CardCsvUnreadable"));
    }
    TCardFileContents contents;
    QSet<QString> taken;
    for (const TCsvCard &row : csv.Cards) {
        if (refuseDuplicates && taken.contains(row.Card.CardNo)) {
            csv.Refused.push_back({row.Line, QStringLiteral("APP_AlreadyExistsCardNo")});
            continue;
        }
        taken.insert(row.Card.CardNo);
        contents.Cards.emplace_back(row.Card.CardNo, row.Card);
    }
    std::sort(csv.Refused.begin(), csv.Refused.end(),
              [](const TCsvRefusal &a, const TCsvRefusal &b) { return a.Line < b.Line; });
    for (const TCsvRefusal &refusal : csv.Refused)
        contents.Refused.append(FormatText(Text(u"APP_CardCsvLine"), refusal.Line) + QStringLiteral(": ")
                                + Text(refusal.Key));
    return contents;
}
