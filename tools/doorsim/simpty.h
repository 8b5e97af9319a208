#pragma once
// The pseudo-terminal the simulated door station sits on: the master side is the
// station's end of the bus, the slave device is what the PC opens as its serial port.

#include <QString>

namespace DoorSim {

class TSimPty
{
public:
    TSimPty() = default;
    ~TSimPty();
    TSimPty(const TSimPty &) = delete;
    TSimPty &operator=(const TSimPty &) = delete;

    // A new raw pty (closing any previous one); false with ErrorString on failure.
    bool Open();
    // Closing the master hangs up the PC's side.
    void Close();
    bool IsOpen() const { return FMaster >= 0; }
    int MasterFd() const { return FMaster; }
    QString SlavePath() const { return FSlavePath; }
    QString ErrorString() const { return FError; }

private:
    bool Fail(const QString &what);

    int FMaster = -1;
    // Held open by the simulator itself, so that the pty keeps its raw settings and the
    // master does not report a hang-up while the PC has its port closed.
    int FSlave = -1;
    QString FSlavePath;
    QString FError;
};

// Points linkPath at target, replacing an old link atomically; false with error set.
bool PointLink(const QString &linkPath, const QString &target, QString &error);
// Removes linkPath when it is a symbolic link.
void RemoveLink(const QString &linkPath);

}
