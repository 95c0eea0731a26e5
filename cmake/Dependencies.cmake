# Third-party code: Boost headers, SQLite and GoogleTest. None of it is kept in the repository;
# scripts/setup installs or fetches it.

# Boost.Date_Time and LexicalCast, header-only. MinGW must see Boost and nothing else of the
# host's /usr/include, so the cross build gets a folder that holds a single "boost" link.
add_library(vx_boost INTERFACE)
if(CMAKE_CROSSCOMPILING)
    set(_vx_boost_dir "${CMAKE_BINARY_DIR}/boost-include")
    if(NOT EXISTS "${_vx_boost_dir}/boost")
        file(MAKE_DIRECTORY "${_vx_boost_dir}")
        file(CREATE_LINK /usr/include/boost "${_vx_boost_dir}/boost" SYMBOLIC)
    endif()
    target_include_directories(vx_boost SYSTEM INTERFACE "${_vx_boost_dir}")
endif()

# SQLite: Debian's library natively; the official amalgamation, compiled here, for Windows.
if(CMAKE_CROSSCOMPILING)
    set(VX_SQLITE_AMALGAMATION "${CMAKE_SOURCE_DIR}/build/deps/sqlite" CACHE PATH
        "Folder holding sqlite3.c and sqlite3.h (scripts/setup fills it)")
    if(NOT EXISTS "${VX_SQLITE_AMALGAMATION}/sqlite3.c")
        message(FATAL_ERROR "No SQLite amalgamation in ${VX_SQLITE_AMALGAMATION}: run scripts/setup")
    endif()
    add_library(vx_sqlite3 STATIC "${VX_SQLITE_AMALGAMATION}/sqlite3.c")
    target_include_directories(vx_sqlite3 SYSTEM PUBLIC "${VX_SQLITE_AMALGAMATION}")
    target_compile_definitions(vx_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
    target_compile_options(vx_sqlite3 PRIVATE -w)
    add_library(SQLite::SQLite3 ALIAS vx_sqlite3)
else()
    find_package(SQLite3 REQUIRED)
endif()

# GoogleTest from Debian's sources, built with the tree's own compiler and sanitizer flags.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

if(CMAKE_CROSSCOMPILING)
    # One self-contained Vexlog.exe: the C++ runtime and winpthread are linked in.
    add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
endif()
