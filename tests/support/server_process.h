#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/core/json.h"

namespace support {

/// The real local server, as a child process on ports that the system chose. It is listening once this is constructed,
/// and has ended once this is destroyed. It also ends by itself if the test crashes.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& dataFolder, std::vector<std::string> options);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int HttpPort() const { return httpPort_; }
    int TcpPort() const { return tcpPort_; }

    /// Runs one command of the server's console and waits for its answer. Throws when the server rejects it.
    engine::Json Command(std::string_view line);

private:
    std::string ReadLine();
    void Stop();

    pid_t process_ = 0;
    /// Our end of the server's standard input and output.
    int console_ = -1;
    int httpPort_ = 0;
    int tcpPort_ = 0;
};

}  // namespace support
