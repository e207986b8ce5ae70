# Registers a GoogleTest program with CTest: timer_add_gtests(target prefix).
#
# Built for this machine, each of its tests is a CTest test of its own. Cross-built, the
# program runs under Wine, where every start costs a tenth of a second and, now and then, fails
# inside Wine itself: there the whole program is one CTest test, started once, and its output
# names each test that ran and each that failed.
include(GoogleTest)
function(timer_add_gtests target prefix)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${prefix} COMMAND ${target})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${prefix}.")
  endif()
endfunction()
