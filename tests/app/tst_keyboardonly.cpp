// The installer's day by keyboard alone: read the station, change a parameter and a room-table
// name, download both, back the cards up to a file. Only keys reach the window (Tab, Ctrl+PgDown
// and Ctrl+PgUp between the pages, arrows, typing, Return, Alt and a button's marked letter, the
// Upload key); the save dialog is answered by the scripted user, and nothing else may be asked.

#include "device/devicedata.h"
#include "shell/buttonmnemonics.h"
#include "shell/operationgate.h"
#include "support/mainwindowtestbed.h"
#include "support/windowthread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

// Where the keyboard types: the widget with the focus, else the active window.
QWidget *KeyTarget()
{
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(KeyTarget(), key, modifiers);
}

// Each key to where the focus is then (the first key typed into a table opens its editor).
void Type(const QString &text)
{
    for (const QChar key : text)
        QTest::keyClicks(KeyTarget(), QString(key));
}

// Tab until the named control has the focus; false when Tab never gets there.
bool TabTo(const QString &name)
{
    for (int i = 0; i < 40; ++i) {
        if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == name)
            return true;
        Press(Qt::Key_Tab);
    }
    return false;
}

// A room-table entry as the station stores it (UTF-16LE text fields).
QString StoredText(const QByteArray &record)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(record.constData()), record.size() / 2);
}

} // namespace

class TestKeyboardOnly : public TMainWindowTestBed
{
    Q_OBJECT

    QTabWidget *Pages() const { return Child<QTabWidget>("WorkPage"); }

    // Ctrl+PgDown (or Ctrl+PgUp) until the page is in front.
    bool PageTo(const char *name)
    {
        const int page = Pages()->indexOf(FForm->findChild<QWidget *>(QString::fromLatin1(name)));
        const bool forward = page > Pages()->currentIndex();
        for (int i = 0; i < Pages()->count() && Pages()->currentIndex() != page; ++i)
            Press(forward ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::ControlModifier);
        return Pages()->currentIndex() == page;
    }

    // Alt and the letter the button's caption marks; the action it starts runs to its end.
    void PressButton(const char *name)
    {
        auto *button = FForm->findChild<QAbstractButton *>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        const QChar letter = MnemonicLetter(button->text());
        QVERIFY2(!letter.isNull(), qPrintable(button->text()));
        // The button shows itself pressed for a moment before it clicks.
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(KeyTarget(), letter.toLatin1(), Qt::AltModifier);
        QTRY_COMPARE(clicked.count(), 1);
        QTRY_VERIFY(!TOperationGate::Busy());
    }

private slots:
    void init()
    {
        QVERIFY(SetUpWindow(TWindowAt::Active, [](DoorSim::TDoorStationState &state) {
            DoorSim::AddSampleNames(state, 2);
            DoorSim::AddSampleCards(state, 3);
        }));
    }

    void cleanup() { TearDownWindow(); }

    void readChangeDownloadAndBackUp()
    {
        // Read the station.
        Press(Qt::Key_U, Qt::ControlModifier);
        QTRY_VERIFY(!TOperationGate::Busy());

        // The monitoring time: typed over (the spin box selects its text as Tab enters it).
        QVERIFY(PageTo("Page_Param"));
        QVERIFY(TabTo("Edit_MonTime"));
        Type("45");
        PressButton("Btn_ParameterDownload");

        // The first entry's name: the table's first cell, two to the right, typed, Return.
        QVERIFY(PageTo("Page_RoomTable"));
        QVERIFY(TabTo("Grid_RoomTable"));
        Press(Qt::Key_Right);
        Press(Qt::Key_Right);
        Type("Zoe");
        Press(Qt::Key_Return);
        PressButton("Btn_DownloadRoomTable");

        // The cards to a file.
        QVERIFY(PageTo("Page_Access"));
        const QString backup = FFolder.FilePath("cards.acd");
        FPrompter->FileNames.enqueue(backup);
        PressButton("Btn_BackupAccess");

        QCOMPARE(FPrompter->MessageTexts(),
                 (QStringList{"Upload success!", "Download success!", "Download success!",
                              "Backup access data completed\n" + QDir::toNativeSeparators(backup)}));
        const DoorSim::TDoorStationState station = FSim->State();
        QCOMPARE(station.Basic.MonTime, 45);
        QVERIFY2(StoredText(station.Lists.NameList.at(1)).contains(QLatin1String("Zoe")),
                 qPrintable(StoredText(station.Lists.NameList.at(1))));
        QString addCard;
        QString deleteCard;
        QStringList backedUp;
        for (const auto &card : TDevice_VQL27X::LoadCardList(backup, addCard, deleteCard))
            backedUp.append(card.first);
        QCOMPARE(backedUp, (QStringList{"10000001", "10000002", "10000003"}));
    }

    // The page keys wait while an operation runs, as the pages do; afterwards they turn the
    // pages again, round from the last to the first.
    void thePageKeysWaitForARunningOperation()
    {
        int pageDuringUpload = -1;
        FLink->BeforeExecute = [&](const TBaseDeviceCmd &) {
            OnWindowThread([&] {
                if (pageDuringUpload >= 0)
                    return;
                Press(Qt::Key_PageDown, Qt::ControlModifier);
                pageDuringUpload = Pages()->currentIndex();
            });
        };
        Press(Qt::Key_U, Qt::ControlModifier);
        QTRY_VERIFY(!TOperationGate::Busy());
        QCOMPARE(pageDuringUpload, 0);
        FLink->BeforeExecute = nullptr;
        Press(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(Pages()->currentWidget()->objectName(), "Page_Trace");
        Press(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Pages()->currentIndex(), 0);
    }
};

QTEST_MAIN(TestKeyboardOnly)
#include "tst_keyboardonly.moc"
