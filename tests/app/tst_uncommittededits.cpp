// What is being typed into the room table or the card list is an unsaved change at once:
// a cell typed and committed with Enter in a row not left yet, or a cell editor still
// open. New, Open, a recent file, closing the window and Upload ask about it first, and
// Cancel keeps the edit.

#include "shell/operationgate.h"
#include "support/mainwindowtestbed.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

class TestUncommittedEdits : public TMainWindowTestBed
{
    Q_OBJECT

    QTableView *Grid(const QString &grid) const { return FForm->findChild<QTableView *>(grid); }

    // Types text into the first cell of the grid's first row that takes text; Enter
    // commits it without leaving the row.
    void Type(QTableView *grid, int column, const QString &text, bool commit)
    {
        const QModelIndex cell = grid->model()->index(0, column);
        // A grid that edits as the current cell changes opens the editor itself.
        grid->setCurrentIndex(cell);
        if (!grid->indexWidget(cell))
            grid->edit(cell);
        QTRY_VERIFY(qobject_cast<QLineEdit *>(grid->indexWidget(cell)));
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
        editor->selectAll();
        QTest::keyClicks(editor, text);
        if (commit)
            QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().row(), 0);
    }

    // What the grid shows in the cell, or what its open editor holds.
    static QString Shown(QTableView *grid, int column)
    {
        const QModelIndex cell = grid->model()->index(0, column);
        if (auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell)))
            return editor->text();
        return cell.data().toString();
    }

private slots:
    void init() { QVERIFY(SetUpWindow(TWindowAt::Exposed)); }

    void cleanup() { TearDownWindow(); }

    void askedBeforeItIsDropped_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("commit");
        QTest::addColumn<QString>("action");
        for (const char *grid : {"Grid_RoomTable", "Grid_Access"}) {
            for (const bool commit : {true, false}) {
                for (const char *action : {"MM_File_New", "MM_File_Open", "MM_File_Recent1", "close", "Btn_Upload"}) {
                    // Upload reads the record: the card list is not its business.
                    if (QByteArray(grid) == "Grid_Access" && QByteArray(action) == "Btn_Upload")
                        continue;
                    QTest::addRow("%s, %s, %s", grid, commit ? "typed and committed" : "editor open", action)
                        << grid << commit << action;
                }
            }
        }
    }
    void askedBeforeItIsDropped()
    {
        QFETCH(QString, grid);
        QFETCH(bool, commit);
        QFETCH(QString, action);
        // A project with one room-table row, opened (so it is also the recent file), and a
        // card file with one card.
        TDevice_VQL27X device;
        device.Init();
        device.NameList = {{QStringLiteral("Anna"), 1, {}, 0, 0, QStringLiteral("101")}};
        const QString project = FFolder.FilePath("door.ddx");
        device.SaveToFile(project);
        const QString cards = FFolder.FilePath("cards.acd");
        TDevice_VQL27X::SaveCardList(SampleCardList(1, 12000001), "00000001", "00000002", cards);
        FForm->WorkbenchFrame()->OpenDeviceFile(project);
        FForm->WorkbenchFrame()->OpenCardFile(cards);
        QTRY_VERIFY(!TOperationGate::Busy());
        QVERIFY(!FForm->WorkbenchFrame()->DataChanged());

        QTableView *view = Grid(grid);
        QVERIFY(view);
        const bool roomTable = grid == QLatin1String("Grid_RoomTable");
        if (roomTable) {
            auto *pages = FForm->WorkbenchFrame()->findChild<QTabWidget *>("WorkPage");
            pages->setCurrentWidget(FForm->WorkbenchFrame()->findChild<QWidget *>("Page_RoomTable"));
        }
        QTRY_VERIFY(view->isVisible());
        const int column = roomTable ? 2 : 0;
        const QString typed = roomTable ? QStringLiteral("Zoe") : QStringLiteral("12345678");
        view->window()->activateWindow();
        Type(view, column, typed, commit);
        FPrompter->Asked.clear();

        if (action == QLatin1String("close"))
            QVERIFY(!FForm->close());
        else if (auto *menu = FForm->findChild<QAction *>(action))
            menu->trigger();
        else
            FForm->findChild<QPushButton *>(action)->click();

        // Asked (Cancel, or No to replacing the edits), and the edit is still there.
        QVERIFY2(FPrompter->Messages().size() == 1, qPrintable(FPrompter->MessageTexts().join(u'|')));
        const TMessageKind kind = FPrompter->Messages().constFirst().MessageKind;
        QCOMPARE(kind, action == QLatin1String("Btn_Upload") ? TMessageKind::ConfirmDestructive
                                                             : TMessageKind::ConfirmYesNoCancel);
        QVERIFY(FPrompter->FileDialogTitles().isEmpty());
        QCOMPARE(Shown(view, column), typed);
        QVERIFY(FForm->isVisible());
    }
};

QTEST_MAIN(TestUncommittedEdits)
#include "tst_uncommittededits.moc"
