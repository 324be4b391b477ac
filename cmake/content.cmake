find_package(Python3 REQUIRED COMPONENTS Interpreter)

# A target that turns a folder of content sources into what the game reads. The tool itself knows what is up to date, so
# the target is due at every build; tools/setup.sh knows it by its comment, and hides Ninja's line for it. The tool has
# the terminal, so that its one line about work to do shows before that work, not after it.
function(torvi_add_content target source output)
    add_custom_target(${target}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/build_content.py ${source} ${output}
        COMMENT "Bringing ${target} up to date"
        USES_TERMINAL
        VERBATIM)
endfunction()
