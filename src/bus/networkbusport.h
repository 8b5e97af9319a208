#pragma once
// A network serial server as the bus port: a TCP connection to the address the user chose,
// carrying the bus bytes raw (tcp://) or inside Telnet with COM port control (rfc2217://,
// see TTelnetComPortCodec). Blocking calls on the bus thread, as the serial port's; frames
// go out at once (no Nagle delay). A connection the server closes or the network drops is
// a lost port. Nothing here listens.

#include "bus/busport.h"
#include "bus/busportchoice.h"
#include "bus/telnetcomport.h"

#include <QByteArray>

#include <atomic>
#include <memory>

class TNetworkBusPort : public TBusPort
{
public:
    // Longest wait for the server to take the connection.
    static constexpr int ConnectWaitMs = 3000;
    // Longest wait for a Telnet server's answers to the line settings after connecting.
    static constexpr int SettingsWaitMs = 1000;
    // Sent data the server has not acknowledged for this long means the connection is gone.
    static constexpr int UnacknowledgedLimitMs = 5000;

    // choice is a Tcp or Rfc2217 port; baud is the line speed asked of a Telnet server.
    // wake, when given, cuts a connection attempt short (a stop request, a placed command).
    TNetworkBusPort(const TBusPortChoice &choice, quint32 baud, TWakeSignal *wake = nullptr);
    ~TNetworkBusPort() override;
    TNetworkBusPort(const TNetworkBusPort &) = delete;
    TNetworkBusPort &operator=(const TNetworkBusPort &) = delete;

    // Takes effect at the next Open.
    void SetBaud(quint32 baud) { FBaud = baud; }

    bool Open() override;
    void Close() override;
    bool Opened() const override { return FOpened; }
    bool WaitForInput(int timeoutMs, TWakeSignal *wake) override;
    bool PutString(const QByteArray &bytes) override;
    int BytesWaiting() override;
    bool ReadByte(quint8 &byte, int timeoutMs) override;

    TComPortTarget Target() const override;
    TPortFailure LastFailure() const override { return FLastFailure; }
    QString LastErrorText() const override { return FLastErrorText; }

private:
    // Connects to one of the host's addresses within what is left of the connect wait.
    bool Connect();
    // Waits for the socket to be writable (connected) at most timeoutMs; -1 on a wake.
    int WaitConnected(int fd, int timeoutMs);
    void Fail(TPortFailure failure, const QString &text);
    // Takes what the socket holds (at most one read); false when the connection is gone.
    bool Receive();
    // Waits at most timeoutMs for data bytes (Telnet commands alone do not count).
    bool WaitForData(int timeoutMs, TWakeSignal *wake);
    bool SendRaw(const QByteArray &bytes);
    void AwaitLineSettings();

    const TBusPortChoice FChoice;
    quint32 FBaud;
    TWakeSignal *const FConnectWake;
    int FSocket = -1;
    std::atomic<bool> FOpened{false};
    std::unique_ptr<TTelnetComPortCodec> FTelnet;
    // Data bytes received and not yet read, from FInPos on.
    QByteArray FIn;
    qsizetype FInPos = 0;
    TPortFailure FLastFailure = TPortFailure::None;
    QString FLastErrorText;
};
