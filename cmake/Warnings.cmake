# Warnings are errors on our own code; third-party headers come in as SYSTEM includes.
# -Wrestrict is off: g++ 12 reports false overlaps inside std::string at -O3.
function(eg_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                                           -Wnon-virtual-dtor -Wno-restrict -Werror)
endfunction()
