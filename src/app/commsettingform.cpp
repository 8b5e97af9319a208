#include "app/commsettingform.h"

#include "core/apppath.h"
#include "settings/settings.h"
#include "shell/uiaction.h"
#include "i18n/textcatalogue.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSpinBox>

#include <utility>

TCommSettingForm::TCommSettingForm(QWidget *owner, TPortDescriber describePort)
    : TBaseBoxForm(owner), FDescribePort(std::move(describePort))
{
    setObjectName(QStringLiteral("CommSettingForm"));
    FDesign.SetupUi(ClientPanel());
    ApplyLanguage();

    // A number outside the list (a hand-edited settings file) selects nothing.
    const bool listed = ComPortNum >= 1 && ComPortNum <= TCommSettingFormDesign::PortCount;
    FDesign.Edit_ComPort->setCurrentIndex(listed ? ComPortNum - 1 : -1);
    FDesign.Edit_BaudRate->setValue(ComBaudRate);

    ShowPortState();
    connect(FDesign.Edit_ComPort, &QComboBox::currentIndexChanged, this, UiSlot([this] { ShowPortState(); }));
    resize(TCommSettingFormDesign::ClientWidth, TCommSettingFormDesign::ClientHeight);
}

void TCommSettingForm::ApplyLanguage()
{
    TBaseBoxForm::ApplyLanguage();
    FDesign.Label_ComPort->setText(Text(u"Label_ComPort"));
    FDesign.Label_BaudRate->setText(Text(u"Label_BaudRate"));
    FDesign.Label_Folders->setText(Text(u"Label_PSettingsFolder") + u' ' + QDir::toNativeSeparators(UserPath()) + u'\n'
                                   + Text(u"Label_PDataFolder") + u' ' + QDir::toNativeSeparators(AppPath()));
    setWindowTitle(Text(u"Title_ComSetting"));
}

void TCommSettingForm::Btn_OKClick()
{
    // Without a selection the port number stays as it was.
    if (const int index = FDesign.Edit_ComPort->currentIndex(); index >= 0)
        ComPortNum = index + 1;
    ComBaudRate = FDesign.Edit_BaudRate->value();
    accept();
}

void TCommSettingForm::ShowPortState()
{
    const int index = FDesign.Edit_ComPort->currentIndex();
    FDesign.Label_PortState->setText(FDescribePort && index >= 0 ? FDescribePort(index + 1) : QString());
}
