find_package(Python3 REQUIRED COMPONENTS Interpreter)

# A target that turns a folder of content sources into what the game reads. The tool itself knows what is up to date, so
# the target is due at every build; tools/setup.sh knows it by its comment, and says nothing of a build that has only
# such steps and succeeds.
function(torvi_add_content target source output)
    add_custom_target(${target}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/build_content.py ${source} ${output}
        COMMENT "Bringing ${target} up to date"
        VERBATIM)
endfunction()
