#include "app/viewlogform.h"

#include "i18n/textcatalogue.h"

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
    setWindowTitle(Text(u"Title_ViewLog"));
}

void TViewLogForm::SetLogLines(const QStringList &lines)
{
    FDesign.LogList->setPlainText(lines.join(u'\n'));
}
