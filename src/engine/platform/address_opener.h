#pragma once

#include <string>
#include <vector>

namespace engine {

/// Hands a web address to the desktop's default handler, without waiting for it.
class AddressOpener {
public:
    virtual ~AddressOpener() { Reap(); }

    /// The address is the handler's one argument; no shell sees it. Raises an `Error` when the handler cannot start.
    virtual void Open(const std::string& address);

private:
    void Reap();

    std::vector<int> handlers_;  // process ids
};

}  // namespace engine
