#include "protocol/devicecmdmanager.h"
#include "protocol/devicecmds.h"

void RegisterDeviceCmds(TDeviceCmdManager &manager)
{
    const QString S = QStringLiteral("S");
    const QString R = QStringLiteral("R");
    // For each code the send class first, then the reply class.
    manager.Add<TDeviceCmd_30_S>(S, 0x30);
    manager.Add<TDeviceCmd_31_S>(S, 0x31);
    manager.Add<TDeviceCmd_31_R>(R, 0x31);
    manager.Add<TDeviceCmd_32_S>(S, 0x32);
    manager.Add<TDeviceCmd_33_S>(S, 0x33);
    manager.Add<TDeviceCmd_34_S>(S, 0x34);
    manager.Add<TDeviceCmd_34_R>(R, 0x34);
    manager.Add<TDeviceCmd_35_S>(S, 0x35);
    manager.Add<TDeviceCmd_36_S>(S, 0x36);
    manager.Add<TDeviceCmd_36_R>(R, 0x36);
    manager.Add<TDeviceCmd_37_S>(S, 0x37);
    manager.Add<TDeviceCmd_37_R>(R, 0x37);
    manager.Add<TDeviceCmd_38_S>(S, 0x38);
    manager.Add<TDeviceCmd_39_S>(S, 0x39);
    manager.Add<TDeviceCmd_39_R>(R, 0x39);
    manager.Add<TDeviceCmd_40_S>(S, 0x40);
    manager.Add<TDeviceCmd_82_S>(S, 0x82);
    manager.Add<TDeviceCmd_83_S>(S, 0x83);
    manager.Add<TDeviceCmd_83_R>(R, 0x83);
    manager.Add<TDeviceCmd_84_S>(S, 0x84);
    manager.Add<TDeviceCmd_84_R>(R, 0x84);
    manager.Add<TDeviceCmd_85_S>(S, 0x85);
    manager.Add<TDeviceCmd_90_S>(S, 0x90);
    manager.Add<TDeviceCmd_91_R>(R, 0x91);
    manager.Add<TDeviceCmd_92_S>(S, 0x92);
    manager.Add<TDeviceCmd_93_S>(S, 0x93);
    manager.Add<TDeviceCmd_94_S>(S, 0x94);
    manager.Add<TDeviceCmd_95_S>(S, 0x95);
    manager.Add<TDeviceCmd_95_R>(R, 0x95);
    manager.Add<TDeviceCmd_96_S>(S, 0x96);
    manager.Add<TDeviceCmd_96_R>(R, 0x96);
    manager.Add<TDeviceCmd_97_S>(S, 0x97);
    manager.Add<TDeviceCmd_97_R>(R, 0x97);
    manager.Add<TDeviceCmd_C0_S>(S, 0xC0);
    manager.Add<TDeviceCmd_C0_R>(R, 0xC0);
    manager.Add<TDeviceCmd_C1_S>(S, 0xC1);
    manager.Add<TDeviceCmd_C1_R>(R, 0xC1);
    manager.Add<TDeviceCmd_C2_S>(S, 0xC2);
    manager.Add<TDeviceCmd_C2_R>(R, 0xC2);
    manager.Add<TDeviceCmd_C3_S>(S, 0xC3);
    manager.Add<TDeviceCmd_C3_R>(R, 0xC3);
    manager.Add<TDeviceCmd_C4_S>(S, 0xC4);
    manager.Add<TDeviceCmd_C4_R>(R, 0xC4);
    manager.Add<TDeviceCmd_C5_S>(S, 0xC5);
    manager.Add<TDeviceCmd_C5_R>(R, 0xC5);
    manager.Add<TDeviceCmd_C6_S>(S, 0xC6);
    manager.Add<TDeviceCmd_C6_R>(R, 0xC6);
    manager.Add<TDeviceCmd_C7_S>(S, 0xC7);
    manager.Add<TDeviceCmd_C7_R>(R, 0xC7);
    manager.Add<TDeviceCmd_C8_S>(S, 0xC8);
    manager.Add<TDeviceCmd_C8_R>(R, 0xC8);
    manager.Add<TDeviceCmd_C9_S>(S, 0xC9);
    manager.Add<TDeviceCmd_C9_R>(R, 0xC9);
}
