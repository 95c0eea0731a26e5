# Warnings for our own targets only; third-party code keeps its own settings.
function(vx_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
