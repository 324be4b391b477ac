#include "engine/core/error.h"

#include "engine/core/log.h"

namespace engine {

void ReportCurrentException(std::string_view place) {
    try {
        throw;
    } catch (const FatalError&) {
        throw;
    } catch (const std::exception& error) {
        LogError("{}: {}", place, error.what());
    } catch (...) {
        LogError("{}: unknown exception", place);
    }
}

}  // namespace engine
