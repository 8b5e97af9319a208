/*
 * Implements the client side of RFC 2217 over a byte stream. Opening builds the first bytes to
 * send, and EscapeData doubles 0xFF in outgoing data. Feed runs a state machine over the server's
 * bytes whose state (FState, FVerb, FSub) survives between calls, so a command split across reads
 * continues where it stopped. Option commands go to Negotiate, which answers using four per-option
 * flag arrays. A closed subnegotiation goes to EndSubnegotiation, which records the server's
 * answers to the four line settings that SettingsSettled and RefusedSettings then read.
 */
#include "bus/telnetcomport.h"

#include <QStringList>

using namespace Telnet;

namespace {
constexpr quint8 DataBits = 8;

// Writes the three bytes IAC, verb, option.
void AppendCommand(QByteArray &out, quint8 verb, quint8 option)
{
    out.append(char(IAC));
    out.append(char(verb));
    out.append(char(option));
}

// IAC SB COM-PORT <command> <value, 0xFF doubled> IAC SE
QByteArray ComPortCommand(quint8 command, const QByteArray &value)
{
    QByteArray out;
    out.append(char(IAC));
    out.append(char(SB));
    out.append(char(OptComPort));
    out.append(char(command));
    out.append(TTelnetComPortCodec::EscapeData(value));
    out.append(char(IAC));
    out.append(char(SE));
    return out;
}

// Most significant byte first: 9600 (0x00002580) gives 00 00 25 80.
QByteArray BigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// The index is the server's reply code minus ServerOffset minus SetBaudRate, so this order must
// match codes 101 to 104.
const char *const SettingNames[TTelnetComPortCodec::SettingCount] = {"baud rate", "data bits", "parity", "stop bits"};
}

TTelnetComPortCodec::TTelnetComPortCodec(quint32 baud) : FBaud(baud)
{
    // These mark the requests Opening sends as already asked, so the server's agreeing reply is
    // not answered again and the negotiation does not loop.
    FOursAsked[OptBinary] = true;
    FOursAsked[OptComPort] = true;
    FTheirsAsked[OptBinary] = true;
}

QByteArray TTelnetComPortCodec::Opening() const
{
    QByteArray out;
    AppendCommand(out, WILL, OptBinary);
    AppendCommand(out, DO, OptBinary);
    AppendCommand(out, WILL, OptComPort);
    // A server that has not yet agreed to the option is asked all the same: it keeps the
    // commands until it has (and one that refuses drops them).
    out += ComPortCommand(SetBaudRate, BigEndian32(FBaud));
    out += ComPortCommand(SetDataSize, QByteArray(1, char(DataBits)));
    out += ComPortCommand(SetParity, QByteArray(1, char(ParityNone)));
    out += ComPortCommand(SetStopSize, QByteArray(1, char(OneStopBit)));
    return out;
}

QByteArray TTelnetComPortCodec::EscapeData(const QByteArray &bytes)
{
    // Data without 0xFF is returned unchanged; {0x01, 0xFF} becomes {0x01, 0xFF, 0xFF}.
    if (!bytes.contains(char(IAC)))
        return bytes;
    QByteArray out;
    out.reserve(bytes.size() + bytes.count(char(IAC)));
    for (const char c : bytes) {
        out.append(c);
        if (quint8(c) == IAC)
            out.append(c);
    }
    return out;
}

bool TTelnetComPortCodec::WeOffer(quint8 option)
{
    // Suppress Go Ahead is not offered in Opening, but it is agreed to when the server asks for
    // it.
    return option == OptBinary || option == OptComPort || option == OptSuppressGoAhead;
}

bool TTelnetComPortCodec::WeAccept(quint8 option)
{
    // The server's echo is refused: it would send our own frames back to us.
    return option == OptBinary || option == OptSuppressGoAhead;
}

void TTelnetComPortCodec::Feed(const char *bytes, qsizetype count, QByteArray &data, QByteArray &reply)
{
    for (qsizetype i = 0; i < count; ++i) {
        const quint8 byte = quint8(bytes[i]);
        switch (FState) {
        case TState::Data:
            if (byte == IAC)
                FState = TState::Iac;
            else
                data.append(char(byte));
            break;
        case TState::Iac:
            if (byte == IAC) {
                data.append(char(IAC));
                FState = TState::Data;
            } else if (byte >= WILL) {
                FVerb = byte;
                FState = TState::Negotiation;
            } else if (byte == SB) {
                FSub.clear();
                FSubOverlong = false;
                FState = TState::Subnegotiation;
            } else {
                // NOP, GA, a stray SE and the like carry nothing for us.
                FState = TState::Data;
            }
            break;
        case TState::Negotiation:
            Negotiate(FVerb, byte, reply);
            FState = TState::Data;
            break;
        case TState::Subnegotiation:
            if (byte == IAC) {
                FState = TState::SubnegotiationIac;
            } else if (FSub.size() < MaxSubnegotiation) {
                FSub.append(char(byte));
            } else {
                FSubOverlong = true;
            }
            break;
        case TState::SubnegotiationIac:
            if (byte == IAC) {
                if (FSub.size() < MaxSubnegotiation)
                    FSub.append(char(IAC));
                else
                    FSubOverlong = true;
                FState = TState::Subnegotiation;
            } else if (byte == SE) {
                EndSubnegotiation();
                FState = TState::Data;
            } else {
                // A server that never closed its subnegotiation: it is dropped and the
                // command read as one after IAC.
                FState = TState::Iac;
                // Stepping back one byte lets the loop's ++i feed this same byte to the Iac state.
                // For example, IAC SB ... IAC WILL x is read as a WILL x negotiation.
                --i;
            }
            break;
        }
    }
}

void TTelnetComPortCodec::Negotiate(quint8 verb, quint8 option, QByteArray &reply)
{
    // An option already in the requested state gets no reply, and an unsupported one gets a
    // refusal. Each answer clears the matching asked flag, so a later repeat of the same request
    // is answered as the server's own request.
    switch (verb) {
    case DO:
        if (!WeOffer(option)) {
            AppendCommand(reply, WONT, option);
        } else if (!FOurs[option]) {
            FOurs[option] = true;
            if (!FOursAsked[option])
                AppendCommand(reply, WILL, option);
        }
        FOursAsked[option] = false;
        break;
    case DONT:
        if (FOurs[option]) {
            FOurs[option] = false;
            AppendCommand(reply, WONT, option);
        }
        FOursAsked[option] = false;
        // A refused COM port option makes SettingsSettled true at once, so no answer to the line
        // settings is awaited.
        if (option == OptComPort)
            FComPortRefused = true;
        break;
    case WILL:
        if (!WeAccept(option)) {
            AppendCommand(reply, DONT, option);
        } else if (!FTheirs[option]) {
            FTheirs[option] = true;
            if (!FTheirsAsked[option])
                AppendCommand(reply, DO, option);
        }
        FTheirsAsked[option] = false;
        break;
    // Feed passes only 0xFB to 0xFE here, so only WONT reaches this branch.
    default: // WONT
        if (FTheirs[option]) {
            FTheirs[option] = false;
            AppendCommand(reply, DONT, option);
        }
        FTheirsAsked[option] = false;
        break;
    }
}

void TTelnetComPortCodec::EndSubnegotiation()
{
    // FSub holds the option, the command and the value, with doubled IAC already undone, so fewer
    // than three bytes carries no setting.
    if (FSubOverlong || FSub.size() < 3 || quint8(FSub.at(0)) != OptComPort)
        return;
    // Server codes 101 to 104 map to 0 to 3; for example, 101 - 100 - 1 = 0 is the baud rate. Any
    // other command falls outside and is ignored.
    const int setting = int(quint8(FSub.at(1))) - ServerOffset - SetBaudRate;
    if (setting < 0 || setting >= SettingCount)
        return;
    const QByteArray value = FSub.mid(2);
    const quint32 wanted[SettingCount] = {FBaud, DataBits, ParityNone, OneStopBit};
    quint32 answered = 0;
    // The baud rate must come as four big-endian bytes and the others as one. A value of the wrong
    // size is ignored, so that setting stays Asked.
    if (setting == 0) {
        if (value.size() != 4)
            return;
        for (const char c : value)
            answered = (answered << 8) | quint8(c);
    } else {
        if (value.size() != 1)
            return;
        answered = quint8(value.at(0));
    }
    FAnswered[size_t(setting)] = answered;
    // A later answer for the same setting replaces the earlier one.
    FSettings[size_t(setting)] = answered == wanted[setting] ? TSetting::Taken : TSetting::Refused;
}

bool TTelnetComPortCodec::SettingsSettled() const
{
    if (FComPortRefused)
        return true;
    for (const TSetting setting : FSettings)
        if (setting == TSetting::Asked)
            return false;
    return true;
}

QString TTelnetComPortCodec::RefusedSettings() const
{
    // Once the option is refused, the per-setting results are not reported.
    if (FComPortRefused)
        return QStringLiteral("the server does not let the line be set");
    const quint32 wanted[SettingCount] = {FBaud, DataBits, ParityNone, OneStopBit};
    QStringList refused;
    for (int i = 0; i < SettingCount; ++i)
        if (FSettings[size_t(i)] == TSetting::Refused)
            refused << QStringLiteral("%1 %2 instead of %3")
                           .arg(QLatin1String(SettingNames[i]))
                           .arg(FAnswered[size_t(i)])
                           .arg(wanted[i]);
    return refused.join(QStringLiteral(", "));
}
