#include "forms/commsettingformdesign.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <limits>

void TCommSettingFormDesign::SetupUi(QWidget *panel)
{
    Label_ComPort = new QLabel(QStringLiteral("Com Port:"), panel);
    Label_ComPort->setObjectName(QStringLiteral("Label_ComPort"));
    Label_ComPort->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Edit_ComPort = new QComboBox(panel);
    Edit_ComPort->setObjectName(QStringLiteral("Edit_ComPort"));
    for (int port = 1; port <= PortCount; ++port)
        Edit_ComPort->addItem(QStringLiteral("COM%1").arg(port));
    Edit_ComPort->setMaxVisibleItems(PortCount);

    Label_BaudRate = new QLabel(QStringLiteral("Baud Rate:"), panel);
    Label_BaudRate->setObjectName(QStringLiteral("Label_BaudRate"));
    Label_BaudRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_BaudRate->hide();

    Edit_BaudRate = new QSpinBox(panel);
    Edit_BaudRate->setObjectName(QStringLiteral("Edit_BaudRate"));
    Edit_BaudRate->setRange(0, std::numeric_limits<int>::max());
    Edit_BaudRate->hide();

    Label_PortState = new QLabel(panel);
    Label_PortState->setObjectName(QStringLiteral("Label_PortState"));
    Label_PortState->setWordWrap(true);
    Label_PortState->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_PortState->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the longest explanation, so that the dialog does not change size with it.
    Label_PortState->setMinimumHeight(PortStateLines * Label_PortState->fontMetrics().lineSpacing());

    // Where the settings and the program's files are (they differ once installed).
    Label_Folders = new QLabel(panel);
    Label_Folders->setObjectName(QStringLiteral("Label_Folders"));
    Label_Folders->setWordWrap(true);
    Label_Folders->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label_ComPort, 0, 0);
    layout->addWidget(Edit_ComPort, 0, 1);
    layout->addWidget(Label_BaudRate, 1, 0);
    layout->addWidget(Edit_BaudRate, 1, 1);
    layout->addWidget(Label_PortState, 2, 0, 1, 2);
    layout->addWidget(Label_Folders, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
}
