#include "engine/platform/address_opener.h"

#include <csignal>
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
    // Nor does it keep the game's indifference to closed pipes, which would keep a handler's pipelines running after
    // their readers have gone.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    if (!failure) failure = posix_spawnattr_setsigdefault(&attributes, &defaults);
    if (!failure) failure = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t handler = 0;
    if (!failure) failure = posix_spawnp(&handler, program.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failure) throw Error("cannot start {}: {}", program, std::generic_category().message(failure));
    handlers_.push_back(handler);
}

void AddressOpener::Reap() {
    std::erase_if(handlers_, [](pid_t handler) { return waitpid(handler, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
