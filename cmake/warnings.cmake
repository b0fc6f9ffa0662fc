# Our own code builds with every warning as an error; generated Qt code is left alone.
function(kds_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
    # Under the sanitizers' instrumentation GCC's flow analysis reports members of Qt's containers
    # as maybe uninitialised where they are not; there it stays a warning.
    if(KDS_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
    endif()
endfunction()
