/*
 * Sends requests to sway over its Unix socket and reads the JSON answers, blocking the caller
 * meanwhile. Both public requests go through Ask, which opens a connection for a single message
 * and closes it again, so nothing is kept between calls. A failure on the way, from an unset
 * socket path to a reply without the magic, comes back as an empty optional, which the callers
 * turn into false or nothing.
 */
#include "SwayIpc.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace
{
constexpr std::uint32_t RunCommand = 0;
constexpr std::uint32_t GetWorkspaces = 1;
constexpr char Magic[] = "i3-ipc";
// The terminating zero is not sent: 7 bytes less 1 leaves 6.
constexpr std::size_t MagicSize = sizeof Magic - 1;
constexpr int Patience = 500; // ms, for each read or write

// A stream socket may take or give fewer bytes than asked, so this goes on until all of size is
// moved, or fails. A 14-byte header arriving as 6 bytes and then 8 takes two rounds, each with its
// own wait of up to Patience.
bool Transfer(int fd, char* data, std::size_t size, bool writing)
{
    while (size > 0) {
        pollfd ready{fd, short(writing ? POLLOUT : POLLIN), 0};
        if (poll(&ready, 1, Patience) != 1)
            return false;
        // MSG_NOSIGNAL turns a connection closed by the other side into an error here instead of a
        // SIGPIPE that would end the process. A read of 0 bytes is the end of the stream and fails
        // too.
        const ssize_t done = writing ? send(fd, data, size, MSG_NOSIGNAL) : read(fd, data, size);
        if (done <= 0)
            return false;
        data += done;
        size -= std::size_t(done);
    }
    return true;
}

// One message to sway and its answer (a JSON text); nothing where sway cannot be asked.
std::optional<QByteArray> Ask(std::uint32_t Type, const QByteArray& Payload)
{
    const QByteArray path = qgetenv("SWAYSOCK");
    sockaddr_un address{};
    // A path must be shorter than sun_path, so that a zero from the initialisation remains after
    // it as the terminator.
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> answer;
    // The header: the magic, then the payload's length and the message's type, in the
    // machine's own byte order.
    std::array<char, MagicSize + 8> header{};
    std::memcpy(header.data(), Magic, MagicSize);
    const auto length = std::uint32_t(Payload.size());
    std::memcpy(header.data() + MagicSize, &length, 4);
    std::memcpy(header.data() + MagicSize + 4, &Type, 4);
    QByteArray message = QByteArray(header.data(), int(header.size())) + Payload;
    // The steps run in this order and stop at the first failure. The header buffer can take the
    // reply's header because message holds its own copy of the request.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        Transfer(fd, message.data(), std::size_t(message.size()), true) &&
        Transfer(fd, header.data(), header.size(), false) &&
        std::memcmp(header.data(), Magic, MagicSize) == 0) {
        std::uint32_t size = 0;
        std::memcpy(&size, header.data() + MagicSize, 4);
        QByteArray body(int(size), '\0');
        if (size < (1U << 24) && Transfer(fd, body.data(), size, false))
            answer = body;
    }
    close(fd);
    return answer;
}
} // namespace

bool OnSwayXWayland()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsSet("SWAYSOCK") &&
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

bool SwayMoveWindow(unsigned long Window, QPoint Place)
{
    // Window 42 and Place (10, 20) give "[id=42] move absolute position 10 20".
    const QByteArray command = "[id=" + QByteArray::number(qulonglong(Window)) + "] move absolute position " +
                               QByteArray::number(Place.x()) + " " + QByteArray::number(Place.y());
    const std::optional<QByteArray> answer = Ask(RunCommand, command);
    if (!answer)
        return false;
    // The answer is an array with a result for each command, and one was sent. Text that is not
    // JSON gives an empty array, hence false.
    const QJsonArray results = QJsonDocument::fromJson(*answer).array();
    return !results.isEmpty() && results.first().toObject().value(QStringLiteral("success")).toBool();
}

std::optional<QRect> SwayUsableArea(const QRect& Monitor)
{
    const std::optional<QByteArray> answer = Ask(GetWorkspaces, {});
    if (!answer)
        return std::nullopt;
    for (const QJsonValue& value : QJsonDocument::fromJson(*answer).array()) {
        const QJsonObject workspace = value.toObject();
        if (!workspace.value(QStringLiteral("visible")).toBool())
            continue;
        const QJsonObject r = workspace.value(QStringLiteral("rect")).toObject();
        const QRect area(r.value(QStringLiteral("x")).toInt(), r.value(QStringLiteral("y")).toInt(),
                         r.value(QStringLiteral("width")).toInt(), r.value(QStringLiteral("height")).toInt());
        // The centre decides which output a workspace is on. For a Monitor of 1920x1080 at (0, 0),
        // an area of 1920x1050 at (0, 30) has its centre at (959, 554) and matches.
        if (Monitor.contains(area.center()))
            return area & Monitor;
    }
    return std::nullopt;
}
