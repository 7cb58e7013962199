# find_package(CLI11) of the "windows" preset: Debian's header-only CLI11 (libcli11-dev).
include(${CMAKE_CURRENT_LIST_DIR}/HeaderOnly.cmake)
veltrix_header_only(CLI11::CLI11 CLI)
