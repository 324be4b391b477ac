/*
 * Runs TCP connections on one socket thread and reports back to the main thread. Connecting,
 * sending and receiving are posted to the link, which starts the asynchronous operation and, where
 * there is a deadline, a timer beside it. The handlers hold the link and the memory in use, so
 * both last until the operation ends, even if the socket object goes first. A timer that runs out
 * closes the socket, which makes the pending operations end with an error. Each outcome passes
 * through `Report` and the hand-over function to its completion.
 */
#include "engine/net/tcp_socket.h"

#include <limits>
#include <thread>
#include <utility>

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include "engine/core/error.h"
#include "engine/core/shared.h"
#include "engine/net/limits.h"

namespace engine {

using asio::ip::tcp;
using Time = std::chrono::steady_clock::time_point;

/// The socket thread. Sockets keep its context alive, but the thread ends with the shared state, while whatever it
/// hands completions to is still there.
class TcpSocket::Loop {
public:
    static std::shared_ptr<Loop> Current() { return Shared<Runner>().loop; }

    asio::io_context context;

private:
    struct Runner {
        ~Runner() {
            // `stop` makes `run` return even with operations pending, and the join must come
            // before the context can go.
            loop->context.stop();
            thread.join();
        }

        std::shared_ptr<Loop> loop = std::make_shared<Loop>();
        std::thread thread{[&context = loop->context] {
            // Without the guard `run` would return as soon as no operation is pending, and later
            // ones would never run.
            const auto keepRunning = asio::make_work_guard(context);
            context.run();
        }};
    };
};

/// What the operations in flight share. Its methods run on the socket thread.
class TcpSocket::Link : public std::enable_shared_from_this<Link> {
public:
    /// Main thread only.
    struct Status {
        bool connected = false;
        bool closed = false;
    };

    Link(asio::io_context& context, HandOver handOver)
        : socket_(context),
          resolver_(context),
          sendTimer_(context),
          receiveTimer_(context),
          handOver_(std::move(handOver)) {}

    void Connect(const std::string& host, int port, Completion completion, Time deadline) {
        // One deadline covers both the name lookup and the connect. The receive timer is free for
        // it, as nothing is received before the connection stands.
        CloseAt(receiveTimer_, deadline);
        resolver_.async_resolve(tcp::v4(), host, std::to_string(port), tcp::resolver::numeric_service,
                                [self = shared_from_this(), completion = std::move(completion)](
                                    std::error_code error, const tcp::resolver::results_type& found) mutable {
                                    // A lookup may have succeeded just before `Close`, and
                                    // connecting then would open the socket again. The report is
                                    // no success even without an error, since either `timedOut_`
                                    // or `status->closed` is set.
                                    if (error || self->closed_) return self->EndConnect(std::move(completion), error);
                                    self->ConnectToAny(found, std::move(completion));
                                });
    }

    void Send(std::shared_ptr<const std::string> bytes, std::size_t offset, Completion completion, Time deadline) {
        const asio::const_buffer rest = asio::buffer(*bytes) + offset;
        socket_.async_write_some(rest, Watch(sendTimer_, deadline, bytes, std::move(completion)));
    }

    void Receive(std::shared_ptr<StreamBuffer> buffer, Completion completion, Deadline deadline) {
        const asio::mutable_buffer room = asio::buffer(buffer->buff) + buffer->wptr;
        socket_.async_read_some(room, Watch(receiveTimer_, deadline, buffer, std::move(completion)));
    }

    void ReceiveBy(Deadline deadline) { SetClock(receiveTimer_, deadline); }

    void Close() {
        // May run twice, from a timer and from the destructor. Pending operations are cancelled,
        // but their handlers still run and report.
        closed_ = true;
        resolver_.cancel();
        std::error_code ignored;
        socket_.close(ignored);
    }

    const std::shared_ptr<Status> status = std::make_shared<Status>();

private:
    void ConnectToAny(const tcp::resolver::results_type& endpoints, Completion completion) {
        asio::async_connect(socket_, endpoints,
                            [self = shared_from_this(), completion = std::move(completion)](
                                std::error_code error, const tcp::endpoint&) mutable {
                                std::error_code ignored;
                                self->socket_.set_option(tcp::no_delay(true), ignored);
                                self->EndConnect(std::move(completion), error);
                            });
    }

    void EndConnect(Completion completion, std::error_code error) {
        // This cancels the wait. Should its handler already be queued, it finds an expiry in the
        // future and does nothing.
        receiveTimer_.expires_at(asio::steady_timer::time_point::max());
        // Closing by the timer ends the operation as cancelled, so the real cause is put in its
        // place.
        Report(std::move(completion), timedOut_ ? asio::error::timed_out : error);
    }

    /// Starts the clock of a send or a receive, and gives its handler, which keeps the memory alive until then.
    std::function<void(std::error_code, std::size_t)> Watch(asio::steady_timer& timer, Deadline deadline,
                                                            std::shared_ptr<const void> memory, Completion completion) {
        SetClock(timer, deadline);
        return [self = shared_from_this(), &timer, memory, completion = std::move(completion)](
                   std::error_code error, std::size_t bytes) mutable {
            timer.expires_at(asio::steady_timer::time_point::max());
            self->Report(std::move(completion), self->timedOut_ ? asio::error::timed_out : error, bytes);
        };
    }

    /// Without a deadline, whatever the timer had is dropped.
    void SetClock(asio::steady_timer& timer, Deadline deadline) {
        if (deadline) return CloseAt(timer, *deadline);
        timer.expires_at(asio::steady_timer::time_point::max());
    }

    void CloseAt(asio::steady_timer& timer, asio::steady_timer::time_point deadline) {
        // A new expiry cancels the wait before it, so a timer has one live wait. A deadline
        // already past fires at once.
        timer.expires_at(deadline);
        timer.async_wait([self = shared_from_this(), &timer](std::error_code error) {
            // Progress at the last moment has moved the expiry.
            if (error || timer.expiry() > std::chrono::steady_clock::now()) return;
            self->timedOut_ = true;
            self->Close();
        });
    }

    /// The completion is moved all the way, so that what it holds is released on the main thread.
    void Report(Completion completion, std::error_code error, std::size_t bytes = 0) {
        Outcome outcome{.bytes = bytes};
        if (error)
            outcome = {error == asio::error::eof ? Outcome::Kind::Ended : Outcome::Kind::Failed, 0, error.message()};
        handOver_([status = status, completion = std::move(completion), outcome] {
            // Read when this runs on the main thread, so an operation that succeeded is still
            // reported as abandoned if the socket has gone since.
            if (status->closed) return completion({Outcome::Kind::Abandoned, 0, "The socket was closed"});
            status->connected = outcome.Succeeded();
            completion(outcome);
        });
    }

    tcp::socket socket_;
    tcp::resolver resolver_;
    asio::steady_timer sendTimer_;
    asio::steady_timer receiveTimer_;
    HandOver handOver_;
    bool closed_ = false;
    // Stays set: once one timer has run out, the other operation in flight is reported as timed
    // out too.
    bool timedOut_ = false;
};

TcpSocket::TcpSocket(HandOver handOver)
    : loop_(Loop::Current()), link_(std::make_shared<Link>(loop_->context, std::move(handOver))) {}

TcpSocket::~TcpSocket() {
    // Set here at once, so that reports already handed over turn into `Abandoned`. Closing itself
    // belongs to the socket thread and is posted.
    link_->status->closed = true;
    asio::post(loop_->context, [link = std::move(link_)] { link->Close(); });
}

bool TcpSocket::IsConnected() const {
    return link_->status->connected;
}

void TcpSocket::Connect(const std::string& host, int port, Completion completion) {
    // 0 and 65536 are refused. The error is thrown before anything is posted, so no completion
    // follows.
    if (port < 1 || port > std::numeric_limits<std::uint16_t>::max()) throw Error("{} is not a port", port);
    const Time deadline = std::chrono::steady_clock::now() + Shared<NetworkLimits>().patience;
    asio::post(loop_->context, [link = link_, host, port, completion = std::move(completion), deadline]() mutable {
        link->Connect(host, port, std::move(completion), deadline);
    });
}

void TcpSocket::Send(std::shared_ptr<const std::string> bytes, std::size_t offset, Completion completion) {
    // Each call has a patience of its own, so a long message sent in parts is not limited as a
    // whole.
    const Time deadline = std::chrono::steady_clock::now() + Shared<NetworkLimits>().patience;
    asio::post(loop_->context, [link = link_, bytes, offset, completion = std::move(completion), deadline]() mutable {
        link->Send(std::move(bytes), offset, std::move(completion), deadline);
    });
}

void TcpSocket::Receive(std::shared_ptr<StreamBuffer> buffer, Completion completion, Deadline deadline) {
    // The socket thread writes into the buffer, so the main thread must leave its contents alone
    // until the report.
    asio::post(loop_->context, [link = link_, buffer, completion = std::move(completion), deadline]() mutable {
        link->Receive(std::move(buffer), std::move(completion), deadline);
    });
}

void TcpSocket::ReceiveBy(Deadline deadline) {
    // Posts run in order, so this reaches the link after the receive posted before it.
    asio::post(loop_->context, [link = link_, deadline] { link->ReceiveBy(deadline); });
}

}  // namespace engine
