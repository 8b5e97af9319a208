/*
 * Creates the serial settings dialog's controls as children of the given panel and lays them out
 * on an eight-row, three-column grid. The dialog reads and fills them through the public pointers.
 * The port list runs from COM1 to COM12, set by PortCount, and the baud rate row is created
 * hidden. The network host, port and kind rows sit below the network check box. The state and
 * folder labels span all three columns at the bottom.
 */
#include "forms/commsettingformdesign.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

void TCommSettingFormDesign::SetupUi(QWidget *panel)
{
    Label_ComPort = new QLabel(QStringLiteral("Com Port:"), panel);
    Label_ComPort->setObjectName(QStringLiteral("Label_ComPort"));
    Label_ComPort->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Edit_ComPort = new QComboBox(panel);
    Edit_ComPort->setObjectName(QStringLiteral("Edit_ComPort"));
    // With PortCount 12 the items run COM1 to COM12, so an item's index is its port number minus
    // one.
    for (int port = 1; port <= PortCount; ++port)
        Edit_ComPort->addItem(QStringLiteral("COM%1").arg(port));
    // All 12 ports show in the open list without scrolling.
    Edit_ComPort->setMaxVisibleItems(PortCount);

    Label_BaudRate = new QLabel(QStringLiteral("Baud Rate:"), panel);
    Label_BaudRate->setObjectName(QStringLiteral("Label_BaudRate"));
    Label_BaudRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_BaudRate->hide();

    Edit_BaudRate = new QSpinBox(panel);
    Edit_BaudRate->setObjectName(QStringLiteral("Edit_BaudRate"));
    // Any non-negative value is accepted; there is no list of standard rates.
    Edit_BaudRate->setRange(0, std::numeric_limits<int>::max());
    Edit_BaudRate->hide();

    Label_PortState = new QLabel(panel);
    Label_PortState->setObjectName(QStringLiteral("Label_PortState"));
    Label_PortState->setWordWrap(true);
    Label_PortState->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Selectable, so the explanation can be copied.
    Label_PortState->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the longest explanation, so that the dialog does not change size with it.
    Label_PortState->setMinimumHeight(PortStateLines * Label_PortState->fontMetrics().lineSpacing());

    // Where the settings and the program's files are (they differ once installed).
    Label_Folders = new QLabel(panel);
    Label_Folders->setObjectName(QStringLiteral("Label_Folders"));
    Label_Folders->setWordWrap(true);
    Label_Folders->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Chk_NetworkPort = new QCheckBox(QStringLiteral("Network serial server"), panel);
    Chk_NetworkPort->setObjectName(QStringLiteral("Chk_NetworkPort"));

    // Builds a right-aligned label with an object name, owned by the panel, for the network rows.
    auto rightAligned = [panel](const char *name, const QString &caption) {
        auto *label = new QLabel(caption, panel);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    Label_NetHost = rightAligned("Label_NetHost", QStringLiteral("Host:"));
    Edit_NetHost = new QLineEdit(panel);
    Edit_NetHost->setObjectName(QStringLiteral("Edit_NetHost"));
    Edit_NetHost->setMaxLength(253);
    Label_NetPort = rightAligned("Label_NetPort", QStringLiteral("Port:"));
    Edit_NetPort = new QSpinBox(panel);
    Edit_NetPort->setObjectName(QStringLiteral("Edit_NetPort"));
    // The full TCP port range, without 0.
    Edit_NetPort->setRange(1, 65535);
    Label_NetKind = rightAligned("Label_NetKind", QStringLiteral("Kind:"));
    CB_NetKind = new QComboBox(panel);
    CB_NetKind->setObjectName(QStringLiteral("CB_NetKind"));
    // The items' indices carry their meaning, so adding or reordering items changes what each
    // index stands for.
    CB_NetKind->addItem(QStringLiteral("Raw TCP"));
    CB_NetKind->addItem(QStringLiteral("RFC 2217 (Telnet)"));
    Btn_NetTest = new QPushButton(QStringLiteral("Test"), panel);
    Btn_NetTest->setObjectName(QStringLiteral("Btn_NetTest"));

    // Each label names its field (read out with it; its marked letter moves there).
    Label_ComPort->setBuddy(Edit_ComPort);
    Label_BaudRate->setBuddy(Edit_BaudRate);
    Label_NetHost->setBuddy(Edit_NetHost);
    Label_NetPort->setBuddy(Edit_NetPort);
    Label_NetKind->setBuddy(CB_NetKind);

    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label_ComPort, 0, 0);
    layout->addWidget(Edit_ComPort, 0, 1, 1, 2);
    layout->addWidget(Label_BaudRate, 1, 0);
    layout->addWidget(Edit_BaudRate, 1, 1, 1, 2);
    layout->addWidget(Chk_NetworkPort, 2, 0, 1, 3);
    layout->addWidget(Label_NetHost, 3, 0);
    layout->addWidget(Edit_NetHost, 3, 1, 1, 2);
    layout->addWidget(Label_NetPort, 4, 0);
    layout->addWidget(Edit_NetPort, 4, 1);
    // Test shares row 4 in column 2, so the port spin box takes only column 1.
    layout->addWidget(Btn_NetTest, 4, 2);
    layout->addWidget(Label_NetKind, 5, 0);
    layout->addWidget(CB_NetKind, 5, 1, 1, 2);
    layout->addWidget(Label_PortState, 6, 0, 1, 3);
    layout->addWidget(Label_Folders, 7, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    // The port state label's row takes any spare height.
    layout->setRowStretch(6, 1);
}
