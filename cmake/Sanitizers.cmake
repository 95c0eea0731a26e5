# Native sanitizer builds. They apply to everything in the tree, third-party code included, so
# that containers crossing library boundaries are instrumented alike.
if(VX_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(VX_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT VX_SANITIZE STREQUAL "")
    message(FATAL_ERROR "VX_SANITIZE must be empty, 'address' or 'thread'")
endif()
