# Host tools run by the build are built without the sanitizers of a test tree, which would
# make synthesis several times slower, and optimised in every build type.
include_guard(GLOBAL)
function(eg_host_tool target)
  foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options ${target} ${property})
    if(options)
      list(FILTER options EXCLUDE REGEX "sanitize")
      set_target_properties(${target} PROPERTIES ${property} "${options}")
    endif()
  endforeach()
  target_compile_options(${target} PRIVATE -O2)
  eg_warnings(${target})
endfunction()
