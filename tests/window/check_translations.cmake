# The English translation is current and complete: lupdate, run on a copy of the .ts file exactly
# as the update_translations target runs it, changes nothing, and no entry is unfinished or left
# over from a text that is gone.
# Usage: cmake -DLUPDATE=... -DGENERATE_PROJECT=... -DPROJECT_CMAKE=... -DTS_FILE=...
#              -DOPTIONS=... -DWORK_DIR=... -P check_translations.cmake
file(READ "${TS_FILE}" committed)
foreach(mark unfinished vanished obsolete)
    string(FIND "${committed}" "type=\"${mark}\"" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${TS_FILE} has a ${mark} entry: translate it, or update it with "
                            "`cmake --build build/default --target update_translations`")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -DIN_FILE=${PROJECT_CMAKE}
                        -DOUT_FILE=${WORK_DIR}/project.json -P "${GENERATE_PROJECT}"
                COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(name "${TS_FILE}" NAME)
configure_file("${TS_FILE}" "${WORK_DIR}/${name}" COPYONLY)
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(COMMAND "${LUPDATE}" -silent -project ${WORK_DIR}/project.json
                        -ts ${WORK_DIR}/${name} ${options}
                COMMAND_ERROR_IS_FATAL ANY)
file(READ "${WORK_DIR}/${name}" updated)
if(NOT updated STREQUAL committed)
    execute_process(COMMAND diff -u "${TS_FILE}" "${WORK_DIR}/${name}")
    message(FATAL_ERROR "${TS_FILE} is not current (the diff above): run `cmake --build "
                        "build/default --target update_translations` and translate what is new")
endif()
