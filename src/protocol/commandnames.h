#pragma once
// Readable names of the command classes. The classes keep their code names (TDeviceCmd_
// plus the command code, S for what the PC sends, R for the device's reply), which the
// command registry and the bus trace go by; these say what each command does.

#include "protocol/devicecmds_access.h"
#include "protocol/devicecmds_diag.h"
#include "protocol/devicecmds_info.h"
#include "protocol/devicecmds_namelist.h"

// Device information and parameters.
using TWriteBasicParamsCmd = TDeviceCmd_30_S;
using TReadDeviceInfoCmd = TDeviceCmd_31_S;
using TDeviceInfoReply = TDeviceCmd_31_R;
using TWriteSerialNumberCmd = TDeviceCmd_32_S;
using TReadModelCmd = TDeviceCmd_37_S;
using TModelReply = TDeviceCmd_37_R;
using TParamVersionCmd = TDeviceCmd_38_S;
using TReadAdvancedParamsCmd = TDeviceCmd_39_S;
using TAdvancedParamsReply = TDeviceCmd_39_R;
using TWriteAdvancedParamsCmd = TDeviceCmd_40_S;

// Name texts, the name list and the call table.
using TWriteNameTextCmd = TDeviceCmd_33_S;
using TReadListCountCmd = TDeviceCmd_34_S;
using TListCountReply = TDeviceCmd_34_R;
using TClearNameListCmd = TDeviceCmd_35_S;
using TReadNameTextCmd = TDeviceCmd_36_S;
using TNameTextReply = TDeviceCmd_36_R;
using TWriteCallTableCmd = TDeviceCmd_82_S;
using TReadCallTableCmd = TDeviceCmd_83_S;
using TCallTableReply = TDeviceCmd_83_R;
using TReadCallTableCountCmd = TDeviceCmd_84_S;
using TCallTableCountReply = TDeviceCmd_84_R;
using TCallTableVersionCmd = TDeviceCmd_85_S;

// Bus trace and monitor checks.
using TStartTraceCmd = TDeviceCmd_90_S;
using TTraceRecordReply = TDeviceCmd_91_R;
using TStopTraceCmd = TDeviceCmd_92_S;
using TEmptyFrame93Cmd = TDeviceCmd_93_S;
using TEmptyFrame94Cmd = TDeviceCmd_94_S;
using TCheckMonitorCmd = TDeviceCmd_95_S;
using TMonitorOnlineReply = TDeviceCmd_95_R;
using TReadMonitorStatesCmd = TDeviceCmd_96_S;
using TMonitorStatesReply = TDeviceCmd_96_R;
using TReadMonitorVoltagesCmd = TDeviceCmd_97_S;
using TMonitorVoltagesReply = TDeviceCmd_97_R;

// Access control.
using TReadAccessInfoCmd = TDeviceCmd_C0_S;
using TAccessInfoReply = TDeviceCmd_C0_R;
using TReadCardFrameCmd = TDeviceCmd_C1_S;
using TCardFrameReply = TDeviceCmd_C1_R;
using TClearAccessDataCmd = TDeviceCmd_C2_S;
using TClearAccessDataReply = TDeviceCmd_C2_R;
using TDeleteCardsCmd = TDeviceCmd_C3_S;
using TDeleteCardsReply = TDeviceCmd_C3_R;
using TWriteCardBatchCmd = TDeviceCmd_C4_S;
using TWriteCardBatchReply = TDeviceCmd_C4_R;
using TSetAddMasterCardCmd = TDeviceCmd_C5_S;
using TSetAddMasterCardReply = TDeviceCmd_C5_R;
using TSetDeleteMasterCardCmd = TDeviceCmd_C6_S;
using TSetDeleteMasterCardReply = TDeviceCmd_C6_R;
using TAddCardsCmd = TDeviceCmd_C7_S;
using TAddCardsReply = TDeviceCmd_C7_R;
using TReadScannedCardCmd = TDeviceCmd_C8_S;
using TScannedCardReply = TDeviceCmd_C8_R;
using TResetCardScanCmd = TDeviceCmd_C9_S;
using TResetCardScanReply = TDeviceCmd_C9_R;
