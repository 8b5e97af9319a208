#include "workbench/pages/advanced/advparampagedesign.h"

#include "forms/rangespinbox.h"
#include "forms/workframeactioncolumn.h"
#include "forms/workframewidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Wide enough for the longest doorplate mode.
constexpr int AdvEditorWidth = 290;

struct TAdvRow
{
    const char *Caption;
    const char *CaptionText;
    QWidget *Editor;
    const char *Note;
    const char *NoteText;
};

QWidget *NewAdvSubPage(QTabWidget *pager, const char *name, const QString &caption,
                       std::initializer_list<TAdvRow> rows)
{
    auto *page = new QWidget(pager);
    page->setObjectName(QString::fromLatin1(name));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(12);
    int row = 0;
    for (const TAdvRow &r : rows) {
        r.Editor->setParent(page);
        AddEditorRow(grid, row++, NewLabel(page, r.Caption, QString::fromUtf8(r.CaptionText)), r.Editor,
                     NewNoteLabel(page, r.Note, QString::fromUtf8(r.NoteText)), AdvEditorWidth);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
    pager->addTab(page, caption);
    return page;
}

void CreateAdvEditors(TAdvParamPageDesign &c)
{
    // Parented to their sub-page when it is built.
    // Ranges and items are the station's value table's.
    c.CB_DoorplateMode = NewValueCombo(nullptr, "CB_DoorplateMode", u"DoorplateMode");
    c.CB_ToneSelect = NewFixedCombo(nullptr, "CB_ToneSelect", {});
    c.Edit_ToneVolume = NewValueSpinEdit(nullptr, "Edit_ToneVolume", u"ToneVoluem");
    c.CB_DateMode = NewValueCombo(nullptr, "CB_DateMode", u"DateMode");
    c.CB_TimeMode = NewValueCombo(nullptr, "CB_TimeMode", u"TimeMode");
    c.CB_WorkingMode = NewValueCombo(nullptr, "CB_WorkingMode", u"WorkingMode");
    c.CB_Language = NewFixedCombo(nullptr, "CB_Language", {});

    c.Edit_Address = NewTextEdit(nullptr, "Edit_Address", -1, true);
    // The device keeps exactly 4, 4 and 8 bytes of these, carried without separators.
    c.Edit_UnlockCode1 = NewTextEdit(nullptr, "Edit_UnlockCode1", 4);
    c.Edit_UnlockCode2 = NewTextEdit(nullptr, "Edit_UnlockCode2", 4);
    c.Edit_InputMode = NewTextEdit(nullptr, "Edit_InputMode", 8);
    c.Edit_RoomTableMode = NewValueCombo(nullptr, "Edit_RoomTableMode", u"RoomTableMode");
    c.Edit_RoomTableMode->setEditable(true);
    c.Edit_RoomTableMode->setInsertPolicy(QComboBox::NoInsert);
    c.Edit_CallCount = NewTextEdit(nullptr, "Edit_CallCount", -1, true);
    c.Edit_SuccCallCount = NewTextEdit(nullptr, "Edit_SuccCallCount", -1, true);
    c.Edit_UnlockCount = NewTextEdit(nullptr, "Edit_UnlockCount", -1, true);
    c.CB_RZ_DCC = NewValueCombo(nullptr, "CB_RZ_DCC", u"RZ_DCC");
}

} // namespace

void BuildAdvParamPage(QWidget *page, TAdvParamPageDesign &c)
{
    CreateAdvEditors(c);
    c.AdvParamPager = new QTabWidget(page);
    c.AdvParamPager->setObjectName(QStringLiteral("AdvParamPager"));
    NewAdvSubPage(c.AdvParamPager, "AdvParamPager_Part1", QStringLiteral("Part 1"),
                  {
                      {"Label_PDoorplateMode", "Doorplate Mode", c.CB_DoorplateMode, "Label_FDoorplateMode",
                       "To set doorplate mode"},
                      {"Label_PToneSelect", "Tone Select", c.CB_ToneSelect, "Label_FToneSelect", "To select the tone"},
                      {"Label_PToneVolume", "Tone Volume", WithRangeFlag(c.Edit_ToneVolume), "Label_FToneVolume", "To set tone volume"},
                      {"Label_PDateMode", "Date Mode", c.CB_DateMode, "Label_FDateMode", "To set date mode"},
                      {"Label_PTimeMode", "Time Mode", c.CB_TimeMode, "Label_FTimeMode", "To set time mode"},
                      {"Label_PWorkingMode", "Working Mode", c.CB_WorkingMode, "Label_FWorkingMode",
                       "To set working mode"},
                      {"Label_PLanguage", "Language", c.CB_Language, "Label_FLanguage", "The interface language"},
                  });
    NewAdvSubPage(c.AdvParamPager, "AdvParamPager_Part2", QStringLiteral("Part 2"),
                  {
                      {"Label_PAddress", "Address", c.Edit_Address, "Label_FAddress", "The DS address"},
                      {"Label_PUnlockCode1", "Unlock Code 1", c.Edit_UnlockCode1, "Label_FUnlockCode1",
                       "To set unlock code 1"},
                      {"Label_PUnlockCode2", "Unlock Code 2", c.Edit_UnlockCode2, "Label_FUnlockCode2",
                       "To set unlock code 2"},
                      {"Label_PInputMode", "Input Mode", c.Edit_InputMode, "Label_FInputMode", "To set input mode"},
                      {"Label_PRoomTableMode", "Room Table Mode", c.Edit_RoomTableMode, "Label_FRoomTableMode",
                       "To set roome table mode"},
                      {"Label_PCallCount", "Call Count", c.Edit_CallCount, "Label_FCallCount",
                       "The total count of call"},
                      {"Label_PSuccCallCount", "Succeed Call Count", c.Edit_SuccCallCount, "Label_FSuccCallCount",
                       "The total count of succeed call"},
                      {"Label_PUnlockCount", "Unlock Count", c.Edit_UnlockCount, "Label_FUnlockCount",
                       "The total count of unlock"},
                      {"Label_PRZ_DCC", "RZ-DCC", c.CB_RZ_DCC, "Label_FRZ_DCC", "To set RZ-DCC"},
                  });

    c.Btn_AdvParameterDownload = NewButton(page, "Btn_AdvParameterDownload", QStringLiteral("Download Parameter"));
    c.Btn_ResetAdvParams = NewButton(page, "Btn_ResetAdvParams", QStringLiteral("Restore To Default"));

    c.Label_PAdvValuesNotRead = NewNotReadBanner(page, "Label_PAdvValuesNotRead");

    QHBoxLayout *layout = NewBannerPageLayout(page, c.Label_PAdvValuesNotRead);
    layout->addWidget(c.AdvParamPager, 1);
    layout->addLayout(NewActionColumn(
        c.Btn_AdvParameterDownload,
        NewNoteLabel(page, "Label_PDownLoadAdvParam", QStringLiteral("Download all listed parameters to online device")),
        c.Btn_ResetAdvParams,
        NewNoteLabel(page, "Label_PAdvRestoreToDefault", QStringLiteral("Retrieve default value of listed parameters"))));
}
