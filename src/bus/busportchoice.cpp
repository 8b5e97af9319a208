#include "bus/busportchoice.h"

#include <QRegularExpression>

namespace {
constexpr int MaxComPort = 255;
// Longest host name DNS allows.
constexpr qsizetype MaxHostLength = 253;

std::optional<int> ComNumber(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(?:COM)?([0-9]{1,3})$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int number = match.captured(1).toInt();
    if (number < 1 || number > MaxComPort)
        return std::nullopt;
    return number;
}

bool HostUsable(const QString &host)
{
    if (host.isEmpty() || host.size() > MaxHostLength)
        return false;
    // Letters, digits, dots, hyphens and the colons of an IPv6 address; nothing a resolver
    // would take for something else.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9.:_-]+$"));
    return form.match(host).hasMatch();
}

std::optional<TBusPortChoice> NetworkPort(TBusPortKind kind, const QString &address)
{
    static const QRegularExpression form(QStringLiteral("^(?:\\[([^\\]]*)\\]|([^:\\[\\]]*)):([0-9]{1,5})$"));
    const QRegularExpressionMatch match = form.match(address);
    if (!match.hasMatch())
        return std::nullopt;
    const QString host = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
    const int port = match.captured(3).toInt();
    if (!HostUsable(host) || port < 1 || port > 65535)
        return std::nullopt;
    return NetworkPortChoice(kind, host, quint16(port));
}
}

TBusPortChoice NetworkPortChoice(TBusPortKind kind, const QString &host, quint16 port)
{
    TBusPortChoice choice;
    choice.Kind = kind;
    choice.Host = host;
    choice.TcpPort = port;
    return choice;
}

std::optional<TBusPortChoice> ParseBusPort(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (const std::optional<int> number = ComNumber(trimmed))
        return ComPortChoice(*number);
    if (trimmed.startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive))
        return NetworkPort(TBusPortKind::Tcp, trimmed.mid(6));
    if (trimmed.startsWith(QLatin1String("rfc2217://"), Qt::CaseInsensitive))
        return NetworkPort(TBusPortKind::Rfc2217, trimmed.mid(10));
    if (trimmed.startsWith(u'/') && trimmed.size() > 1) {
        TBusPortChoice choice;
        choice.Kind = TBusPortKind::DevicePath;
        choice.DevicePath = trimmed;
        return choice;
    }
    return std::nullopt;
}

QString BusPortText(const TBusPortChoice &choice)
{
    switch (choice.Kind) {
    case TBusPortKind::ComNumber:
        return QStringLiteral("COM%1").arg(choice.ComPort);
    case TBusPortKind::DevicePath:
        return choice.DevicePath;
    case TBusPortKind::Tcp:
    case TBusPortKind::Rfc2217:
        break;
    }
    const QString host = choice.Host.contains(u':') ? u'[' + choice.Host + u']' : choice.Host;
    const QString scheme = choice.Kind == TBusPortKind::Tcp ? QStringLiteral("tcp://") : QStringLiteral("rfc2217://");
    return scheme + host + u':' + QString::number(choice.TcpPort);
}
