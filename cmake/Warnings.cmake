# Warnings are errors on our own code; third-party headers come in as SYSTEM includes.
function(eg_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                                           -Wnon-virtual-dtor -Werror)
endfunction()
