/*
 * Reads a door station's configuration into a TDevice_VQL27X record through request-reply
 * exchanges on a TDeviceLink. Small helpers build the command 34 request (a list's count) and the
 * command 36 request (one list entry). ReadReply turns a read that yields no reply into an
 * EOperationFailure. ReadAll chains the single reads in a fixed order. It marks each read in the
 * TUploadResult as it succeeds and advances the progress between reads, so a failure or a cancel
 * leaves the earlier fields filled. The advanced parameters come after the tone and language lists
 * because their indexes pick texts from those lists.
 */
#include "workbench/operations/readall.h"

#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "protocol/devicecmds.h"
#include "protocol/encodings.h"
#include "workbench/operations/deviceexchange.h"
#include "workbench/operations/deviceinfo.h"
#include "workbench/operations/namelistrecord.h"
#include "workbench/operations/operationfailure.h"

#include <memory>

namespace {

const QString UploadFail = QStringLiteral("APP_UploadFail");

// The reply to request when it is a TReply; otherwise the upload fails.
template <class TReply>
std::unique_ptr<TReply> ReadReply(TDeviceLink &link, TBaseDeviceCmd &request)
{
    std::unique_ptr<TReply> reply = ReadFor<TReply>(link, request);
    if (!reply)
        throw EOperationFailure(UploadFail);
    return reply;
}

// Asks with command 34 how many items the list of listType holds. paramVer defaults to '0', and
// every caller in this file leaves it so.
int ReadCount(TDeviceLink &link, char listType, char paramVer = '0')
{
    TDeviceCmd_34_S request;
    request.ReadType = listType;
    request.ParamVer = paramVer;
    return ReadReply<TDeviceCmd_34_R>(link, request)->RetCount;
}

// Reads one item with command 36. Which reply field matters depends on listType: RetStr for the
// text lists, and ProjectName, DeviceName or NameStr for the others.
std::unique_ptr<TDeviceCmd_36_R> ReadEntry(TDeviceLink &link, char listType, int index, char paramVer = '0')
{
    TDeviceCmd_36_S request;
    request.FrameType = listType;
    request.ReadIndex = index;
    request.ParamVer = paramVer;
    return ReadReply<TDeviceCmd_36_R>(link, request);
}

QStringList ReadTextList(TDeviceLink &link, char listType)
{
    // Items are read one by one at indexes 0 to count-1, so a count of zero or below gives an
    // empty list. A failed entry throws, and the texts already read are lost.
    const int count = ReadCount(link, listType);
    QStringList texts;
    for (int index = 0; index < count; ++index)
        texts.append(ReadEntry(link, listType, index)->RetStr);
    return texts;
}

// The name-list tip without its number, for the moment before the first entry.
QString NameListTip()
{
    // FormatText fills in the number later. Before the first entry, the "%d" is cut out and the
    // leftover blank trimmed, so a text like "Uploading name list %d" becomes "Uploading name
    // list".
    return QString(Text(u"APP_UploadingNameList")).remove(QStringLiteral("%d")).trimmed();
}

} // namespace

int KeptListIndex(int previous, int count)
{
    // For example, previous 3 with count 5 stays 3, previous 5 with count 5 gives -1, and previous
    // -1 stays -1.
    return previous >= 0 && previous < count ? previous : -1;
}

void ForgetChoiceOutsideList(qint32 &index, QString &text, int count)
{
    // Only an index at or above count is forgotten; a negative index is kept. For example, index 4
    // with count 4 becomes UnknownValue and its text is cleared.
    if (index < count)
        return;
    index = UnknownValue;
    text.clear();
}

void ReadParams(TDeviceLink &link, TDevice_VQL27X &device, TOperationProgress &progress)
{
    progress.SetTip(Text(u"APP_UploadingDevProperty"));
    TDeviceCmd_31_S request;
    // Command 31 brings the timings, the options and the device information in one reply.
    const std::unique_ptr<TDeviceCmd_31_R> reply = ReadReply<TDeviceCmd_31_R>(link, request);
    device.MonTime = reply->MonTime;
    device.WaitTime = reply->WaitTime;
    device.TalkTime = reply->TalkTime;
    device.UnLockTime = reply->UnlockTime;
    device.MonSpeak = reply->MonSpeak;
    device.MonUnLock = reply->MonUnLock;
    device.UnLockRelay = reply->UnlockRelay;
    TakeDeviceInfo(*reply, device);
    // Set even when every value read equals what the record held.
    device.DataChanged = true;
}

QStringList ReadToneList(TDeviceLink &link)
{
    return ReadTextList(link, ListType::Tones);
}

QStringList ReadLanguageList(TDeviceLink &link)
{
    return ReadTextList(link, ListType::Languages);
}

void ReadAdvParams(TDeviceLink &link, TDevice_VQL27X &device, TOperationProgress &progress)
{
    progress.SetTip(Text(u"APP_UploadingDevProperty"));
    TDeviceCmd_39_S request;
    // Command 39 brings every advanced parameter in one reply.
    const std::unique_ptr<TDeviceCmd_39_R> reply = ReadReply<TDeviceCmd_39_R>(link, request);
    device.DoorplateMode = reply->DoorplateMode;
    device.ToneSelect = reply->ToneSelect;
    device.ToneVolume = reply->ToneVolume;
    device.DateMode = reply->DateMode;
    device.TimeMode = reply->TimeMode;
    device.RZ_DCC = reply->RZ_DCC;
    device.WorkingMode = reply->WorkingMode;
    device.Unlockcode1 = reply->Unlockcode1;
    device.Unlockcode2 = reply->Unlockcode2;
    device.InputMode = reply->InputMode;
    device.RoomTableMode = reply->RoomTableMode;
    device.TotalCallCount = reply->TotalCallCount;
    device.SuccCallCount = reply->SuccCallCount;
    device.UnLockCount = reply->UnLockCount;
    device.MRAddr = reply->MRAddr;
    device.Language = reply->Language;
    device.DataChanged = true;
}

namespace {

// A tag as the station pads it (with NULs, say): its text without the control characters,
// which no editor shows and no project file can keep.
QString TagText(const QString &read)
{
    QString text;
    text.reserve(read.size());
    // Drops every character below a blank and DEL, and keeps everything above 0x7F. For example,
    // "Block A" followed by NULs becomes "Block A".
    for (const QChar c : read)
        if (c.unicode() >= u' ' && c.unicode() != 0x7F)
            text.append(c);
    return text;
}

} // namespace

void ReadProjectName(TDeviceLink &link, TDevice_VQL27X &device, TOperationProgress &progress)
{
    progress.SetTip(Text(u"APP_UploadingProjectName"));
    device.ProjectName = TagText(ReadEntry(link, ListType::ProjectName, 0)->ProjectName);
    device.DataChanged = true;
}

void ReadDeviceName(TDeviceLink &link, TDevice_VQL27X &device, TOperationProgress &progress)
{
    progress.SetTip(Text(u"APP_UploadingDeviceName"));
    device.DeviceName = TagText(ReadEntry(link, ListType::DeviceName, 0)->DeviceName);
    device.DataChanged = true;
}

TNameList ReadNameList(TDeviceLink &link, TOperationProgress &progress)
{
    progress.SetTip(NameListTip());
    // Taken once, so every entry in the loop is requested and decoded in the same layout.
    const char paramVer = link.ParamVer();
    const int count = ReadCount(link, ListType::NameList);
    TNameList names;
    names.reserve(size_t(qMax(count, 0)));
    // Name-list entries are numbered from 1, unlike the text lists: a count of 3 requests indexes
    // 1, 2 and 3.
    for (int number = 1; number <= count; ++number) {
        // Checked before each entry. A cancel throws, and the entries read so far are dropped with
        // the local list.
        StopWhenCancelled(progress, QStringLiteral("APP_UploadCancelled"));
        progress.SetTip(FormatText(Text(u"APP_UploadingNameList"), number));
        const std::unique_ptr<TDeviceCmd_36_R> reply = ReadEntry(link, ListType::NameList, number, paramVer);
        try {
            names.push_back(NameListRecord::Decode(reply->NameStr, paramVer));
        } catch (const EConvertError &) {
            // An entry that does not decode in the layout of paramVer fails the whole list.
            throw EOperationFailure(QStringLiteral("APP_NameListEntryUnreadable"));
        }
        progress.Step();
    }
    return names;
}

bool ReadAll(TDeviceLink &link, TDevice_VQL27X &device, TOperationProgress &progress, TUploadResult &result)
{
    // No request is sent and no progress is set when nothing is linked.
    if (!link.DeviceLinked())
        return false;
    // Between the steps the user may stop it: what was read is kept, as after a failure.
    const auto step = [&progress] {
        progress.Step();
        StopWhenCancelled(progress, QStringLiteral("APP_UploadCancelled"));
    };
    progress.SetRange(0, ReadAllProgressMax);
    ReadParams(link, device, progress);
    result.ParamsRead = true;
    step();
    result.Tones = ReadToneList(link);
    step();
    result.Languages = ReadLanguageList(link);
    step();
    ReadAdvParams(link, device, progress);
    // QList::value gives an empty text when ToneSelect lies outside the list, for example index 7
    // of 5 tones. The same holds for Language on the next line.
    device.ToneText = result.Tones->value(device.ToneSelect);
    device.LanguageText = result.Languages->value(device.Language);
    result.AdvParamsRead = true;
    step();
    UpdateAccessInfo(link, device);
    result.AccessRead = true;
    step();
    ReadProjectName(link, device, progress);
    result.ProjectNameRead = true;
    step();
    ReadDeviceName(link, device, progress);
    result.DeviceNameRead = true;
    step();
    TNameList names = ReadNameList(link, progress);
    // The record's list is replaced only after every entry was read, so a failure inside
    // ReadNameList leaves the old list in place.
    device.SetNameList(names);
    result.NameListRead = true;
    // These last two steps check for no cancel: nothing is left to stop. The total is 7 step()
    // calls, one per entry, and these two.
    progress.Step();
    // The page showing the list is the caller's: its step is counted here all the same.
    progress.Step();
    return true;
}
