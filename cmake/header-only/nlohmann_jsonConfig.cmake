# find_package(nlohmann_json) of the "windows" preset: Debian's header-only nlohmann-json
# (nlohmann-json3-dev).
include(${CMAKE_CURRENT_LIST_DIR}/HeaderOnly.cmake)
veltrix_header_only(nlohmann_json::nlohmann_json nlohmann)
