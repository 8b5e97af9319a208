// The "Device Operation" sub-page of the access page against the simulated door station:
// each button's order of checks, questions and commands, and what it leaves behind.

#include "core/apppath.h"
#include "support/workbenchfakes.h"

#include "shell/uiaction.h"
#include "device/devicedata.h"
#include "dialogs/accesscardinputform.h"
#include "dialogs/cardviewform.h"
#include "dialogs/mcardsettingform.h"
#include "doorstationsim.h"
#include "griddata/memorytable.h"
#include "i18n/textcatalogue.h"
#include "support/modaldialog.h"
#include "support/testfiles.h"
#include "frame/workbenchframe.h"
#include "workbench/pages/accessdevice/accessdevicepage.h"
#include "workbench/pages/accessfile/accessfilepage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QList<quint32> StoredCards(const TDoorStationSim &sim)
{
    QList<quint32> cards;
    for (const DoorSim::TSimCard &card : sim.State().Access.Cards.Cards())
        cards.append(card.CardNo);
    return cards;
}

} // namespace

class TestAccessDevicePage : public QObject
{
    Q_OBJECT

private:
    TTestFolder FFolder;
    std::unique_ptr<TScriptedPrompter> FPrompter;
    std::unique_ptr<TFakeWorkbenchContext> FContext;
    std::unique_ptr<TAccessDevicePage> FPage;
    // Closes a dialog that should not have come up, so that the test fails instead of hanging.
    QTimer FStrayDialogGuard;
    bool FStrayDialog = false;

    TDoorStationSim &Sim() const { return FContext->FakeHost.Sim; }
    TInProcessLink &SimLink() const { return FContext->FakeHost.SimLink; }

    void Click(const char *button)
    {
        QPushButton *found = FPage->findChild<QPushButton *>(button);
        QVERIFY2(found, button);
        found->click();
    }

    QString WriteCardFile(const TCardList &cards)
    {
        const QString fileName = FFolder.FilePath("cards.acd");
        TDevice_VQL27X::SaveCardList(cards, "00000001", "00000002", fileName);
        return fileName;
    }

    void StoreCards(int count)
    {
        Sim().EditState([&](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, count); });
        Sim().ClearObservations();
    }

    // The progress bar and tip were hidden and the cursor is back.
    void VerifyRestored()
    {
        QVERIFY(FContext->View.Ended > 0);
        QVERIFY(!QApplication::overrideCursor());
    }

private slots:
    void initTestCase()
    {
        FStrayDialogGuard.setInterval(3000);
        connect(&FStrayDialogGuard, &QTimer::timeout, this, [this] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                FStrayDialog = true;
                dialog->close();
            }
        });
    }

    void init()
    {
        QVERIFY(FFolder.Renew());
        ResetTextsToEnglish();
        FPrompter = std::make_unique<TScriptedPrompter>();
        FContext = std::make_unique<TFakeWorkbenchContext>();
        SimLink().SetPlugged(true);
        FPage = std::make_unique<TAccessDevicePage>(*FContext);
        FStrayDialog = false;
        // The safety copies go beside the program: here, the test's own folder.
        SetAppPath(FFolder.Path());
    }

    void cleanup()
    {
        FStrayDialogGuard.stop();
        QVERIFY(!FStrayDialog);
        FPage.reset();
        FContext.reset();
        FPrompter.reset();
    }

    void showsItsButtonsWithTheirHelpTexts()
    {
        QCOMPARE(FPage->findChild<QPushButton *>("Btn_RestoreAccess")->text(), "Restore From File");
        QCOMPARE(FPage->findChild<QLabel *>("Label_FRestoreFromFile")->text(),
                 "To select a card data backup file and download, note that old cards will be lost!");
        QCOMPARE(FPage->findChild<QPushButton *>("Btn_SettingManangerCard")->text(), "Setup Master Card");
        QCOMPARE(FPage->findChild<QLabel *>("Label_FAccessOperationNote")->text(),
                 "Note:   Device must be connected before operation!");
        QCOMPARE(FPage->findChildren<QPushButton *>().size(), 7);
        QVERIFY(!FPage->ShowsUpload());
    }

    void everyButtonStopsBeforeOtherTraffic_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("linked");
        for (const char *button : {"Btn_BackupAccess", "Btn_RestoreAccess", "Btn_AddAccess", "Btn_DeleteAccess",
                                   "Btn_SettingManangerCard", "Btn_ViewCard", "Btn_ClearCard"}) {
            QTest::addRow("%s, no access control", button) << QString::fromLatin1(button) << true;
            QTest::addRow("%s, not linked", button) << QString::fromLatin1(button) << false;
        }
    }
    void everyButtonStopsBeforeOtherTraffic()
    {
        QFETCH(QString, button);
        QFETCH(bool, linked);
        Sim().EditState([](DoorSim::TDoorStationState &state) { state.Access.HasModule = false; });
        SimLink().SetPlugged(linked);
        FPrompter->FileNames.enqueue(FFolder.FilePath("never.acd"));
        FStrayDialogGuard.start();
        Click(qPrintable(button));
        QCOMPARE(FPrompter->MessageTexts(),
                 QStringList{linked ? "This device not support access" : "The device not connected"});
        QCOMPARE(SentCodes(Sim()), linked ? QList<quint8>{0xC0} : QList<quint8>{});
        QCOMPARE(FPrompter->FileNames.size(), 1);
        QVERIFY(!QApplication::overrideCursor());
    }

    void viewWithoutCardsShowsAnEmptyList()
    {
        int rows = -1;
        QString count;
        bool cancelShown = true;
        QString close;
        WhenModalShown([&](QWidget *dialog) {
            auto *view = qobject_cast<TCardViewForm *>(dialog);
            QVERIFY(view);
            rows = view->Grid_Access()->model()->rowCount();
            count = view->findChild<QLabel *>("Label_CardCount")->text();
            cancelShown = view->Btn_Cancel()->isVisible();
            close = view->Btn_OK()->text();
            QVERIFY(view->Grid_Access()->isColumnHidden(0));
            QVERIFY(!view->findChild<QPushButton *>("Btn_Delete")->isVisible());
            view->Btn_OK()->click();
        });
        Click("Btn_ViewCard");
        QCOMPARE(rows, 0);
        QCOMPARE(count, "0");
        QVERIFY(!cancelShown);
        QCOMPARE(close, "Close");
        QCOMPARE(SentCodes(Sim()), (QList<quint8>{0xC0, 0xC0}));
        QVERIFY(FPrompter->MessageTexts().isEmpty());
        VerifyRestored();
    }

    void restoreReplacesTheDeviceCards()
    {
        StoreCards(3);
        const TCardList cards = SampleCardList(16, 12000001);
        FPrompter->FileNames.enqueue(WriteCardFile(cards));
        QString shownCount;
        QString shownMaster;
        QString shownNote;
        WhenModalShown([&](QWidget *dialog) {
            auto *view = qobject_cast<TCardViewForm *>(dialog);
            QVERIFY(view);
            QVERIFY(view->Btn_Cancel()->isVisible());
            shownCount = view->findChild<QLabel *>("Label_CardCount")->text();
            shownMaster = view->findChild<QLabel *>("Label_MCardAdd")->text();
            if (const auto *note = view->findChild<QLabel *>("Label_MasterCardsNote"); note && note->isVisible())
                shownNote = note->text();
            view->Btn_OK()->click();
        });
        Click("Btn_RestoreAccess");
        QCOMPARE(shownCount, "16");
        QCOMPARE(shownMaster, "00000001");
        QCOMPARE(shownNote, "The master cards of the file are set on the door station as well.");
        // The safety copy reads the tags and the 3 cards before the clearing.
        QCOMPARE(SentCodes(Sim()), (QList<quint8>{0xC0, 0x36, 0x36, 0xC0, 0xC1, 0xC2, 0xC4, 0xC4, 0xC5, 0xC6}));
        QCOMPARE(FrameParameters(Sim(), 0xC4), (QList<int>{15, 1}));
        QCOMPARE(StoredCards(Sim()).size(), 16);
        QCOMPARE(StoredCards(Sim()).first(), 12000001u);
        QCOMPARE(StoredCards(Sim()).last(), 12000016u);
        // The file's master cards go with its cards: a backup restored gives the same station.
        QCOMPARE(Sim().State().Access.MasterAdd, 1u);
        QCOMPARE(Sim().State().Access.MasterDel, 2u);
        QCOMPARE(FContext->ProgressSeen.Min, 0);
        QCOMPARE(FContext->ProgressSeen.Max, 5);
        QCOMPARE(FContext->ProgressSeen.Tips.mid(2),
                 (QStringList{"Saving a safety copy of the 3 cards \u2026", "Downloading"}));
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Restore access data successed"});
        QCOMPARE(FContext->CardsChanged, 1);
        VerifyRestored();
    }

    void restoringAnEmptyFileClearsTheDevice()
    {
        StoreCards(3);
        FPrompter->FileNames.enqueue(WriteCardFile({}));
        WhenModalShown([](QWidget *dialog) { qobject_cast<TCardViewForm *>(dialog)->Btn_OK()->click(); });
        Click("Btn_RestoreAccess");
        // The file's master cards still go to the station.
        QCOMPARE(SentCodes(Sim()), (QList<quint8>{0xC0, 0x36, 0x36, 0xC0, 0xC1, 0xC2, 0xC5, 0xC6}));
        QVERIFY(StoredCards(Sim()).isEmpty());
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Restore access data successed"});
    }

    void cancellingTheRestoreConfirmationSendsNothing()
    {
        StoreCards(3);
        FPrompter->FileNames.enqueue(WriteCardFile(SampleCardList(5)));
        WhenModalShown([](QWidget *dialog) { qobject_cast<TCardViewForm *>(dialog)->Btn_Cancel()->click(); });
        Click("Btn_RestoreAccess");
        QCOMPARE(SentCodes(Sim()), QList<quint8>{0xC0});
        QVERIFY(FPrompter->MessageTexts().isEmpty());
        QCOMPARE(StoredCards(Sim()).size(), 3);
        QCOMPARE(FContext->CardsChanged, 0);
    }

    void aFileTheDeviceCannotTakeIsRefusedUntouched_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badCardNo");
        QTest::addColumn<QString>("message");
        QTest::newRow("a card of seven digits") << 5 << "1234567" << "Card No. length must be 8!\nRow 4 of the file";
        QTest::newRow("the empty-slot marker") << 5 << "16777215"
                                               << "Card No. outside the normal range!\nRow 4 of the file";
        QTest::newRow("1001 cards") << 1001 << "" << "The card count must be less than 1000!";
    }
    void aFileTheDeviceCannotTakeIsRefusedUntouched()
    {
        QFETCH(int, count);
        QFETCH(QString, badCardNo);
        QFETCH(QString, message);
        StoreCards(3);
        TCardList cards = SampleCardList(count);
        if (!badCardNo.isEmpty())
            cards[3].second.CardNo = badCardNo;
        FPrompter->FileNames.enqueue(WriteCardFile(cards));
        FStrayDialogGuard.start();
        Click("Btn_RestoreAccess");
        QCOMPARE(FPrompter->MessageTexts(), QStringList{message});
        QCOMPARE(SentCodes(Sim()), QList<quint8>{0xC0});
        QCOMPARE(StoredCards(Sim()).size(), 3);
    }

    void aRefusedBatchStopsTheRestoreWithItsCode()
    {
        FPrompter->FileNames.enqueue(WriteCardFile(SampleCardList(16, 12000001)));
        SimLink().BeforeExecute = [this](const TBaseDeviceCmd &cmd) {
            if (cmd.CmdCode == 0xC4) {
                TSimFaults faults;
                faults.FailWrites = true;
                Sim().SetFaults(faults);
            }
        };
        WhenModalShown([](QWidget *dialog) { qobject_cast<TCardViewForm *>(dialog)->Btn_OK()->click(); });
        Click("Btn_RestoreAccess");
        QCOMPARE(FPrompter->MessageTexts(),
                 QStringList{"Restore failed: 0 of 16 cards written. The door station now holds these 0 cards. Code:30"});
        // A station without cards leaves nothing to save: the tags and its count are read.
        QCOMPARE(SentCodes(Sim()), (QList<quint8>{0xC0, 0x36, 0x36, 0xC0, 0xC2, 0xC4}));
        VerifyRestored();
    }

    void unpluggingDuringARestoreEndsWithTheFailure()
    {
        FPrompter->FileNames.enqueue(WriteCardFile(SampleCardList(40)));
        int batches = 0;
        SimLink().BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            if (cmd.CmdCode == 0xC4 && ++batches == 2)
                SimLink().SetPlugged(false);
        };
        WhenModalShown([](QWidget *dialog) { qobject_cast<TCardViewForm *>(dialog)->Btn_OK()->click(); });
        Click("Btn_RestoreAccess");
        QCOMPARE(FPrompter->MessageTexts(),
                 QStringList{"Restore failed: 15 of 40 cards written. The door station now holds these 15 cards."});
        // The batch acknowledged before stays on the device, and the count shown follows it.
        QCOMPARE(StoredCards(Sim()).size(), 15);
        QCOMPARE(batches, 2);
        QCOMPARE(FContext->CardsChanged, 1);
        VerifyRestored();
    }

    void backupWritesTheDeviceCardsToTheChosenFile()
    {
        StoreCards(20);
        const QString fileName = FFolder.FilePath("backup.acd");
        FPrompter->FileNames.enqueue(fileName);
        Click("Btn_BackupAccess");
        // The message names the file written.
        QCOMPARE(FPrompter->MessageTexts(),
                 QStringList{"Backup access data completed\n" + QDir::toNativeSeparators(fileName)});
        QCOMPARE(FPrompter->Asked.first().Kind, "Save");
        QCOMPARE(FPrompter->Asked.first().Caption, "Back Up Cards to File");
        QCOMPARE(FPrompter->Asked.first().Text, "Access Card File(*.acd);;All File(*.*)");
        QString addCard;
        QString deleteCard;
        const TCardList saved = TDevice_VQL27X::LoadCardList(fileName, addCard, deleteCard);
        QCOMPARE(saved.size(), size_t(20));
        QCOMPARE(saved.front().second.CardNo, "10000001");
        QCOMPARE(addCard, "00000000");
        QCOMPARE(deleteCard, "00000000");
        VerifyRestored();
    }

    void aCancelledBackupReadsNothing()
    {
        StoreCards(20);
        Click("Btn_BackupAccess");
        QCOMPARE(SentCodes(Sim()), QList<quint8>{0xC0});
        QVERIFY(FPrompter->MessageTexts().isEmpty());
    }

    void addKeepsOfferingTheDialogUntilCancel()
    {
        QStringList shownNumbers;
        QStringList shownCodes;
        const std::function<void(QWidget *)> enter = [&](QWidget *dialog) {
            auto *form = qobject_cast<TAccessCardInputForm *>(dialog);
            QVERIFY(form);
            shownNumbers.append(form->Edit_CardNo()->text());
            shownCodes.append(form->CB_UserCode()->currentText());
            if (shownNumbers.size() == 3) {
                form->Btn_Cancel()->click();
                return;
            }
            if (shownNumbers.size() == 1)
                form->CB_UserCode()->setCurrentText("07");
            form->Edit_CardNo()->setText(QString::number(12345677 + shownNumbers.size()));
            WhenModalShown(enter);
            form->Btn_OK()->click();
        };
        WhenModalShown(enter);
        Click("Btn_AddAccess");
        QCOMPARE(shownNumbers, (QStringList{"", "", ""}));
        QCOMPARE(shownCodes, (QStringList{"00", "07", "07"}));
        QCOMPARE(StoredCards(Sim()), (QList<quint32>{12345678, 12345679}));
        QCOMPARE(Sim().State().Access.Cards.Cards().first().Room, quint16(7));
        QCOMPARE(FPrompter->MessageTexts(), (QStringList{"This card is added to device", "This card is added to device"}));
        QCOMPARE(FContext->CardsChanged, 1);
    }

    void deleteRemovesTheSelectedCardsLastFirst()
    {
        StoreCards(3);
        QStringList left;
        QString count;
        WhenModalShown([&](QWidget *dialog) {
            auto *view = qobject_cast<TCardViewForm *>(dialog);
            QVERIFY(view);
            QVERIFY(!view->Grid_Access()->isColumnHidden(0));
            TMemoryTable &query = view->Query_Access();
            for (int row : {0, 2}) {
                query.MoveTo(row);
                query.Edit();
                query.FieldByName("Selected").SetAsBoolean(true);
                query.Post();
            }
            FPrompter->Answers.enqueue(IDYES);
            view->findChild<QPushButton *>("Btn_Delete")->click();
            for (int row = 0; row < query.RecordCount(); ++row) {
                query.MoveTo(row);
                left.append(query.FieldByName("CardNo").AsString());
            }
            count = view->findChild<QLabel *>("Label_CardCount")->text();
            view->Btn_OK()->click();
        });
        Click("Btn_DeleteAccess");
        QStringList deleted;
        for (const TSimReceivedFrame &frame : Sim().ReceivedFrames())
            if (frame.Code == 0xC3)
                deleted.append(QString::fromLatin1(frame.Payload.mid(2).toHex()));
        // 10000003 and 10000001 as packed digits.
        QCOMPARE(deleted, (QStringList{"40303033", "40303031"}));
        QCOMPARE(left, QStringList{"10000002"});
        QCOMPARE(count, "3");
        QCOMPARE(StoredCards(Sim()), QList<quint32>{10000002});
        QCOMPARE(FPrompter->MessageTexts(), (QStringList{"Delete the 2 selected cards?",
                                                         "Successed delete selected cards from device"}));
        QCOMPARE(FContext->CardsChanged, 1);
    }

    void deletingWithoutAStationRemovesNothing()
    {
        StoreCards(3);
        int rowsLeft = -1;
        WhenModalShown([&](QWidget *dialog) {
            auto *view = qobject_cast<TCardViewForm *>(dialog);
            QVERIFY(view);
            view->findChild<QPushButton *>("Btn_SelAll")->click();
            // The adapter pulled out while the cards are shown.
            SimLink().SetPlugged(false);
            FPrompter->Answers.enqueue(IDYES);
            view->findChild<QPushButton *>("Btn_Delete")->click();
            rowsLeft = view->Query_Access().RecordCount();
            view->Btn_OK()->click();
        });
        Click("Btn_DeleteAccess");
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"The device not connected"});
        QCOMPARE(rowsLeft, 3);
        QCOMPARE(StoredCards(Sim()).size(), 3);
        QVERIFY(!SentCodes(Sim()).contains(0xC3));
    }

    void masterCardsAreShownAndWritten()
    {
        Sim().EditState([](DoorSim::TDoorStationState &state) { state.Access.MasterDel = 12345678; });
        QString shownAdd;
        QString shownDel;
        WhenModalShown([&](QWidget *dialog) {
            auto *form = qobject_cast<TMCardSettingForm *>(dialog);
            QVERIFY(form);
            shownAdd = form->Edit_CardAdd()->text();
            shownDel = form->Edit_CardDel()->text();
            form->Edit_CardAdd()->setText("00000042");
            form->Btn_OK()->click();
        });
        Click("Btn_SettingManangerCard");
        QCOMPARE(shownAdd, "00000000");
        QCOMPARE(shownDel, "12345678");
        QCOMPARE(Sim().State().Access.MasterAdd, 42u);
        QCOMPARE(Sim().State().Access.MasterDel, 12345678u);
        const QList<quint8> codes = SentCodes(Sim());
        QCOMPARE(codes.mid(codes.size() - 2), (QList<quint8>{0xC5, 0xC6}));
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Successed set this manange card"});
        // The record reads the station's new master cards again, so that they are refused as
        // user cards.
        QCOMPARE(FContext->CardsChanged, 1);
    }

    void theInformationPageCountFollowsTheCards_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("count");
        QTest::newRow("add") << "add" << "4";
        QTest::newRow("delete") << "delete" << "2";
        QTest::newRow("clear") << "clear" << "0";
        QTest::newRow("restore") << "restore" << "16";
        QTest::newRow("download from the card list") << "download" << "7";
        // The station cannot be asked after the failure: the restore tells what it holds.
        QTest::newRow("restore cut off midway") << "unplugged restore" << "15";
    }
    void theInformationPageCountFollowsTheCards()
    {
        QFETCH(QString, action);
        QFETCH(QString, count);
        StoreCards(3);
        FPage.reset();
        TWorkbenchFrame frame(FContext->FakeHost);
        QVERIFY(RunUiAction([&] { frame.CheckNewDevice(); }));
        auto *shownCount = frame.findChild<QLabel *>("Label_AccessCardNumber");
        QCOMPARE(shownCount->text(), "3");
        const auto click = [&](const char *button) { frame.findChild<QPushButton *>(button)->click(); };

        if (action == "add") {
            WhenModalShown([&](QWidget *dialog) {
                auto *form = qobject_cast<TAccessCardInputForm *>(dialog);
                form->Edit_CardNo()->setText("12345678");
                WhenModalShown([](QWidget *again) { qobject_cast<TAccessCardInputForm *>(again)->Btn_Cancel()->click(); });
                form->Btn_OK()->click();
            });
            click("Btn_AddAccess");
        } else if (action == "delete") {
            WhenModalShown([&](QWidget *dialog) {
                auto *view = qobject_cast<TCardViewForm *>(dialog);
                view->Query_Access().Edit();
                view->Query_Access().FieldByName("Selected").SetAsBoolean(true);
                view->Query_Access().Post();
                FPrompter->Answers.enqueue(IDYES);
                view->findChild<QPushButton *>("Btn_Delete")->click();
                view->Btn_OK()->click();
            });
            click("Btn_DeleteAccess");
        } else if (action == "clear") {
            FPrompter->Answers.enqueue(IDYES);
            click("Btn_ClearCard");
        } else if (action == "download") {
            frame.findChild<TAccessFilePage *>()->AppendCards(SampleCardList(7));
            FPrompter->Answers.enqueue(IDYES);
            click("Btn_DownloadFile");
        } else {
            FPrompter->FileNames.enqueue(WriteCardFile(SampleCardList(action == "restore" ? 16 : 40)));
            int batches = 0;
            SimLink().BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
                if (action != "restore" && cmd.CmdCode == 0xC4 && ++batches == 2)
                    SimLink().SetPlugged(false);
            };
            WhenModalShown([](QWidget *dialog) { qobject_cast<TCardViewForm *>(dialog)->Btn_OK()->click(); });
            click("Btn_RestoreAccess");
        }
        QCOMPARE(shownCount->text(), count);
        QCOMPARE(SentCodes(Sim()).last(), action == "unplugged restore" ? quint8(0xC4) : quint8(0xC0));
        QVERIFY(!QApplication::overrideCursor());
    }

    void clearAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("No") << IDNO << 3;
        QTest::newRow("Yes") << IDYES << 0;
    }
    void clearAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, left);
        StoreCards(3);
        FPrompter->Answers.enqueue(answer);
        Click("Btn_ClearCard");
        QCOMPARE(StoredCards(Sim()).size(), left);
        QCOMPARE(FContext->CardsChanged, answer == IDYES ? 1 : 0);
        QStringList expected{"Delete all 3 cards of the door station?"};
        const QDir safety(FFolder.FilePath("safety"));
        const QStringList copies = safety.entryList(QDir::Files);
        QCOMPARE(copies.size(), answer == IDYES ? 1 : 0);
        if (answer == IDYES)
            expected.append("The acccess data have been removed!\nThe cards the door station held before are saved in "
                            + QDir::toNativeSeparators(safety.filePath(copies.first()))
                            + ". Restore From File (Access Control, Device Operation) puts them back.");
        QCOMPARE(FPrompter->MessageTexts(), expected);
    }
};

QTEST_MAIN(TestAccessDevicePage)
#include "tst_accessdevicepage.moc"
