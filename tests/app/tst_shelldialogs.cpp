/*
 * Drives the shell's dialogs the way a user would: the COM-port settings form with its
 * network-server option, the message-box helpers, the view-log form and the splash form. init
 * gives each test a renewed folder, the C locale and the default port and baud rate, so forms that
 * read those globals or Options.ini start from the same state. Modal boxes are answered through
 * WhenModalShown: its callback is registered before the call that shows the box and waits on it,
 * and the callback inspects, keys and clicks that box. Language texts come from small files
 * written into the folder by LoadLanguage, or from copies of the source tree's files, and forms
 * take them when they are built.
 */
#include "app/commsettingform.h"
#include "shell/messagehelpers.h"
#include "shell/userprompter.h"
#include "settings/programoptions.h"
#include "settings/settings.h"
#include "app/splashform.h"
#include "app/viewlogform.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "support/programstate.h"
#include "support/modaldialog.h"
#include "support/testfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>

namespace {
// Loads a language file made of the given lines, as a language change does.
void LoadLanguage(const QString &path, const QByteArray &lines)
{
    WriteTestFile(path, lines);
    // The file has to exist on disk before LoadLanguageFile reads it; LoadLanguageTexts then makes
    // its texts current for forms built afterwards.
    QVERIFY(LoadLanguageFile(path));
    LoadLanguageTexts();
}
}

class TestShellDialogs : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        ResetProgramState(FFolder.Path(), QLocale::c());
        ComPortNum = DefaultComPortNum;
        ComBaudRate = BusBaudRate;
    }

    void commSettingShowsAndStoresThePort_data()
    {
        QTest::addColumn<int>("startPort");
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<int>("chosenIndex");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("storedPort");
        // shownIndex is the port minus one for COM1 to COM12; ports outside that range, such as 13
        // and 0, select nothing (-1).
        QTest::newRow("COM5, choose COM12, OK") << 5 << 4 << 11 << true << 12;
        QTest::newRow("COM5, choose COM12, Cancel") << 5 << 4 << 11 << false << 5;
        QTest::newRow("COM1 kept with OK") << 1 << 0 << 0 << true << 1;
        // OK with nothing chosen keeps the stored port, even one the list cannot show.
        QTest::newRow("port 13 from a hand-edited file, OK") << 13 << -1 << -1 << true << 13;
        QTest::newRow("port 0, OK") << 0 << -1 << -1 << true << 0;
        QTest::newRow("port 13, choose COM2, OK") << 13 << -1 << 1 << true << 2;
    }
    void commSettingShowsAndStoresThePort()
    {
        QFETCH(int, startPort);
        QFETCH(int, shownIndex);
        QFETCH(int, chosenIndex);
        QFETCH(bool, ok);
        QFETCH(int, storedPort);
        ComPortNum = startPort;

        TCommSettingForm form;
        const TCommSettingFormDesign &design = form.Design();
        // The list always holds twelve entries, COM1 to COM12.
        QCOMPARE(design.Edit_ComPort->count(), 12);
        QCOMPARE(design.Edit_ComPort->itemText(11), QStringLiteral("COM12"));
        QCOMPARE(design.Edit_ComPort->currentIndex(), shownIndex);
        QCOMPARE(design.Edit_BaudRate->value(), 9615);
        // The baud rate is not shown and stays 9615 in every row.
        QVERIFY(design.Edit_BaudRate->isHidden() && design.Label_BaudRate->isHidden());

        design.Edit_ComPort->setCurrentIndex(chosenIndex);
        QTest::mouseClick(ok ? form.Btn_OK() : form.Btn_Cancel(), Qt::LeftButton);
        // Cancel leaves ComPortNum as it was; OK stores the index plus one, or keeps the old value
        // when no index is chosen.
        QCOMPARE(form.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(ComPortNum, storedPort);
        QCOMPARE(ComBaudRate, 9615);
    }

    void commSettingTellsWhatThePortIs()
    {
        ComPortNum = 3;
        QList<int> asked;
        // The second argument describes a port: the form asks it for the current port when opened
        // and again on each change of selection, and the label shows the answer.
        TCommSettingForm form(nullptr, [&](int port) {
            asked.append(port);
            return QStringLiteral("port %1 here").arg(port);
        });
        const QLabel *state = form.Design().Label_PortState;
        QCOMPARE(state->text(), QStringLiteral("port 3 here"));
        form.Design().Edit_ComPort->setCurrentIndex(6);
        QCOMPARE(state->text(), QStringLiteral("port 7 here"));
        // No calls other than those two.
        QCOMPARE(asked, (QList<int>{3, 7}));
    }

    void commSettingKeepsANetworkServerBesideTheComPort()
    {
        ComPortNum = 2;
        {
            TCommSettingForm form;
            const TCommSettingFormDesign &design = form.Design();
            QVERIFY(!design.Chk_NetworkPort->isChecked());
            QVERIFY(!design.Edit_NetHost->isEnabled() && !design.Btn_NetTest->isEnabled());
            // Checking the box disables the COM list and enables the host field; the host field
            // and test button start disabled.
            design.Chk_NetworkPort->setChecked(true);
            QVERIFY(!design.Edit_ComPort->isEnabled() && design.Edit_NetHost->isEnabled());
            // Surrounding spaces are dropped, as the label and the stored option show.
            design.Edit_NetHost->setText(QStringLiteral(" riser-box.local "));
            design.Edit_NetPort->setValue(4001);
            // Kind index 0 is plain TCP and index 1 is RFC 2217, as the label texts show.
            design.CB_NetKind->setCurrentIndex(0);
            QVERIFY2(form.Design().Label_PortState->text().contains(QStringLiteral("tcp://riser-box.local:4001")),
                     qPrintable(form.Design().Label_PortState->text()));
            // A COM choice made while the network box is checked is not stored.
            design.Edit_ComPort->setCurrentIndex(6);
            QTest::mouseClick(form.Btn_OK(), Qt::LeftButton);
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        // Config.xml keeps the last COM port for other tools; the server is in Options.ini.
        QCOMPARE(ComPortNum, 2);
        QCOMPARE(ChosenBusPort(), NetworkPortChoice(TBusPortKind::Tcp, QStringLiteral("riser-box.local"), 4001));

        // A new form reads the saved network option back.
        TCommSettingForm again;
        QVERIFY(again.Design().Chk_NetworkPort->isChecked());
        QCOMPARE(again.Design().Edit_NetHost->text(), QStringLiteral("riser-box.local"));
        QCOMPARE(again.Design().Edit_NetPort->value(), 4001);
        QCOMPARE(again.Design().CB_NetKind->currentIndex(), 0);
        again.Design().Chk_NetworkPort->setChecked(false);
        again.Design().Edit_ComPort->setCurrentIndex(2);
        QTest::mouseClick(again.Btn_OK(), Qt::LeftButton);
        // Unchecking returns to the COM port; index 2 is COM3.
        QCOMPARE(ChosenBusPort(), ComPortChoice(3));
        // The address stays for the next time.
        QCOMPARE(NetworkPortOption().Host, QStringLiteral("riser-box.local"));
    }

    void commSettingTestsTheServerAside()
    {
        // The third argument tests a network choice and returns its status; here it reports a
        // server that refused the line settings.
        TCommSettingForm form(nullptr, {}, [](const TBusPortChoice &choice) {
            return TPortStatus{{BusPortText(choice), TComPortSource::Network, {}}, TPortFailure::LineSettingsRefused,
                               QStringLiteral("baud rate 9600 instead of 9615")};
        });
        const TCommSettingFormDesign &design = form.Design();
        design.Chk_NetworkPort->setChecked(true);
        design.Edit_NetHost->setText(QStringLiteral("10.0.0.7"));
        design.Edit_NetPort->setValue(2000);
        design.CB_NetKind->setCurrentIndex(1);
        QTest::mouseClick(design.Btn_NetTest, Qt::LeftButton);
        // QTRY_COMPARE waits for the label, which turns the status into the address, the failure,
        // the server's reason and the settings to use.
        QTRY_COMPARE(design.Label_PortState->text(),
                     QStringLiteral("rfc2217://10.0.0.7:2000: connected, but the server refused the line settings: "
                                    "baud rate 9600 instead of 9615. Set 9615 baud, 8N1 on the server."));
        // The test button is enabled again once the result is shown.
        QVERIFY(design.Btn_NetTest->isEnabled());
    }

    void aHandEditedNetworkOptionIsNotUsed_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<bool>("inUse");
        // The [NetworkPort] section of Options.ini counts as in use only with InUse=1, a known
        // kind, a host without a path and a port above 0.
        QTest::newRow("complete") << QByteArray("InUse=1\nKind=rfc2217\nHost=box\nPort=2000\n") << true;
        QTest::newRow("switched off") << QByteArray("InUse=0\nKind=rfc2217\nHost=box\nPort=2000\n") << false;
        QTest::newRow("unknown kind") << QByteArray("InUse=1\nKind=udp\nHost=box\nPort=2000\n") << false;
        QTest::newRow("host with a path") << QByteArray("InUse=1\nKind=tcp\nHost=box/x\nPort=2000\n") << false;
        QTest::newRow("port 0") << QByteArray("InUse=1\nKind=tcp\nHost=box\nPort=0\n") << false;
        QTest::newRow("no host") << QByteArray("InUse=1\nKind=tcp\nPort=2000\n") << false;
    }
    void aHandEditedNetworkOptionIsNotUsed()
    {
        QFETCH(QByteArray, lines);
        QFETCH(bool, inUse);
        ComPortNum = 4;
        WriteTestFile(OptionsFilePath(), "[NetworkPort]\n" + lines);
        QCOMPARE(NetworkPortOption().InUse, inUse);
        // When the option is not in use, ChosenBusPort falls back to the COM port in ComPortNum.
        QCOMPARE(ChosenBusPort().IsNetwork(), inUse);
        if (!inUse)
            QCOMPARE(ChosenBusPort(), ComPortChoice(4));
    }

    void dialogsTakeTheCurrentTexts()
    {
        LoadLanguage(FFolder.FilePath("Language.DEU"),
                     "Btn_OK=Gut\r\nBtn_Cancel=Abbruch\r\nLabel_ComPort=Anschluss:\r\n"
                     "Label_BaudRate=Baudrate:\r\nTitle_ComSetting=Anschluss einstellen\r\n");
        TCommSettingForm settings;
        QCOMPARE(settings.windowTitle(), QStringLiteral("Anschluss einstellen"));
        QCOMPARE(settings.Design().Label_ComPort->text(), QStringLiteral("Anschluss:"));
        QCOMPARE(settings.Design().Label_BaudRate->text(), QStringLiteral("Baudrate:"));
        QCOMPARE(settings.Btn_OK()->text(), QStringLiteral("Gut"));
        QCOMPARE(settings.Btn_Cancel()->text(), QStringLiteral("Abbruch"));

        // A file without the OK text gives an empty caption, not the one loaded before.
        LoadLanguage(FFolder.FilePath("Language.FRA"), "Btn_Cancel=Annuler\r\nTitle_ViewLog=Journal\r\n");
        // The log form's Cancel button exists but is hidden.
        TViewLogForm log;
        QCOMPARE(log.windowTitle(), QStringLiteral("Journal"));
        QCOMPARE(log.Btn_OK()->text(), QString());
        QVERIFY(log.Btn_Cancel()->isHidden());
    }

    // Escape and the title bar's close are tried first; then the button is clicked.
    void aYesNoQuestionClosesOnlyByYesOrNo_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("No") << int(QMessageBox::No) << false;
    }
    void aYesNoQuestionClosesOnlyByYesOrNo()
    {
        QFETCH(int, button);
        QFETCH(bool, answer);
        bool stayedUp = false;
        // Escape and close are sent first; stayedUp is set only if the box is still visible
        // afterwards and has no close button in its title bar.
        WhenModalShown([&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            QCoreApplication::processEvents();
            stayedUp = box->isVisible() && !(box->windowFlags() & Qt::WindowCloseButtonHint);
            QTest::mouseClick(box->button(QMessageBox::StandardButton(button)), Qt::LeftButton);
        });
        QCOMPARE(ConfirmYesNo(QStringLiteral("The device data has changed,Do you want save?")), answer);
        QVERIFY(stayedUp);
    }

    // A question before something is thrown away has No as its default button: Enter keeps
    // what is there. The import question offers Replace, Append and Cancel, Cancel first.
    void questionsDefaultToTheSafeAnswer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<int>("enterAnswer");
        QTest::newRow("destructive") << int(TMessageKind::ConfirmDestructive) << QStringList{"&Yes", "&No"} << "&No"
                                     << IDNO;
        QTest::newRow("replace or append") << int(TMessageKind::ReplaceOrAppend)
                                           << QStringList{"Replace", "Append", "Cancel"} << "Cancel" << IDCANCEL;
        // No default set: the box takes its first button, Yes.
        QTest::newRow("plain question") << int(TMessageKind::ConfirmYesNo) << QStringList{"&Yes", "&No"} << ""
                                        << IDYES;
    }
    void questionsDefaultToTheSafeAnswer()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, buttons);
        QFETCH(QString, defaultButton);
        QFETCH(int, enterAnswer);
        QStringList shown;
        QString defaulted;
        WhenModalShown([&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            for (QAbstractButton *button : box->buttons())
                shown.append(button->text());
            // Empty when the box has no default button.
            defaulted = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, Qt::Key_Return);
        });
        const int answer = UserPrompter().Message(nullptr, TMessageKind(kind), QStringLiteral("Confirm"),
                                                  QStringLiteral("Delete the 3 selected cards?"));
        // Both lists are sorted, so the order in which the box lays out its buttons does not
        // matter.
        std::sort(shown.begin(), shown.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(shown, buttons);
        QCOMPARE(defaulted, defaultButton);
        QCOMPARE(answer, enterAnswer);
    }

    // On a desktop in another language the program starts in it (no settings yet), and the
    // toolkit's own buttons speak it too; a switch back to English takes them along.
    void questionButtonsSpeakTheDesktopsLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("German") << "de_DE" << "DEU" << QStringList{"&Ja", "&Nein"};
        QTest::newRow("Russian") << "ru_RU" << "RUS" << QStringList{QString::fromUtf8("&Да"), QString::fromUtf8("&Нет")};
        QTest::newRow("English") << "en_US" << "ENU" << QStringList{"&Yes", "&No"};
    }
    void questionButtonsSpeakTheDesktopsLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, code);
        QFETCH(QStringList, buttons);
        ResetProgramState(FFolder.Path(), QLocale(locale));
        // The real language file for the row's code is copied in, so the default config built from
        // the locale can select it.
        QVERIFY(QFile::copy(QStringLiteral(VQL_SOURCE_DIR "/lang/Language.") + code, FFolder.FilePath("Language." + code)));
        QCOMPARE(CreateDefaultConfig(), QString());
        ReadConfig();
        QCOMPARE(GetLanguageCode(), code);
        const auto shownButtons = [] {
            QStringList shown;
            WhenModalShown([&](QWidget *dialog) {
                auto *box = qobject_cast<QMessageBox *>(dialog);
                shown = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
                // Answered with No in every case.
                QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
            });
            ConfirmDestructive(QStringLiteral("Delete all 510 cards of the door station?"));
            return shown;
        };
        QCOMPARE(shownButtons(), buttons);

        // Switching to ENU and reloading the texts must change the toolkit's own button texts as
        // well.
        LanguageIndex = LanguageList.IndexOf(QStringLiteral("ENU"));
        LoadLanguageTexts();
        QCOMPARE(shownButtons(), (QStringList{"&Yes", "&No"}));
    }

    // A long title over a short message: the box is wide enough for the whole title, in the
    // bold, larger font a title bar may use.
    void aMessageBoxIsWideEnoughForItsTitle()
    {
        const QString title = QString::fromUtf8("Alle Karten der Türstation löschen und die Sicherung überschreiben");
        int width = 0;
        int needed = 0;
        WhenModalShown([&](QWidget *dialog) {
            QFont bold = dialog->font();
            bold.setBold(true);
            // Width of the title in a bold version of the dialog's font, as a title bar may draw
            // it.
            needed = QFontMetrics(bold).horizontalAdvance(title);
            width = dialog->width();
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        UserPrompter().Message(nullptr, TMessageKind::Info, title, QStringLiteral("Done."));
        // The message is only "Done.", so the title is what sets the box's width.
        QVERIFY2(width > needed + 50, qPrintable(QStringLiteral("%1 for %2").arg(width).arg(needed)));
    }

    void otherBoxesCloseByEscapeAsCancelOrOk_data()
    {
        QTest::addColumn<bool>("question");
        QTest::newRow("Yes/No/Cancel: Cancel") << true;
        QTest::newRow("error: OK") << false;
    }
    void otherBoxesCloseByEscapeAsCancelOrOk()
    {
        QFETCH(bool, question);
        // Escape alone must close each box.
        WhenModalShown([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        if (question)
            QCOMPARE(ConfirmYesNoCancel(QStringLiteral("Save the card file?")), IDCANCEL);
        else
            ShowError(QStringLiteral("Invalid file"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void viewLogShowsTheLinesDecodedAndClosesWithOk()
    {
        TViewLogForm form;
        // Each entry is a tick, a colon and spaces, then hex bytes or plain text, with its
        // direction.
        form.SetLogEntries({{"812:   0237303130CA03", TBusLogDirection::Sent},
                            {"830:   0A", TBusLogDirection::Sent},
                            {"840:   0B", TBusLogDirection::Received},
                            {"850:   02B0303130", TBusLogDirection::Received},
                            {"860:   local echo detected", TBusLogDirection::None}});
        const QTableView *logList = form.Design().LogList;
        QCOMPARE(logList->objectName(), QStringLiteral("LogList"));
        // ShownRows gives direction, tick, code, payload and the bytes in spaced pairs, separated
        // by tabs; short lines get names in the code column, bytes without a complete frame read
        // "No frame", and a text line fills only the tick and fourth column.
        QCOMPARE(form.ShownRows(), (QStringList{"Sent\t812\t37\t0\t02 37 30 31 30 CA 03",
                                                "Sent\t830\tLink poll\t\t0A",
                                                "Received\t840\tLink answer\t\t0B",
                                                "Received\t850\tNo frame\t\t02 B0 30 31 30",
                                                "\t860\t\tlocal echo detected\t"}));
        // Both scroll bars are always shown.
        QCOMPARE(logList->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(logList->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        form.show();
        QTest::mouseClick(form.Btn_OK(), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    // The filter keeps the rows that hold its text in any column, whatever the case.
    void viewLogFilterKeepsMatchingRows_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("ticks");
        QTest::newRow("none") << "" << QList<int>{1, 2, 3, 4};
        QTest::newRow("direction") << "received" << QList<int>{2, 4};
        QTest::newRow("code") << "Link poll" << QList<int>{3};
        QTest::newRow("bytes") << "CA 03" << QList<int>{1};
        QTest::newRow("payload") << "<FF>" << QList<int>{4};
        // Any column counts: "3" keeps rows 1 and 4 through their bytes and row 3 through its
        // tick.
        QTest::newRow("time") << "3" << QList<int>{1, 3, 4};
        QTest::newRow("nothing matches") << "xyz" << QList<int>{};
    }
    void viewLogFilterKeepsMatchingRows()
    {
        QFETCH(QString, filter);
        QFETCH(QList<int>, ticks);
        TViewLogForm form;
        form.SetLogEntries({{"1:   0237303130CA03", TBusLogDirection::Sent},
                            {"2:   0B", TBusLogDirection::Received},
                            {"3:   0A", TBusLogDirection::Sent},
                            {"4:   02B13031FF4303", TBusLogDirection::Received}});
        QTest::keyClicks(form.Design().Edit_LogFilter, filter);
        QList<int> shown;
        for (const QString &row : form.ShownRows())
            shown.append(row.section(u'\t', 1, 1).toInt());
        QCOMPARE(shown, ticks);
    }

    void viewLogCopiesTheSelectedRowsOrAllShown()
    {
        TViewLogForm form;
        form.SetLogEntries({{"1:   0A", TBusLogDirection::Sent},
                            {"2:   0B", TBusLogDirection::Received},
                            {"3:   0A", TBusLogDirection::Sent}});
        form.show();
        QTest::keyClicks(form.Design().Edit_LogFilter, "poll");
        // With rows filtered and none selected, the button copies every shown row, one per line,
        // with no newline after the last.
        form.Design().Btn_LogCopy->click();
        QCOMPARE(QApplication::clipboard()->text(), "Sent\t1\tLink poll\t\t0A\nSent\t3\tLink poll\t\t0A");

        form.Design().Edit_LogFilter->clear();
        QTableView *table = form.Design().LogList;
        // With the filter cleared, row 2 is tick 3; the copy shortcut on the table takes only the
        // selected row.
        table->selectRow(2);
        table->setFocus();
        QTest::keySequence(table, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), "Sent\t3\tLink poll\t\t0A");
    }

    void splashTakesTextsAndPicture_data()
    {
        QTest::addColumn<QSize>("bitmapSize");
        QTest::addColumn<QRect>("pictureGeometry");
        // The panel is 300 by 180 and a bitmap is centred with integer halving, which rounds
        // toward zero: 303 wide gives (300 - 303) / 2 = -1, top (180 - 40) / 2 = 70; 101 by 61
        // gives 99 and 59; 301 gives 0. Without Splash.bmp the built-in picture sits at 30, 35,
        // 100 by 100.
        QTest::newRow("no Splash.bmp: the built-in picture") << QSize() << QRect(30, 35, 100, 100);
        QTest::newRow("smaller bitmap, centred") << QSize(101, 61) << QRect(99, 59, 101, 61);
        QTest::newRow("wider than the panel: left rounds toward zero") << QSize(303, 40) << QRect(-1, 70, 303, 40);
        QTest::newRow("one wider: left 0") << QSize(301, 180) << QRect(0, 0, 301, 180);
    }
    void splashTakesTextsAndPicture()
    {
        QFETCH(QSize, bitmapSize);
        QFETCH(QRect, pictureGeometry);
        if (bitmapSize.isValid()) {
            QImage bitmap(bitmapSize, QImage::Format_RGB32);
            bitmap.fill(Qt::darkCyan);
            QVERIFY(bitmap.save(FFolder.FilePath("Splash.bmp"), "BMP"));
        }
        LoadLanguage(FFolder.FilePath("Language.ENU"), "App_SplashAppName=Name\r\nApp_SplashLoading=Wait\r\n");

        TSplashForm splash;
        // SplashForm() gives the form just built.
        QCOMPARE(SplashForm(), &splash);
        // Building the form shows it, frameless and on top.
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.size(), QSize(300, 180));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(splash.Design().ProgramName->text(), QStringLiteral("Name"));
        QCOMPARE(splash.Design().SplashText->text(), QStringLiteral("Wait"));
        QCOMPARE(splash.Design().SplashPicture->geometry(), pictureGeometry);
        if (bitmapSize.isValid())
            QCOMPARE(splash.Design().SplashPicture->pixmap().size(), bitmapSize);
    }

    void splashKeepsItsPictureForAnUnreadableBitmap()
    {
        // A file that starts like a bitmap but cannot be read: the built-in picture keeps its
        // place and is not cleared.
        WriteTestFile(FFolder.FilePath("Splash.bmp"), "BM not really a bitmap");
        TSplashForm splash;
        QCOMPARE(splash.Design().SplashPicture->geometry(), QRect(30, 35, 100, 100));
        QVERIFY(!splash.Design().SplashPicture->pixmap().isNull());
    }
};

QTEST_MAIN(TestShellDialogs)
#include "tst_shelldialogs.moc"
