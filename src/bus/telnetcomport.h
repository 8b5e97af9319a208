#pragma once
// The Telnet side of a network serial server with COM port control (RFC 2217): what the
// tool sends first (the option offers and the line settings), the data bytes with 0xFF
// doubled, and the reading of the server's stream: data bytes passed on, Telnet commands
// taken out, the server's negotiation answered, its answers to the line settings kept.
// No socket here: the network port feeds it what it receives and sends what it returns.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

namespace Telnet {
constexpr quint8 IAC = 0xFF;
constexpr quint8 DONT = 0xFE;
constexpr quint8 DO = 0xFD;
constexpr quint8 WONT = 0xFC;
constexpr quint8 WILL = 0xFB;
constexpr quint8 SB = 0xFA;
constexpr quint8 SE = 0xF0;

constexpr quint8 OptBinary = 0;
constexpr quint8 OptSuppressGoAhead = 3;
constexpr quint8 OptComPort = 44;

// COM port control commands from the client; the server answers with the code + 100.
constexpr quint8 SetBaudRate = 1;
constexpr quint8 SetDataSize = 2;
constexpr quint8 SetParity = 3;
constexpr quint8 SetStopSize = 4;
constexpr quint8 ServerOffset = 100;

constexpr quint8 ParityNone = 1;
constexpr quint8 OneStopBit = 1;
}

class TTelnetComPortCodec
{
public:
    // Where the server stands on one line setting.
    enum class TSetting { Asked, Taken, Refused };
    // The line settings in the order they are asked: baud rate, data bits, parity, stop bits.
    static constexpr int SettingCount = 4;

    // A server's subnegotiation longer than this is read to its end but not kept.
    static constexpr qsizetype MaxSubnegotiation = 64;

    // The line the tool asks for: baud bits/s, 8 data bits, no parity, one stop bit.
    explicit TTelnetComPortCodec(quint32 baud);

    // What the client sends on connecting: it offers binary transmission both ways and the
    // COM port option, and asks for the line settings.
    QByteArray Opening() const;

    // Data bytes for the server: every 0xFF doubled.
    static QByteArray EscapeData(const QByteArray &bytes);

    // Reads bytes from the server: data bytes are appended to data, what the server must be
    // answered is appended to reply. Any bytes, split anywhere, read the same as in one piece.
    void Feed(const char *bytes, qsizetype count, QByteArray &data, QByteArray &reply);
    void Feed(const QByteArray &bytes, QByteArray &data, QByteArray &reply)
    {
        Feed(bytes.constData(), bytes.size(), data, reply);
    }

    // The server has refused the COM port option (its line is then its own).
    bool ComPortRefused() const { return FComPortRefused; }
    // Every line setting is answered (or the option refused): nothing more is awaited.
    bool SettingsSettled() const;
    // The settings the server did not take, in words ("baud rate 9600 instead of 9615");
    // empty while none is refused.
    QString RefusedSettings() const;

private:
    enum class TState { Data, Iac, Negotiation, Subnegotiation, SubnegotiationIac };

    void Negotiate(quint8 verb, quint8 option, QByteArray &reply);
    void EndSubnegotiation();
    static bool WeOffer(quint8 option);
    static bool WeAccept(quint8 option);

    quint32 FBaud;
    TState FState = TState::Data;
    quint8 FVerb = 0;
    QByteArray FSub;
    bool FSubOverlong = false;
    // Per option: enabled on our side (WILL) and on the server's side (DO), and whether our
    // own request for it is still unanswered.
    std::array<bool, 256> FOurs{};
    std::array<bool, 256> FOursAsked{};
    std::array<bool, 256> FTheirs{};
    std::array<bool, 256> FTheirsAsked{};
    bool FComPortRefused = false;
    std::array<TSetting, SettingCount> FSettings{TSetting::Asked, TSetting::Asked, TSetting::Asked, TSetting::Asked};
    std::array<quint32, SettingCount> FAnswered{};
};
