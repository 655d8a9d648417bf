# Shared helpers for the project's targets.
include(${CMAKE_CURRENT_LIST_DIR}/TraxoPrecompiled.cmake)

# traxo_add_layer(<name> SOURCES ... DEPENDS ...)
# One static library per layer folder, named traxo_<name>, with the folder on its include path.
function(traxo_add_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(traxo_${name} STATIC ${ARG_SOURCES})
  target_include_directories(traxo_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(traxo_${name} PUBLIC ${ARG_DEPENDS})
  target_compile_definitions(traxo_${name} PUBLIC
    QT_NO_KEYWORDS
    TRAXO_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    TRAXO_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    TRAXO_VERSION_PATCH=${PROJECT_VERSION_PATCH}
    TRAXO_VERSION_TWEAK=${PROJECT_VERSION_TWEAK})
  traxo_precompile_layer(${name} "${ARG_DEPENDS}")
endfunction()

# traxo_add_test(<name> [GUI] SOURCES ... DEPENDS ...)
# A GoogleTest executable registered with ctest. Every test runs headless
# (offscreen platform) and with its settings redirected into a temporary folder,
# so it never touches the user's own. GUI tests get a QApplication.
function(traxo_add_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  if(ARG_GUI)
    set(test_main traxo_testmain_gui)
  else()
    set(test_main traxo_testmain)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} traxo_testsupport ${test_main} GTest::gtest GTest::gmock)
  if(ARG_GUI)
    traxo_precompiled_from(${name} traxo_testpch_gui)
  else()
    traxo_precompiled_from(${name} traxo_testsupport)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TRAXO_STAGE_DIR=${TRAXO_STAGE_DIR};TRAXO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
