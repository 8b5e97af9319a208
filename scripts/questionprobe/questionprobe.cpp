// Loaded into the program by the package check (QT_QPA_GENERIC_PLUGINS=questionprobe): once
// the main window shows, it changes the monitoring time and closes the window, so that the
// program asks whether to save; it writes the question and its buttons' captions to stderr
// ("questionprobe: buttons: Ja|Nein|Abbrechen") and answers No, and the program ends. The
// program itself carries nothing for it: what the check sees is the program's own question
// with the translation the program installed.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

#include <cstdio>

namespace {

void Say(const QString &line)
{
    std::fprintf(stderr, "questionprobe: %s\n", qPrintable(line));
    std::fflush(stderr);
}

class TQuestionProbe : public QObject
{
public:
    TQuestionProbe() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            const QPointer<QMessageBox> shown(box);
            QTimer::singleShot(0, this, [shown] { Answer(shown); });
        } else if (auto *window = qobject_cast<QMainWindow *>(watched); window && !FMainWindow) {
            FMainWindow = window;
            QTimer::singleShot(0, this, [this] { ChangeAndClose(); });
        }
        return false;
    }

private:
    static void Answer(QMessageBox *box)
    {
        if (!box)
            return;
        Say(QStringLiteral("question: ") + box->text());
        QStringList captions;
        for (const QAbstractButton *button : box->buttons())
            captions.append(QString(button->text()).remove(u'&'));
        Say(QStringLiteral("buttons: ") + captions.join(u'|'));
        if (QAbstractButton *no = box->button(QMessageBox::No))
            no->click();
        else
            box->reject();
    }

    void ChangeAndClose()
    {
        if (!FMainWindow)
            return;
        auto *monitoring = FMainWindow->findChild<QSpinBox *>(QStringLiteral("Edit_MonTime"));
        if (!monitoring) {
            Say(QStringLiteral("no Edit_MonTime in the main window"));
            QCoreApplication::exit(3);
            return;
        }
        monitoring->stepBy(monitoring->value() < monitoring->maximum() ? 1 : -1);
        FMainWindow->close();
    }

    QPointer<QMainWindow> FMainWindow;
};

} // namespace

class TQuestionProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "questionprobe.json")
public:
    QObject *create(const QString &name, const QString &) override
    {
        return name.compare(QStringLiteral("questionprobe"), Qt::CaseInsensitive) == 0 ? new TQuestionProbe : nullptr;
    }
};

#include "questionprobe.moc"
