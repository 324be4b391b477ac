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
    // The handler, and the browser that it may leave running, get no descriptor of the game's but the standard three:
    // not the lock on the data folder, nor the log, the store or a connection to a server.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int failure = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t handler = 0;
    if (!failure) failure = posix_spawnp(&handler, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure) throw Error("cannot start {}: {}", program, std::generic_category().message(failure));
    handlers_.push_back(handler);
}

void AddressOpener::Reap() {
    std::erase_if(handlers_, [](pid_t handler) { return waitpid(handler, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
