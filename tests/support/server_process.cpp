/*
 * Starts the server as a child process and talks to it over a socket pair, one line out and one
 * line back. The constructor returns only after the greeting that names the ports, so a finished
 * object can take commands at once.
 */
#include "support/server_process.h"

#include <cerrno>
#include <cstdio>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/error.h"

namespace support {

ServerProcess::ServerProcess(const std::filesystem::path& dataFolder, std::vector<std::string> options) {
    options.insert(options.begin(), {TORVI_PYTHON, TORVI_SERVER, "--console", "--http-port=0", "--tcp-port=0",
                                     "--data-dir", dataFolder.string()});
    std::vector<char*> arguments;
    // These point into `options`, which must not change until the spawn.
    for (std::string& option : options) arguments.push_back(option.data());
    arguments.push_back(nullptr);

    int ends[2];
    // Close-on-exec keeps our end out of the child, which could otherwise never see its input end.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw engine::Error("cannot make a socket pair");
    console_ = ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO}) posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    if (posix_spawn(&process_, arguments[0], &actions, nullptr, arguments.data(), environ) != 0) process_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, reading would not end when the server does.
    close(ends[1]);

    const std::string greeting = ReadLine();
    if (std::sscanf(greeting.c_str(), "server: listening on http port %d and tcp port %d", &httpPort_, &tcpPort_) !=
        2) {
        // No destructor runs for a constructor that throws.
        Stop();
        throw engine::Error("the local server did not start");
    }
}

ServerProcess::~ServerProcess() {
    Stop();
}

engine::Json ServerProcess::Command(std::string_view line) {
    const std::string text = std::string(line) + '\n';
    // Without the flag, writing to an ended server would kill the test by a signal.
    if (send(console_, text.data(), text.size(), MSG_NOSIGNAL) != std::ssize(text)) {
        throw engine::Error("the local server has ended");
    }
    const std::string answer = ReadLine();
    if (answer.starts_with(R"({"error")")) throw engine::Error("the local server rejected \"{}\": {}", line, answer);
    return engine::Json::Parse(answer);
}

std::string ServerProcess::ReadLine() {
    // The server says nothing unasked, so nothing can follow the line.
    std::string line;
    char chunk[4096];
    while (!line.ends_with('\n')) {
        const ssize_t count = read(console_, chunk, sizeof chunk);
        // A fuzzer's timer interrupts the wait often.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        line.append(chunk, static_cast<std::size_t>(count));
    }
    return line;
}

void ServerProcess::Stop() {
    // Closing comes before waiting, as it is what tells the server to end.
    close(console_);
    while (process_ != 0 && waitpid(process_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace support
