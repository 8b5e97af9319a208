#include "workbench/pages/param/parampagedesign.h"

#include "forms/rangespinbox.h"
#include "forms/workframeactioncolumn.h"
#include "forms/workframewidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QGroupBox *BuildParamGroup(QWidget *page, TParamPageDesign &c)
{
    auto *group = new QGroupBox(QStringLiteral("Device Parameter"), page);
    group->setObjectName(QStringLiteral("GB_DevParam"));
    c.GB_DevParam = group;

    // Ranges and items are the station's value table's.
    c.Edit_MonTime = NewValueSpinEdit(group, "Edit_MonTime", u"MonTime");
    c.Edit_WaitTime = NewValueSpinEdit(group, "Edit_WaitTime", u"WaitTime");
    c.Edit_TalkTime = NewValueSpinEdit(group, "Edit_TalkTime", u"TalkTime");
    c.Edit_UnlockTime = NewValueSpinEdit(group, "Edit_UnlockTime", u"UnLockTime");
    c.CB_MonSpeak = NewValueCombo(group, "CB_MonSpeak", u"MonSpeak");
    c.CB_MonUnlock = NewValueCombo(group, "CB_MonUnlock", u"MonUnLock");
    c.CB_UnlockRelay = NewValueCombo(group, "CB_UnlockRelay", u"UnLockRelay");

    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(16);
    const struct {
        const char *Caption;
        const char *CaptionText;
        QWidget *Editor;
        const char *Note;
        const char *NoteText;
    } rows[] = {
        {"Label_PMonitorTiming", "Monitor Timing", WithRangeFlag(c.Edit_MonTime), "Label_FMonitorTiming",
         "To set Limitation of Monitoring operation."},
        {"Label_PWaitTiming", "Wait Timing", WithRangeFlag(c.Edit_WaitTime), "Label_FWaitTiming",
         "To set called Monitor\u2019s wait and ring time."},
        {"Label_PTalkTiming", "Talk Timing", WithRangeFlag(c.Edit_TalkTime), "Label_FTalkTiming",
         "To set Limitation of Monitor\u2019s talking operation."},
        {"Label_PUnLockTiming", "Unlock Timing", WithRangeFlag(c.Edit_UnlockTime), "Label_FUnLockTiming",
         "To set how long the door keeps open after unlock."},
        {"Label_PMonSpeak", "Mon Speak", c.CB_MonSpeak, "Label_FMonSpeak",
         "To enable Monitor speak to Door Station in Monitoring."},
        {"Label_PMonUnlock", "Mon Unlock", c.CB_MonUnlock, "Label_FMonUnlock",
         "To enable Monitor open the door in Monitoring."},
        {"Label_PUnLockRelay", "Unlock Relay", c.CB_UnlockRelay, "Label_FUnLockRelay",
         "To select the unlock relay dry contact type."},
    };
    int row = 0;
    for (const auto &r : rows)
        AddEditorRow(grid, row++, NewLabel(group, r.Caption, QString::fromUtf8(r.CaptionText)), r.Editor,
                     NewNoteLabel(group, r.Note, QString::fromUtf8(r.NoteText)));
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
    return group;
}

} // namespace

void BuildParamPage(QWidget *page, TParamPageDesign &controls)
{
    QGroupBox *group = BuildParamGroup(page, controls);
    controls.Btn_ParameterDownload = NewButton(page, "Btn_ParameterDownload", QStringLiteral("Download Parameter"));
    controls.Btn_ResetParams = NewButton(page, "Btn_ResetParams", QStringLiteral("Restore To Default"));

    controls.Label_PValuesNotRead = NewNotReadBanner(page, "Label_PValuesNotRead");

    QHBoxLayout *layout = NewBannerPageLayout(page, controls.Label_PValuesNotRead);
    layout->addWidget(group, 1);
    layout->addLayout(NewActionColumn(
        controls.Btn_ParameterDownload,
        NewNoteLabel(page, "Label_PDownLoadParam", QStringLiteral("Download all listed parameters to online Device")),
        controls.Btn_ResetParams,
        NewNoteLabel(page, "Label_PRestoreToDefault", QStringLiteral("Retrieve default value of listed parameters"))));
}
