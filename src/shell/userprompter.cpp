#include "shell/userprompter.h"

#include "i18n/textcatalogue.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// A message box; one that wants an answer closes only through one of its buttons: Escape
// and the title bar's close are no answer (a Yes/No question has no Cancel to fall back on,
// and taking them for No would throw away what the question was about).
class TMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    void SetAnswerRequired()
    {
        FAnswerRequired = true;
        setWindowFlag(Qt::WindowCloseButtonHint, false);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (FAnswerRequired && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (FAnswerRequired && !clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool FAnswerRequired = false;
};

// Room for the whole title: a window manager cuts a title wider than its window, and a short
// message makes a narrow box. The title bar's font is the desktop's (often bold and larger
// than the box's), and its ends hold the icon and the close button. Added last: setting the
// icon or the buttons lays the box out anew.
void KeepTitleWhole(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    constexpr int TitleBarEnds = 120;
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + TitleBarEnds;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

class TInteractivePrompter : public TUserPrompter
{
public:
    void Notice(QWidget *owner, const QString &caption, const QString &text) override
    {
        auto *box = new TMessageBox(owner);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowTitle(caption);
        box->setText(text);
        box->setIcon(QMessageBox::NoIcon);
        box->setStandardButtons(QMessageBox::Ok);
        box->open();
    }

    int Message(QWidget *owner, TMessageKind kind, const QString &caption, const QString &text) override
    {
        TMessageBox box(owner);
        box.setWindowTitle(caption);
        box.setText(text);
        switch (kind) {
        case TMessageKind::Error:
            box.setIcon(QMessageBox::Critical);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case TMessageKind::Info:
            box.setIcon(QMessageBox::NoIcon);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case TMessageKind::ConfirmYesNo:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.SetAnswerRequired();
            break;
        case TMessageKind::ConfirmYesNoCancel:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case TMessageKind::ConfirmDestructive:
            box.setIcon(QMessageBox::Warning);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            box.SetAnswerRequired();
            break;
        case TMessageKind::ReplaceOrAppend:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.button(QMessageBox::Yes)->setText(Text(u"Btn_ReplaceRows"));
            box.button(QMessageBox::No)->setText(Text(u"Btn_AppendRows"));
            box.button(QMessageBox::Cancel)->setText(Text(u"Btn_Cancel"));
            box.setDefaultButton(QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        }
        KeepTitleWhole(box);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        case QMessageBox::Ok:
            return IDOK;
        default:
            return kind == TMessageKind::ConfirmYesNo || kind == TMessageKind::ConfirmDestructive ? IDNO : IDCANCEL;
        }
    }

    QString OpenFileName(QWidget *owner, const QString &title, const QString &filter,
                         const QString &folder) override
    {
        return QFileDialog::getOpenFileName(owner, title, folder, filter);
    }

    QString SaveFileName(QWidget *owner, const QString &title, const QString &filter,
                         const QString &defaultSuffix, const QString &suggestedName) override
    {
        QFileDialog dialog(owner, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The question before an existing file is replaced is the program's own, in the
        // menu's language (AskSaveFileName), not the toolkit's.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(defaultSuffix);
        if (!suggestedName.isEmpty()) {
            const QFileInfo suggestion(suggestedName);
            if (suggestion.isAbsolute())
                dialog.setDirectory(suggestion.absolutePath());
            dialog.selectFile(suggestion.fileName());
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
};

TInteractivePrompter interactivePrompter;
TUserPrompter *currentPrompter = nullptr;

} // namespace

TUserPrompter &UserPrompter()
{
    return currentPrompter ? *currentPrompter : interactivePrompter;
}

void SetUserPrompter(TUserPrompter *prompter)
{
    currentPrompter = prompter;
}
