#pragma once
// Network serial servers on the loopback address in front of a pseudo-terminal, for the
// network port's tests: socat for a raw TCP stream, ser2net for Telnet with COM port
// control. Each listens on 127.0.0.1 only and is stopped by the test (or with it).

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace LoopbackServer {
// A port nothing listens on now (the system's choice for a moment's listener).
inline quint16 FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Something listens on 127.0.0.1:port (binding it fails).
inline bool Listening(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool taken = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 && errno == EADDRINUSE;
    ::close(fd);
    return taken;
}

enum class TKind { RawTcp, Rfc2217 };

class TServer
{
public:
    explicit TServer(TKind kind) : FKind(kind) {}
    ~TServer() { Stop(); }

    // The program this kind of server needs, or empty when it is not installed.
    QString Program() const
    {
        const QString name = FKind == TKind::RawTcp ? QStringLiteral("socat") : QStringLiteral("ser2net");
        return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                      QStringLiteral("/sbin"), QStringLiteral("/bin")});
    }

    // Serves device on 127.0.0.1:port; waits until it listens (false when it did not).
    bool Start(const QString &device, quint16 port)
    {
        Stop();
        FPort = port;
        QStringList arguments;
        if (FKind == TKind::RawTcp) {
            // One connection, then socat ends: a restart is a new server.
            arguments << QStringLiteral("TCP-LISTEN:%1,bind=127.0.0.1,reuseaddr,nodelay").arg(port)
                      << QStringLiteral("FILE:%1,raw,echo=0").arg(device);
        } else {
            const QString config = QDir(FFolder.path()).filePath(QStringLiteral("ser2net.yaml"));
            QFile file(config);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write(QStringLiteral("connection: &bus\n"
                                      "  accepter: telnet(rfc2217),tcp(nodelay=true),127.0.0.1,%1\n"
                                      "  connector: serialdev,%2,9600n81,local\n"
                                      "  options:\n"
                                      "    kickolduser: true\n"
                                      // Bytes from the station go on at once, not
                                      // gathered for two characters' time.
                                      "    chardelay: false\n")
                           .arg(port)
                           .arg(device)
                           .toUtf8());
            file.close();
            arguments << QStringLiteral("-n") << QStringLiteral("-d") << QStringLiteral("-c") << config
                      << QStringLiteral("-P") << QDir(FFolder.path()).filePath(QStringLiteral("ser2net.pid"));
        }
        FProcess.setProcessChannelMode(QProcess::MergedChannels);
        FProcess.start(Program(), arguments);
        if (!FProcess.waitForStarted(5000))
            return false;
        QElapsedTimer timer;
        timer.start();
        while (!Listening(port) && timer.elapsed() < 5000 && FProcess.state() == QProcess::Running)
            QThread::msleep(10);
        return Listening(port);
    }

    // Ends the server at once, as a crashed or switched-off one: its connection drops.
    void Stop()
    {
        if (FProcess.state() == QProcess::NotRunning)
            return;
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }

    quint16 Port() const { return FPort; }
    QString Output() { return QString::fromLocal8Bit(FProcess.readAll()); }

private:
    TKind FKind;
    QTemporaryDir FFolder;
    QProcess FProcess;
    quint16 FPort = 0;
};
} // namespace LoopbackServer
