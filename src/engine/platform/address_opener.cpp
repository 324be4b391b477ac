#include "engine/platform/address_opener.h"

#include <system_error>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/error.h"

namespace engine {

void AddressOpener::Open(const std::string& address) {
    Reap();
    std::string program = "xdg-open", argument = address;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t handler = 0;
    if (const int failure = posix_spawnp(&handler, program.c_str(), nullptr, nullptr, arguments, environ)) {
        throw Error("cannot start {}: {}", program, std::generic_category().message(failure));
    }
    handlers_.push_back(handler);
}

void AddressOpener::Reap() {
    std::erase_if(handlers_, [](pid_t handler) { return waitpid(handler, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
