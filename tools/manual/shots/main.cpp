// vql27shots --language FILE --out FOLDER [--manual FOLDER]
// Takes the user's manual's screenshots from the program's real windows, offscreen: the main
// window over a simulated door station in-process (sample rooms, cards and monitors, read
// by Upload), every page and sub-page, and the dialogs. One PNG per picture; a name the
// manual links stays the same while the window it shows changes.

#include "app/commsettingform.h"
#include "app/helpwindow.h"
#include "app/mainform.h"
#include "app/viewlogform.h"
#include "core/apppath.h"
#include "device/devicedata.h"
#include "dialogs/accesscardinputform.h"
#include "dialogs/cardviewform.h"
#include "dialogs/mcardsettingform.h"
#include "doorstationsim.h"
#include "forms/statusimagepanel.h"
#include "forms/statusimages.h"
#include "frame/workbenchframe.h"
#include "i18n/formattext.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"
#include "shell/userprompter.h"
#include "support/inprocesslink.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Nobody answers: every box is taken as seen (OK, and No to questions), no file is chosen.
class TSilentPrompter : public TUserPrompter
{
public:
    QStringList Shown;
    int Message(QWidget *, TMessageKind kind, const QString &, const QString &text) override
    {
        Shown.append(text);
        return kind == TMessageKind::ConfirmYesNo ? IDNO : kind == TMessageKind::ConfirmYesNoCancel ? IDCANCEL : IDOK;
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
};

// A station as an installer meets it: a few rooms with names, cards, monitors on the bus
// (one silent, some low on voltage), the installer tags set.
void FillSampleStation(TDoorStationSim &sim)
{
    sim.EditState([](DoorSim::TDoorStationState &state) {
        DoorSim::AddSampleNames(state, 8);
        DoorSim::AddSampleCards(state, 24);
        state.Lists.ProjectName = "Parkside Court";
        state.Lists.DeviceName = "Block A Main";
        state.SetSupplyVoltages(17.8, 17.2);
        state.Adv.TotalCallCount = 412;
        state.Adv.SuccCallCount = 398;
        state.Adv.UnlockCount = 276;
    });
    const double standby[] = {17.6, 17.5, 17.4, 17.3, 13.1, 17.2, 17.1, 17.0};
    for (int address = 1; address <= 8; ++address)
        sim.SetMonitor(address, address != 6, standby[address - 1], standby[address - 1] - 1.2);
}

class TShooter
{
public:
    explicit TShooter(const QString &outFolder) : FOut(outFolder) {}
    bool Failed = false;

    void Save(QWidget *window, const QString &name)
    {
        QCoreApplication::processEvents();
        const QString path = FOut.filePath(name + QStringLiteral(".png"));
        if (!window->grab().save(path)) {
            std::fprintf(stderr, "vql27shots: cannot write %s\n", qPrintable(path));
            Failed = true;
        }
    }

    // Shows the dialog, lets prepare fill it, takes its picture and closes it.
    template <class TDialog>
    void Dialog(TDialog &dialog, const QString &name, const std::function<void(TDialog &)> &prepare = {})
    {
        dialog.setAttribute(Qt::WA_DontShowOnScreen);
        dialog.show();
        if (prepare)
            prepare(dialog);
        Save(&dialog, name);
        dialog.close();
    }

private:
    QDir FOut;
};

template <class T>
T *Child(QWidget &root, const char *name)
{
    T *child = root.findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qFatal("vql27shots: no control %s", name);
    return child;
}

// Waits, with events running, until done() holds or a few seconds have passed.
bool WaitFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 300 && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return done();
}

// The status bar and the information page as the link monitor shows a linked station.
void ShowLinked(TMainForm &form)
{
    form.StatusPanel(TMainFormDesign::ComPanel)->SetImageIndex(siPortOpen);
    form.StatusPanel(TMainFormDesign::DevicePanel)->SetImageIndex(siDeviceLinked);
    form.WorkbenchFrame()->findChild<QLabel *>(QStringLiteral("Label_PDevUnLink"))->hide();
    form.WorkbenchFrame()->findChild<QLabel *>(QStringLiteral("Label_PDevLink"))->show();
}

// A question as the program asks it, with the toolkit's buttons in the language of the
// texts: the program's own box, answered No once its picture is taken.
void ShootQuestion(TShooter &shots, int cards)
{
    SetUserPrompter(nullptr);
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        shots.Save(box, QStringLiteral("dialog-question"));
        box->button(QMessageBox::No)->click();
    });
    poll.start();
    ConfirmDestructive(FormatText(Text(u"APP_ConfirmClearDeviceCards"), cards));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("The language file of the pictures."),
                                      QStringLiteral("file"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The folder for the pictures."),
                                 QStringLiteral("folder"));
    const QCommandLineOption manual(QStringLiteral("manual"),
                                    QStringLiteral("The folder of the manual's chapters, for the help window's picture."),
                                    QStringLiteral("folder"));
    parser.addOptions({language, out, manual});
    parser.process(app);
    if (!parser.isSet(language) || !parser.isSet(out)) {
        std::fputs("usage: vql27shots --language Language.XXX --out FOLDER\n", stderr);
        return 1;
    }
    if (!QDir().mkpath(parser.value(out))) {
        std::fprintf(stderr, "vql27shots: cannot make %s\n", qPrintable(parser.value(out)));
        return 1;
    }

    // The program's folder is a scratch folder: no settings of this machine show.
    QTemporaryDir programFolder;
    SetAppPath(programFolder.path());
    InitLanguageRegistry();
    if (!LoadLanguageFile(parser.value(language))) {
        std::fprintf(stderr, "vql27shots: cannot read %s\n", qPrintable(parser.value(language)));
        return 1;
    }
    LoadLanguageTexts();

    TSilentPrompter prompter;
    SetUserPrompter(&prompter);
    TDoorStationSim sim;
    FillSampleStation(sim);
    TInProcessLink link(sim);
    TShooter shots(parser.value(out));
    {
        TMainForm form(nullptr, &link);
        form.SetDocumentTitle(QStringLiteral("parkside-block-a.ddx"));
        // Laid out and painted, never activated: activation would start the bus thread on a
        // port of this machine, and its link monitor would clear what the station showed.
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.show();
        Child<QPushButton>(form, "Btn_Upload")->click();
        ShowLinked(form);

        auto *pages = Child<QTabWidget>(form, "WorkPage");
        const auto showPage = [&](const char *name) {
            pages->setCurrentWidget(Child<QWidget>(form, name));
            QCoreApplication::processEvents();
        };
        showPage("Page_Info");
        shots.Save(&form, QStringLiteral("main-window"));
        showPage("Page_Param");
        shots.Save(&form, QStringLiteral("page-parameter"));
        showPage("Page_AdvParam");
        auto *advanced = Child<QTabWidget>(form, "AdvParamPager");
        for (int i = 0; i < advanced->count(); ++i) {
            advanced->setCurrentIndex(i);
            shots.Save(&form, QStringLiteral("page-advanced-%1").arg(i + 1));
        }
        advanced->setCurrentIndex(0);

        showPage("Page_Access");
        auto *access = Child<QTabWidget>(form, "AccessPager");
        access->setCurrentWidget(Child<QWidget>(form, "AccessPager_Device"));
        shots.Save(&form, QStringLiteral("page-access-device"));
        access->setCurrentWidget(Child<QWidget>(form, "AccessPager_File"));
        Child<QPushButton>(form, "Btn_Importfromdevice")->click();
        shots.Save(&form, QStringLiteral("page-access-file"));
        access->setCurrentWidget(Child<QWidget>(form, "AccessPager_Device"));

        showPage("Page_RoomTable");
        shots.Save(&form, QStringLiteral("page-roomtable"));

        showPage("Page_Debug");
        Child<QPushButton>(form, "Btn_Diagnose")->click();
        shots.Save(&form, QStringLiteral("page-debug"));

        showPage("Page_Trace");
        Child<QPushButton>(form, "Btn_StartTrace")->click();
        const quint8 codes[] = {0x50, 0x51, 0x52, 0x53, 0x50, 0x54};
        for (int i = 0; i < int(std::size(codes)); ++i)
            sim.EmitTraceRecord({'0', 0x00, quint8(1 + i % 4), codes[i], QByteArray("0102")});
        auto *traceGrid = Child<QTableView>(form, "Grid_Trace");
        if (!WaitFor([&] { return traceGrid->model()->rowCount() >= int(std::size(codes)); }))
            std::fputs("vql27shots: the trace showed no records\n", stderr);
        Child<QPushButton>(form, "Btn_StopTrace")->click();
        shots.Save(&form, QStringLiteral("page-trace"));
        showPage("Page_Info");

        TCommSettingForm settings(&form, [](int comPortNum) {
            return FillPlaceholders(Text(u"APP_PortState"), {QString::number(comPortNum),
                                                            QStringLiteral("/dev/ttyUSB0"), Text(u"APP_PortAvailable")});
        });
        shots.Dialog(settings, QStringLiteral("dialog-com-setting"));

        TViewLogForm log(&form);
        // The link checks of a quiet bus, as the bus thread logs them.
        QStringList lines;
        for (int tick = 15230; tick < 18230; tick += 500)
            lines << QStringLiteral("%1:   0A").arg(tick) << QStringLiteral("%1:   0B").arg(tick + 2);
        log.SetLogLines(lines);
        shots.Dialog(log, QStringLiteral("dialog-view-log"));

        const TDevice_VQL27X device;
        TAccessCardInputForm cardInput(link, device, &form);
        shots.Dialog<TAccessCardInputForm>(cardInput, QStringLiteral("dialog-add-card"), [](TAccessCardInputForm &dialog) {
            for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
                if (edit->objectName().contains(QLatin1String("Card")))
                    edit->setText(QStringLiteral("10000031"));
        });

        TCardViewForm cardView(link, &form);
        TCardList cards;
        for (int i = 1; i <= 12; ++i) {
            const QString cardNo = QString::number(10000000 + i);
            cards.push_back({cardNo, {QStringLiteral("%1").arg((i - 1) % 8 + 1, 2, 10, QLatin1Char('0')), cardNo, {}}});
        }
        cardView.SetCardList(cards);
        cardView.SetMasterCards(QStringLiteral("10009001"), QStringLiteral("10009002"));
        shots.Dialog(cardView, QStringLiteral("dialog-card-view"));

        TMCardSettingForm masterCards(link, &form);
        masterCards.SetMasterCards(QStringLiteral("10009001"), QStringLiteral("10009002"));
        shots.Dialog(masterCards, QStringLiteral("dialog-master-cards"));

        if (parser.isSet(manual)) {
            // The chapter of the Debug page, laid out as the help window finds it installed:
            // the chapters, and the pictures just taken in shots/ beside them.
            QTemporaryDir helpFolder;
            const QDir chapters(parser.value(manual));
            for (const QString &name : chapters.entryList(QDir::Files))
                QFile::copy(chapters.filePath(name), QDir(helpFolder.path()).filePath(name));
            QFile::link(QDir(parser.value(out)).absolutePath(), QDir(helpFolder.path()).filePath(QStringLiteral("shots")));
            THelpWindow help(helpFolder.path() + u'/');
            help.setAttribute(Qt::WA_DontShowOnScreen);
            help.resize(1000, 640);
            help.show();
            help.ShowTopic({QStringLiteral("page-debug.md"), QString()});
            shots.Save(&help, QStringLiteral("help-window"));
        }
        ShootQuestion(shots, 510);
    }
    SetUserPrompter(nullptr);
    return shots.Failed ? 1 : 0;
}
