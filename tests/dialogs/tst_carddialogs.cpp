// The card dialogs against the simulated door station: the card input dialog's checks and
// reader, the master card dialog's focus-driven reader fill, and the card view's selection
// and deletion.

#include "support/workbenchfakes.h"

#include "shell/silentabort.h"
#include "shell/uiaction.h"
#include "dialogs/accesscardinputform.h"
#include "dialogs/cardscantimer.h"
#include "dialogs/cardviewform.h"
#include "dialogs/mcardsettingform.h"
#include "doorstationsim.h"
#include "griddata/memorytable.h"
#include "i18n/textcatalogue.h"
#include "support/inprocesslink.h"
#include "support/modaldialog.h"
#include "shell/operationgate.h"
#include "shell/operationworker.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Three cards numbered 10000001 to 10000003, all with user code 05; the search test counts on none
// of them containing "12".
TCardList ThreeCards()
{
    TCardList cards;
    for (const char *cardNo : {"10000001", "10000002", "10000003"})
        cards.emplace_back(cardNo, TCardItem{"05", cardNo, {}});
    return cards;
}

// Waits until the dialog is the active window, so that its reader is armed.
bool ShowActive(QWidget &dialog)
{
    // activateWindow does not wait, so qWaitForWindowActive does the waiting and returns false if
    // the window never becomes active.
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

} // namespace

class TestCardDialogs : public QObject
{
    Q_OBJECT

private:
    // Records every message shown and answers questions from its Answers queue.
    std::unique_ptr<TScriptedPrompter> FPrompter;
    std::unique_ptr<TDoorStationSim> FSim;
    std::unique_ptr<TInProcessLink> FLink;
    TDevice_VQL27X FDevice;

    // How many commands with this code the simulator has received since init.
    int Sent(quint8 code) const { return int(SentCodes(*FSim).count(code)); }

private slots:
    void init()
    {
        ResetTextsToEnglish();
        FPrompter = std::make_unique<TScriptedPrompter>();
        FSim = std::make_unique<TDoorStationSim>();
        FLink = std::make_unique<TInProcessLink>(*FSim);
        // The add master card is 12345678 and the delete master card is 00000000; the input checks
        // refuse both as user cards.
        FDevice = TDevice_VQL27X();
        FDevice.MCard_Add = "12345678";
        FDevice.MCard_Del = "00000000";
    }

    void cleanup()
    {
        // Drain lets queued background work finish before the link and simulator it may use are
        // destroyed, and the link, which refers to the simulator, goes first.
        TOperationWorker::Instance().Drain();
        FLink.reset();
        FSim.reset();
        FPrompter.reset();
    }

    void inputRefusesBadNumbersBeforeSending_data()
    {
        QTest::addColumn<QString>("cardNo");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "Please input card No.";
        // Blanks count as empty, because the number is trimmed before it is checked.
        QTest::newRow("blanks only") << "   " << "Please input card No.";
        QTest::newRow("seven digits") << "1234567" << "Card No. length must be 8!";
        QTest::newRow("a letter") << "1234567A" << "Card No. must be composed of numbers!";
        // 16777215 is 2^24-1 and is refused, while 16777214 is accepted in the next test.
        QTest::newRow("the empty-slot marker") << "16777215" << "Card No. outside the normal range!";
        QTest::newRow("the add master card") << "12345678" << "The user card can't be same as master card!";
        QTest::newRow("the unset delete master card") << "00000000"
                                                      << "The user card can't be same as master card!";
    }
    void inputRefusesBadNumbersBeforeSending()
    {
        QFETCH(QString, cardNo);
        QFETCH(QString, message);
        TAccessCardInputForm form(*FLink, FDevice);
        form.Edit_CardNo()->setText(cardNo);
        form.Btn_OK()->click();
        QCOMPARE(FPrompter->MessageTexts(), QStringList{message});
        // A refused number sends no 0xC7 at all.
        QCOMPARE(Sent(0xC7), 0);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        // Refused: the reader is polled again.
        QVERIFY(form.ScanTimer().IsRunning());
    }

    void inputAddsAnAcceptedCardWithItsUserCode()
    {
        TAccessCardInputForm form(*FLink, FDevice);
        // The surrounding blanks are trimmed before the number is checked and sent.
        form.Edit_CardNo()->setText(" 16777214 ");
        form.CB_UserCode()->setCurrentText("32");
        form.Btn_OK()->click();
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"This card is added to device"});
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(FSim->State().Access.Cards.Cards(), (QList<DoorSim::TSimCard>{{16777214, 0}}));
        // The reader stops once the dialog accepts.
        QVERIFY(!form.ScanTimer().IsRunning());
    }

    void aRefusedAddKeepsTheDialogOpenForAnotherTry()
    {
        TAccessCardInputForm form(*FLink, FDevice);
        form.Edit_CardNo()->setText("12222222");
        // With FailWrites set, the simulator refuses the write; the dialog reports code 30, keeps
        // the typed number and stays open.
        TSimFaults faults;
        faults.FailWrites = true;
        FSim->SetFaults(faults);
        form.Btn_OK()->click();
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Download failed,Please try again! Code:30"});
        QCOMPARE(form.Edit_CardNo()->text(), "12222222");
        QVERIFY(form.ScanTimer().IsRunning());
        FSim->ClearFaults();
        form.Btn_OK()->click();
        // Both attempts reached the station: the first was refused and the second accepted.
        QCOMPARE(Sent(0xC7), 2);
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void inputKeepsTheLastEightDigitsWhenLeft()
    {
        TAccessCardInputForm form(*FLink, FDevice);
        // After trimming, the last eight of the ten digits are kept, so 0012345670 becomes
        // 12345670.
        form.Edit_CardNo()->setText(" 0012345670 ");
        // Emitted directly, as leaving the field would.
        emit form.Edit_CardNo()->editingFinished();
        QCOMPARE(form.Edit_CardNo()->text(), "12345670");
    }

    void aPresentedCardFillsTheInputAndRearmsTheReader()
    {
        TAccessCardInputForm form(*FLink, FDevice);
        QVERIFY(ShowActive(form));
        QTRY_VERIFY(form.ScanTimer().IsRunning());
        // Arming sends one 0xC9, and each card that is read is followed by another to rearm the
        // reader.
        QCOMPARE(Sent(0xC9), 1);
        // The focus is moved away on purpose, because a card that is read puts it back on the
        // number field.
        form.CB_UserCode()->setFocus();
        FSim->PresentCard(23456789);
        QTRY_COMPARE_WITH_TIMEOUT(form.Edit_CardNo()->text(), "23456789", 1000);
        QCOMPARE(Sent(0xC9), 2);
        QVERIFY(form.Edit_CardNo()->hasFocus());
        form.reject();
        // Rejecting stops the reader as well.
        QVERIFY(!form.ScanTimer().IsRunning());
    }

    void theReaderIsNotPolledWhileAnOperationRuns()
    {
        TAccessCardInputForm form(*FLink, FDevice);
        {
            TBusyScope busy;
            // A poll made while a TBusyScope exists sends nothing; once the scope ends the next
            // poll sends one 0xC8, which QTRY waits for because it goes out asynchronously.
            form.ScanTimer().Poll();
        }
        QCOMPARE(Sent(0xC8), 0);
        form.ScanTimer().Poll();
        QTRY_COMPARE(Sent(0xC8), 1);
    }

    void masterCardsOpenAsReadAndGoBothOnEveryOk()
    {
        TMCardSettingForm form(*FLink);
        form.SetMasterCards("00000000", "00000000");
        form.Btn_OK()->click();
        // The dialog accepts all-zero values in both fields, and one OK sends 0xC5 and then 0xC6.
        QCOMPARE(SentCodes(*FSim), (QList<quint8>{0xC5, 0xC6}));
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Successed set this manange card"});
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void masterCardChecks_data()
    {
        QTest::addColumn<QString>("addCard");
        QTest::addColumn<QString>("deleteCard");
        QTest::addColumn<QString>("message");
        QTest::newRow("nine digits in the add field") << "123456789" << "00000001" << "Card No. length must be 8!";
        QTest::newRow("nine digits in the delete field") << "00000001" << "123456789" << "Card No. length must be 8!";
        QTest::newRow("the empty-slot marker") << "16777215" << "00000001" << "Card No. outside the normal range!";
        QTest::newRow("an empty delete field") << "00000001" << " " << "Please input card No.";
        // Identical add and delete cards are not refused.
        QTest::newRow("identical cards") << "11111111" << "11111111" << "Successed set this manange card";
    }
    void masterCardChecks()
    {
        QFETCH(QString, addCard);
        QFETCH(QString, deleteCard);
        QFETCH(QString, message);
        TMCardSettingForm form(*FLink);
        form.SetMasterCards(addCard, deleteCard);
        form.Btn_OK()->click();
        QCOMPARE(FPrompter->MessageTexts(), QStringList{message});
        // Only an accepted OK sends 0xC5 and stops the reader; a refused one sends nothing and
        // keeps polling.
        const bool accepted = message.startsWith("Successed");
        QCOMPARE(Sent(0xC5), accepted ? 1 : 0);
        QCOMPARE(form.ScanTimer().IsRunning(), !accepted);
    }

    void presentedCardsFillTheFieldWithTheFocus()
    {
        TMCardSettingForm form(*FLink);
        form.SetMasterCards("00000000", "00000000");
        QVERIFY(ShowActive(form));
        form.Edit_CardAdd()->setFocus();
        FSim->PresentCard(11111111);
        QTRY_COMPARE_WITH_TIMEOUT(form.Edit_CardAdd()->text(), "11111111", 1000);
        // Filling the add field moves the focus on to the delete field, so the next card lands
        // there.
        QVERIFY(form.Edit_CardDel()->hasFocus());
        FSim->PresentCard(22222222);
        QTRY_COMPARE_WITH_TIMEOUT(form.Edit_CardDel()->text(), "22222222", 1000);
        QCOMPARE(form.Edit_CardAdd()->text(), "11111111");
        // With the focus elsewhere a card is taken from the reader and dropped.
        form.Btn_OK()->setFocus();
        // Counted before the third card, so the rearm that follows it can be awaited.
        const int rearmed = Sent(0xC9);
        FSim->PresentCard(33333333);
        QTRY_COMPARE_WITH_TIMEOUT(Sent(0xC9), rearmed + 1, 1000);
        QCOMPARE(form.Edit_CardAdd()->text(), "11111111");
        QCOMPARE(form.Edit_CardDel()->text(), "22222222");
        form.reject();
    }

    void selectAllAndUnselectAll()
    {
        TCardViewForm form(*FLink);
        form.SetCardList(ThreeCards());
        form.SetDeleted(true);
        TMemoryTable &query = form.Query_Access();
        // Walks the rows by moving the table's cursor, then puts the cursor back on the first row
        // so that the walk itself leaves no other row current.
        const auto selected = [&] {
            QList<bool> values;
            for (int row = 0; row < query.RecordCount(); ++row) {
                query.MoveTo(row);
                values.append(query.FieldByName("Selected").AsBoolean());
            }
            query.First();
            return values;
        };
        QCOMPARE(selected(), (QList<bool>{false, false, false}));
        form.findChild<QPushButton *>("Btn_SelAll")->click();
        QCOMPARE(selected(), (QList<bool>{true, true, true}));
        QCOMPARE(query.CurrentRow(), 0);
        form.findChild<QPushButton *>("Btn_UnSelAll")->click();
        QCOMPARE(selected(), (QList<bool>{false, false, false}));
    }

    // With nothing selected there is nothing to ask about.
    void deleteWithNothingSelectedSaysSoUnasked()
    {
        TCardViewForm form(*FLink);
        form.SetCardList(ThreeCards());
        form.SetDeleted(true);
        form.findChild<QPushButton *>("Btn_Delete")->click();
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"There no card selected"});
        QCOMPARE(Sent(0xC3), 0);
        QCOMPARE(form.Query_Access().RecordCount(), 3);
    }

    // The search shows the cards whose number or user code holds the text; Select All
    // takes only those, and the question counts what is selected.
    void theSearchNarrowsTheRowsAndTheSelection()
    {
        TCardList cards = ThreeCards();
        cards.emplace_back("20000007", TCardItem{"12", "20000007", {}});
        TCardViewForm form(*FLink);
        form.SetCardList(cards);
        form.SetDeleted(true);
        QTableView *grid = form.Grid_Access();
        // Reads column 1, the card number, of each row the grid does not hide; the search hides
        // rows and leaves them in the model.
        const auto shown = [&] {
            QStringList rows;
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                if (!grid->isRowHidden(row))
                    rows.append(grid->model()->index(row, 1).data().toString());
            return rows;
        };
        QCOMPARE(form.Edit_Search()->placeholderText(), "Search card No. or room No.");
        form.Edit_Search()->setText("1000000");
        QCOMPARE(shown(), (QStringList{"10000001", "10000002", "10000003"}));
        // None of the card numbers contains 12, so the fourth card matches through its user code.
        form.Edit_Search()->setText("12");
        QCOMPARE(shown(), QStringList{"20000007"});
        // The leading blank is dropped before matching, so only 10000003 is shown.
        form.Edit_Search()->setText(" 0000003");
        QCOMPARE(shown(), QStringList{"10000003"});
        form.findChild<QPushButton *>("Btn_SelAll")->click();
        // The rows were stored again: the search still holds.
        QCOMPARE(shown(), QStringList{"10000003"});
        form.Edit_Search()->clear();
        // Clearing the search shows all four rows again, while Select All above took only the one
        // row that was shown, so the question counts 1.
        QCOMPARE(shown().size(), 4);
        // No answer is queued for the question, and no delete command goes out.
        FLink->SetPlugged(true);
        form.findChild<QPushButton *>("Btn_Delete")->click();
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Delete the 1 selected cards?"});
        QCOMPARE(FPrompter->Messages().constFirst().MessageKind, TMessageKind::ConfirmDestructive);
        QCOMPARE(Sent(0xC3), 0);
    }

    // A long list reads better in a larger window: the grid takes the room.
    void theCardViewCanBeResized()
    {
        TCardViewForm form(*FLink);
        form.SetCardList(ThreeCards());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.isSizeGripEnabled());
        // The dialog opens above its minimum size and can grow past twice its width.
        QVERIFY(form.minimumSize().width() < form.width() && form.minimumSize().height() < form.height());
        QVERIFY(form.maximumSize().width() > 2 * form.width());
        const QSize grid = form.Grid_Access()->size();
        form.resize(form.width() + 200, form.height() + 300);
        // The grid takes all of the added height and width; QTRY waits for the layout to follow.
        QTRY_COMPARE(form.Grid_Access()->height(), grid.height() + 300);
        QCOMPARE(form.Grid_Access()->width(), grid.width() + 200);
    }

    void aRefusedDeleteStopsAtThatCard()
    {
        // The simulator gets three cards, so that deletes succeed until the fault is switched on.
        FSim->EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, 3); });
        TCardViewForm form(*FLink);
        form.SetCardList(ThreeCards());
        form.SetDeleted(true);
        form.findChild<QPushButton *>("Btn_SelAll")->click();
        int deletes = 0;
        // Runs before each command: the second delete command switches on write failures, so the
        // first delete succeeds and the second is refused.
        FLink->BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            if (cmd.CmdCode == 0xC3 && ++deletes == 2) {
                TSimFaults faults;
                faults.FailWrites = true;
                FSim->SetFaults(faults);
            }
        };
        // The answer to the delete question is yes.
        FPrompter->Answers.enqueue(IDYES);
        form.findChild<QPushButton *>("Btn_Delete")->click();
        QCOMPARE(FPrompter->MessageTexts().last(), "Download failed,Please try again! Code:30");
        // The last row went; the two above stay, still selected.
        QCOMPARE(form.Query_Access().RecordCount(), 2);
        QCOMPARE(form.Query_Access().CurrentRow(), 0);
        QCOMPARE(form.findChild<QLabel *>("Label_CardCount")->text(), "3");
        // The override cursor is gone even though a delete failed.
        QVERIFY(!QApplication::overrideCursor());
    }

    void withoutALinkedDeviceNothingIsDeleted_data()
    {
        QTest::addColumn<bool>("whileAsked");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("unplugged before") << false << QStringList{"The device not connected"};
        QTest::newRow("unplugged while asked")
            << true << QStringList{"Delete the 3 selected cards?", "The device not connected"};
    }
    void withoutALinkedDeviceNothingIsDeleted()
    {
        QFETCH(bool, whileAsked);
        QFETCH(QStringList, messages);
        FSim->EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, 3); });
        TCardViewForm form(*FLink);
        form.SetCardList(ThreeCards());
        form.SetDeleted(true);
        form.findChild<QPushButton *>("Btn_SelAll")->click();
        // In the first row the link is unplugged from the start and nothing is asked; in the
        // second it is plugged, and the prompter unplugs it while the question is shown.
        FLink->SetPlugged(whileAsked);
        FPrompter->WhileAsked = [&](const TPromptRecord &) { FLink->SetPlugged(false); };
        FPrompter->Answers.enqueue(IDYES);
        form.findChild<QPushButton *>("Btn_Delete")->click();
        QCOMPARE(FPrompter->MessageTexts(), messages);
        QCOMPARE(form.Query_Access().RecordCount(), 3);
        // Executed counts the commands run through the link; with none, the station keeps all
        // three cards.
        QCOMPARE(FLink->Executed(), 0);
        QCOMPARE(FSim->State().Access.Cards.Cards().size(), 3);
    }

    void theInputStartsInTheCardNumberAtEveryShowing()
    {
        TAccessCardInputForm form(*FLink, FDevice);
        for (const char *cardNo : {"12345670", "12345671"}) {
            // Each round clears the number and shows the dialog again, and the focus must start in
            // the number field both times.
            form.ClearCardNo();
            QVERIFY(ShowActive(form));
            QCOMPARE(QApplication::focusWidget(), form.Edit_CardNo());
            // Typed where the focus is, as a USB card reader does.
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(cardNo));
            QCOMPARE(form.Edit_CardNo()->text(), cardNo);
            // The last showing ended on OK.
            form.Btn_OK()->setFocus();
            form.Btn_OK()->click();
            QCOMPARE(form.result(), int(QDialog::Accepted));
            // Accepting hides the dialog, so the next round can show it again.
            QVERIFY(form.isHidden());
        }
        QCOMPARE(Sent(0xC7), 2);
    }

    void aCancelledDownloadViewEndsTheCallersAction()
    {
        // As soon as the card view is shown modally, its Cancel button is clicked.
        WhenModalShown([](QWidget *dialog) { qobject_cast<TCardViewForm *>(dialog)->Btn_Cancel()->click(); });
        bool returned = false;
        // Cancel ends the whole action: RunUiAction returns false and the code after ShowCardView
        // never runs.
        QVERIFY(!RunUiAction([&] {
            ShowCardView(TCardViewMode::Download, *FLink, ThreeCards(), "", "", nullptr);
            returned = true;
        }));
        QVERIFY(!returned);
        // Cancelling before the download runs no command.
        QCOMPARE(FLink->Executed(), 0);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("card input") << "input" << "Input Card" << "Label_UserCode" << "User Code:";
        QTest::newRow("card view") << "view" << "Card View" << "Label_MasterCard_Delete" << "Master Card (for Delete):";
        QTest::newRow("master cards") << "master" << "Setting Manage Card" << "Label_MCardDelete" << "Card For Delete:";
    }
    void texts()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QString, text);
        // Held through the common base, so one set of checks covers all three dialogs, and the OK
        // and Cancel captions are compared with their catalogue texts.
        std::unique_ptr<TBaseBoxForm> form;
        if (dialog == "input")
            form = std::make_unique<TAccessCardInputForm>(*FLink, FDevice);
        else if (dialog == "view")
            form = std::make_unique<TCardViewForm>(*FLink);
        else
            form = std::make_unique<TMCardSettingForm>(*FLink);
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(form->findChild<QLabel *>(label)->text(), text);
        QCOMPARE(form->Btn_OK()->text(), Text(u"Btn_OK"));
        QCOMPARE(form->Btn_Cancel()->text(), Text(u"Btn_Cancel"));
    }

    void theCardViewTitlesItsColumns()
    {
        TCardViewForm form(*FLink);
        QAbstractItemModel *model = form.Grid_Access()->model();
        // Column 1 holds the card number that the search test reads.
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), "Selected");
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), "Card No.");
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), "User Code");
    }
};

QTEST_MAIN(TestCardDialogs)
#include "tst_carddialogs.moc"
