#include "workbench/pages/info/infopagedesign.h"

#include "forms/doorstationpicture.h"
#include "forms/workframewidgets.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Width of the tag editors: room for 20 characters.
constexpr int TagEditorWidth = 260;
constexpr int TagButtonWidth = 140;
// The picture and the link state under it.
constexpr int PictureColumnWidth = 170;

QLabel *NewValueLabel(QWidget *parent, const char *name)
{
    QLabel *label = NewLabel(parent, name, QStringLiteral("Unknown"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QGroupBox *BuildDeviceInfoGroup(QWidget *page, TInfoPageDesign &c)
{
    auto *group = new QGroupBox(QStringLiteral("Device Information"), page);
    group->setObjectName(QStringLiteral("GB_DeviceInfo"));
    c.GB_DeviceInfo = group;

    c.Image_DeviceOnline = NewLabel(group, "Image_DeviceOnline");
    c.Image_DeviceOnline->setPixmap(DoorStationPicture());
    c.Label_PDevLink = NewLabel(group, "Label_PDevLink", QStringLiteral("Device connected"));
    c.Label_PDevUnLink = NewLabel(group, "Label_PDevUnLink", QStringLiteral("Please connect device"));
    for (QLabel *pictureColumnLabel : {c.Image_DeviceOnline, c.Label_PDevLink, c.Label_PDevUnLink}) {
        pictureColumnLabel->setFixedWidth(PictureColumnWidth);
        pictureColumnLabel->setAlignment(Qt::AlignCenter);
        pictureColumnLabel->setWordWrap(true);
    }
    QPalette linked = c.Label_PDevLink->palette();
    linked.setColor(QPalette::WindowText, QColor(0x1E, 0x7A, 0x2E));
    c.Label_PDevLink->setPalette(linked);
    QPalette unlinked = c.Label_PDevUnLink->palette();
    unlinked.setColor(QPalette::WindowText, QColor(0xB0, 0x24, 0x1C));
    c.Label_PDevUnLink->setPalette(unlinked);
    c.Label_PDevLink->hide();

    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(c.Image_DeviceOnline);
    pictureColumn->addWidget(c.Label_PDevLink);
    pictureColumn->addWidget(c.Label_PDevUnLink);
    pictureColumn->addStretch();

    c.Label_Model = NewValueLabel(group, "Label_Model");
    c.Label_HDVer = NewValueLabel(group, "Label_HDVer");
    c.Label_SoftVer = NewValueLabel(group, "Label_SoftVer");
    c.Label_WorkVoltage = NewValueLabel(group, "Label_WorkVoltage");
    c.Label_AccessControl = NewValueLabel(group, "Label_AccessControl");
    c.Label_AccessCardNumber = NewValueLabel(group, "Label_AccessCardNumber");

    auto *values = new QGridLayout;
    values->setHorizontalSpacing(24);
    values->setVerticalSpacing(14);
    const struct {
        const char *Caption;
        const char *Text;
        QLabel *Value;
    } rows[] = {
        {"Label_PModel", "Model", c.Label_Model},
        {"Label_PHardVersion", "Hardware Version", c.Label_HDVer},
        {"Label_PSoftVersion", "Software Version", c.Label_SoftVer},
        {"Label_PWorkVoltage", "Work Voltage", c.Label_WorkVoltage},
        {"Label_PAccessControl", "Access Control", c.Label_AccessControl},
        {"Label_PAccessCardNumber", "Access Card Number", c.Label_AccessCardNumber},
    };
    int row = 0;
    for (const auto &r : rows) {
        values->addWidget(NewLabel(group, r.Caption, QString::fromLatin1(r.Text)), row, 0);
        values->addWidget(r.Value, row, 1);
        ++row;
    }
    values->setColumnStretch(1, 1);
    values->setRowStretch(row, 1);

    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(32);
    layout->addLayout(pictureColumn);
    layout->addLayout(values, 1);
    return group;
}

QGroupBox *BuildInstallInfoGroup(QWidget *page, TInfoPageDesign &c)
{
    auto *group = new QGroupBox(QStringLiteral("Installer\u2019s Information Tags"), page);
    group->setObjectName(QStringLiteral("GB_InstallInfo"));
    c.GB_InstallInfo = group;

    c.Edit_ProjectName = NewTextEdit(group, "Edit_ProjectName", 20);
    c.Edit_DeviceName = NewTextEdit(group, "Edit_DeviceName", 20);
    c.Edit_ProjectName->setFixedWidth(TagEditorWidth);
    c.Edit_DeviceName->setFixedWidth(TagEditorWidth);
    c.Btn_DownloadTags = NewButton(group, "Btn_DownloadTags", QStringLiteral("Download Tags"));
    c.Btn_ClearTags = NewButton(group, "Btn_ClearTags", QStringLiteral("Clear Tags"));
    c.Btn_DownloadTags->setMinimumWidth(TagButtonWidth);
    c.Btn_ClearTags->setMinimumWidth(TagButtonWidth);

    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    grid->addWidget(NewLabel(group, "Label_PProjectName", QStringLiteral("Project Name")), 0, 0);
    c.Label_ProjectNameLength = NewNoteLabel(group, "Label_ProjectNameLength", QString());
    c.Label_DeviceNameLength = NewNoteLabel(group, "Label_DeviceNameLength", QString());
    for (QLabel *length : {c.Label_ProjectNameLength, c.Label_DeviceNameLength})
        length->setWordWrap(false);
    grid->addWidget(c.Edit_ProjectName, 0, 1);
    grid->addWidget(c.Label_ProjectNameLength, 0, 2);
    grid->addWidget(c.Btn_DownloadTags, 0, 3);
    grid->addWidget(NewLabel(group, "Label_PBlockName", QStringLiteral("Block Name")), 1, 0);
    grid->addWidget(c.Edit_DeviceName, 1, 1);
    grid->addWidget(c.Label_DeviceNameLength, 1, 2);
    grid->addWidget(c.Btn_ClearTags, 1, 3);
    grid->setColumnStretch(2, 1);
    return group;
}

} // namespace

void BuildInfoPage(QWidget *page, TInfoPageDesign &controls)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(BuildDeviceInfoGroup(page, controls), 1);
    layout->addWidget(BuildInstallInfoGroup(page, controls));
}
