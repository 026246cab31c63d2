# One static library per layer: every .cpp and .h of the layer's folder belongs to it (with
# RECURSE, also those of its subfolders, for a layer split into rooms).
function(quorvik_layer name)
  cmake_parse_arguments(ARG "RECURSE" "" "LINK" ${ARGN})
  set(glob GLOB)
  if(ARG_RECURSE)
    set(glob GLOB_RECURSE)
  endif()
  file(${glob} sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(${glob} cpp_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(cpp_sources)
    add_library(quorvik_${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A layer still without sources is an interface library, so the layers above link as usual.
    add_library(quorvik_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(quorvik_${name} ${scope} ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(quorvik_${name} ${scope} ${ARG_LINK})
  target_compile_definitions(quorvik_${name} ${scope} QT_NO_FOREACH QT_DISABLE_DEPRECATED_BEFORE=0x060000)
endfunction()

# One test program per layer: every test_*.cpp of the folder.
function(quorvik_layer_tests name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(tests_${name} ${sources})
  set_target_properties(tests_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUORVIK_OUTPUT_DIR})
  target_link_libraries(tests_${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock)
  gtest_discover_tests(tests_${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUORVIK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
