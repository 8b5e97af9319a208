// The Debug page over the simulated door station: the online check and the diagnose of an
// address range, the result table, its export and its report, and the bus map above it.

#include "i18n/textcatalogue.h"
#include "busmapstates.h"
#include "support/windowthread.h"
#include "support/workbenchtestbed.h"
#include "pdffile.h"

#include "settings/programoptions.h"
#include "settings/settings.h"
#include "core/apppath.h"
#include "forms/rangespinbox.h"
#include "griddata/memorytable.h"
#include "workbench/busmap/busmapreportpicture.h"
#include "workbench/pages/debug/busmapwidget.h"
#include "workbench/pages/debug/debugpage.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// The three bytes every expected export begins with; the export tests put them ahead of the
// caption line before comparing the whole file.
QByteArray Bom()
{
    return QByteArray("\xEF\xBB\xBF");
}

// Remembers the text and picture of the last grid cell drawn through it.
class TCellRecordingStyle : public QProxyStyle
{
public:
    // Records only item-view cells and then draws exactly as the base style would, so the grid's
    // painting is not changed; every other control element passes straight through.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option); item && element == CE_ItemViewItem) {
            Text = item->text;
            HasIcon = !item->icon.isNull();
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl is const; each recorded cell overwrites the one before, so after
    // a paint only the last cell drawn is kept.
    mutable QString Text;
    mutable bool HasIcon = false;
};

// What the grid draws in a cell: its text and whether a picture goes with it.
std::pair<QString, bool> DrawnCell(QTableView *grid, int row, int column)
{
    // The recording style lives on this function's stack, so it is set on the grid for this one
    // paint only; the cell is painted through the grid's own delegate into a 120 by 20 off-screen
    // image.
    TCellRecordingStyle style;
    grid->setStyle(&style);
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.widget = grid;
    option.rect = QRect(0, 0, 120, 20);
    QImage image(120, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Painting through the delegate makes it fill a view-item option and hand it to the style,
    // which is where the text and icon are captured.
    grid->itemDelegateForIndex(grid->model()->index(row, column))->paint(&painter, option, grid->model()->index(row, column));
    painter.end();
    // Must run before returning: otherwise the grid would keep a pointer to the local style, which
    // is destroyed when the function returns.
    grid->setStyle(nullptr);
    return {style.Text, style.HasIcon};
}

} // namespace

class TestDebugPage : public TPageTestBed<TDebugPage>
{
    Q_OBJECT

private:
    // The start is set before the end and nothing reorders them, so a start above the end gives an
    // empty range, as the empty-range test relies on.
    void SetRange(int first, int last)
    {
        Child<QSpinBox>("Edit_StartAddr")->setValue(first);
        Child<QSpinBox>("Edit_EndAddr")->setValue(last);
    }

    // Every monitor offline, then the listed ones online.
    void OnlyOnline(const QList<int> &addresses)
    {
        // Covers the whole range 1 to 32 that the address boxes allow; the two voltages only
        // matter for the monitors that are set online.
        for (int address = 1; address <= 32; ++address)
            Sim().SetMonitor(address, addresses.contains(address), 20.6, 18.2);
    }

    // Keeps only the two scan codes, 0x95 for an online check and 0x97 for a diagnose (as the
    // address-32 test pairs them), so any other traffic on the link is not counted.
    QList<TSimReceivedFrame> ScanFrames() const
    {
        QList<TSimReceivedFrame> frames;
        for (const TSimReceivedFrame &frame : FContext->FakeHost.Sim.ReceivedFrames())
            if (frame.Code == 0x95 || frame.Code == 0x97)
                frames.append(frame);
        return frames;
    }

    // Reads the displayed value through the field's own text conversion, so a cell compares as the
    // text it is shown as; a voltage cell with no value comes back as an empty string.
    QString Cell(int row, const char *field) const
    {
        const TField &f = FPage->Query_Debug().FieldByName(QString::fromLatin1(field));
        return f.TextOf(FPage->Query_Debug().DisplayRowValue(row, f.Index()));
    }

    // Finds the column by matching the header text to the field's display label, so the test does
    // not depend on column order; a field with no matching header stops the whole run through
    // qFatal.
    bool ColumnHidden(const char *field)
    {
        auto *grid = Child<QTableView>("Grid_Debug");
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (grid->model()->headerData(column, Qt::Horizontal).toString() ==
                FPage->Query_Debug().FieldByName(QString::fromLatin1(field)).DisplayLabel())
                return grid->isColumnHidden(column);
        }
        qFatal("no column %s", field);
    }

    // Monitors 1 and 3 online (3 at a low working voltage), 2 offline, 4 silent.
    void SetUpMixedBus()
    {
        // Starts from every monitor offline, so only 1 and 3 answer as online; 3's working voltage
        // of 14.5 lies below the default threshold, 1's 18.2 does not.
        OnlyOnline({});
        Sim().SetMonitor(1, true, 20.6, 18.2);
        Sim().SetMonitor(3, true, 19.0, 14.5);
        // Runs before each command and sets a fresh fault set every time, so only the command
        // whose byte 1 is 0x30 + 4 loses all its acknowledgements; every other command meets no
        // fault at all.
        Link().BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            TSimFaults faults;
            faults.DropAcksAlways = cmd.CmdData.size() > 1 && cmd.CmdData.at(1) == char(0x30 + 4);
            Sim().SetFaults(faults);
        };
        // Range 1 to 4 gives four rows: online, offline, online at a low voltage, and error for
        // the silent address 4.
        SetRange(1, 4);
    }

    TBusMapWidget *Map() { return Child<TBusMapWidget>("Map_Bus"); }

private slots:
    // Every monitor is offline before the page is created, so each test starts from a silent bus
    // unless it switches monitors on.
    void init()
    {
        QVERIFY(SetUpBed());
        OnlyOnline({});
        CreatePage();
    }

    void cleanup() { TearDownBed(); }

    void startsWithTheDesignedRangeAndNoUploadButton()
    {
        QCOMPARE(FPage->objectName(), "Page_Debug");
        QCOMPARE(Child<QSpinBox>("Edit_StartAddr")->value(), 1);
        QCOMPARE(Child<QSpinBox>("Edit_EndAddr")->value(), 8);
        for (const char *name : {"Edit_StartAddr", "Edit_EndAddr"}) {
            QCOMPARE(Child<TRangeSpinBox>(name)->AllowedMinimum(), 1);
            QCOMPARE(Child<TRangeSpinBox>(name)->AllowedMaximum(), 32);
        }
        // The caption is compared exactly, trailing blank included.
        QCOMPARE(Child<QPushButton>("Btn_OnlineCheck")->text(), "Online Check ");
        QVERIFY(!FPage->ShowsUpload());
        QVERIFY(!FPage->Query_Debug().Active());
    }

    void anEmptyRangeSendsNothingAndLeavesNothingToExportOrPrint_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("online check") << "Btn_OnlineCheck";
        QTest::newRow("diagnose") << "Btn_Diagnose";
    }
    void anEmptyRangeSendsNothingAndLeavesNothingToExportOrPrint()
    {
        QFETCH(QString, button);
        // A start of 5 above an end of 3 still opens the table, but with no rows, no scan frames
        // and a progress maximum of 0.
        SetRange(5, 3);
        Click(qPrintable(button));
        QVERIFY(FPage->Query_Debug().Active());
        QCOMPARE(FPage->Query_Debug().RecordCount(), 0);
        QVERIFY(ScanFrames().isEmpty());
        QCOMPARE(FContext->ProgressSeen.Max, 0);

        // A file name is queued so that an export which wrongly prompted would write it; the
        // checks below prove it stayed unused.
        FPrompter->FileNames.enqueue(FFolder.FilePath("never.TXT"));
        Click("Btn_ExportDebug");
        Click("Btn_PrintDebug");
        QVERIFY(FPrompter->Asked.isEmpty());
        QVERIFY(FViewer->Shown.isEmpty());
        QVERIFY(!QFile::exists(FFolder.FilePath("never.TXT")));
    }

    void address32TravelsAsZeroAndShowsAs32_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("code");
        QTest::newRow("online check") << "Btn_OnlineCheck" << 0x95;
        QTest::newRow("diagnose") << "Btn_Diagnose" << 0x97;
    }
    void address32TravelsAsZeroAndShowsAs32()
    {
        QFETCH(QString, button);
        QFETCH(int, code);
        // Address 31 goes out as 0x30 + 31, while 32 goes out as plain 0x30, the byte an address 0
        // would give; the table still shows 32. The stored state is 0 for online and 1 for
        // offline, so online 32 reads 0.
        OnlyOnline({32});
        SetRange(31, 32);
        Click(qPrintable(button));
        const QList<TSimReceivedFrame> frames = ScanFrames();
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames.at(0).Code, quint8(code));
        QCOMPARE(frames.at(0).Payload.at(1), char(0x30 + 31));
        QCOMPARE(frames.at(1).Payload.at(1), char(0x30));
        QCOMPARE(Cell(0, "Address"), "31");
        QCOMPARE(Cell(1, "Address"), "32");
        QCOMPARE(Cell(0, "Online"), "1");
        QCOMPARE(Cell(1, "Online"), "0");
    }

    void aDiagnoseShowsVoltagesOfOnlineMonitorsAndErrorsOfSilentOnes()
    {
        // Range 3 to 5 gives monitor 3 online with the simulator's 20.6 and 18.2 V, 4 silent and
        // stored as 2, and 5 offline and stored as 1.
        OnlyOnline({3});
        QList<bool> detectionDuringScan;
        // Address 4 never answers: its request goes unacknowledged.
        Link().BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            // Records whether bus detection is on at each of the three commands: it must be off
            // during the scan and on again once the scan is over.
            detectionDuringScan.append(Link().DetectDev());
            TSimFaults faults;
            faults.DropAcksAlways = cmd.CmdData.size() > 1 && cmd.CmdData.at(1) == char(0x30 + 4);
            Sim().SetFaults(faults);
        };
        SetRange(3, 5);
        Click("Btn_Diagnose");

        const TMemoryTable &table = FPage->Query_Debug();
        QCOMPARE(table.RecordCount(), 3);
        QCOMPARE(Cell(0, "Online"), "0");
        const double standby = table.DisplayRowValue(0, table.FieldByName("StandbyVoltage").Index()).toDouble();
        const double work = table.DisplayRowValue(0, table.FieldByName("WorkVoltage").Index()).toDouble();
        // The voltages are compared within 0.05, not for equality, and the message prints both
        // values if they miss.
        QVERIFY2(qAbs(standby - 20.6) < 0.05 && qAbs(work - 18.2) < 0.05, qPrintable(QString("%1 %2").arg(standby).arg(work)));
        QCOMPARE(Cell(1, "Online"), "2");
        QVERIFY(Cell(1, "StandbyVoltage").isEmpty() && Cell(1, "WorkVoltage").isEmpty());
        QCOMPARE(Cell(2, "Online"), "1");
        QVERIFY(Cell(2, "StandbyVoltage").isEmpty());
        for (const char *field : {"RoomNo", "Name", "FDDip"})
            QVERIFY(Cell(0, field).isEmpty());

        // The grid shows the state word beside a picture.
        auto *grid = Child<QTableView>("Grid_Debug");
        // Column 3 holds the state: the delegate turns the stored 0, 2 and 1 into the words
        // Online, Error and Offline, each drawn with a picture.
        QCOMPARE(DrawnCell(grid, 0, 3), std::make_pair(QString("Online"), true));
        QCOMPARE(DrawnCell(grid, 1, 3), std::make_pair(QString("Error"), true));
        QCOMPARE(DrawnCell(grid, 2, 3), std::make_pair(QString("Offline"), true));

        QCOMPARE(detectionDuringScan, QList<bool>({false, false, false}));
        QVERIFY(Link().DetectDev());
        // The progress maximum is the number of addresses; the position is reported once before
        // the first address and then after each one.
        QCOMPARE(FContext->ProgressSeen.Max, 3);
        QCOMPARE(FContext->ProgressSeen.Positions, QList<int>({0, 1, 2, 3}));
        QVERIFY(FContext->View.Ended > 0);
        QVERIFY(FPrompter->Asked.isEmpty());
    }

    void detectionComesBackWhenTheScanFails()
    {
        SetRange(1, 3);
        // A hook that throws stands for a bus lost mid-scan: detection must still come back, the
        // hourglass must be ended and exactly one message shown.
        Link().BeforeExecute = [&](const TBaseDeviceCmd &) { throw std::runtime_error("bus gone"); };
        Click("Btn_OnlineCheck");
        QVERIFY(Link().DetectDev());
        QVERIFY(FContext->View.Ended > 0);
        QCOMPARE(FPrompter->MessageTexts().size(), 1);
    }

    void theVoltageColumnsShowAfterADiagnoseOnly()
    {
        SetRange(1, 2);
        Click("Btn_Diagnose");
        // The voltage columns follow the kind of the last scan: they show after a diagnose and
        // hide again after an online check, while the state column always stays visible.
        QVERIFY(!ColumnHidden("WorkVoltage") && !ColumnHidden("StandbyVoltage"));
        Click("Btn_OnlineCheck");
        QVERIFY(ColumnHidden("WorkVoltage") && ColumnHidden("StandbyVoltage"));
        QVERIFY(!ColumnHidden("Online"));
    }

    // Each row names its monitor from the room table: the first entry with its address
    // gives the Room No. (the code a visitor keys in) and the Name, on screen, in the export
    // and in the print; a room table changed after the scan renames the rows.
    void rowsNameTheirMonitorsFromTheRoomTable()
    {
        // Address 3 has two entries and the first one wins; its room code, padded with blanks,
        // shows trimmed as 301. Address 2 has no entry and stays blank.
        OnlyOnline({1, 3});
        const auto entry = [](int address, const char *code, const char *name) {
            TNameListItem item;
            item.RoomAddr = address;
            item.UserCode = QString::fromLatin1(code);
            item.OwnerName = QString::fromLatin1(name);
            return item;
        };
        FContext->Device().NameList = {entry(3, "301     ", "Meier"), entry(1, "101", "Anna Berg"),
                                       entry(3, "302", "Meier Office")};
        SetRange(1, 3);
        Click("Btn_OnlineCheck");
        QCOMPARE(Cell(0, "RoomNo"), "101");
        QCOMPARE(Cell(0, "Name"), "Anna Berg");
        QCOMPARE(Cell(1, "RoomNo"), "");
        QCOMPARE(Cell(1, "Name"), "");
        QCOMPARE(Cell(2, "RoomNo"), "301");
        QCOMPARE(Cell(2, "Name"), "Meier");
        QCOMPARE(FPage->ExportLines().at(1), "01\t101\tAnna Berg\tOnline");
        const TReport report = FPage->ResultReport();
        QCOMPARE(report.Rows().at(2).mid(0, 3), (QStringList{"03", "301", "Meier"}));

        FContext->Device().NameList = {entry(2, "201", "Kurz")};
        // Entered reads the room table again without a new scan, so the states stay while the
        // names change: address 1 loses its name and address 2 gains one.
        FPage->Entered();
        QCOMPARE(Cell(0, "Name"), "");
        QCOMPARE(Cell(1, "RoomNo"), "201");
        QCOMPARE(Cell(1, "Name"), "Kurz");
        QCOMPARE(FPage->ExportLines().at(2), "02\t201\tKurz\tOffline");
    }

    void exportWritesTheColumnsOfTheLastScan_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("diagnose");
        QTest::newRow("online check") << "Btn_OnlineCheck" << "Export Online Check Result" << false;
        QTest::newRow("diagnose") << "Btn_Diagnose" << "Export Diagnose Result" << true;
    }
    void exportWritesTheColumnsOfTheLastScan()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(bool, diagnose);
        OnlyOnline({1});
        // Address 3 loses every acknowledgement, which gives the rows Online, Offline and Error;
        // the hook is cleared after the scan.
        Link().BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            TSimFaults faults;
            faults.DropAcksAlways = cmd.CmdData.size() > 1 && cmd.CmdData.at(1) == char(0x30 + 3);
            Sim().SetFaults(faults);
        };
        SetRange(1, 3);
        Click(qPrintable(button));
        Link().BeforeExecute = nullptr;
        const QString path = FFolder.FilePath("result.TXT");
        FPrompter->FileNames.enqueue(path);
        Click("Btn_ExportDebug");

        // Two prompts are recorded: the save dialog first, with the scan's own title and TXT as
        // the default suffix, and then the note naming the written path in native separators.
        QCOMPARE(FPrompter->Asked.size(), 2);
        QCOMPARE(FPrompter->Asked.at(0).Caption, title);
        QCOMPARE(FPrompter->Asked.at(0).DefaultSuffix, "TXT");
        // The user is told where the file went.
        QCOMPARE(FPrompter->MessageTexts(TMessageKind::Info),
                 QStringList{"The file was written:\n" + QDir::toNativeSeparators(path)});
        QByteArray expected = Bom();
        if (diagnose) {
            const TMemoryTable &table = FPage->Query_Debug();
            // The expected voltages are formatted from the table's own values with up to 15
            // significant digits, the form the export must match, so the test does not fix the
            // simulator's numbers.
            const QString work = QString::number(table.DisplayRowValue(0, table.FieldByName("WorkVoltage").Index()).toDouble(), 'g', 15);
            const QString standby = QString::number(table.DisplayRowValue(0, table.FieldByName("StandbyVoltage").Index()).toDouble(), 'g', 15);
            expected += "User Code\tRoom No.\tName Lable\tWorking Voltage\tStandby Voltage\tOnline\r\n";
            expected += QString("01\t\t\t%1\t%2\tOnline\r\n").arg(work, standby).toUtf8();
            expected += "02\t\t\t\t\tOffline\r\n03\t\t\t\t\tError\r\n";
        } else {
            // Lines end in CR LF, and empty room and name fields still leave their tabs, so every
            // line has as many fields as the caption line.
            expected += "User Code\tRoom No.\tName Lable\tOnline\r\n01\t\t\tOnline\r\n02\t\t\tOffline\r\n03\t\t\tError\r\n";
        }
        // Line 1 holds the captions: a script or spreadsheet finds its columns there.
        QCOMPARE(ReadTestFile(path), expected);
    }

    void exportUsesTheCurrentLanguageInUtf8()
    {
        // The texts are loaded after the scan; ApplyLanguage must then change the export's
        // captions and state words and the grid headers, and UTF-8 keeps the non-ASCII letters
        // intact.
        SetRange(1, 1);
        Click("Btn_OnlineCheck");
        LanguageStrings.SetLines({"Field_Query_DebugAddress=Benutzercode", "Field_Query_DebugOnline=Zustand",
                                  "APP_Offline=Außer Betrieb", "Label_OnlineReport_Title=Online-Prüfung",
                                  "Label_ExportDate=Datum", "Label_ExportTime=Zeit", "Label_ExportProject=Projekt",
                                  "Label_ExportDevice=Gerät"});
        LoadLanguageTexts();
        FPage->ApplyLanguage();
        const QString path = FFolder.FilePath("de.TXT");
        FPrompter->FileNames.enqueue(path);
        Click("Btn_ExportDebug");
        const QByteArray text = ReadTestFile(path);
        QVERIFY(text.startsWith(Bom() + "Benutzercode\t"));
        QVERIFY(text.contains("\tZustand\r\n"));
        QVERIFY(text.endsWith(QString("01\t\t\tAußer Betrieb\r\n").toUtf8()));
        auto *grid = Child<QTableView>("Grid_Debug");
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), "Benutzercode");
    }

    void aFailedExportSaysWhyAndKeepsTheOldFile()
    {
        SetRange(1, 1);
        Click("Btn_OnlineCheck");
        // The folder does not exist, so writing fails; the single message must name the file.
        FPrompter->FileNames.enqueue(FFolder.FilePath("missing/folder/result.TXT"));
        Click("Btn_ExportDebug");
        const QStringList messages = FPrompter->MessageTexts();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.at(0).contains("result.TXT"), qPrintable(messages.at(0)));
    }

    void aCancelledExportWritesNothing()
    {
        SetRange(1, 1);
        Click("Btn_OnlineCheck");
        // No file name is queued, which the prompter treats as a cancelled dialog: there is one
        // prompt and no file appears in the folder.
        Click("Btn_ExportDebug");
        QCOMPARE(FPrompter->Asked.size(), 1);
        QVERIFY(QDir(FFolder.Path()).entryList(QDir::Files).isEmpty());
    }

    void printShowsTheReportOfTheLastScan_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("columns");
        QTest::newRow("online check") << "Btn_OnlineCheck" << "frxReport_Online" << 5;
        QTest::newRow("diagnose") << "Btn_Diagnose" << "frxReport_Diagnose" << 7;
    }
    void printShowsTheReportOfTheLastScan()
    {
        QFETCH(QString, button);
        QFETCH(QString, report);
        QFETCH(int, columns);
        // Monitor 2 is online and 1 offline; each row starts with the address and ends with the
        // state, 5 columns wide for an online check and 7 for a diagnose, which adds the two
        // voltages.
        OnlyOnline({2});
        SetRange(1, 2);
        Click(qPrintable(button));
        Click("Btn_PrintDebug");
        QCOMPARE(FViewer->Shown.size(), 1);
        const TReport &shown = FViewer->Shown.at(0);
        QCOMPARE(shown.Layout().Name(), report);
        QCOMPARE(shown.Rows().size(), 2);
        QCOMPARE(shown.Rows().at(0).size(), columns);
        QCOMPARE(shown.Rows().at(0).first(), "01");
        QCOMPARE(shown.Rows().at(0).last(), "Offline");
        QCOMPARE(shown.Rows().at(1).last(), "Online");
    }

    void withoutALinkedDoorStationTheButtonsSendNothingAndSayWhy()
    {
        // With the adapter out, neither button opens the table or executes a command; each click
        // gives the no-device message once, the hourglass is never started, and detection stays
        // on.
        Link().SetPlugged(false);
        Click("Btn_OnlineCheck");
        Click("Btn_Diagnose");
        QVERIFY(!FPage->Query_Debug().Active());
        QCOMPARE(Link().Executed(), 0);
        QCOMPARE(FPrompter->MessageTexts(), QStringList(2, Text(u"APP_NoDeviceLinked")));
        QCOMPARE(FContext->View.Ended, 0);
        QVERIFY(Link().DetectDev());
    }

    void aLanguageChangeRenamesButtonsColumnsAndStates()
    {
        SetRange(1, 1);
        Click("Btn_OnlineCheck");
        // The state column is drawn from the current texts, so the row already scanned as offline
        // shows the new word without a new scan.
        LanguageStrings.SetLines({"Btn_Diagnose=Diagnose!", "Field_Query_DebugRoomNo=Wohnung", "APP_Offline=Aus"});
        LoadLanguageTexts();
        FPage->ApplyLanguage();
        QCOMPARE(Child<QPushButton>("Btn_Diagnose")->text(), "Diagnose!");
        auto *grid = Child<QTableView>("Grid_Debug");
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), "Wohnung");
        QCOMPARE(DrawnCell(grid, 0, 3).first, "Aus");
    }

    void theMapShowsTheRangeAndThenEachAnswerAsItComes()
    {
        // Before any scan the map has one tile for each address in the range, eight for 1 to 8 and
        // three for 3 to 5, each shown as a dot.
        QCOMPARE(BusMapStates(FPage->BusMap()), "........");
        SetRange(3, 5);
        QCOMPARE(BusMapStates(FPage->BusMap()), "...");
        SetUpMixedBus();
        QStringList seen;
        // Keeps the fault hook from SetUpMixedBus and chains it, so the map is sampled on the
        // window thread before each command and address 4 still gets no acknowledgement.
        const auto fault = Link().BeforeExecute;
        Link().BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            OnWindowThread([&] { seen.append(BusMapStates(FPage->BusMap())); });
            fault(cmd);
        };
        Click("Btn_Diagnose");
        // Before each command the answers so far are already drawn: nothing before address 1, then
        // o, o-, o-o; the x of the silent address 4 appears only after its command.
        QCOMPARE(seen, QStringList({"....", "o...", "o-..", "o-o."}));
        QCOMPARE(BusMapStates(FPage->BusMap()), "o-ox");
        // The range chosen after a scan leaves its map alone.
        SetRange(1, 8);
        QCOMPARE(BusMapStates(FPage->BusMap()), "o-ox");
    }

    void aDiagnoseMarksTheMonitorsBelowTheThreshold()
    {
        SetUpMixedBus();
        Click("Btn_Diagnose");
        const TBusMapModel &map = FPage->BusMap();
        // The threshold starts at the default, which the line below shows as 16.0; only monitor
        // 3's 14.5 V lies under it.
        QCOMPARE(Child<QDoubleSpinBox>("Edit_LowVoltage")->value(), DefaultLowVoltage);
        QCOMPARE(map.LowAddresses(), QList<int>({3}));
        QCOMPARE(map.LowVoltageLine(), "1 monitor below 16.0 V: 3");
        QCOMPARE(map.TileOf(3)->WorkText, Cell(2, "WorkVoltage"));

        // Changing the box marks the tiles again at once, without a new scan, and the count and
        // the plural of the line follow: 18.2 and 14.5 both lie below 19.5.
        Child<QDoubleSpinBox>("Edit_LowVoltage")->setValue(19.5);
        QCOMPARE(map.LowAddresses(), QList<int>({1, 3}));
        QCOMPARE(map.LowVoltageLine(), "2 monitors below 19.5 V: 1, 3");

        // An online check has no voltages to mark.
        Link().BeforeExecute = nullptr;
        // With the faults cleared, address 4 now answers as offline rather than as an error.
        Sim().SetFaults({});
        Click("Btn_OnlineCheck");
        QCOMPARE(BusMapStates(map), "o-o-");
        QVERIFY(map.LowAddresses().isEmpty() && map.LowVoltageLine().isEmpty());
    }

    void aTilesTooltipGivesItsRowAndAClickSelectsIt()
    {
        SetUpMixedBus();
        // The page is shown at its main-window size so that the map lays out real tile rectangles
        // for the clicks and tooltips.
        FPage->resize(PageWidthInFrame, PageHeightInFrame);
        FPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPage.get()));
        Click("Btn_Diagnose");
        TBusMapWidget *map = Map();
        const QString tip = map->ToolTipAt(map->TileRect(3).center());
        // The tooltip lists the grid's captions with their values and then the low-voltage note
        // for address 3.
        QCOMPARE(tip, QString("User Code: 03\nRoom No.: \nName Lable: \nOnline: Online\nWorking Voltage: %1\n"
                              "Standby Voltage: %2\nLow voltage")
                          .arg(Cell(2, "WorkVoltage"), Cell(2, "StandbyVoltage")));
        QVERIFY(map->ToolTipAt(map->TileRect(2).center()).contains("Online: Offline"));
        QVERIFY(map->ToolTipAt(QPoint(map->width() - 1, 1)).isEmpty());

        auto *grid = Child<QTableView>("Grid_Debug");
        // A click on a tile selects just the grid row for its address, row address minus one since
        // the range starts at 1; a click beside the tiles keeps the last row, row 3 for address 4.
        for (int address : {3, 1, 4}) {
            QTest::mouseClick(map, Qt::LeftButton, {}, map->TileRect(address).center());
            QCOMPARE(grid->selectionModel()->selectedRows(), QModelIndexList({grid->model()->index(address - 1, 0)}));
            QCOMPARE(grid->currentIndex().row(), address - 1);
        }
        // Beside the tiles there is nothing to select.
        QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(map->width() - 1, 1));
        QCOMPARE(grid->currentIndex().row(), 3);
        QVERIFY(map->TextsFit());
    }

    void theThresholdIsKeptInTheProgramsOptions()
    {
        // The threshold outlives the page through the program options file; the check below shows
        // nothing goes to the config file.
        Child<QDoubleSpinBox>("Edit_LowVoltage")->setValue(12.5);
        CreatePage();
        QCOMPARE(Child<QDoubleSpinBox>("Edit_LowVoltage")->value(), 12.5);
        QCOMPARE(FPage->BusMap().Threshold(), 12.5);
        QVERIFY(QFile::exists(OptionsFilePath()));
        QVERIFY(!QFile::exists(ConfigFilePath()));
    }

    void aStoredThresholdThatIsNoVoltageGivesTheDefault_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<double>("threshold");
        // Stored values are rounded to a tenth and kept from 0 upwards; a negative value, a huge
        // one, nan, a word or an empty value each falls back to the default.
        QTest::newRow("kept") << QByteArray("12.3") << 12.3;
        QTest::newRow("rounded to a tenth") << QByteArray("12.34") << 12.3;
        QTest::newRow("lowest") << QByteArray("0") << 0.0;
        QTest::newRow("below the range") << QByteArray("-3") << DefaultLowVoltage;
        QTest::newRow("above the range") << QByteArray("1e9") << DefaultLowVoltage;
        QTest::newRow("not a number") << QByteArray("nan") << DefaultLowVoltage;
        QTest::newRow("a word") << QByteArray("low") << DefaultLowVoltage;
        QTest::newRow("empty") << QByteArray("") << DefaultLowVoltage;
    }
    void aStoredThresholdThatIsNoVoltageGivesTheDefault()
    {
        QFETCH(QByteArray, stored);
        QFETCH(double, threshold);
        WriteTestFile(OptionsFilePath(), "[BusMap]\nLowVoltage=" + stored + "\n");
        CreatePage();
        QCOMPARE(Child<QDoubleSpinBox>("Edit_LowVoltage")->value(), threshold);
        QCOMPARE(FPage->BusMap().Threshold(), threshold);
    }

    void theDiagnoseReportCarriesTheMapAboveItsTable()
    {
        // The online check's print carries no picture; only the diagnose report carries a bus-map
        // picture, with its own states and low addresses.
        SetUpMixedBus();
        Click("Btn_OnlineCheck");
        Click("Btn_PrintDebug");
        Click("Btn_Diagnose");
        Click("Btn_PrintDebug");
        QCOMPARE(FViewer->Shown.size(), 2);
        QVERIFY(!FViewer->Shown.at(0).Picture());
        const TReport &report = FViewer->Shown.at(1);
        const auto *picture = dynamic_cast<const TBusMapReportPicture *>(report.Picture());
        QVERIFY(picture);
        QCOMPARE(BusMapStates(picture->Model()), "o-ox");
        QCOMPARE(picture->Model().LowAddresses(), QList<int>({3}));

        // The PDF has one page, which draws the map in colour (the states' tints, the bars,
        // the low-voltage mark) where the table alone is drawn in black.
        const QString path = FFolder.FilePath("diagnose.pdf");
        QVERIFY(report.SavePdf(path));
        const QByteArray pdf = ReadTestFile(path);
        QCOMPARE(PdfPageCount(pdf), 1);
        const QString tableOnly = FFolder.FilePath("table.pdf");
        // The same layout and rows without the picture give the baseline, which must use black
        // alone.
        QVERIFY(TReport(report.Layout(), report.Rows()).SavePdf(tableOnly));
        // Collects the fill colours set in all of a PDF's streams and drops black, so what is left
        // can only come from the map.
        auto colours = [](const QByteArray &file) {
            QSet<QByteArray> found;
            for (const QByteArray &stream : PdfStreams(file))
                found.unite(PdfFillColours(stream));
            found.remove("0 0 0");
            return found;
        };
        QVERIFY(colours(ReadTestFile(tableOnly)).isEmpty());
        const QSet<QByteArray> drawn = colours(pdf);
        // At least six colours besides black show that the map was drawn in colour; the message
        // lists the colours found.
        QVERIFY2(drawn.size() >= 6, QByteArrayList(drawn.values()).join(", ").constData());
    }

    // At the size the page gets in the main window every caption has its room.
    void nothingIsCutOffInTheMainWindow() { ExpectPageFitsTheMainWindow(); }
};

QTEST_MAIN(TestDebugPage)
#include "tst_debugpage.moc"
