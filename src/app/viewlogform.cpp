#include "app/viewlogform.h"

#include <QPlainTextEdit>
#include <QPushButton>

TViewLogForm::TViewLogForm(QWidget *owner)
    : TBaseBoxForm(owner)
{
    setObjectName(QStringLiteral("ViewLogForm"));
    FDesign.SetupUi(ClientPanel());
    Btn_Cancel()->hide();
    ApplyLanguage();
}

void TViewLogForm::ApplyLanguage()
{
    TBaseBoxForm::ApplyLanguage();
    // The same caption in every language.
    setWindowTitle(QStringLiteral("View Log"));
}

void TViewLogForm::SetLogLines(const QStringList &lines)
{
    FDesign.LogList->setPlainText(lines.join(u'\n'));
}
