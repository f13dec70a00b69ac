# The score file's pass phrase as a build setting: refused at configure time unless it is 33
# letters and digits, the rule the run-time variable is held to. Anything else would reach a
# C string literal, or seal score files with a phrase no later build could be given.
# Run as a script (cmake -DEG_PUBLIC_KEY=... -P PublicKey.cmake) it checks that one value.
function(eg_check_public_key value)
  string(LENGTH "${value}" length)
  if(NOT length EQUAL 33 OR NOT value MATCHES "^[A-Za-z0-9]+$")
    # The value itself is not echoed: it is a secret of the release line.
    message(FATAL_ERROR "EG_PUBLIC_KEY must be exactly 33 letters and digits (A-Z, a-z, 0-9), "
                        "with no other characters; the value given has ${length} characters")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  eg_check_public_key("${EG_PUBLIC_KEY}")
endif()
