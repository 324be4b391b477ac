set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Battle arithmetic must give the same result on every processor, so multiplications and additions are never fused.
add_compile_options(-Wall -Wextra -ffp-contract=off)
add_compile_definitions(_GLIBCXX_ASSERTIONS)
if(DEFINED ENV{TORVI_WARNINGS_AS_ERRORS})
    add_compile_options(-Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 sees overlapping copies in plain string concatenation (its bug 105329), and copies beyond any object's
    # size when a short literal is assigned to a string (its bug 105651).
    add_compile_options(-Wno-restrict -Wno-stringop-overflow)
endif()

set(TORVI_SANITIZERS "" CACHE STRING "What to pass to -fsanitize")
if(TORVI_SANITIZERS)
    add_compile_options(-fsanitize=${TORVI_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's instrumentation makes it doubt plain parameters; the build without sanitizers still has this warning.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
    add_link_options(-fsanitize=${TORVI_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD AND NOT CMAKE_CROSSCOMPILING)
    add_link_options(-fuse-ld=mold)
endif()

# Precompiles the library headers that nearly every source of a target reads, and any others that are given.
function(torvi_precompile target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <any> <array> <chrono> <coroutine> <filesystem> <functional> <map> <memory> <optional> <set> <span>
        <string> <unordered_map> <variant> <vector> <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> ${ARGN})
endfunction()
