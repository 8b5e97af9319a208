/*
 * Creates the file sub-page's widgets into the design struct and lays them out. On the left is a
 * stretching card-list group with the file name, the grid and the list buttons; on the right is a
 * fixed-width column with the file buttons, the append and download buttons, and the quick scan
 * input. The captions given here are English defaults; the page replaces them by looking up each
 * widget's object name. UserCodeItems supplies the two-digit user codes that both the quick combo
 * box and the grid's user-code delegate offer.
 */
#include "workbench/pages/accessfile/accessfilepagedesign.h"

#include "cardlist/cardrowcheck.h"
#include "forms/workframewidgets.h"
#include "workbench/pages/accessfile/cardgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The quick input holds a card number and nothing more: digits only, at most 8 of them. A
// reader that types more digits (ten for some cards) leaves the last 8, as LastCardNoDigits
// takes them.
class TQuickCardNoValidator : public QValidator
{
public:
    using QValidator::QValidator;

    // Any text that is not all digits is Invalid, so a typed or pasted non-digit is refused
    // outright.
    State validate(QString &input, int &pos) const override
    {
        for (const QChar c : input)
            if (c < u'0' || c > u'9')
                return Invalid;
        // For example, with 8 digits allowed, a 10-digit input with the cursor at 10 becomes its
        // last 8 digits with the cursor at 8.
        if (input.size() > CardNoDigits) {
            // std::max keeps the cursor from going below 0 when it sat near the start.
            pos = std::max(0, int(pos - (input.size() - CardNoDigits)));
            input = LastCardNoDigits(input);
        }
        // Every all-digit text is Acceptable, including an empty one; QuickScanInput ignores empty
        // numbers.
        return Acceptable;
    }
};

// Gives the codes 0 to 32.
constexpr int UserCodeCount = 33;
constexpr int SideWidth = 200;

} // namespace

QStringList UserCodeItems()
{
    QStringList items;
    for (int code = 0; code < UserCodeCount; ++code)
        items.append(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')));
    return items;
}

void BuildAccessFilePage(QWidget *page, TAccessFilePageDesign &c)
{
    c.GB_CardList = new QGroupBox(QStringLiteral("Card List"), page);
    c.GB_CardList->setObjectName(QStringLiteral("GB_CardList"));
    c.Label_PCurrFileName = NewLabel(c.GB_CardList, "Label_PCurrFileName", QStringLiteral("Current File Name:"));
    c.Label_CurrentAccessFile = NewLabel(c.GB_CardList, "Label_CurrentAccessFile", QStringLiteral("UnNamed"));
    // A long path is cut in the middle by the page, not widening it.
    c.Label_CurrentAccessFile->setMinimumWidth(1);
    c.Label_CurrentAccessFile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    c.Grid_Access = new TCardGridView(c.GB_CardList);
    c.Grid_Access->setObjectName(QStringLiteral("Grid_Access"));
    c.Label_PTotalCardCount = NewLabel(c.GB_CardList, "Label_PTotalCardCount", QStringLiteral("Total Card Count:"));
    c.Label_CardCount = NewLabel(c.GB_CardList, "Label_CardCount", QStringLiteral("0"));
    c.Btn_AccessFileAdd = NewButton(c.GB_CardList, "Btn_AccessFileAdd", QStringLiteral("Add"));
    c.Btn_AccessFileDelete = NewButton(c.GB_CardList, "Btn_AccessFileDelete", QStringLiteral("Delete"));
    c.Btn_ClearFileCard = NewButton(c.GB_CardList, "Btn_ClearFileCard", QStringLiteral("Clear All"));

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(c.Label_PCurrFileName);
    // Stretch factor 1 gives the file-name label the rest of the row.
    fileRow->addWidget(c.Label_CurrentAccessFile, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(c.Label_PTotalCardCount);
    listButtons->addWidget(c.Label_CardCount);
    listButtons->addStretch();
    for (QPushButton *button : {c.Btn_AccessFileAdd, c.Btn_AccessFileDelete, c.Btn_ClearFileCard})
        listButtons->addWidget(button);
    auto *listLayout = new QVBoxLayout(c.GB_CardList);
    listLayout->addLayout(fileRow);
    // The grid takes all the group's spare height.
    listLayout->addWidget(c.Grid_Access, 1);
    listLayout->addLayout(listButtons);

    c.Btn_NewAccessFile = NewButton(page, "Btn_NewAccessFile", QStringLiteral("New"));
    c.Btn_OpenAccessFile = NewButton(page, "Btn_OpenAccessFile", QStringLiteral("Open"));
    c.Btn_SaveAccessFile = NewButton(page, "Btn_SaveAccessFile", QStringLiteral("Save"));
    c.Btn_SaveAsAccessFile = NewButton(page, "Btn_SaveAsAccessFile", QStringLiteral("Save As"));
    c.Btn_Importfromdevice = NewButton(page, "Btn_Importfromdevice", QStringLiteral("Append From Device"));
    c.Btn_ImportfromFile = NewButton(page, "Btn_ImportfromFile", QStringLiteral("Append From File"));
    c.Btn_DownloadFile = NewButton(page, "Btn_DownloadFile", QStringLiteral("Download To Device"));

    c.GB_QuickScanInput = new QGroupBox(QStringLiteral("Quick Scan Input"), page);
    c.GB_QuickScanInput->setObjectName(QStringLiteral("GB_QuickScanInput"));
    c.Label_PUserCode = NewLabel(c.GB_QuickScanInput, "Label_PUserCode", QStringLiteral("User Code"));
    c.CB_QuickUserCode = NewFixedCombo(c.GB_QuickScanInput, "CB_QuickUserCode", UserCodeItems());
    c.CB_QuickUserCode->setCurrentIndex(0);
    // Shows 12 of the 33 codes before the list scrolls.
    c.CB_QuickUserCode->setMaxVisibleItems(12);
    c.Label_PCardNo = NewLabel(c.GB_QuickScanInput, "Label_PCardNo", QStringLiteral("Card No."));
    c.Edit_QuickCardNo = new QLineEdit(c.GB_QuickScanInput);
    c.Edit_QuickCardNo->setObjectName(QStringLiteral("Edit_QuickCardNo"));
    c.Edit_QuickCardNo->setValidator(new TQuickCardNoValidator(c.Edit_QuickCardNo));
    c.Chk_ScanFromDevice = new QCheckBox(QStringLiteral("Scan From Device"), c.GB_QuickScanInput);
    c.Chk_ScanFromDevice->setObjectName(QStringLiteral("Chk_ScanFromDevice"));
    auto *quick = new QFormLayout(c.GB_QuickScanInput);
    // Long captions go above their editor in the narrow side column.
    quick->setRowWrapPolicy(QFormLayout::WrapLongRows);
    quick->addRow(c.Label_PUserCode, c.CB_QuickUserCode);
    quick->addRow(c.Label_PCardNo, c.Edit_QuickCardNo);
    quick->addRow(c.Chk_ScanFromDevice);

    auto *side = new QVBoxLayout;
    for (QPushButton *button : {c.Btn_NewAccessFile, c.Btn_OpenAccessFile, c.Btn_SaveAccessFile,
                                c.Btn_SaveAsAccessFile})
        side->addWidget(button);
    side->addSpacing(8);
    for (QPushButton *button : {c.Btn_Importfromdevice, c.Btn_ImportfromFile, c.Btn_DownloadFile})
        side->addWidget(button);
    side->addSpacing(8);
    side->addWidget(c.GB_QuickScanInput);
    side->addStretch();
    auto *sideWidget = new QWidget(page);
    // The side column stays 200 pixels wide, so only the card list grows with the page.
    sideWidget->setFixedWidth(SideWidth);
    sideWidget->setLayout(side);
    // With zero margins, the side buttons line up with the card-list group's top and bottom.
    side->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    // Stretch factor 1 gives the card list all the page's spare width.
    layout->addWidget(c.GB_CardList, 1);
    layout->addWidget(sideWidget);
}
