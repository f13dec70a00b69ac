# Warnings on our own code; third-party headers come in as SYSTEM includes.
# -Wrestrict is off: g++ 12 reports false overlaps inside std::string at -O3.
# Warnings are errors in CI and developer builds (EG_WERROR=ON, as scripts/test.sh sets it);
# a user's or distributor's build goes on when a newer compiler finds a new warning.
option(EG_WERROR "Treat warnings as errors on the project's own code" OFF)
function(eg_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                                           -Wnon-virtual-dtor -Wno-restrict)
  if(EG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
