#include "bus/networkbusport.h"

#include "bus/wakesignal.h"
#include "core/tickcount.h"
#include "protocol/encodings.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX
namespace {
// Longest wait for the network to take a write; a LAN takes a frame at once.
constexpr int WriteWaitMs = 1000;
constexpr int ReceiveChunk = 4096;

int MsLeft(quint32 start, int totalMs)
{
    return totalMs - int(qMin<quint32>(TickDiff(start), quint32(qMax(0, totalMs))));
}

// poll() that goes on after a signal, with the time left.
int PollFor(pollfd *fds, nfds_t count, int timeoutMs)
{
    const quint32 start = GetTickCount();
    for (;;) {
        const int ready = ::poll(fds, count, MsLeft(start, timeoutMs));
        if (ready >= 0 || errno != EINTR)
            return ready;
    }
}

TPortFailure FailureOfErrno(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return TPortFailure::Refused;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
    case EHOSTDOWN:
        return TPortFailure::NoRoute;
    case ETIMEDOUT:
        return TPortFailure::TimedOut;
    default:
        return TPortFailure::Other;
    }
}

void SetOption(int fd, int level, int name, int value)
{
    ::setsockopt(fd, level, name, &value, sizeof value);
}
}
#endif

TNetworkBusPort::TNetworkBusPort(const TBusPortChoice &choice, quint32 baud, TWakeSignal *wake)
    : FChoice(choice), FBaud(baud), FConnectWake(wake)
{
}

TNetworkBusPort::~TNetworkBusPort()
{
    Close();
}

TComPortTarget TNetworkBusPort::Target() const
{
    return {BusPortText(FChoice), TComPortSource::Network, {}};
}

void TNetworkBusPort::Fail(TPortFailure failure, const QString &text)
{
    FLastFailure = failure;
    FLastErrorText = text;
}

#ifdef Q_OS_UNIX
bool TNetworkBusPort::Open()
{
    if (FOpened)
        return false;
    if (!Connect())
        return false;
    FIn.clear();
    FInPos = 0;
    FOpened = true;
    FLastFailure = TPortFailure::None;
    FLastErrorText.clear();
    if (FChoice.Kind == TBusPortKind::Rfc2217) {
        FTelnet = std::make_unique<TTelnetComPortCodec>(FBaud);
        if (SendRaw(FTelnet->Opening()))
            AwaitLineSettings();
    }
    return FOpened;
}

bool TNetworkBusPort::Connect()
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const QByteArray host = FChoice.Host.toUtf8();
    const QByteArray service = QByteArray::number(FChoice.TcpPort);
    if (const int error = ::getaddrinfo(host.constData(), service.constData(), &hints, &found); error != 0) {
        Fail(TPortFailure::NoRoute, QString::fromLocal8Bit(::gai_strerror(error)));
        return false;
    }
    const quint32 start = GetTickCount();
    int lastError = ETIMEDOUT;
    for (const addrinfo *address = found; address; address = address->ai_next) {
        const int left = MsLeft(start, ConnectWaitMs);
        if (left <= 0)
            break;
        const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                address->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        int error = 0;
        if (::connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS)
                error = WaitConnected(fd, left);
        }
        if (error == 0) {
            ::freeaddrinfo(found);
            // Each frame goes out as it is written; a connection whose data goes
            // unacknowledged is given up instead of being retried for minutes.
            SetOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
            SetOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, UnacknowledgedLimitMs);
            SetOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
            FSocket = fd;
            return true;
        }
        ::close(fd);
        if (error < 0) {
            // Cut short by the wake signal: no verdict about the server.
            ::freeaddrinfo(found);
            return false;
        }
        lastError = error;
    }
    ::freeaddrinfo(found);
    Fail(FailureOfErrno(lastError), QString::fromLocal8Bit(std::strerror(lastError)));
    return false;
}

int TNetworkBusPort::WaitConnected(int fd, int timeoutMs)
{
    pollfd fds[2] = {{fd, POLLOUT, 0}, {FConnectWake ? FConnectWake->PollHandle() : -1, POLLIN, 0}};
    const int ready = PollFor(fds, 2, timeoutMs);
    if (ready < 0)
        return errno;
    if (ready == 0)
        return ETIMEDOUT;
    if (fds[1].revents != 0 && fds[0].revents == 0) {
        FConnectWake->Consume();
        return -1;
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
    return error;
}

void TNetworkBusPort::AwaitLineSettings()
{
    const quint32 start = GetTickCount();
    while (FOpened && !FTelnet->SettingsSettled()) {
        const int left = MsLeft(start, SettingsWaitMs);
        if (left <= 0)
            break;
        pollfd in{FSocket, POLLIN, 0};
        if (PollFor(&in, 1, left) <= 0)
            break;
        Receive();
    }
    if (!FOpened)
        return;
    if (!FTelnet->SettingsSettled())
        Fail(TPortFailure::LineSettingsRefused, QStringLiteral("the server did not answer the line settings"));
    else if (const QString refused = FTelnet->RefusedSettings(); !refused.isEmpty())
        Fail(TPortFailure::LineSettingsRefused, refused);
}

void TNetworkBusPort::Close()
{
    if (FSocket >= 0)
        ::close(FSocket);
    FSocket = -1;
    FOpened = false;
    FTelnet.reset();
    FIn.clear();
    FInPos = 0;
}

bool TNetworkBusPort::Receive()
{
    char buffer[ReceiveChunk];
    const ssize_t count = ::recv(FSocket, buffer, sizeof buffer, MSG_DONTWAIT);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return true;
    if (count <= 0) {
        // Closed by the server, or dropped by the network.
        Close();
        return false;
    }
    if (FInPos > 0 && FInPos == FIn.size()) {
        FIn.clear();
        FInPos = 0;
    }
    if (!FTelnet) {
        FIn.append(buffer, count);
        return true;
    }
    QByteArray reply;
    FTelnet->Feed(buffer, count, FIn, reply);
    return reply.isEmpty() || SendRaw(reply);
}

bool TNetworkBusPort::WaitForData(int timeoutMs, TWakeSignal *wake)
{
    const quint32 start = GetTickCount();
    while (FOpened && FInPos == FIn.size()) {
        pollfd fds[2] = {{FSocket, POLLIN, 0}, {wake ? wake->PollHandle() : -1, POLLIN, 0}};
        const int ready = PollFor(fds, 2, MsLeft(start, qMax(0, timeoutMs)));
        if (ready <= 0)
            return false;
        if (fds[0].revents != 0 && !Receive())
            return false;
        if (fds[1].revents != 0) {
            wake->Consume();
            break;
        }
        if (MsLeft(start, qMax(0, timeoutMs)) <= 0)
            break;
    }
    return FOpened && FInPos < FIn.size();
}

bool TNetworkBusPort::WaitForInput(int timeoutMs, TWakeSignal *wake)
{
    if (!FOpened)
        return false;
    if (FInPos < FIn.size())
        return true;
    return WaitForData(timeoutMs, wake);
}

int TNetworkBusPort::BytesWaiting()
{
    if (!FOpened)
        return 0;
    if (FInPos == FIn.size())
        WaitForData(0, nullptr);
    return int(qMin<qsizetype>(FIn.size() - FInPos, std::numeric_limits<int>::max()));
}

bool TNetworkBusPort::ReadByte(quint8 &byte, int timeoutMs)
{
    if (!WaitForInput(timeoutMs, nullptr))
        return false;
    byte = quint8(FIn.at(FInPos++));
    return true;
}

bool TNetworkBusPort::PutString(const QByteArray &bytes)
{
    if (!FOpened || bytes.isEmpty())
        return true;
    SendRaw(FTelnet ? TTelnetComPortCodec::EscapeData(bytes) : bytes);
    return true;
}

bool TNetworkBusPort::SendRaw(const QByteArray &bytes)
{
    const quint32 start = GetTickCount();
    qsizetype sent = 0;
    while (FOpened && sent < bytes.size()) {
        const ssize_t count = ::send(FSocket, bytes.constData() + sent, size_t(bytes.size() - sent),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            sent += count;
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            pollfd out{FSocket, POLLOUT, 0};
            // A network that takes nothing for a second is as good as gone.
            if (PollFor(&out, 1, MsLeft(start, WriteWaitMs)) > 0)
                continue;
        }
        Close();
        return false;
    }
    return FOpened;
}
#else
// Sockets are used the POSIX way only.
bool TNetworkBusPort::Open()
{
    Fail(TPortFailure::Other, QStringLiteral("network ports are not supported on this system"));
    return false;
}

void TNetworkBusPort::Close()
{
    FOpened = false;
}

bool TNetworkBusPort::WaitForInput(int, TWakeSignal *)
{
    return false;
}

bool TNetworkBusPort::PutString(const QByteArray &)
{
    return true;
}

int TNetworkBusPort::BytesWaiting()
{
    return 0;
}

bool TNetworkBusPort::ReadByte(quint8 &, int)
{
    return false;
}
#endif
