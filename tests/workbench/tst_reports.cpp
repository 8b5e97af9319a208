// The printed reports: the three layouts with their named text objects in the current
// language, their pagination on A4 and their rendering to a PDF file.

#include "pdffile.h"

#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "support/testfiles.h"
#include "workbench/reports/report.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using TTemplateFactory = std::function<TReportTemplate()>;

// Collects the page's texts in their stored order; the tests take the first as the title and the
// last as the page number.
QStringList PageTexts(const TReportPage &page)
{
    QStringList texts;
    for (const TReportTextItem &item : page.Texts)
        texts.append(item.Text);
    return texts;
}

// Rows whose first cell is "row" plus its 1-based number and whose other cells are "x", e.g.
// NumberedRows(2, 3) gives {row1, x, x} and {row2, x, x}; the distinct first cells show which rows
// a page holds.
QList<QStringList> NumberedRows(int count, int columns)
{
    QList<QStringList> rows;
    for (int i = 0; i < count; ++i) {
        QStringList row{QStringLiteral("row%1").arg(i + 1)};
        while (row.size() < columns)
            row.append(QStringLiteral("x"));
        rows.append(row);
    }
    return rows;
}

// A picture of a fixed share of the page's width in height that remembers where it was drawn.
class TRecordingPicture : public TReportPicture
{
public:
    // Height is a quarter of the width, so a picture as wide as a page of width w is w / 4 high.
    double HeightFor(double width, const QPaintDevice &) const override { return width / 4; }
    void Paint(QPainter &painter, const QRectF &rect) const override
    {
        Painted.append(rect);
        painter.fillRect(rect, Qt::gray);
    }
    // Mutable because Paint is const; holds each rectangle it was painted into, so a test can
    // check it was painted exactly once.
    mutable QList<QRectF> Painted;
};

} // namespace

// Lets a std::function be a QTest data column.
Q_DECLARE_METATYPE(TTemplateFactory)

class TestReports : public QObject
{
    Q_OBJECT

private:
    TTestFolder FFolder;

    // Data shared by two tests: each layout's factory, its expected name, its catalogue key
    // prefix, the text objects taken from the catalogue, and the column headings that stay fixed.
    void Layouts()
    {
        QTest::addColumn<TTemplateFactory>("factory");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keyPrefix");
        QTest::addColumn<QStringList>("translated");
        QTest::addColumn<QStringList>("fixed");
        QTest::newRow("online") << TTemplateFactory(OnlineReportTemplate) << "frxReport_Online" << "Label_OnlineReport_"
                                << QStringList{"Label_Title", "Label_UserCode", "Label_RoomNo", "Label_Name", "Label_MonitorDip"}
                                << QStringList{"Online"};
        QTest::newRow("diagnose") << TTemplateFactory(DiagnoseReportTemplate) << "frxReport_Diagnose"
                                  << "Label_DiagnoseReport_"
                                  << QStringList{"Label_Title", "Label_UserCode", "Label_RoomNo", "Label_Name", "Label_Online", "Label_Dip"}
                                  << QStringList{"Working Voltage", "Standby Voltage"};
        QTest::newRow("trace") << TTemplateFactory(TraceReportTemplate) << "frxReport_Trace" << "Label_TraceReport_"
                               << QStringList{"Label_Title", "Label_Number", "Label_Time", "Label_Statu", "Label_SourceAddr",
                                              "Label_DestAddr", "Label_Code", "Label_CmdData"}
                               << QStringList{};
    }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        ResetTextsToEnglish();
    }

    void cleanup()
    {
        // The loaded language lines are cleared, so the next test starts from English texts.
        LanguageStrings.Clear();
        ResetTextsToEnglish();
    }

    void eachLayoutTakesItsTextsFromTheCatalogue_data() { Layouts(); }
    void eachLayoutTakesItsTextsFromTheCatalogue()
    {
        QFETCH(TTemplateFactory, factory);
        QFETCH(QString, name);
        QFETCH(QString, keyPrefix);
        QFETCH(QStringList, translated);
        QFETCH(QStringList, fixed);
        QStringList lines;
        for (const QString &object : translated)
            lines.append(keyPrefix + object.mid(6) + "=DE " + object);
        LanguageStrings.SetLines(lines);
        LoadLanguageTexts();

        TReportTemplate layout = factory();
        QCOMPARE(layout.Name(), name);
        for (const QString &object : translated)
            QVERIFY2(layout.ObjectNames().contains(object), qPrintable(object));
        // ObjectText returns catalogue texts only after ApplyLanguage; a fresh factory() still
        // carries the defaults.
        layout.ApplyLanguage();
        for (const QString &object : translated)
            QCOMPARE(layout.ObjectText(object), "DE " + object);
        QStringList headings;
        for (const TReportColumn &column : layout.Columns())
            headings.append(layout.ObjectText(column.HeadingObject));
        for (const QString &text : fixed)
            QVERIFY2(headings.contains(text), qPrintable(text));
        // Every translated object except the title heads a column, plus the fixed headings: online
        // 5 - 1 + 1 = 5, diagnose 6 - 1 + 2 = 7, trace 8 - 1 + 0 = 7.
        QCOMPARE(headings.size(), translated.size() - 1 + fixed.size());
    }

    void everyPageCarriesTitleHeadingsAndItsNumber_data() { Layouts(); }
    void everyPageCarriesTitleHeadingsAndItsNumber()
    {
        QFETCH(TTemplateFactory, factory);
        // Each layout gets a catalogue title, so the applied title differs from a freshly built
        // layout's.
        LanguageStrings.SetLines({"Label_OnlineReport_Title=Anwesenheit", "Label_DiagnoseReport_Title=Diagnose DE",
                                  "Label_TraceReport_Title=Mitschnitt", "Label_TraceReport_Number=Nummer",
                                  "Label_OnlineReport_UserCode=Teilnehmer", "Label_DiagnoseReport_UserCode=Teilnehmer"});
        LoadLanguageTexts();
        TReportTemplate layout = factory();
        layout.ApplyLanguage();
        const int columns = int(layout.Columns().size());
        // 150 rows are enough for at least three A4 pages.
        const int rowCount = 150;
        const TReport report(layout, NumberedRows(rowCount, columns));

        const QString path = FFolder.FilePath("report.pdf");
        QPdfWriter writer(path);
        writer.setResolution(300);
        const QList<TReportPage> pages = report.Paginate(writer);
        QVERIFY(pages.size() >= 3);
        int next = 0;
        for (int i = 0; i < pages.size(); ++i) {
            const TReportPage &page = pages.at(i);
            const QStringList texts = PageTexts(page);
            QCOMPARE(texts.first(), layout.Title());
            for (const TReportColumn &column : layout.Columns())
                QVERIFY(texts.contains(layout.ObjectText(column.HeadingObject)));
            // The page number reads "page / total", e.g. "2 / 3" on the second of three pages.
            QCOMPARE(texts.last(), QString("%1 / %2").arg(i + 1).arg(pages.size()));
            // Each page continues where the one before it ended, so no row is skipped or repeated,
            // and the counts add up to all rows.
            QCOMPARE(page.FirstRow, next);
            QVERIFY(page.RowCount > 0);
            for (int row = 0; row < page.RowCount; ++row)
                QVERIFY(texts.contains(QString("row%1").arg(page.FirstRow + row + 1)));
            next += page.RowCount;
            // Nothing leaves the printable area.
            const QRect area = TReport::PageLayout().paintRectPixels(300);
            for (const TReportTextItem &item : page.Texts)
                QVERIFY2(QRectF(0, 0, area.width(), area.height()).contains(item.Rect), qPrintable(item.Text));
        }
        QCOMPARE(next, rowCount);
        QVERIFY(layout.Title() != factory().Title());
        QVERIFY(PageTexts(pages.at(0)).contains(layout.ObjectText(layout.Columns().at(0).HeadingObject)));

        // Printing to the same writer must give one PDF page per paginated page.
        QVERIFY(report.Print(writer));
        const QByteArray pdf = ReadTestFile(path);
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(PdfPageCount(pdf), pages.size());
    }

    void aReportSavesAsPdfWithItsTitle()
    {
        TReportTemplate layout = TraceReportTemplate();
        layout.ApplyLanguage();
        const TReport report(layout, NumberedRows(5, 7));
        const QString path = FFolder.FilePath("trace.pdf");
        QVERIFY(report.SavePdf(path));
        const QByteArray pdf = ReadTestFile(path);
        QCOMPARE(PdfPageCount(pdf), 1);
        // Saving returns false when the target folder does not exist.
        QVERIFY(!report.SavePdf(FFolder.FilePath("missing/folder/trace.pdf")));
    }

    void aLongCommandDataWrapsInsteadOfBeingCut()
    {
        TReportTemplate layout = TraceReportTemplate();
        const QString data(400, QLatin1Char('A'));
        // 400 A's give a cell with no place to break between words.
        const TReport report(layout, {{"1", "10:00:00", "Success", "05", "01", "31", data}, {"2", "10:00:01", "Test", "05", "01", "31", "AB"}});
        QPdfWriter writer(FFolder.FilePath("wrap.pdf"));
        writer.setResolution(300);
        const QList<TReportPage> pages = report.Paginate(writer);
        QCOMPARE(pages.size(), 1);
        QList<TReportTextItem> dataCells;
        for (const TReportTextItem &item : pages.at(0).Texts)
            if (item.Text == data || item.Text == "AB")
                dataCells.append(item);
        QCOMPARE(dataCells.size(), 2);
        // TextWrapAnywhere lets the unbroken run wrap inside the cell.
        QVERIFY(dataCells.at(0).Flags & Qt::TextWrapAnywhere);
        QVERIFY(dataCells.at(0).Rect.height() > 2 * dataCells.at(1).Rect.height());
        const QFontMetricsF metrics(dataCells.at(0).Font, &writer);
        // The wrapped text fits within its cell, allowing one pixel for rounding.
        QVERIFY(metrics.boundingRect(dataCells.at(0).Rect, dataCells.at(0).Flags, data).height() <= dataCells.at(0).Rect.height() + 1);
    }

    void withoutAnotherViewerTheReportShowsInAPrintPreview()
    {
        TReportTemplate layout = OnlineReportTemplate();
        layout.ApplyLanguage();
        const TReport report(layout, NumberedRows(3, 5));
        QString shownTitle;
        bool preview = false;
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        // With a zero delay this runs only once ShowReport's modal loop is going; it records what
        // is shown and closes the dialog so that ShowReport returns.
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            preview = qobject_cast<QPrintPreviewDialog *>(dialog) != nullptr;
            if (dialog) {
                shownTitle = dialog->windowTitle();
                if (const auto *pages = dialog->findChild<QPrintPreviewWidget *>())
                    zoom = pages->zoomMode();
                dialog->close();
            }
        });
        // With a null second argument the report is shown in a print preview.
        ShowReport(report, nullptr);
        QVERIFY(preview);
        QCOMPARE(shownTitle, "Online Check");
        // It opens fitting the page's width.
        QCOMPARE(zoom, QPrintPreviewWidget::FitToWidth);
    }

    void aPictureTakesItsPlaceAboveTheTableOfTheFirstPageOnly()
    {
        TReportTemplate layout = DiagnoseReportTemplate();
        layout.ApplyLanguage();
        const QList<QStringList> rows = NumberedRows(150, int(layout.Columns().size()));
        const auto picture = std::make_shared<TRecordingPicture>();
        const TReport withPicture(layout, rows, picture);
        const TReport without(layout, rows);

        const QString path = FFolder.FilePath("picture.pdf");
        QPdfWriter writer(path);
        writer.setResolution(300);
        const QList<TReportPage> pages = withPicture.Paginate(writer);
        const QList<TReportPage> plainPages = without.Paginate(writer);
        QVERIFY(pages.size() >= 2);
        // The picture spans the printable width, so its height must be a quarter of it.
        const double width = TReport::PageLayout().paintRectPixels(300).width();
        const QString heading = layout.ObjectText(layout.Columns().at(0).HeadingObject);
        auto headingTop = [&](const TReportPage &page) {
            for (const TReportTextItem &item : page.Texts)
                if (item.Text == heading)
                    return item.Rect.top();
            return -1.0;
        };

        const TReportPage &first = pages.at(0);
        QCOMPARE(first.Picture.get(), picture.get());
        QCOMPARE(first.PictureRect.width(), width);
        QCOMPARE(first.PictureRect.height(), width / 4);
        QVERIFY(first.PictureRect.top() > 0);
        QVERIFY(headingTop(first) > first.PictureRect.bottom());
        // The picture's space costs the first page rows compared with the same report without one.
        QVERIFY(first.RowCount < plainPages.at(0).RowCount);
        for (int i = 1; i < pages.size(); ++i) {
            QVERIFY(!pages.at(i).Picture);
            // Later pages put their headings exactly where a page without a picture does.
            QCOMPARE(headingTop(pages.at(i)), headingTop(plainPages.at(0)));
        }
        int rowCount = 0;
        for (const TReportPage &page : pages)
            rowCount += page.RowCount;
        QCOMPARE(rowCount, rows.size());

        QVERIFY(withPicture.Print(writer));
        // The picture is painted once only, at the first page's rectangle.
        QCOMPARE(picture->Painted, QList<QRectF>({first.PictureRect}));
        QCOMPARE(PdfPageCount(ReadTestFile(path)), pages.size());
    }

    void theLayoutIsA4WithTenMillimetreMargins()
    {
        const QPageLayout page = TReport::PageLayout();
        QCOMPARE(page.pageSize().id(), QPageSize::A4);
        QCOMPARE(page.orientation(), QPageLayout::Portrait);
        QCOMPARE(page.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
    }
};

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
