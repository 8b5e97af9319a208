#pragma once
// The card list of the access page's "File Operation" sub-page, without its page: the rows
// (a table the grid shows and edits), the file they belong to and whether they differ from
// it. Every row stored passes the row checks (a card number the door station can store,
// not one of its master cards, not in the list already); at most as many rows as the
// station holds. Opening a file replaces the rows; appending (the linked device's cards,
// another file's) adds the cards not in the list yet. A CSV file opened is imported, not
// taken over as the list's file: saving then asks for a card file rather than rewriting the
// CSV file without the lines it refused.

#include "device/devicedata.h"
#include "device/devicefileerror.h"
#include "griddata/memorytable.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace CardListField {
inline const QString UserCode = QStringLiteral("UserCode");
inline const QString CardNo = QStringLiteral("CardNo");
}

// A card-list file that could not be read or written, with the message to show.
class ECardListFileError : public EFileError
{
public:
    explicit ECardListFileError(const QString &text) : EFileError({}, text) {}
};

// A row was to be added to a full list (and no handler of the document's own ended it).
class ECardListFull : public std::runtime_error
{
public:
    ECardListFull() : std::runtime_error("card list full") {}
};

// The cards of a file, and the messages for the lines of a CSV file that were refused
// ("Line n: reason", in line order).
struct TCardFileContents
{
    TCardList Cards;
    QStringList Refused;
};

class TCardListDocument : public QObject
{
    Q_OBJECT
public:
    // The master cards the row checks compare with are device's.
    explicit TCardListDocument(const TDevice_VQL27X &device, QObject *parent = nullptr);

    TMemoryTable &Table() { return FTable; }
    int Count() const { return FTable.RecordCount(); }
    // The file the list belongs to; empty for an unnamed list.
    const QString &FileName() const { return FFileName; }
    // The list differs from its file.
    bool Changed() const { return FChanged; }

    // Runs when a row is to be added to a full list, and ends the action by a throw
    // (without it the document throws ECardListFull).
    void SetFullHandler(std::function<void()> handler) { FFullHandler = std::move(handler); }
    // The catalogue key of the row check cardNo fails; empty when it passes.
    QString RowErrorKey(const QString &cardNo) const;
    bool Contains(const QString &cardNo);
    // The stored rows as a card list, in row order.
    TCardList Cards() const;

    // Appends one row and stores it; the row checks refuse it with EDatabaseError (it stays
    // pending then, for the user to mend).
    void AppendCard(const QString &cardNo, const QString &userCode);
    // An empty, unnamed, unchanged list.
    void New();
    // Replaces the rows by the cards of fileName (a card file or a CSV file; a card a CSV
    // file holds twice is refused on its later line) and returns the refused lines. A file
    // that cannot be read (ECardListFileError, EFileError) leaves the list as it was. The
    // list takes the name of a card file; after a CSV file it is unnamed. A row refused or
    // the list full ends the load with the rows so far, unnamed.
    QStringList Open(const QString &fileName);
    // Writes the stored rows to fileName (a CSV file by its extension) and makes it the
    // list's file, unchanged. ECardListFileError or EFileError when it fails: then nothing
    // else changes and the file that was there is kept.
    void SaveAs(const QString &fileName);
    // Appends the cards not yet in the list, in order, stopping silently when the list is
    // full; returns how many were added. Like Open, it leaves the change mark to the caller
    // (MarkChanged once the cards are the user's).
    int Append(const TCardList &cards);
    void MarkChanged() { FChanged = true; }
    // Deletes every row.
    void RemoveAll();

    // The cards of a card file or a CSV file, checked against the master cards as rows are.
    TCardFileContents Read(const QString &fileName, bool refuseDuplicates) const;

signals:
    // The number of rows may have changed (not sent for each row of a bulk load).
    void CountChanged();

private:
    // A bulk load (Open and Append): row checks and change marking are off until it ends,
    // on every way out; then the count is announced.
    class TBulkLoad
    {
    public:
        explicit TBulkLoad(TCardListDocument &list) : FList(list) { FList.FLoading = true; }
        ~TBulkLoad()
        {
            FList.FLoading = false;
            emit FList.CountChanged();
        }
        TBulkLoad(const TBulkLoad &) = delete;
        TBulkLoad &operator=(const TBulkLoad &) = delete;

    private:
        TCardListDocument &FList;
    };

    void DeclareFields();
    void BeforeInsert();
    void BeforePost();
    void RowStoredOrDeleted();
    void Recreate();
    void Write(const QString &fileName) const;

    const TDevice_VQL27X &FDevice;
    TMemoryTable FTable;
    QString FFileName;
    bool FChanged = false;
    bool FLoading = false;
    // The card number of the row being edited, as it was stored.
    QString FStoredCardNo;
    std::function<void()> FFullHandler;
};
