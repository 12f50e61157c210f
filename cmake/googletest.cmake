# Makes GoogleTest available to the tests as GTest::gtest_main and sets
# vellumar_googletest_found. A native build uses the installed GoogleTest; a cross build compiles
# it for the target platform from its sources.

if(CMAKE_CROSSCOMPILING)
  set(VELLUMAR_GOOGLETEST_SOURCE /usr/src/googletest/googletest CACHE PATH
      "GoogleTest sources, built for cross-compiled unit tests")
  if(EXISTS ${VELLUMAR_GOOGLETEST_SOURCE}/CMakeLists.txt)
    add_subdirectory(${VELLUMAR_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest
                     EXCLUDE_FROM_ALL)
    # The project's warning flags are meant for the project's own code.
    set_property(TARGET gtest gtest_main PROPERTY COMPILE_OPTIONS "")
    if(NOT TARGET GTest::gtest_main)  # GoogleTest 1.11 and later name it so themselves
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
    set(vellumar_googletest_found TRUE)
  else()
    set(vellumar_googletest_found FALSE)
  endif()
else()
  find_package(GTest QUIET)
  set(vellumar_googletest_found ${GTest_FOUND})
endif()
