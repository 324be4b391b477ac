find_package(Python3 REQUIRED COMPONENTS Interpreter)

# A target that turns a folder of content sources into what the game reads. The tool itself knows what is up to date.
function(torvi_add_content target source output)
    add_custom_target(${target}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/build_content.py ${source} ${output}
        COMMENT "Building ${target}"
        VERBATIM)
endfunction()
