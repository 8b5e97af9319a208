// The Trace page over the simulated door station: start and stop with their three states,
// the records taken in batches, numbering, clearing, filtering, following new rows, the
// exports, the report and leaving the page while tracing.

#include "support/workbenchtestbed.h"

#include "griddata/memorytable.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "shell/operationgate.h"
#include "workbench/pages/trace/tracepage.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

// Each test sets up the bed and builds a fresh Trace page in init, and tears the bed down in
// cleanup.
class TestTracePage : public TPageTestBed<TTracePage>
{
    Q_OBJECT

private:
    // The page's trace table; Cell reads its values as the table formats them, while GridText
    // reads what the grid shows.
    TMemoryTable &Table() { return FPage->Query_Trace(); }

    bool Enabled(const char *button) { return Child<QPushButton>(button)->isEnabled(); }

    // The field is looked up by name and its TextOf formats the row's display value, so this is
    // the table's text, which for the time differs from what the grid renders.
    QString Cell(int row, const char *field)
    {
        const TField &f = Table().FieldByName(QString::fromLatin1(field));
        return f.TextOf(Table().DisplayRowValue(row, f.Index()));
    }

    // The text the grid shows in a cell.
    QString GridText(int row, const char *field)
    {
        // The grid's column is found by matching its header text with the field's DisplayLabel, so
        // this depends on captions being unique; when no header matches the result is an empty
        // string.
        const QAbstractItemModel *model = Child<QTableView>("Grid_Trace")->model();
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->headerData(column, Qt::Horizontal).toString() == Table().FieldByName(field).DisplayLabel())
                return model->index(row, column).data().toString();
        return {};
    }

    // The default record has source 05, destination 01, code 31 and two data bytes, which the
    // table shows as 12AB; the length 2 is given explicitly so the bytes are taken as written.
    void Emit(quint8 status, quint8 source = 0x05, quint8 destination = 0x01, quint8 code = 0x31,
              const QByteArray &data = QByteArray("\x12\xAB", 2))
    {
        Sim().EmitTraceRecord(TSimTraceRecord{status, source, destination, code, data});
    }

    // The codes of all frames the simulated station received, in the order they arrived.
    QList<quint8> SentCodes() const
    {
        QList<quint8> codes;
        for (const TSimReceivedFrame &frame : FContext->FakeHost.Sim.ReceivedFrames())
            codes.append(frame.Code);
        return codes;
    }

    // The state is checked right after the click, so the start must finish within the click
    // itself.
    void StartTracing()
    {
        Click("Btn_StartTrace");
        QCOMPARE(FPage->State(), TTraceState::Tracing);
    }

    // Records as the bus would hand them over, for AppendRecords.
    static TTraceRecordList Records(int count)
    {
        // As the tests read them, the second byte gives the status, alternating Success for even i
        // and Test for odd i, the third the source i % 16, the fourth destination 01 and the fifth
        // code 31. For i = 11: Test, source 0B, destination 01.
        TTraceRecordList records;
        for (int i = 0; i < count; ++i) {
            auto record = std::make_unique<TDeviceCmd_91_R>();
            record->CmdData = QByteArray("0") + char(i % 2 ? 0x31 : 0x30) + char(i % 16) + char(0x01) + char(0x31);
            // DoParse fills the record's fields from CmdData, as a record received from the bus
            // would be.
            record->DoParse();
            records.push_back(std::move(record));
        }
        return records;
    }

private slots:
    void init()
    {
        QVERIFY(SetUpBed());
        CreatePage();
    }

    void cleanup() { TearDownBed(); }

    void startsIdleWithAnEmptyTable()
    {
        QCOMPARE(FPage->objectName(), "Page_Trace");
        QCOMPARE(FPage->State(), TTraceState::Idle);
        QVERIFY(Enabled("Btn_StartTrace") && !Enabled("Btn_StopTrace"));
        QCOMPARE(FPage->TraceTimer()->objectName(), "TraceTimer");
        // The page polls every 100 ms, and the timer only runs while tracing.
        QCOMPARE(FPage->TraceTimer()->interval(), 100);
        QVERIFY(!FPage->TraceTimer()->isActive());
        QVERIFY(Table().Active() && Table().IsEmpty());
        QVERIFY(!FPage->ShowsUpload());
        QVERIFY(FPage->CanLeave());
        // Creating the page sends nothing to the station.
        QVERIFY(SentCodes().isEmpty());
    }

    void startWithoutALinkedDoorStationChangesNothing()
    {
        // With the link unplugged, the click leaves the page idle and not a single command is
        // executed.
        Link().SetPlugged(false);
        Click("Btn_StartTrace");
        QCOMPARE(FPage->State(), TTraceState::Idle);
        QVERIFY(Enabled("Btn_StartTrace") && !Enabled("Btn_StopTrace"));
        QVERIFY(!FPage->TraceTimer()->isActive());
        QCOMPARE(Link().Executed(), 0);
    }

    void startSendsItsCommandDropsOldRecordsAndTraces()
    {
        // A record emitted before the start is one the start drops: after it only the record
        // emitted later appears, numbered 1.
        Emit('0');
        // The station may not acknowledge the start: that is not reported.
        TSimFaults faults;
        faults.DropAcksAlways = true;
        Sim().SetFaults(faults);
        StartTracing();
        Sim().ClearFaults();
        // With acknowledgements dropped, the same code goes out three times, yet the page still
        // traces and asks nothing.
        QCOMPARE(SentCodes(), QList<quint8>({0x90, 0x90, 0x90}));
        QVERIFY(Link().Tracing());
        QVERIFY(FPage->TraceTimer()->isActive());
        QVERIFY(!Enabled("Btn_StartTrace") && Enabled("Btn_StopTrace"));
        QVERIFY(FPrompter->Asked.isEmpty());
        Emit('0');
        // QTRY is needed because records reach the table only on a timer tick.
        QTRY_COMPARE(Table().RecordCount(), 1);
        QCOMPARE(Cell(0, "No"), "1");
    }

    void recordsOfOneTickAreNumberedInArrivalOrder_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("word");
        QTest::newRow("0 is success") << int('0') << "Success";
        QTest::newRow("1 is a test") << int('1') << "Test";
        // Any status other than the character '0' reads as Test, including a zero byte.
        QTest::newRow("a zero byte is a test") << 0 << "Test";
    }
    void recordsOfOneTickAreNumberedInArrivalOrder()
    {
        QFETCH(int, status);
        QFETCH(QString, word);
        StartTracing();
        // Both records are emitted before any tick, so one tick takes them and numbers them 1 and
        // 2 in arrival order.
        Emit(quint8(status), 0x05, 0x01, 0x31);
        Emit('0', 0x1A, 0x02, 0x97, QByteArray());
        QTRY_COMPARE(Table().RecordCount(), 2);
        QCOMPARE(Cell(0, "No"), "1");
        QCOMPARE(Cell(1, "No"), "2");
        QCOMPARE(Cell(0, "TransSucc"), word);
        QCOMPARE(Cell(1, "TransSucc"), "Success");
        QCOMPARE(Cell(0, "SrcAddr"), "05");
        QCOMPARE(Cell(0, "DestAddr"), "01");
        QCOMPARE(Cell(0, "TransCode"), "31");
        QCOMPARE(Cell(0, "TransData"), "12AB");
        QCOMPARE(Cell(1, "SrcAddr"), "1A");
        QCOMPARE(Cell(1, "TransCode"), "97");
        // An empty data field shows as empty text, while bytes show as uppercase hex pairs.
        QCOMPARE(Cell(1, "TransData"), "");
        QVERIFY(!Cell(0, "TraceTime").isEmpty());
    }

    // Rows recorded before a language change say their status in the new language, and
    // the filter finds them by it.
    void statusWordsFollowALanguageChange()
    {
        FPage->AppendRecords(Records(4));
        // The current row is set to 2 so the test can check that re-applying the language keeps
        // it.
        Table().MoveTo(2);
        // The texts start with a UTF-8 byte order mark and use key=value lines ending in CRLF.
        LoadLanguageBytes("\xEF\xBB\xBF" "APP_Succ=Erfolgreich\r\nAPP_Test=Pr\xC3\xBC" "fung\r\n");
        LoadLanguageTexts();
        FPage->ApplyLanguage();
        QCOMPARE(Table().CurrentRow(), 2);
        // Rows appended after the change must also use the new words.
        FPage->AppendRecords(Records(2));
        const QStringList expected{"Erfolgreich", "Pr\u00fcfung", "Erfolgreich", "Pr\u00fcfung", "Erfolgreich", "Pr\u00fcfung"};
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(Cell(row, "TransSucc"), expected.at(row));
        Child<QLineEdit>("Edit_TraceFilter")->setText(QStringLiteral("Pr\u00fcfung"));
        // Three of the six rows are Test rows, and the filter matches them by the new word.
        QCOMPARE(Child<QTableView>("Grid_Trace")->model()->rowCount(), 3);
    }

    void aTickWaitsWhileAnOperationRuns()
    {
        StartTracing();
        QSignalSpy ticks(FPage->TraceTimer(), &QTimer::timeout);
        {
            // While a TBusyScope is alive the timer keeps firing at least twice but takes no
            // record; the record is kept, not lost, and arrives on the first tick after the scope
            // ends.
            TBusyScope busy;
            Emit('0');
            QTRY_VERIFY(ticks.count() >= 2);
            QCOMPARE(Table().RecordCount(), 0);
        }
        QTRY_COMPARE(Table().RecordCount(), 1);
    }

    void clearDuringTracingRestartsTheNumbering()
    {
        StartTracing();
        Emit('0');
        Emit('0');
        QTRY_COMPARE(Table().RecordCount(), 2);
        // Clearing empties the table but keeps tracing, so the next record is numbered 1 again.
        Click("Btn_ClearTrace");
        QVERIFY(Table().Active() && Table().IsEmpty());
        QCOMPARE(FPage->State(), TTraceState::Tracing);
        Emit('1');
        QTRY_COMPARE(Table().RecordCount(), 1);
        QCOMPARE(Cell(0, "No"), "1");
    }

    void anAcknowledgedStopEndsTracing()
    {
        StartTracing();
        Emit('0');
        // Observations are dropped so that SentCodes holds only what the stop sends: a single
        // 0x92.
        Sim().ClearObservations();
        Click("Btn_StopTrace");
        QCOMPARE(SentCodes(), QList<quint8>({0x92}));
        QCOMPARE(FPage->State(), TTraceState::Idle);
        QVERIFY(Enabled("Btn_StartTrace") && !Enabled("Btn_StopTrace"));
        QVERIFY(!Link().Tracing());
        QVERIFY(!FPage->TraceTimer()->isActive());
        QVERIFY(FPrompter->Asked.isEmpty());
        // What had arrived before the stop is kept.
        QCOMPARE(Table().RecordCount(), 1);
    }

    // A stop with no acknowledgement leaves the page in StopFailed with one message shown; the
    // link and the timer are stopped anyway, yet only Stop stays enabled so the user can try
    // again.
    void anUnacknowledgedStopCanBeTriedAgain()
    {
        StartTracing();
        TSimFaults faults;
        faults.DropAcksAlways = true;
        Sim().SetFaults(faults);
        Click("Btn_StopTrace");
        QCOMPARE(FPage->State(), TTraceState::StopFailed);
        QCOMPARE(FPrompter->MessageTexts(), QStringList({"Stop trace failed,Please try again!"}));
        QCOMPARE(FPrompter->Asked.at(0).Kind, "Message");
        QVERIFY(!Enabled("Btn_StartTrace") && Enabled("Btn_StopTrace"));
        QVERIFY(!Link().Tracing());
        QVERIFY(!FPage->TraceTimer()->isActive());

        Sim().ClearFaults();
        // With acknowledgements back, the second stop brings the page back to Idle.
        Click("Btn_StopTrace");
        QCOMPARE(FPage->State(), TTraceState::Idle);
        QVERIFY(Enabled("Btn_StartTrace") && !Enabled("Btn_StopTrace"));
    }

    void leavingWhileTracingStopsFirst_data()
    {
        QTest::addColumn<bool>("acknowledged");
        QTest::newRow("acknowledged: the page may be left") << true;
        QTest::newRow("not acknowledged: the page stays") << false;
    }
    // CanLeave itself sends the stop and returns whether it was acknowledged; when it was not, the
    // user is shown a message and the page stays in StopFailed.
    void leavingWhileTracingStopsFirst()
    {
        QFETCH(bool, acknowledged);
        StartTracing();
        Sim().ClearObservations();
        TSimFaults faults;
        faults.DropAcksAlways = !acknowledged;
        Sim().SetFaults(faults);
        QCOMPARE(FPage->CanLeave(), acknowledged);
        QVERIFY(SentCodes().contains(0x92));
        QCOMPARE(FPrompter->MessageTexts().isEmpty(), acknowledged);
        QCOMPARE(FPage->State(), acknowledged ? TTraceState::Idle : TTraceState::StopFailed);
    }

    void exportWritesAHeaderAndOneLinePerRow()
    {
        FPage->AppendRecords(Records(3));
        FContext->Device().ProjectName = QStringLiteral("Sunset");
        FContext->Device().Model = QStringLiteral("VQL27X-1");
        const QString path = FFolder.FilePath("trace.TXT");
        FPrompter->FileNames.enqueue(path);
        Click("Btn_ExportTrace");
        QCOMPARE(FPrompter->FileDialogTitles(), QStringList{"Export Trace"});
        QCOMPARE(FPrompter->Asked.at(0).DefaultSuffix, "TXT");
        QCOMPARE(FPrompter->MessageTexts(TMessageKind::Info),
                 QStringList{"The file was written:\n" + QDir::toNativeSeparators(path)});
        // The captions on line 1, for the scripts and spreadsheets that read the file; the
        // title block is the print's.
        const QByteArray bytes = ReadTestFile(path);
        // The file starts with a UTF-8 byte order mark and a tab-separated caption line ending in
        // CRLF.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBFNo.\tTime\tTransfer Statu\tSource Address\tDestination Address\tCommand Code\tCommand Data\r\n"));
        QVERIFY(bytes.endsWith("\r\n"));
        // The three bytes of the mark are skipped; splitting at LF gives the caption line, three
        // rows and an empty tail after the last CRLF, hence four.
        const QList<QByteArray> lines = bytes.mid(3).split('\n');
        QCOMPARE(lines.size() - 1, 4);
        // chopped(1) drops the CR left at the end of the line by the split at LF.
        const QList<QByteArray> first = lines.at(1).chopped(1).split('\t');
        QCOMPARE(first.size(), 7);
        QCOMPARE(first.at(0), "1");
        // The exported time is the text the grid shows in the same row.
        QCOMPARE(first.at(1), GridText(0, "TraceTime").toUtf8());
        QCOMPARE(first.at(2), "Success");
        QCOMPARE(lines.at(2).split('\t').at(2), "Test");
    }

    void timesShowInTheLocalesLongTimeFormatAndTheCsvWithMilliseconds()
    {
        const QLocale userLocale;
        // The default locale is set to US English so the long time format has PM; the scope guard
        // restores the user's locale even when a check fails.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto restoreLocale = qScopeGuard([&] { QLocale::setDefault(userLocale); });
        const QTime received(15, 4, 5, 678);
        const QString longTime = QLocale().toString(received, QLocale::LongFormat);
        QVERIFY2(longTime.contains("PM"), qPrintable(longTime));
        TTraceRecordList records = Records(1);
        records.front()->CmdTime = received;
        FPage->AppendRecords(records);

        QCOMPARE(GridText(0, "TraceTime"), longTime);
        // The column shows the whole time.
        FPage->ApplyLanguage();
        auto *grid = Child<QTableView>("Grid_Trace");
        QVERIFY(grid->columnWidth(1) > grid->fontMetrics().horizontalAdvance(longTime));
        const QString txt = FFolder.FilePath("trace.TXT");
        const QString csv = FFolder.FilePath("trace.csv");
        // The two file names are taken in the order the exports ask for them; printing asks for
        // none.
        FPrompter->FileNames << txt << csv;
        Click("Btn_ExportTrace");
        Click("Btn_ExportTraceCsv");
        Click("Btn_PrintTrace");
        // The TXT export and the printed rows use the locale's long time format, while the CSV
        // holds the time as 15:04:05.678, independent of the locale.
        QCOMPARE(QString::fromUtf8(ReadTestFile(txt)).split("\r\n").at(1).split('\t').at(1),
                 longTime);
        QCOMPARE(ReadTestFile(csv).split('\n').at(1).split(',').at(1), "15:04:05.678");
        QCOMPARE(FViewer->Shown.at(0).Rows().at(0).at(1), longTime);
    }

    // A spreadsheet where the decimal sign is a comma splits a line at semicolons.
    void csvExportHasMillisecondTimes_data()
    {
        // The separator follows the locale set for the row: a comma for en_US, a semicolon for
        // de_DE.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<char>("separator");
        QTest::newRow("English") << "en_US" << ',';
        QTest::newRow("German") << "de_DE" << ';';
    }
    void csvExportHasMillisecondTimes()
    {
        QFETCH(QString, locale);
        QFETCH(char, separator);
        const QLocale userLocale;
        QLocale::setDefault(QLocale(locale));
        const auto restoreLocale = qScopeGuard([&] { QLocale::setDefault(userLocale); });
        FPage->AppendRecords(Records(2));
        const QString path = FFolder.FilePath("trace.csv");
        FPrompter->FileNames.enqueue(path);
        Click("Btn_ExportTraceCsv");
        QCOMPARE(FPrompter->Asked.at(0).DefaultSuffix, "csv");
        // The byte order mark is skipped; the caption line, two rows and the empty tail make three
        // parts, and the caption still ends in CR.
        const QList<QByteArray> lines = ReadTestFile(path).mid(3).split('\n');
        QCOMPARE(lines.size() - 1, 3);
        QCOMPARE(lines.at(0), QByteArray("No.,Time,Transfer Statu,Source Address,Destination Address,Command Code,Command Data\r")
                                  .replace(',', separator));
        const QList<QByteArray> first = lines.at(1).split(separator);
        QCOMPARE(first.size(), 7);
        QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$").match(QString(first.at(1))).hasMatch(), first.at(1));
    }

    void anEmptyTraceIsNeitherExportedNorPrinted()
    {
        // A file name is queued, but with an empty table none of the three buttons asks for it or
        // shows a report.
        FPrompter->FileNames.enqueue(FFolder.FilePath("never.TXT"));
        Click("Btn_ExportTrace");
        Click("Btn_ExportTraceCsv");
        Click("Btn_PrintTrace");
        QVERIFY(FPrompter->Asked.isEmpty());
        QVERIFY(FViewer->Shown.isEmpty());
    }

    void printShowsTheTraceReport()
    {
        FPage->AppendRecords(Records(3));
        FContext->Device().ProjectName = QStringLiteral("Sunset");
        Click("Btn_PrintTrace");
        QCOMPARE(FViewer->Shown.size(), 1);
        const TReport &report = FViewer->Shown.at(0);
        // Under the title: when, and for which project and device.
        QVERIFY2(QRegularExpression("^Date: \\d{4}-\\d\\d-\\d\\d   Time: \\d\\d:\\d\\d:\\d\\d   Project: Sunset   Device: $")
                     .match(report.HeaderText()).hasMatch(),
                 qPrintable(report.HeaderText()));
        // The report is paginated onto an 800 by 1100 image; the header text must be among the
        // texts drawn on the first page.
        const QImage sheet(800, 1100, QImage::Format_RGB32);
        const QList<TReportPage> pages = report.Paginate(sheet);
        bool headerDrawn = false;
        for (const TReportTextItem &item : pages.at(0).Texts)
            headerDrawn = headerDrawn || item.Text == report.HeaderText();
        QVERIFY(headerDrawn);
        QCOMPARE(report.Layout().Name(), "frxReport_Trace");
        QCOMPARE(report.Rows().size(), 3);
        // Row 2 is numbered 3, and row 1 is a Test record since its i is odd.
        QCOMPARE(report.Rows().at(2).at(0), "3");
        QCOMPARE(report.Rows().at(1).at(2), "Test");
    }

    void theFilterMatchesAnywhereInTheRowOrInTheChosenColumn()
    {
        FPage->AppendRecords(Records(20));
        auto *grid = Child<QTableView>("Grid_Trace");
        auto *filter = Child<QLineEdit>("Edit_TraceFilter");
        auto *column = Child<QComboBox>("CB_TraceFilterColumn");
        // The column chooser has five entries; entry 2 is the source address and entry 3 the
        // destination.
        QCOMPARE(column->count(), 5);
        // Across all columns, 0B matches only row 12, whose record was made with i = 11.
        filter->setText("0B");
        // Source 0B, and no other column holds "0B".
        QCOMPARE(grid->model()->rowCount(), 1);
        // The match ignores case: "test" finds the ten odd records.
        filter->setText("test");
        QCOMPARE(grid->model()->rowCount(), 10);
        column->setCurrentIndex(2); // source address
        filter->setText("01");
        // Source 01 is i % 16 = 1, which is i = 1 and i = 17, numbered 2 and 18.
        QCOMPARE(grid->model()->rowCount(), 2); // rows 2 and 18 come from 01
        column->setCurrentIndex(3); // destination address: every row goes to 01
        QCOMPARE(grid->model()->rowCount(), 20);
        filter->clear();
        QCOMPARE(grid->model()->rowCount(), 20);
        // Rows arriving meanwhile are filtered too.
        filter->setText("zz");
        // The filter stays in force for appended rows: the grid shows none of the 25 while the
        // table holds them all.
        FPage->AppendRecords(Records(5));
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(Table().RecordCount(), 25);
    }

    void theGridFollowsNewRowsUntilTheUserScrollsUp()
    {
        // The page is shown so the grid gets a real height and a scroll bar with a range.
        FPage->resize(800, 400);
        FPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPage.get()));
        auto *grid = Child<QTableView>("Grid_Trace");
        QScrollBar *bar = grid->verticalScrollBar();
        FPage->AppendRecords(Records(200));
        QCoreApplication::processEvents();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());

        // Once the user scrolls away from the bottom, appending keeps the position at 10 even
        // though the range grows.
        bar->setValue(10);
        FPage->AppendRecords(Records(50));
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 10);
        QVERIFY(bar->maximum() > 10);

        // Back at the bottom, the grid follows new rows again.
        bar->setValue(bar->maximum());
        FPage->AppendRecords(Records(50));
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(Table().RecordCount(), 300);
    }

    void aBatchReachesTheGridAsOneInsertion()
    {
        FPage->AppendRecords(Records(3));
        auto *grid = Child<QTableView>("Grid_Trace");
        QSignalSpy inserted(grid->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(grid->model(), &QAbstractItemModel::modelReset);
        // Appending 100 rows after 3 is one rowsInserted for rows 3 to 102 and no model reset; the
        // last row is numbered 103.
        FPage->AppendRecords(Records(100));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 3);
        QCOMPARE(inserted.at(0).at(2).toInt(), 102);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(Cell(102, "No"), "103");
    }

    void aLanguageChangeRenamesButtonsColumnsAndFilterChoices()
    {
        // Only three keys are set: the start button, the source column caption and the all-columns
        // filter choice.
        LanguageStrings.SetLines({"Btn_StartTrace=Aufzeichnen", "Field_Query_TraceSrcAddr=Quelle",
                                  "Label_TraceFilterAll=Alle Spalten"});
        LoadLanguageTexts();
        auto *column = Child<QComboBox>("CB_TraceFilterColumn");
        // Index 2 is chosen before the change so the test can see that renaming the choices keeps
        // it selected.
        column->setCurrentIndex(2);
        FPage->ApplyLanguage();
        QCOMPARE(Child<QPushButton>("Btn_StartTrace")->text(), "Aufzeichnen");
        // In the grid the source caption is header 3, while in the chooser it is item 2.
        QCOMPARE(Child<QTableView>("Grid_Trace")->model()->headerData(3, Qt::Horizontal).toString(), "Quelle");
        QCOMPARE(column->itemText(0), "Alle Spalten");
        QCOMPARE(column->itemText(2), "Quelle");
        QCOMPARE(column->currentIndex(), 2);
    }

    // At the size the page gets in the main window every caption has its room.
    void nothingIsCutOffInTheMainWindow() { ExpectPageFitsTheMainWindow(); }
};

QTEST_MAIN(TestTracePage)
#include "tst_tracepage.moc"
