# vx_add_test(name SOURCES ... LIBS ...): one GoogleTest executable.
# Natively every test case is its own CTest entry; under Wine the executable runs whole, since
# each Wine process start costs far more than a native one.
include(GoogleTest)

function(vx_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    vx_warnings(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vx_testsupport GTest::gmock)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES LABELS "wine;${ARG_LABELS}" TIMEOUT 600)
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "native;${ARG_LABELS}")
    endif()
endfunction()
