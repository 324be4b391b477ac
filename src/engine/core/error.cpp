/*
 * Throws the current exception again to sort it by type, so it must be called while one is being
 * handled; otherwise the bare `throw` ends the program.
 */
#include "engine/core/error.h"

#include "engine/core/log.h"

namespace engine {

void ReportCurrentException(std::string_view place) {
    try {
        throw;
    } catch (const FatalError&) {
        throw;
    } catch (const ContentError& error) {
        // Tests and marks the fault in one step.
        if (error.fault && std::exchange(error.fault->told, true)) return;
        LogError("{}: {}", place, error.what());
    } catch (const std::exception& error) {
        LogError("{}: {}", place, error.what());
    } catch (...) {
        LogError("{}: unknown exception", place);
    }
}

}  // namespace engine
