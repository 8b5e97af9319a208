/*
 * Builds the common shape of the program's dialogs. TBaseForm fills itself with one margin-free
 * background panel and centres itself each time it is shown. TBaseBoxForm lays a client panel
 * above a right-aligned OK and Cancel row inside that panel.
 */
#include "shell/baseform.h"

#include "shell/centreonscreen.h"
#include "shell/uiaction.h"
#include "i18n/textcatalogue.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TBaseForm::TBaseForm(QWidget *owner)
    : QDialog(owner), FBKPanel(new QWidget(this))
{
    FBKPanel->setObjectName(QStringLiteral("BKPanel"));
    // Set on the form so its child widgets inherit the font unless they set their own.
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBKPanel);
}

void TBaseForm::showEvent(QShowEvent *event)
{
    // Runs on every show, not only the first, so a dialog shown again is centred again.
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

TBaseBoxForm::TBaseBoxForm(QWidget *owner)
    : TBaseForm(owner),
      FClientPanel(new QWidget(BKPanel())),
      FBtnOK(new QPushButton(QStringLiteral("&OK"), BKPanel())),
      FBtnCancel(new QPushButton(QStringLiteral("&Cancel"), BKPanel()))
{
    FClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    FBtnOK->setObjectName(QStringLiteral("Btn_OK"));
    FBtnCancel->setObjectName(QStringLiteral("Btn_Cancel"));
    // As the default button, OK is pressed by Enter in the client panel's controls, which leads to
    // Btn_OKClick.
    FBtnOK->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FBtnOK);
    buttons->addWidget(FBtnCancel);
    auto *layout = new QVBoxLayout(BKPanel());
    // Stretch factor 1 gives all extra height to the client panel, keeping the buttons at the
    // bottom.
    layout->addWidget(FClientPanel, 1);
    layout->addLayout(buttons);

    // OK goes through the virtual Btn_OKClick so a subclass decides whether to accept; Cancel
    // rejects directly.
    connect(FBtnOK, &QPushButton::clicked, this, UiSlot([this] { Btn_OKClick(); }));
    connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TBaseBoxForm::ApplyLanguage()
{
    TBaseForm::ApplyLanguage();
    FBtnOK->setText(Text(u"Btn_OK"));
    FBtnCancel->setText(Text(u"Btn_Cancel"));
}
