# A header-only library of the build machine (Debian's /usr/include) for a cross build: its own
# directory alone is put on the include path, never /usr/include, whose C library headers are
# the build machine's.
function(veltrix_header_only target directory)
    if(TARGET ${target})
        return()
    endif()
    set(staged ${CMAKE_BINARY_DIR}/header-only)
    file(MAKE_DIRECTORY ${staged})
    if(NOT EXISTS ${staged}/${directory})
        file(CREATE_LINK /usr/include/${directory} ${staged}/${directory} SYMBOLIC)
    endif()
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${staged})
endfunction()
