#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "support/driver.h"

// Peers on real loopback sockets, written straight on the system's calls. They have no threads: a test plays the
// server's part step by step, and the game's frames go on while it waits.
namespace support {

/// The server's end of one connection, closed with this object.
class PeerConnection {
public:
    PeerConnection(Driver& driver, int descriptor) : driver_(driver), descriptor_(descriptor) {}
    ~PeerConnection();
    PeerConnection(const PeerConnection&) = delete;
    PeerConnection& operator=(const PeerConnection&) = delete;

    std::string Read(std::size_t count);
    /// Up to and including the mark.
    std::string ReadThrough(std::string_view mark);
    /// Waits until the client has closed, and gives what was left unread.
    std::string ReadToEnd();
    /// Gives up silently when the client has closed.
    void Write(std::string_view bytes);
    /// One byte a frame.
    void Trickle(std::string_view bytes);
    /// A piece of that size at a time, the pauses apart in real time, as the frames go on. Gives how long it took to
    /// write them all, or until the client closed.
    std::chrono::duration<double> Drip(std::string_view bytes, std::size_t piece, std::chrono::milliseconds pause);

private:
    void Poll();

    Driver& driver_;
    int descriptor_;
    std::string received_;
    bool ended_ = false;
};

/// A port that the system chose.
class PeerListener {
public:
    /// A port that does not listen stays reserved, and refuses every connection.
    explicit PeerListener(Driver& driver, bool listens = true);
    ~PeerListener();
    PeerListener(const PeerListener&) = delete;
    PeerListener& operator=(const PeerListener&) = delete;

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    std::unique_ptr<PeerConnection> Accept();
    /// Runs a few frames in real time, and tells whether nobody has called.
    bool StaysQuiet();

private:
    bool HasCaller() const;

    Driver& driver_;
    int descriptor_;
    int port_ = 0;
};

/// An HTTP request that waits for its answer.
struct HttpCall {
    /// Waits for the next request.
    explicit HttpCall(PeerListener& listener);

    /// `headerLines` each end with "\r\n".
    void Reply(std::string_view content, std::string_view headerLines = {}, int status = 200);

    std::unique_ptr<PeerConnection> connection;
    std::string method, target, body;
    std::map<std::string, std::string> headers;  ///< by lower-case name
};

/// A way for a peer to send a reply of 60 KB, for a client whose patience is a second: a burst at once, then the rest
/// in pieces a quarter of a second apart.
struct DripCase {
    std::string_view what;
    std::size_t burst;
    std::size_t piece;
    bool completes;
};
inline constexpr std::chrono::milliseconds kDripPause{250};
inline constexpr DripCase kDripCases[] = {
    {"longer in all than the patience, but faster than the least rate", 0, 4096, true},
    {"every piece within the patience of the last, the whole far too slow", 0, 2, false},
    {"a fast start that has earned twenty seconds, then a drip", 40000, 2, false},
};

/// The bytes of a text such as "1c 00 ff".
std::string Hex(std::string_view digits);

}  // namespace support
