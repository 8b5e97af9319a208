// The "File Operation" sub-page of the access page against the simulated door station: the
// grid driven through its real view, the row checks, the 1000-card limit, files (card files
// and CSV), appends, download, the reader scan and the save question.

#include "support/workbenchtestbed.h"

#include "device/devicedata.h"
#include "doorstationsim.h"
#include "griddata/memorytable.h"
#include "i18n/textcatalogue.h"
#include "i18n/languages.h"
#include "support/testfiles.h"
#include "shell/uiaction.h"
#include "frame/workbenchframe.h"
#include "workbench/pages/access/accesspage.h"
#include "workbench/pages/accessfile/accessfilepage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The exact wording that the page shows for the 1000-card limit. Tests compare it character for
// character with what the prompter recorded, so it must stay identical to the page's text.
const QString MaxCardText = QStringLiteral("The card count must be less than 1000!");
// The duplicate-number message, matched word for word in the same way, both for the grid edit and
// for the quick input.
const QString ExistsText = QStringLiteral("This card No. already exist!");

} // namespace

// Each test runs against a fresh page from the bed. It uses the bed's page, prompter, context,
// temporary folder and simulated station. Dialog answers and file names are queued before the
// click that asks for them. Every message the page shows is recorded, so the assertions can
// compare the texts in order.
class TestAccessFilePage : public TPageTestBed<TAccessFilePage>
{
    Q_OBJECT

private:
    // Both accessors return the page's own table and grid. Assertions read rows from the table
    // rather than from the grid's model, while Cell and Editor drive the view.
    TMemoryTable &Table() const { return FPage->Query_Access(); }
    QTableView *Grid() const { return FPage->Grid_Access(); }

    // Returns the card numbers in table row order, so comparisons with a QStringList also check
    // the order. The field index is looked up by name, so the table's own column order does not
    // matter.
    QStringList CardNos() const
    {
        QStringList cards;
        const int index = Table().FieldByName(AccessFileField::CardNo).Index();
        for (int row = 0; row < Table().RecordCount(); ++row)
            cards.append(Table().DisplayRowValue(row, index).toString());
        return cards;
    }
    // Reads the display value, so the two-digit form is what gets compared: a CSV user code of 5
    // shows as "05".
    QString UserCodeOf(int row) const
    {
        return Table().DisplayRowValue(row, Table().FieldByName(AccessFileField::UserCode).Index()).toString();
    }

    // Assumes the grid shows the card number in column 0 and the user code in column 1, as the
    // header checks in startsAsAnUnnamedEmptyList confirm. Any other field name maps to column 1.
    QModelIndex Cell(int row, const QString &field) const
    {
        const int column = field == AccessFileField::CardNo ? 0 : 1;
        return Grid()->model()->index(row, column);
    }

    // The open editor of the current cell.
    QWidget *Editor() const
    {
        // Null when there is no valid current index or no widget on that cell.
        // ExpectNoCellInEditMode relies on that null.
        const QModelIndex current = Grid()->currentIndex();
        return current.isValid() ? Grid()->indexWidget(current) : nullptr;
    }

    // Types a card number into the current card-number cell and moves on with Enter.
    void TypeCardNo(const QString &cardNo)
    {
        // The editor may appear only after events are processed, so this waits for it. The cast
        // also confirms that the current cell is a card-number cell, whose editor is a line edit.
        QTRY_VERIFY(qobject_cast<QLineEdit *>(Editor()));
        auto *editor = qobject_cast<QLineEdit *>(Editor());
        // Selecting first makes the typed text replace what the cell held. For example, row 1's
        // 12000002 becomes 12000001 in the duplicate test.
        editor->selectAll();
        QTest::keyClicks(editor, cardNo);
        // Return moves on to the user-code cell of the same row. EnterOnLastCell expects that cell
        // next.
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // Enter on the user-code cell of the last row: the row is stored and a new one begins.
    void EnterOnLastCell()
    {
        // The combo-box editor shows that the user-code cell is current. Enter there stores the
        // row and, on the last row, opens an insert row.
        QTRY_VERIFY(qobject_cast<QComboBox *>(Editor()));
        QTest::keyClick(Editor(), Qt::Key_Return);
    }

    // Writes the cards as a card file in the test folder. It returns the path, so a test can queue
    // it as the answer to a file dialog.
    QString WriteCards(const char *name, const TCardList &cards)
    {
        const QString fileName = FFolder.FilePath(QString::fromLatin1(name));
        TDevice_VQL27X::SaveCardList(cards, QString(), QString(), fileName);
        return fileName;
    }

    // Puts count sample cards into the simulated station, whose numbers start at 10000001.
    // Observations are then cleared, so ReceivedFrames and SentCodes show only what the page sent
    // afterwards.
    void StoreDeviceCards(int count)
    {
        Sim().EditState([&](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, count); });
        Sim().ClearObservations();
    }

    // AppendCards returns how many cards it took, so the comparison asserts that none were
    // refused. With the default start, FillList(2) gives 12000001 and 12000002.
    void FillList(int count, quint32 first = 12000001) { QCOMPARE(FPage->AppendCards(SampleCardList(count, first)), count); }

    // Key by key into whatever has the focus, as a USB card reader types, with the events
    // in between handled as the event loop would.
    void TypeLikeAReader(const QString &cardNo)
    {
        // The focus widget is read again for every key, so keys follow the focus if it moves
        // mid-number. Processing events after each key lets queued work run between keys, as it
        // would with a real reader.
        for (const QChar digit : cardNo) {
            QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
            QCoreApplication::processEvents();
        }
        // Return ends the number, as a reader does after its digits.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    void Activate()
    {
        // Focus checks need an active window, because QApplication::focusWidget is null while the
        // window is inactive.
        FPage->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FPage.get()));
    }

    // No cell editor is open, nor about to open, and no row is being edited.
    void ExpectNoCellInEditMode()
    {
        // Processes events first, so an editor queued to open has its chance to appear before the
        // check.
        QCoreApplication::processEvents();
        QVERIFY(!Editor());
        // Browse state means no row is being inserted or edited.
        QCOMPARE(Table().State(), TDataSetState::dsBrowse);
    }

private slots:
    void init()
    {
        // Each test gets a new bed and page. The page is shown and exposed before the test starts,
        // because the view-driven steps (current index, editors, focus) need a visible widget.
        QVERIFY(SetUpBed());
        CreatePage();
        FPage->resize(700, 450);
        FPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPage.get()));
    }
    void cleanup() { TearDownBed(); }

    void startsAsAnUnnamedEmptyList()
    {
        QCOMPARE(Child<QLabel>("Label_CurrentAccessFile")->text(), "UnNamed");
        QCOMPARE(Child<QLabel>("Label_CardCount")->text(), "0");
        // Later tests choose index 5, 7 and 12 and read back "05", "07" and "12". So each index n
        // is taken to stand for the two-digit code n, and the first entry, "00", is the default.
        QCOMPARE(Child<QComboBox>("CB_QuickUserCode")->count(), 33);
        QCOMPARE(Child<QComboBox>("CB_QuickUserCode")->currentText(), "00");
        QVERIFY(!FPage->Chk_ScanFromDevice()->isChecked());
        // The reader is polled every 100 ms, but only while the scan box is checked.
        QCOMPARE(FPage->ScanTimer()->interval(), 100);
        QVERIFY(!FPage->ScanTimer()->isActive());
        QCOMPARE(Grid()->model()->headerData(0, Qt::Horizontal).toString(), "Card No.");
        QCOMPARE(Grid()->model()->headerData(1, Qt::Horizontal).toString(), "User Code");
        QCOMPARE(Child<QPushButton>("Btn_Importfromdevice")->text(), "Append From Device");
        QCOMPARE(FPage->Chk_ScanFromDevice()->text(), "Scan From Device");
        QVERIFY(!FPage->AccessFileChanged());
    }

    // "9912345678" has ten digits. The first two are dropped, leaving "12345678". The row gets the
    // default user code "00", and the count label becomes 1.
    void aTenDigitNumberTypedInTheGridKeepsItsLastEightDigits()
    {
        Click("Btn_AccessFileAdd");
        TypeCardNo("9912345678");
        EnterOnLastCell();
        QTRY_COMPARE(CardNos(), QStringList{"12345678"});
        QCOMPARE(UserCodeOf(0), "00");
        QCOMPARE(Child<QLabel>("Label_CardCount")->text(), "1");
        QVERIFY(FPage->AccessFileChanged());
        // Enter on the last cell began a new row in its first cell.
        QTRY_COMPARE(Table().State(), TDataSetState::dsInsert);
        // The new row is row 1, with its card-number cell current.
        QCOMPARE(Grid()->currentIndex(), Cell(1, AccessFileField::CardNo));
        QVERIFY(FPrompter->MessageTexts().isEmpty());
    }

    void changingOnlyTheUserCodeSkipsTheDuplicateCheck()
    {
        // The edited row keeps the number 12000001, which is already in the list. No message may
        // appear when only its user code changes.
        FillList(2);
        Grid()->setCurrentIndex(Cell(0, AccessFileField::UserCode));
        QTRY_VERIFY(qobject_cast<QComboBox *>(Editor()));
        // Index 5 is code "05", which UserCodeOf(0) reads back below.
        qobject_cast<QComboBox *>(Editor())->setCurrentIndex(5);
        QTest::keyClick(Editor(), Qt::Key_Return);
        // Enter went on to the next row, which stored the first.
        QTRY_COMPARE(Table().State(), TDataSetState::dsBrowse);
        QTRY_COMPARE(UserCodeOf(0), "05");
        QCOMPARE(CardNos(), (QStringList{"12000001", "12000002"}));
        QVERIFY(FPrompter->MessageTexts().isEmpty());
        QVERIFY(FPage->AccessFileChanged());
    }

    // Row 1 is changed to row 0's number, 12000001, so the duplicate check refuses it. The row
    // stays in edit state, with its editor reopened on the number.
    void changingTheNumberToAnotherRowsIsRefusedAndTheRowKeptInEdit()
    {
        FillList(2);
        Grid()->setCurrentIndex(Cell(1, AccessFileField::CardNo));
        TypeCardNo("12000001");
        EnterOnLastCell();
        QTRY_COMPARE(FPrompter->MessageTexts(), QStringList{ExistsText});
        QCOMPARE(Table().State(), TDataSetState::dsEdit);
        // The card-number cell has the focus, its text selected for correction.
        QTRY_COMPARE(Grid()->currentIndex(), Cell(1, AccessFileField::CardNo));
        auto *editor = qobject_cast<QLineEdit *>(Editor());
        QVERIFY(editor);
        QCOMPARE(editor->selectedText(), "12000001");
        // Neither FillList's appends nor the refused edit have marked the list changed.
        QVERIFY(!FPage->AccessFileChanged());
        // Cancel discards the edit, and row 1 shows 12000002 again.
        Table().Cancel();
        QCOMPARE(CardNos(), (QStringList{"12000001", "12000002"}));
    }

    void theAddMasterCardIsRefusedAndTheRowStaysUnstored()
    {
        // The add master card is set on the context record. A user card with the same number must
        // be refused.
        FContext->Record.MCard_Add = QStringLiteral("12345678");
        Click("Btn_AccessFileAdd");
        TypeCardNo("12345678");
        EnterOnLastCell();
        QTRY_COMPARE(FPrompter->MessageTexts(), QStringList{"The user card can't be same as master card!"});
        // The row is still in insert state and was never stored: the record count and the count
        // label both stay at 0.
        QCOMPARE(Table().State(), TDataSetState::dsInsert);
        QCOMPARE(Table().RecordCount(), 0);
        QCOMPARE(Child<QLabel>("Label_CardCount")->text(), "0");
    }

    // Each row triggers exactly one message, which shows which check fires first. "99" is both too
    // short and equal to the delete master card set in the test, yet the master-card message wins.
    // "16777215" has eight digits and passes the first two checks, but fails the range check.
    void rowChecksRunInTheirOrder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("too short") << "1234567" << "Card No. length must be 8!";
        QTest::newRow("not digits") << "1234567A" << "Card No. must be composed of numbers!";
        QTest::newRow("empty slot marker") << "16777215" << "Card No. outside the normal range!";
        QTest::newRow("master card before length") << "99" << "The user card can't be same as master card!";
    }
    void rowChecksRunInTheirOrder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The delete master card is checked as well as the add master card used in the earlier
        // test.
        FContext->Record.MCard_Del = QStringLiteral("99");
        Child<QLineEdit>("Edit_QuickCardNo")->setText(typed);
        // The checks run through the quick input here. Each refusal leaves the list empty.
        QTest::keyClick(Child<QLineEdit>("Edit_QuickCardNo"), Qt::Key_Return);
        QCOMPARE(FPrompter->MessageTexts(), QStringList{message});
        QCOMPARE(Table().RecordCount(), 0);
    }

    void quickInputAddsARowWithTheQuickUserCode()
    {
        Child<QComboBox>("CB_QuickUserCode")->setCurrentIndex(7);
        auto *edit = Child<QLineEdit>("Edit_QuickCardNo");
        // The text is set with surrounding spaces and ten digits. On Enter, the page trims it and
        // keeps the last eight digits, 12345678.
        edit->setText(" 0012345678 ");
        // Enter with a modifier is no input.
        QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(Table().RecordCount(), 0);
        QTest::keyClick(edit, Qt::Key_Return);
        // The row takes the code chosen in the quick combo: index 7 gives "07".
        QCOMPARE(CardNos(), QStringList{"12345678"});
        QCOMPARE(UserCodeOf(0), "07");
        // The input is emptied after a card is taken, ready for the next one.
        QVERIFY(edit->text().isEmpty());
        edit->setText("12345678");
        // Keypad Enter counts as Return. The same number again is refused as a duplicate, and the
        // count stays 1.
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(FPrompter->MessageTexts(), QStringList{ExistsText});
        QCOMPARE(Table().RecordCount(), 1);
    }

    // Typed into, the quick input holds at most 8 digits: letters are not taken, and a reader
    // that types ten digits leaves the last eight.
    void quickInputTakesAtMostEightDigits_data()
    {
        // "12a3-4" keeps only its digits, "1234". A reader's ten digits "0012345678" end as
        // "12345678".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        QTest::newRow("eight") << "12345678" << "12345678";
        QTest::newRow("ten from a reader") << "0012345678" << "12345678";
        QTest::newRow("letters") << "12a3-4" << "1234";
    }
    void quickInputTakesAtMostEightDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, held);
        auto *edit = Child<QLineEdit>("Edit_QuickCardNo");
        // keyClicks types character by character, so the input's own limits apply, unlike setText.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), held);
    }

    void twentyCardsTypedLikeAReaderGiveTwentyRows()
    {
        Activate();
        auto *quick = Child<QLineEdit>("Edit_QuickCardNo");
        quick->setFocus();
        QStringList typed;
        // Numbers 12000001 through 12000020 make twenty cards, each typed and ended with Return.
        for (quint32 cardNo = 12000001; cardNo <= 12000020; ++cardNo) {
            typed.append(QString::number(cardNo));
            TypeLikeAReader(typed.last());
        }
        QCOMPARE(CardNos(), typed);
        QCOMPARE(Child<QLabel>("Label_CardCount")->text(), "20");
        QVERIFY(FPrompter->MessageTexts().isEmpty());
        // After twenty cards, the focus is still in the quick input and no grid cell has opened an
        // editor.
        QCOMPARE(QApplication::focusWidget(), quick);
        ExpectNoCellInEditMode();
    }

    void aCardFromTheReaderLeavesTheFocusInTheQuickInput()
    {
        FillList(2);
        Activate();
        // The user was in a cell of the grid when the card came.
        Grid()->setFocus();
        // An editor is open on row 1 when the scan delivers a card. The added row must not leave
        // that cell in edit mode.
        Grid()->setCurrentIndex(Cell(1, AccessFileField::CardNo));
        QTRY_VERIFY(Editor());
        FPage->Chk_ScanFromDevice()->click();
        Sim().PresentCard(12345678);
        // The card arrives only on a timer poll, so this waits for the third row.
        QTRY_COMPARE(Table().RecordCount(), 3);
        FPage->Chk_ScanFromDevice()->click();
        // The scan is turned off again before the focus is checked. The scanned card moves the
        // focus to the quick input.
        QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>("Edit_QuickCardNo"));
        ExpectNoCellInEditMode();
        // The keyboard reader's digits now reach the quick input and add a fourth row after
        // 12345678.
        TypeLikeAReader("12345679");
        QCOMPARE(CardNos(), (QStringList{"12000001", "12000002", "12345678", "12345679"}));
    }

    void deletingARowLeavesNoCellInEditMode_data()
    {
        QTest::addColumn<bool>("newRow");
        QTest::newRow("a stored row") << false;
        QTest::newRow("a new row being entered") << true;
    }
    // With newRow, Add opens an unstored insert row. Deleting it removes only that row, so 3
    // stored rows remain. Otherwise stored row 1 is deleted, leaving 2. In both cases the view
    // must end with no editor and the table in browse state.
    void deletingARowLeavesNoCellInEditMode()
    {
        QFETCH(bool, newRow);
        FillList(3);
        Activate();
        Grid()->setFocus();
        Grid()->setCurrentIndex(Cell(1, AccessFileField::CardNo));
        if (newRow)
            Click("Btn_AccessFileAdd");
        QTRY_VERIFY(Editor());
        // The delete confirmation takes this queued Yes.
        FPrompter->Answers.enqueue(IDYES);
        Click("Btn_AccessFileDelete");
        QCOMPARE(Table().RecordCount(), newRow ? 3 : 2);
        ExpectNoCellInEditMode();
    }

    void withAThousandRowsEveryInsertionIsRefused()
    {
        // At 1000 rows, three insertions are tried: the grid's Add, the quick input and a scanned
        // card. Each one gives the limit message.
        FillList(1000);
        Click("Btn_AccessFileAdd");
        auto *edit = Child<QLineEdit>("Edit_QuickCardNo");
        edit->setText("12345678");
        QTest::keyClick(edit, Qt::Key_Return);
        FPage->Chk_ScanFromDevice()->click();
        QVERIFY(FPage->ScanTimer()->isActive());
        Sim().PresentCard(12345679);
        // The scanned card's message comes only after a timer poll, so this waits until three
        // messages are recorded.
        QTRY_COMPARE(FPrompter->MessageTexts().size(), 3);
        QCOMPARE(FPrompter->MessageTexts(), QStringList(3, MaxCardText));
        QCOMPARE(Table().RecordCount(), 1000);
        // The scan goes on after a refused card.
        QVERIFY(FPage->ScanTimer()->isActive());
    }

    void appendsStopAtAThousandAndReportWhatTheyAdded()
    {
        // 990 rows plus 20 device cards: only 10 fit below 1000. The message reports the 10
        // actually added, not the 20 offered.
        FillList(990);
        StoreDeviceCards(20);
        Click("Btn_Importfromdevice");
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Import completed, 10 cards added"});
        QCOMPARE(Table().RecordCount(), 1000);
        QCOMPARE(Child<QLabel>("Label_CardCount")->text(), "1000");
        // Recorded messages are cleared, so the next check sees only the file append's message.
        FPrompter->Asked.clear();
        FPrompter->FileNames.enqueue(WriteCards("more.acd", SampleCardList(5, 30000001)));
        Click("Btn_ImportfromFile");
        // At the limit, the five cards from the file add nothing, and the message says 0.
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Import completed, 0 cards added"});
    }

    void appendingTheDevicesCardsTwiceAddsThemOnce()
    {
        StoreDeviceCards(40);
        Click("Btn_Importfromdevice");
        QCOMPARE(Table().RecordCount(), 40);
        // The simulated station's sample cards start at 10000001.
        QCOMPARE(CardNos().first(), "10000001");
        // Cards that came in are in no file yet.
        QVERIFY(FPage->AccessFileChanged());
        // The second append offers the same 40 numbers. All are already in the list, so none are
        // added.
        Click("Btn_Importfromdevice");
        QCOMPARE(FPrompter->MessageTexts(),
                 (QStringList{"Import completed, 40 cards added", "Import completed, 0 cards added"}));
        QCOMPARE(Table().RecordCount(), 40);
    }

    void appendingFromADeviceWithoutAStationIsRefused()
    {
        // With the link unplugged, the append is refused before any frame is sent.
        FContext->FakeHost.SimLink.SetPlugged(false);
        Click("Btn_Importfromdevice");
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"The device not connected"});
        QVERIFY(Sim().ReceivedFrames().isEmpty());
    }

    void aFileOfMoreThanAThousandCardsLoadsAThousand()
    {
        // A card file with 1001 cards. Loading stops at 1000, with one limit message.
        FPrompter->FileNames.enqueue(WriteCards("big.acd", SampleCardList(1001)));
        Click("Btn_OpenAccessFile");
        QCOMPARE(FPrompter->MessageTexts(), QStringList{MaxCardText});
        QCOMPARE(Table().RecordCount(), 1000);
        QCOMPARE(Child<QLabel>("Label_CardCount")->text(), "1000");
        // A file cut at the limit is not taken as the current file. The label stays "UnNamed", and
        // the list is not marked changed.
        QVERIFY(FPage->CurrentAccessFile().isEmpty());
        QCOMPARE(Child<QLabel>("Label_CurrentAccessFile")->text(), "UnNamed");
        QVERIFY(!FPage->AccessFileChanged());
        // The bulk load has ended: a deletion marks the list changed again.
        FPrompter->Answers.enqueue(IDYES);
        Click("Btn_AccessFileDelete");
        QCOMPARE(Table().RecordCount(), 999);
        QVERIFY(FPage->AccessFileChanged());
    }

    void openingAFileShowsItsCardsUnchanged()
    {
        const QString fileName = WriteCards("list.acd", SampleCardList(20));
        FPrompter->FileNames.enqueue(fileName);
        Click("Btn_OpenAccessFile");
        QVERIFY(FPrompter->MessageTexts().isEmpty());
        QCOMPARE(Table().RecordCount(), 20);
        // Row 1's user code from the sample list comes back from the file as "01".
        QCOMPARE(UserCodeOf(1), "01");
        QCOMPARE(FPage->CurrentAccessFile(), fileName);
        QCOMPARE(Child<QLabel>("Label_CurrentAccessFile")->text(), fileName);
        QCOMPARE(Child<QLabel>("Label_CardCount")->text(), "20");
        QVERIFY(!FPage->AccessFileChanged());
    }

    void saveOnAnUnnamedListAsksForAName()
    {
        FillList(3);
        // Three appended cards plus one typed in the quick input make four. Only the typed one
        // marks the list changed.
        Child<QLineEdit>("Edit_QuickCardNo")->setText("12345678");
        QTest::keyClick(Child<QLineEdit>("Edit_QuickCardNo"), Qt::Key_Return);
        QVERIFY(FPage->AccessFileChanged());
        // No file name is queued, so the save dialog gives nothing. The list stays changed and
        // unnamed.
        Click("Btn_SaveAccessFile");
        QCOMPARE(FPrompter->FileDialogTitles(), QStringList{"Save Card File"});
        QVERIFY(FPage->AccessFileChanged());
        QVERIFY(FPage->CurrentAccessFile().isEmpty());

        const QString fileName = FFolder.FilePath("saved.acd");
        FPrompter->FileNames.enqueue(fileName);
        Click("Btn_SaveAccessFile");
        QVERIFY(!FPage->AccessFileChanged());
        QCOMPARE(FPage->CurrentAccessFile(), fileName);
        // Both out-parameters start as "x", so finding them empty afterwards shows that
        // LoadCardList set them.
        QString add = "x";
        QString del = "x";
        const TCardList saved = TDevice_VQL27X::LoadCardList(fileName, add, del);
        QCOMPARE(saved.size(), size_t(4));
        // The last saved card is the typed one, with the quick default code "00".
        QCOMPARE(saved.back().second, (TCardItem{"00", "12345678", {}}));
        QVERIFY(add.isEmpty() && del.isEmpty());
        // Named now: Save writes without asking.
        Click("Btn_SaveAccessFile");
        // The third Save adds no dialog title, because the list now has a name.
        QCOMPARE(FPrompter->FileDialogTitles().size(), 2);
    }

    void downloadingAnEmptyListSendsNothing()
    {
        StoreDeviceCards(3);
        // The list is empty: a message says nothing was sent, no frame leaves, and the station
        // keeps its 3 cards.
        Click("Btn_DownloadFile");
        // Nothing to write is no success: the station keeps its cards, and the list is said empty.
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"The card list is empty: nothing was sent to the door station."});
        QVERIFY(Sim().ReceivedFrames().isEmpty());
        QCOMPARE(Sim().State().Access.Cards.Cards().size(), 3);
    }

    void downloadingFifteenCardsAsksThenSendsAClearAndOneWrite_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << IDNO;
        QTest::newRow("Yes") << IDYES;
    }
    // With No, only the first request goes out. With Yes, six more follow. Yes also writes one
    // safety file into the "safety" subfolder, the request read by FrameParameters carries the
    // list's 15, the station ends with exactly those 15 cards, and the context counts one card
    // change. The override cursor is restored on both paths.
    void downloadingFifteenCardsAsksThenSendsAClearAndOneWrite()
    {
        QFETCH(int, answer);
        const bool yes = answer == IDYES;
        StoreDeviceCards(3);
        FillList(15);
        // The confirmation takes this queued answer, which is IDNO or IDYES depending on the data
        // row.
        FPrompter->Answers.enqueue(answer);
        Click("Btn_DownloadFile");
        // Both counts: the device's from its access summary, and the list's.
        QStringList messages{"The 3 cards on the device will all be cleared.\n"
                             "Then the 15 cards of the list will be written to it. Whether to continue?"};
        if (yes)
            messages.append("Download success!");
        QCOMPARE(FPrompter->MessageTexts(), messages);
        // The safety copy reads the tags and the 3 cards before the clearing.
        QCOMPARE(SentCodes(Sim()), yes ? (QList<quint8>{0xC0, 0x36, 0x36, 0xC0, 0xC1, 0xC2, 0xC4}) : QList<quint8>{0xC0});
        QCOMPARE(QDir(FFolder.FilePath("safety")).entryList(QDir::Files).size(), yes ? 1 : 0);
        QCOMPARE(FrameParameters(Sim(), 0xC4), yes ? QList<int>{15} : QList<int>{});
        QCOMPARE(Sim().State().Access.Cards.Cards().size(), yes ? 15 : 3);
        QCOMPARE(FContext->CardsChanged, yes ? 1 : 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    void downloadingWithoutAStationSendsNothingAndSaysWhy()
    {
        FillList(2);
        FContext->FakeHost.SimLink.SetPlugged(false);
        Click("Btn_DownloadFile");
        // The expected text comes from the text catalogue under its key rather than being written
        // out here.
        QCOMPARE(FPrompter->MessageTexts(), QStringList{Text(u"APP_NoDeviceLinked")});
        QVERIFY(Sim().ReceivedFrames().isEmpty());
    }

    void aCardPresentedAtTheReaderBecomesARow()
    {
        // Index 12 is code "12", which the scanned card's row receives.
        Child<QComboBox>("CB_QuickUserCode")->setCurrentIndex(12);
        FPage->Chk_ScanFromDevice()->click();
        QVERIFY(FPage->ScanTimer()->isActive());
        // Checking the box sends one request straight away, before any card is presented.
        QCOMPARE(SentCodes(Sim()), QList<quint8>{0xC9});
        Sim().PresentCard(12345678);
        QTRY_COMPARE(CardNos(), QStringList{"12345678"});
        QCOMPARE(UserCodeOf(0), "12");
        QVERIFY(FPrompter->MessageTexts().isEmpty());
        // Unchecking the box stops the poll timer.
        FPage->Chk_ScanFromDevice()->click();
        QVERIFY(!FPage->ScanTimer()->isActive());
    }

    void checkingTheScanWithoutAStationLeavesItOff()
    {
        // Without a station, the check is undone at once: the timer never starts and nothing is
        // sent.
        FContext->FakeHost.SimLink.SetPlugged(false);
        FPage->Chk_ScanFromDevice()->click();
        QVERIFY(!FPage->Chk_ScanFromDevice()->isChecked());
        QVERIFY(!FPage->ScanTimer()->isActive());
        QVERIFY(Sim().ReceivedFrames().isEmpty());
    }

    void clearAllAsksAndEmptiesTheList()
    {
        FillList(30);
        // No answer is queued, so the first confirmation is not a Yes and all 30 rows stay.
        Click("Btn_ClearFileCard");
        QCOMPARE(Table().RecordCount(), 30);
        FPrompter->Answers.enqueue(IDYES);
        Click("Btn_ClearFileCard");
        QCOMPARE(FPrompter->MessageTexts(),
                 QStringList(2, QStringLiteral("Delete all 30 cards of the list?")));
        // The clear question is marked as a destructive confirmation, not a plain question.
        QCOMPARE(FPrompter->Messages().constFirst().MessageKind, TMessageKind::ConfirmDestructive);
        QCOMPARE(Table().RecordCount(), 0);
        QCOMPARE(Child<QLabel>("Label_CardCount")->text(), "0");
        QVERIFY(FPage->AccessFileChanged());
    }

    void newAsksAboutAChangedListAndKeepsItOnCancel()
    {
        FillList(2);
        // The current record after FillList is the one that Delete removes. Its number is read
        // first, because the question names it.
        const QString cardNo = Table().FieldByName(AccessFileField::CardNo).AsString();
        FPrompter->Answers.enqueue(IDYES);
        Click("Btn_AccessFileDelete");
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Delete card " + cardNo + " from the list?"});
        QVERIFY(FPage->AccessFileChanged());
        // The list changed and no answer is queued, so the save question is cancelled and New
        // keeps the row.
        Click("Btn_NewAccessFile");
        QCOMPARE(FPrompter->MessageTexts().last(), "The access data changed,Do you want save?");
        QCOMPARE(Table().RecordCount(), 1);
        // Yes with a cancelled file dialog saves nothing, so nothing is dropped either.
        FPrompter->Answers.enqueue(IDYES);
        Click("Btn_NewAccessFile");
        QCOMPARE(Table().RecordCount(), 1);
        QVERIFY(FPage->AccessFileChanged());
        // No drops the changes: New empties the list and clears the changed mark.
        FPrompter->Answers.enqueue(IDNO);
        Click("Btn_NewAccessFile");
        QCOMPARE(Table().RecordCount(), 0);
        QVERIFY(!FPage->AccessFileChanged());
    }

    void csvRoundTripKeepsTheGoodLinesAndNamesTheRefusedOne_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Comma separators with CRLF, a header, a blank line and a too-short number. "5" stands
        // for user code 05.
        QTest::newRow("commas") << QByteArray("CardNo,UserCode\r\n00012345,5\r\n1234,01\r\n\r\n00054321,32\r\n");
        // A byte-order mark, semicolons, the columns in the other order and a quoted number. Both
        // forms must give the same result.
        QTest::newRow("semicolons, columns swapped")
            << QByteArray("\xEF\xBB\xBFUserCode;CardNo\n05;00012345\n01;1234\n32;\"00054321\"\n");
    }
    void csvRoundTripKeepsTheGoodLinesAndNamesTheRefusedOne()
    {
        QFETCH(QByteArray, file);
        const QString in = FFolder.FilePath("in.csv");
        WriteTestFile(in, file);
        FPrompter->FileNames.enqueue(in);
        Click("Btn_OpenAccessFile");
        QCOMPARE(FPrompter->MessageTexts(),
                 QStringList{"These lines of the file were not taken:\nLine 3: Card No. length must be 8!"});
        // Leading zeros of card numbers are kept: "00012345" stays eight digits.
        QCOMPARE(CardNos(), (QStringList{"00012345", "00054321"}));
        QCOMPARE(UserCodeOf(0), "05");
        // A CSV file opened this way is not taken as the current file, so a later Save asks for a
        // name.
        QVERIFY(FPage->CurrentAccessFile().isEmpty());

        const QString out = FFolder.FilePath("out.csv");
        FPrompter->FileNames.enqueue(out);
        Click("Btn_SaveAsAccessFile");
        // Save As writes CSV with a byte-order mark, commas, CRLF line ends and two-digit user
        // codes, and makes the output the current file.
        QCOMPARE(ReadTestFile(out), QByteArray("\xEF\xBB\xBF" "CardNo,UserCode\r\n00012345,05\r\n00054321,32\r\n"));
        QCOMPARE(FPage->CurrentAccessFile(), out);

        // The list is unchanged after Save As, so New asks nothing. The queued name is used by
        // Open, which reads back what was written.
        FPrompter->FileNames.enqueue(out);
        Click("Btn_NewAccessFile");
        Click("Btn_OpenAccessFile");
        QCOMPARE(CardNos(), (QStringList{"00012345", "00054321"}));
        QCOMPARE(UserCodeOf(1), "32");
    }

    void saveAfterOpeningACsvFileAsksForACardFile()
    {
        const QByteArray csv("CardNo,UserCode\r\n00012345,05\r\n1234,01\r\n00054321,32\r\n");
        const QString in = FFolder.FilePath("in.csv");
        WriteTestFile(in, csv);
        FPrompter->FileNames.enqueue(in);
        Click("Btn_OpenAccessFile");
        QCOMPARE(Child<QLabel>("Label_CurrentAccessFile")->text(), "UnNamed");
        QVERIFY(!FPage->AccessFileChanged());

        const QString saved = FFolder.FilePath("in.acd");
        FPrompter->FileNames.enqueue(saved);
        Click("Btn_SaveAccessFile");
        // The first title comes from opening the CSV. Save then asks for a card file, even though
        // a file was just opened.
        QCOMPARE(FPrompter->FileDialogTitles(), (QStringList{"Open Card File", "Save Card File"}));
        // The refused line is still in the file it came from.
        QCOMPARE(ReadTestFile(in), csv);
        QString add;
        QString del;
        // The saved card file holds the two accepted cards. The refused line stays only in the
        // source CSV.
        QCOMPARE(TDevice_VQL27X::LoadCardList(saved, add, del).size(), size_t(2));
        QCOMPARE(FPage->CurrentAccessFile(), saved);
    }

    void aCsvFileWithoutACardNoColumnIsRefused()
    {
        const QString in = FFolder.FilePath("names.csv");
        // The header has no CardNo column, so the whole file is refused with a single message that
        // starts as below.
        WriteTestFile(in, "Name,Room\nSmith,101\n");
        FPrompter->FileNames.enqueue(in);
        Click("Btn_ImportfromFile");
        QCOMPARE(FPrompter->MessageTexts().size(), 1);
        QVERIFY(FPrompter->MessageTexts().first().startsWith("The file cannot be read as a card list"));
        QCOMPARE(Table().RecordCount(), 0);
    }

    void aFileThatCannotBeReadLeavesTheListAsItWas()
    {
        FillList(3);
        const QString broken = FFolder.FilePath("broken.acd");
        // Well-formed markup without the expected content is reported as an invalid file, and the
        // three rows stay.
        WriteTestFile(broken, "<Root><Other/></Root>");
        FPrompter->FileNames.enqueue(broken);
        Click("Btn_OpenAccessFile");
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Invalid file"});
        QCOMPARE(Table().RecordCount(), 3);
    }

    void languageChangeRenamesTheColumns()
    {
        // Lines of the language file: one renames the card-number column, the other renames the
        // clear button.
        LanguageStrings.SetLines({QStringLiteral("Field_Query_AccessCardNo=Kartennummer"),
                                  QStringLiteral("Btn_ClearFileCard=Alle löschen")});
        LoadLanguageTexts();
        FPage->ApplyLanguage();
        // The strings are cleared after loading, and the page still shows the applied texts
        // afterwards.
        LanguageStrings.Clear();
        QCOMPARE(Grid()->model()->headerData(0, Qt::Horizontal).toString(), "Kartennummer");
        QCOMPARE(Child<QPushButton>("Btn_ClearFileCard")->text(), "Alle löschen");
    }

    void switchingToTheDeviceSubPageAsksAndCancelStays()
    {
        // The bed's page is dropped, and a full access page is built on the same context. Its file
        // sub-page is reached through its tab.
        FPage.reset();
        TAccessPage access(*FContext);
        access.show();
        auto *pager = access.findChild<QTabWidget *>("AccessPager");
        // Index 1 of the pager holds the file sub-page, and index 0 holds the device sub-page.
        pager->setCurrentIndex(1);
        auto *file = qobject_cast<TAccessFilePage *>(access.SubPage(TAccessSubPage::File));
        QVERIFY(file);
        file->AppendCards(SampleCardList(2));
        FPrompter->Answers.enqueue(IDYES);
        file->Btn_AccessFileDeleteClick();
        QVERIFY(file->AccessFileChanged());

        pager->setCurrentIndex(0);
        QCOMPARE(FPrompter->MessageTexts().last(), "The access data changed,Do you want save?");
        // No answer was queued, so the question counts as Cancel and the pager stays on the file
        // sub-page.
        QCOMPARE(pager->currentIndex(), 1);
        FPrompter->Answers.enqueue(IDNO);
        pager->setCurrentIndex(0);
        QCOMPARE(pager->currentIndex(), 0);
        // Three messages: the delete confirmation and the two save questions.
        QCOMPARE(FPrompter->MessageTexts().size(), 3);
    }

    void aListTypedScannedAndAppendedGoesThroughItsFileToTheDevice()
    {
        // The list is built in three ways: 18 cards appended from the station, one typed in the
        // grid, and one scanned. That gives 20 rows before the save.
        StoreDeviceCards(18);
        Click("Btn_Importfromdevice");
        Click("Btn_AccessFileAdd");
        TypeCardNo("00000042");
        EnterOnLastCell();
        QTRY_COMPARE(Table().RecordCount(), 19);
        FPage->Chk_ScanFromDevice()->click();
        // The scanned card 77 is listed as "00000077", padded to eight digits.
        Sim().PresentCard(77);
        QTRY_COMPARE(Table().RecordCount(), 20);
        FPage->Chk_ScanFromDevice()->click();

        const QString fileName = FFolder.FilePath("twenty.acd");
        FPrompter->FileNames.enqueue(fileName);
        Click("Btn_SaveAccessFile");
        Click("Btn_NewAccessFile");
        QCOMPARE(Table().RecordCount(), 0);
        FPrompter->FileNames.enqueue(fileName);
        Click("Btn_OpenAccessFile");
        const QStringList listed = CardNos();
        QCOMPARE(listed.size(), 20);
        QCOMPARE(listed.mid(18), (QStringList{"00000042", "00000077"}));

        // The station is emptied before the download, so the question reports 0 cards to clear.
        Sim().EditState([](DoorSim::TDoorStationState &state) { state.Access.Cards = {}; });
        FPrompter->Answers.enqueue(IDYES);
        Click("Btn_DownloadFile");
        QStringList stored;
        for (const DoorSim::TSimCard &card : Sim().State().Access.Cards.Cards())
            stored.append(QStringLiteral("%1").arg(card.CardNo, 8, 10, QLatin1Char('0')));
        QCOMPARE(stored, listed);
        QCOMPARE(FPrompter->MessageTexts(),
                 (QStringList{"Import completed, 18 cards added",
                              "The 0 cards on the device will all be cleared.\n"
                              "Then the 20 cards of the list will be written to it. Whether to continue?",
                              "Download success!"}));
    }

    void theWorkbenchAsksForTheMainWindowButNotWhenItsPageIsLeft()
    {
        // The bed's page is dropped. The file sub-page is reached inside a full workbench frame,
        // with the WorkPage tab at index 3 holding the access page.
        FPage.reset();
        TWorkbenchFrame frame(FContext->FakeHost);
        frame.show();
        auto *workPage = frame.findChild<QTabWidget *>("WorkPage");
        workPage->setCurrentIndex(3);
        frame.findChild<QTabWidget *>("AccessPager")->setCurrentIndex(1);
        auto *file = frame.findChild<TAccessFilePage *>();
        QVERIFY(file);
        // The list is still unchanged here, so the main window's question passes without asking.
        QVERIFY(RunUiAction([&] { frame.QuerySaveAccessFile(); }));
        file->AppendCards(SampleCardList(2));
        FPrompter->Answers.enqueue(IDYES);
        file->Btn_AccessFileDeleteClick();
        // Recorded questions are cleared, so the emptiness check below concerns only the page
        // switch.
        FPrompter->Asked.clear();

        // Another page of the workbench: the list stays as it is, unasked.
        workPage->setCurrentIndex(0);
        QCOMPARE(workPage->currentIndex(), 0);
        QVERIFY(FPrompter->Asked.isEmpty());
        // The main window's question: Cancel ends its action.
        QVERIFY(!RunUiAction([&] { frame.QuerySaveAccessFile(); }));
        FPrompter->Answers.enqueue(IDNO);
        QVERIFY(RunUiAction([&] { frame.QuerySaveAccessFile(); }));
        // Exactly two save questions were asked: the cancelled one and the one answered No.
        QCOMPARE(FPrompter->MessageTexts(), QStringList(2, QStringLiteral("The access data changed,Do you want save?")));
    }
};

QTEST_MAIN(TestAccessFilePage)
#include "tst_accessfilepage.moc"
