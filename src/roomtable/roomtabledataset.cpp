#include "roomtable/roomtabledataset.h"

#include "griddata/databaseerror.h"
#include "griddata/checkedintegerfield.h"
#include "griddata/checkedtextfield.h"
#include "i18n/textcatalogue.h"

#include <QUuid>

namespace {

constexpr int IdSize = 50;

// A text column. A text the station or a project file gave is kept whole even when it is
// longer than the column (the download names it, it is never cut to fit); what the user
// types or imports goes through the column's checks.
class TRoomTextField : public TCheckedTextField
{
public:
    using TCheckedTextField::TCheckedTextField;

    void SetAsRead(const QString &text)
    {
        if (Size() > 0 && text.size() > Size())
            StoreValue(QVariant(text));
        else
            SetValue(text);
    }
};

// The user code as the device pads it ("01" and six blanks) survives showing and taking the
// table, so a project saved after an Upload keeps it; text typed or imported is trimmed as
// in every text column.
class TUserCodeField : public TRoomTextField
{
public:
    using TRoomTextField::TRoomTextField;

protected:
    void AssignValue(const QVariant &value) override
    {
        if (!value.isValid()) {
            TCheckedTextField::AssignValue(value);
            return;
        }
        QVariant checked(value.toString());
        CheckField(checked);
        StoreValue(checked.isValid() && !checked.toString().trimmed().isEmpty() ? ToStored(checked) : QVariant());
    }
};

// A number column. A number the station or a project file gave is kept as it is even
// outside the column's range (the grid marks it with the range message), never replaced
// by another; what the user types or imports goes through the range check.
class TRoomNumberField : public TCheckedIntegerField
{
public:
    using TCheckedIntegerField::TCheckedIntegerField;

    // 0 is an empty cell.
    void SetAsRead(qint64 value)
    {
        if (value == 0)
            Clear();
        else if (InRange(value))
            SetValue(QVariant(value));
        else
            StoreValue(QVariant(int(value)));
    }
};

TCheckedIntegerField &AddNumber(TDataSet &table, const QString &name, int min, int max)
{
    auto &field = table.AddField<TRoomNumberField>(name);
    field.SetMinValue(min);
    field.SetMaxValue(max);
    return field;
}

void SetNumber(TField &field, qint64 value)
{
    static_cast<TRoomNumberField &>(field).SetAsRead(value);
}

// Assigns a value copied from a stored row: numbers and texts as read, everything else
// through the field's checks.
void SetStoredValue(TField &field, const QVariant &value)
{
    if (auto *number = dynamic_cast<TRoomNumberField *>(&field))
        number->SetAsRead(value.toLongLong());
    else if (auto *text = dynamic_cast<TRoomTextField *>(&field))
        text->SetAsRead(value.toString());
    else
        field.SetValue(value);
}

void SetText(TField &field, const QString &text)
{
    static_cast<TRoomTextField &>(field).SetAsRead(text);
}

int NumberOf(const TField &field)
{
    return field.IsNull() ? 0 : field.AsInteger();
}

} // namespace

void DeclareRoomTableFields(TMemoryTable &table)
{
    AddNumber(table, RoomTableField::RoomAddr, RoomAddrMin, RoomAddrMax);
    table.AddField<TUserCodeField>(RoomTableField::UserCode, RoomTableLimits::UserCodeWidth);
    table.AddField<TRoomTextField>(RoomTableField::UserName, RoomTableLimits::NameWidth);
    table.AddField<TRoomTextField>(RoomTableField::RoomNo, RoomTableLimits::RoomNoWidth);
    AddNumber(table, RoomTableField::RouterID, 0, RouterIDMax);
    AddNumber(table, RoomTableField::GatewayID, 0, GatewayIDMax);
    table.AddField<TWideStringField>(RoomTableField::Id, IdSize);
    table.SetOnNewRecord([](TDataSet &dataSet) {
        dataSet.FieldByName(RoomTableField::Id).SetAsString(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    });
    ApplyRoomTableLabels(table);
}

void ApplyRoomTableLabels(TDataSet &table)
{
    table.FieldByName(RoomTableField::RoomAddr).SetDisplayLabel(Text(u"Field_Query_NameListAddress"));
    table.FieldByName(RoomTableField::UserName).SetDisplayLabel(Text(u"Field_Query_NameListName"));
    table.FieldByName(RoomTableField::RoomNo).SetDisplayLabel(Text(u"Field_Query_NameListRoom"));
    table.FieldByName(RoomTableField::UserCode).SetDisplayLabel(Text(u"Field_Query_NameListUserCode"));
    table.FieldByName(RoomTableField::RouterID).SetDisplayLabel(Text(u"Field_Query_NameListRouter"));
    table.FieldByName(RoomTableField::GatewayID).SetDisplayLabel(Text(u"Field_Query_NameListGateway"));
}

void ResetRoomTable(TMemoryTable &table)
{
    if (table.Active())
        table.Close();
    table.CreateDataSet();
}

void ShowNameList(TMemoryTable &table, const TNameList &names)
{
    TControlsFreeze freeze(table);
    ResetRoomTable(table);
    for (const TNameListItem &entry : names) {
        table.Append();
        SetNumber(table.FieldByName(RoomTableField::RoomAddr), entry.RoomAddr);
        SetText(table.FieldByName(RoomTableField::UserCode), entry.UserCode);
        SetText(table.FieldByName(RoomTableField::UserName), entry.OwnerName);
        SetText(table.FieldByName(RoomTableField::RoomNo), entry.RoomNo);
        SetNumber(table.FieldByName(RoomTableField::RouterID), entry.RouterID);
        SetNumber(table.FieldByName(RoomTableField::GatewayID), entry.GatewayID);
        table.Post();
    }
    table.First();
}

TNameList TakeNameList(TDataSet &table)
{
    TNameList names;
    table.CheckBrowseMode();
    TControlsFreeze freeze(table);
    const int current = table.CurrentRow();
    for (table.First(); !table.Eof(); table.Next()) {
        TNameListItem entry;
        entry.OwnerName = table.FieldByName(RoomTableField::UserName).AsString();
        entry.RoomAddr = NumberOf(table.FieldByName(RoomTableField::RoomAddr));
        entry.UserCode = table.FieldByName(RoomTableField::UserCode).AsString();
        entry.RoomNo = table.FieldByName(RoomTableField::RoomNo).AsString();
        entry.RouterID = NumberOf(table.FieldByName(RoomTableField::RouterID));
        entry.GatewayID = NumberOf(table.FieldByName(RoomTableField::GatewayID));
        names.push_back(std::move(entry));
    }
    // The user's row stays the current one.
    if (current >= 0)
        table.MoveTo(current);
    return names;
}

std::vector<TRoomTableRow> RoomTableRows(TDataSet &table)
{
    table.CheckBrowseMode();
    std::vector<TRoomTableRow> rows;
    TControlsFreeze freeze(table);
    const int current = table.CurrentRow();
    for (table.First(); !table.Eof(); table.Next()) {
        TRoomTableRow row(table.FieldCount());
        for (int i = 0; i < table.FieldCount(); ++i)
            row[i] = table.Fields(i).Value();
        rows.push_back(std::move(row));
    }
    if (current >= 0)
        table.MoveTo(current);
    return rows;
}

void AppendRoomTableRow(TDataSet &table, const TRoomTableRow &row)
{
    table.Append();
    try {
        for (int i = 0; i < table.FieldCount() && i < row.size(); ++i)
            if (row[i].isValid())
                SetStoredValue(table.Fields(i), row[i]);
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
}

void SetRoomTableRows(TMemoryTable &table, const std::vector<TRoomTableRow> &rows)
{
    TControlsFreeze freeze(table);
    ResetRoomTable(table);
    for (const TRoomTableRow &row : rows)
        AppendRoomTableRow(table, row);
    table.First();
}
