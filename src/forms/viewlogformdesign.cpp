#include "forms/viewlogformdesign.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

void TViewLogFormDesign::SetupUi(QWidget *panel)
{
    LogList = new QPlainTextEdit(panel);
    LogList->setObjectName(QStringLiteral("LogList"));
    LogList->setReadOnly(true);
    LogList->setLineWrapMode(QPlainTextEdit::NoWrap);
    LogList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LogList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LogList->setMinimumSize(LogListWidth, LogListHeight);
    LogList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LogList);
}
