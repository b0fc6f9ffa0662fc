# Our own code builds with every warning as an error; generated Qt code is left alone.
function(kds_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
