# Warnings on our own code; third-party headers come in as SYSTEM includes.
# -Wrestrict is off: g++ 12 reports false overlaps inside std::string at -O3.
# Warnings are errors in CI and developer builds (EG_WERROR=ON, as scripts/test.sh sets it);
# a user's or distributor's build goes on when a newer compiler finds a new warning.
option(EG_WERROR "Treat warnings as errors on the project's own code" OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(EG_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wno-restrict)
else()
  # clang (the fuzz targets, the browser build) names its local-shadow warning differently
  # and has no -Wrestrict.
  set(EG_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
endif()
function(eg_warnings target)
  target_compile_options(${target} PRIVATE ${EG_WARNING_FLAGS})
  if(EG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
