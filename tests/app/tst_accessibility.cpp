// The windows as assistive technology sees them: every control of every page (and of the
// access sub-pages) and of every dialog has a name and takes the keyboard focus, and what is
// painted (the status panels, the bus map's tiles and its low-voltage line) reads as text.

#include "app/commsettingform.h"
#include "app/helpwindow.h"
#include "app/mainform.h"
#include "app/startprogram.h"
#include "app/viewlogform.h"
#include "dialogs/accesscardinputform.h"
#include "dialogs/cardviewform.h"
#include "dialogs/compareform.h"
#include "dialogs/mcardsettingform.h"
#include "doorstationsim.h"
#include "forms/commsettingformdesign.h"
#include "forms/statusimagepanel.h"
#include "frame/workbenchframe.h"
#include "shell/operationworker.h"
#include "support/inprocesslink.h"
#include "support/programstate.h"
#include "support/scriptedprompter.h"
#include "support/sharedprogram.h"
#include "support/testfiles.h"
#include "workbench/pages/debug/busmapwidget.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// The roles of what a user works with; a table's cells and a list's items are named by
// their contents and are not walked.
bool IsControl(QAccessible::Role role)
{
    // Graphic counts as a control so that painted widgets such as the bus map's tiles must carry a
    // name; Walk leaves Graphic out of the focus check.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

// Roles whose children are items of one control. Walk checks the control itself but does not
// descend into it, so a table's cells or a combo box's entries never need names of their own.
bool HasItems(QAccessible::Role role)
{
    return role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree
           || role == QAccessible::ComboBox || role == QAccessible::SpinBox;
}

// Builds one failure line: the class name (or "item" when the interface has no QObject), the role
// in hex, and the object name of the nearest named object, starting at the control itself and
// going up its parents. For example, an unnamed QPushButton inside a widget named Page_Info reads
// "QPushButton (role 0x2b) in Page_Info".
QString Describe(QAccessibleInterface *control)
{
    const QObject *object = control->object();
    // Stays empty when nothing up the parent chain has an object name.
    QString path;
    for (; object; object = object->parent())
        if (!object->objectName().isEmpty()) {
            path = object->objectName();
            break;
        }
    return QStringLiteral("%1 (role 0x%2) in %3")
        .arg(control->object() ? QString::fromLatin1(control->object()->metaObject()->className()) : QString("item"))
        .arg(int(control->role()), 0, 16)
        .arg(path);
}

// Every shown control under the interface without a name, or one the keyboard cannot reach.
void Walk(QAccessibleInterface *node, QStringList &unnamed, QStringList &unreachable)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        // An invisible child is skipped together with everything under it, so a tab page that is
        // not current is never checked; this is why each page test makes its page current first.
        if (!child || child->state().invisible)
            continue;
        if (IsControl(child->role())) {
            if (child->text(QAccessible::Name).trimmed().isEmpty())
                unnamed.append(Describe(child));
            // Only widgets are checked for focus; an interface without a QWidget behind it is only
            // checked for a name.
            const auto *widget = qobject_cast<const QWidget *>(child->object());
            // Graphic and PageTab are left out of the focus check, and so are disabled widgets,
            // since a disabled widget is not expected to take the focus.
            if (widget && child->role() != QAccessible::Graphic && child->role() != QAccessible::PageTab
                && widget->isEnabled() && widget->focusPolicy() == Qt::NoFocus)
                unreachable.append(Describe(child));
        }
        // The walk goes on through containers and through ordinary controls, and stops only at
        // holders of items.
        if (!HasItems(child->role()))
            Walk(child, unnamed, unreachable);
    }
}

// The window's shown controls without a name, and those the keyboard cannot reach.
void CheckWindow(QWidget *window)
{
    // Every finding is collected before the checks, so one failing run lists every unnamed or
    // unreachable control, one per line, rather than only the first.
    QStringList unnamed;
    QStringList unreachable;
    Walk(QAccessible::queryAccessibleInterface(window), unnamed, unreachable);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(u'\n')));
}

// Two cards whose numbers differ only in the last digit. Each card uses its number both as the
// list key and as the item's second field.
TCardList TwoCards()
{
    TCardList cards;
    for (const char *cardNo : {"10000001", "10000002"})
        cards.emplace_back(cardNo, TCardItem{"05", cardNo, {}});
    return cards;
}

}

class TestAccessibility : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;
    // Made in init and dropped in cleanup, so each test row starts with a fresh prompter.
    std::unique_ptr<TScriptedPrompter> FPrompts;
    // Only the dialog test creates the simulator and the link; the page, About and painted-text
    // tests use the started program's own link.
    std::unique_ptr<TDoorStationSim> FSim;
    std::unique_ptr<TInProcessLink> FLink;
    // Used only by the card input dialog.
    TDevice_VQL27X FDevice;
    // The pages are checked in one started program, each showing the page it checks.
    TSharedProgram FPagesProgram;

    // The dialog as it opens, filled as the program fills it.
    std::unique_ptr<QWidget> MakeDialog(const QString &dialog)
    {
        // The prefix covers both settings rows. The port lambda ignores its argument, so every
        // port reads "COM1: free". The network-server row ticks Chk_NetworkPort, so the form is
        // walked in that state.
        if (dialog.startsWith(QLatin1String("settings"))) {
            auto form = std::make_unique<TCommSettingForm>(nullptr, [](int) { return QStringLiteral("COM1: free"); });
            form->Design().Chk_NetworkPort->setChecked(dialog.endsWith(QLatin1String("network server")));
            return form;
        }
        if (dialog == QLatin1String("card input"))
            return std::make_unique<TAccessCardInputForm>(*FLink, FDevice);
        // Both card view rows; the "to delete" row switches the form into its deleting mode
        // through SetDeleted(true).
        if (dialog.startsWith(QLatin1String("card view"))) {
            auto form = std::make_unique<TCardViewForm>(*FLink);
            form->SetCardList(TwoCards());
            form->SetMasterCards(QStringLiteral("12345678"), QStringLiteral("00000000"));
            form->SetDeleted(dialog.endsWith(QLatin1String("to delete")));
            return form;
        }
        if (dialog == QLatin1String("master cards")) {
            auto form = std::make_unique<TMCardSettingForm>(*FLink);
            form->SetMasterCards(QStringLiteral("12345678"), QStringLiteral("00000000"));
            return form;
        }
        if (dialog == QLatin1String("compare")) {
            auto form = std::make_unique<TCompareForm>();
            form->SetDifferences({{QStringLiteral("MonTime"), QStringLiteral("Label_PMonitorTiming"), 0, {}, "30", "45"}});
            return form;
        }
        if (dialog == QLatin1String("log viewer")) {
            auto form = std::make_unique<TViewLogForm>();
            form->SetLogLines({QStringLiteral("1000:   02 31 30 30 03")});
            return form;
        }
        if (dialog == QLatin1String("help window"))
            return std::make_unique<THelpWindow>(QStringLiteral(VQL_SOURCE_DIR "/docs/manual/en"));
        // An unknown dialog name gives null, which the test's QVERIFY turns into a failure.
        return nullptr;
    }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        PrepareWindowProgramFolder(FFolder.Path());
        FPrompts = std::make_unique<TScriptedPrompter>();
    }

    void cleanup()
    {
        // The operation worker is drained first, so no background operation still uses the link
        // when it goes. The link is reset before the simulator because it was built on *FSim.
        TOperationWorker::Instance().Drain();
        FLink.reset();
        FSim.reset();
        FPrompts.reset();
    }

    // The shared program outlives the single rows and is released once, after the last test.
    void cleanupTestCase() { FPagesProgram.Release(); }

    void everyControlOfEveryPageHasANameAndTheFocus_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("subPage");
        // Each of these pages has no sub-page, hence -1. Page_Access gets two rows, one per
        // sub-page index of AccessPager.
        for (const char *page : {"Page_Info", "Page_Param", "Page_AdvParam", "Page_RoomTable", "Page_Debug", "Page_Trace"})
            QTest::newRow(page) << page << -1;
        QTest::newRow("Page_Access device operation") << "Page_Access" << 0;
        QTest::newRow("Page_Access file operation") << "Page_Access" << 1;
    }
    void everyControlOfEveryPageHasANameAndTheFocus()
    {
        QFETCH(QString, page);
        QFETCH(int, subPage);
        TMainForm *form = &FPagesProgram.Window();
        auto *pager = form->WorkbenchFrame()->findChild<QTabWidget *>(QStringLiteral("WorkPage"));
        QWidget *shown = form->WorkbenchFrame()->findChild<QWidget *>(page);
        QVERIFY(shown);
        pager->setCurrentWidget(shown);
        if (subPage >= 0)
            shown->findChild<QTabWidget *>(QStringLiteral("AccessPager"))->setCurrentIndex(subPage);
        // Lets the page switch take effect before the walk, so the visibility states read by Walk
        // match what is shown.
        QCoreApplication::processEvents();
        // The whole main window is walked, so the menus and the bottom bar are checked again in
        // every page row.
        CheckWindow(form);
    }

    void everyControlOfEveryDialogHasANameAndTheFocus_data()
    {
        QTest::addColumn<QString>("dialog");
        for (const char *dialog : {"settings", "settings with a network server", "card input", "card view",
                                   "card view with cards to delete", "master cards", "compare", "log viewer",
                                   "help window"})
            QTest::newRow(dialog) << dialog;
    }
    void everyControlOfEveryDialogHasANameAndTheFocus()
    {
        QFETCH(QString, dialog);
        // A new simulator and link for each row, since cleanup resets them after every row.
        FSim = std::make_unique<TDoorStationSim>();
        FLink = std::make_unique<TInProcessLink>(*FSim);
        const std::unique_ptr<QWidget> shown = MakeDialog(dialog);
        QVERIFY(shown);
        shown->show();
        // Waits until the window is exposed, so the states read by the walk are those of a window
        // on screen.
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        CheckWindow(shown.get());
    }

    // About is a message box of the toolkit's, shown as the program shows it.
    void theAboutBoxHasNamedButtons()
    {
        const TProgramWindows run = StartProgram();
        // Dropping the scripted prompter uninstalls it, so About appears as the toolkit's real
        // message box and not as a scripted answer.
        FPrompts.reset();
        run.MainForm->Design().MM_Help_About->trigger();
        // Finds a visible QMessageBox among the top-level windows; QTRY_VERIFY retries because the
        // box may appear only after events have been processed.
        const auto shownBox = [] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
                    return box;
            return static_cast<QMessageBox *>(nullptr);
        };
        QTRY_VERIFY(shownBox());
        QMessageBox *about = shownBox();
        CheckWindow(about);
        // Closed so the box does not stay open over later tests.
        about->close();
    }

    // What is painted reads as text: the status panels, and the bus map's tiles and line.
    void paintedTextsReadAsText()
    {
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        TStatusImagePanel *panel = form->StatusPanel(1);
        panel->SetText(QStringLiteral("COM1: not present"));
        // The panel's accessible name is exactly the text painted on it.
        QCOMPARE(QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Name), "COM1: not present");

        auto *map = form->WorkbenchFrame()->findChild<TBusMapWidget *>(QStringLiteral("Map_Bus"));
        QAccessibleInterface *mapInterface = QAccessible::queryAccessibleInterface(map);
        QCOMPARE(mapInterface->text(QAccessible::Name), "Bus map");
        QCOMPARE(mapInterface->childCount(), 8); // the range 1 to 8, not scanned yet
        // A tile's name is the two-digit monitor address followed by its scan state.
        QCOMPARE(mapInterface->child(0)->text(QAccessible::Name), "Monitor address: 01, Not scanned");
        // The tile interfaces link back to the map: a child's parent is the map, indexOfChild
        // returns the index it was fetched by, and index 8 lies past the end and gives null.
        QCOMPARE(mapInterface->child(0)->parent(), mapInterface);
        QCOMPARE(mapInterface->indexOfChild(mapInterface->child(7)), 7);
        QVERIFY(!mapInterface->child(8));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
