/*
 * Plays the server's side of loopback connections from within the test's own thread. Every wait
 * goes through the driver's `WaitForPeer` with a condition that makes non-blocking socket calls,
 * so the client's frames run on in between. `PeerListener` accepts a `PeerConnection`, which
 * gathers incoming bytes in a buffer that the reading methods consume from the front. `HttpCall`
 * builds on both: it parses one request on construction, and `Reply` answers it and closes.
 */
#include "support/loopback.h"

#include <cerrno>
#include <sstream>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/text.h"

namespace support {

PeerConnection::~PeerConnection() {
    Poll();  // unread bytes would turn the close into a reset
    close(descriptor_);
}

void PeerConnection::Poll() {
    char block[1 << 16];
    ssize_t count = 0;
    while ((count = recv(descriptor_, block, sizeof block, MSG_DONTWAIT)) > 0) received_.append(block, count);
    // The loop ends on zero, which is an orderly close, or on an error. EAGAIN means just that
    // nothing has arrived yet; another error counts as an end as well. Once set, the flag stays.
    ended_ |= count == 0 || errno != EAGAIN;
}

std::string PeerConnection::Read(std::size_t count) {
    // The comma runs `Poll` before the size is compared, so each check sees the newest bytes.
    driver_.WaitForPeer(fmt::format("{} bytes from the client", count),
                        [&] { return Poll(), received_.size() >= count; });
    const std::string bytes = received_.substr(0, count);
    received_.erase(0, count);
    return bytes;
}

std::string PeerConnection::ReadThrough(std::string_view mark) {
    driver_.WaitForPeer("a mark from the client", [&] { return Poll(), engine::Contains(received_, mark); });
    // What follows the mark stays in the buffer for the next read.
    return Read(received_.find(mark) + mark.size());
}

std::string PeerConnection::ReadToEnd() {
    driver_.WaitForPeer("the client to close", [&] { return Poll(), ended_; });
    return Read(received_.size());
}

void PeerConnection::Write(std::string_view bytes) {
    driver_.WaitForPeer("the client to read", [&] {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process.
        const ssize_t count = send(descriptor_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        // A full send buffer means trying again after a frame. Any other error ends the wait, and
        // the rest is dropped.
        if (count < 0) return errno != EAGAIN;
        bytes.remove_prefix(count);
        return bytes.empty();
    });
}

void PeerConnection::Trickle(std::string_view bytes) {
    for (const char& byte : bytes) {
        Write({&byte, 1});
        // False on the first check and true on the second, which lets the client run between two
        // bytes.
        driver_.WaitForPeer("a frame", [waited = false]() mutable { return std::exchange(waited, true); });
    }
}

std::chrono::duration<double> PeerConnection::Drip(std::string_view bytes, std::size_t piece,
                                                   std::chrono::milliseconds pause) {
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    driver_.WaitForPeer("the client to take the drip", [&] {
        Poll();
        if (ended_ || bytes.empty()) return true;
        if (std::chrono::steady_clock::now() < next) return false;
        const ssize_t count =
            send(descriptor_, bytes.data(), std::min(piece, bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count < 0) return errno != EAGAIN;
        bytes.remove_prefix(count);
        // Counted from the planned time, not from now, so that late frames do not stretch the
        // whole. With pauses of 250 ms, 10000 bytes in pieces of 4096 go out as three sends at 0,
        // 250 and 500 ms, if each is taken in full.
        next += pause;
        return bytes.empty();
    });
    return std::chrono::steady_clock::now() - start;
}

PeerListener::PeerListener(Driver& driver, bool listens)
    : driver_(driver), descriptor_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The port is left at zero, which lets the system choose; `getsockname` then reads the choice
    // back into `address`.
    if (bind(descriptor_, generic, size) != 0 || getsockname(descriptor_, generic, &size) != 0 ||
        (listens && listen(descriptor_, SOMAXCONN) != 0)) {
        throw std::runtime_error("cannot open a loopback port");
    }
    port_ = ntohs(address.sin_port);
}

PeerListener::~PeerListener() {
    close(descriptor_);
}

bool PeerListener::HasCaller() const {
    // A timeout of zero makes this a mere look: it returns at once and leaves the caller queued
    // for `Accept`.
    pollfd waiting{descriptor_, POLLIN, 0};
    return poll(&waiting, 1, 0) > 0;
}

std::unique_ptr<PeerConnection> PeerListener::Accept() {
    driver_.WaitForPeer("the client to connect", [this] { return HasCaller(); });
    const int connection = accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC);
    // Without this, small writes could be held back and merged, which would spoil the timing of
    // `Trickle` and `Drip`.
    const int on = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return std::make_unique<PeerConnection>(driver_, connection);
}

bool PeerListener::StaysQuiet() {
    constexpr int kFrames = 30;
    driver_.WaitForPeer("some frames", [left = kFrames]() mutable { return left-- == 0; });
    return !HasCaller();
}

HttpCall::HttpCall(PeerListener& listener) : connection(listener.Accept()) {
    std::istringstream head(connection->ReadThrough("\r\n\r\n"));
    head >> method >> target;
    // The first line read is the rest of the request line, such as " HTTP/1.1", which has no colon
    // and is skipped like the blank line at the end.
    for (std::string line; std::getline(head, line);) {
        const std::size_t colon = line.find(':');
        if (colon != line.npos) headers[engine::ToLower(line.substr(0, colon))] = engine::Trim(line.substr(colon + 1));
    }
    // Without a content length the body stays empty.
    if (headers.contains("content-length")) body = connection->Read(engine::ParseInt(headers["content-length"]));
}

void HttpCall::Reply(std::string_view content, std::string_view headerLines, int status) {
    connection->Write(fmt::format("HTTP/1.1 {} Status\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}", status,
                                  content.size(), headerLines, content));
    // Closing marks the end of the reply, so a call can be answered only once.
    connection.reset();
}

std::string Hex(std::string_view digits) {
    std::istringstream stream{std::string(digits)};
    std::string bytes;
    for (int byte = 0; stream >> std::hex >> byte;) bytes += static_cast<char>(byte);
    return bytes;
}

}  // namespace support
