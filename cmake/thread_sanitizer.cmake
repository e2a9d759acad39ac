# The tests that start threads, built with ThreadSanitizer (the "tsan" preset): page downloads,
# the legacy login, log lines from other threads, posts to the game thread, the sign-in
# backends and the address opener. Only these tests and what they link are compiled, so the
# build stays a small part of the whole: the runtime layer, and the game files named below.
# Files are named without their folder and found wherever they live under src/ and tests/.

set(TSAN_TEST_FILES
  log_test platform_test
  legacy_login_test page_download_test sign_in_test url_opener_test version_check_test)
set(TSAN_GAME_FILES
  character_protocol communication game_services page_download service_settings service_text
  socket_deadline url_opener utf8_text version_check title_version_check version_page
  language_file language_manager localization_text)

# The one file NAME.cpp under DIR (the browser's own forms under web/ aside), into VAR.
function(formicary_find_source var dir name)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/${name}.cpp)
  list(FILTER found EXCLUDE REGEX "/web/")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the ThreadSanitizer build needs one ${name}.cpp under ${dir}/, "
      "found ${count}; update cmake/thread_sanitizer.cmake")
  endif()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

set(tsan_tests)
foreach(name ${TSAN_TEST_FILES})
  formicary_find_source(path tests ${name})
  list(APPEND tsan_tests ${path})
endforeach()
set(tsan_game)
foreach(name ${TSAN_GAME_FILES})
  formicary_find_source(path src ${name})
  list(APPEND tsan_game ${path})
endforeach()

# A test that starts a thread itself, or through a test header that does, must be in the list.
file(GLOB_RECURSE test_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/*.h)
set(thread_start "std::(thread|jthread|async)([^:_a-zA-Z0-9]|$)")
set(threaded_headers)
foreach(file ${test_files})
  file(STRINGS ${file} starts REGEX ${thread_start})
  if(starts AND file MATCHES "\\.h$")
    get_filename_component(header ${file} NAME)
    list(APPEND threaded_headers ${header})
  endif()
endforeach()
foreach(file ${test_files})
  if(NOT file MATCHES "\\.cpp$" OR file IN_LIST tsan_tests)
    continue()
  endif()
  file(STRINGS ${file} starts REGEX ${thread_start})
  foreach(header ${threaded_headers})
    file(STRINGS ${file} includes REGEX "#include \"([^\"]*/)?${header}\"")
    list(APPEND starts ${includes})
  endforeach()
  if(starts)
    message(FATAL_ERROR "${file} starts threads but is not in the ThreadSanitizer build; "
      "add it to TSAN_TEST_FILES in cmake/thread_sanitizer.cmake")
  endif()
endforeach()

add_library(formicary_tsan_game STATIC ${tsan_game})
target_link_libraries(formicary_tsan_game PUBLIC formicary_engine pugixml::pugixml PkgConfig::CURL)
# The same build settings as the game library (version, addresses of outside services).
target_compile_definitions(formicary_tsan_game PUBLIC
  $<TARGET_PROPERTY:formicary_game,COMPILE_DEFINITIONS>)

enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(formicary_tsan_tests ${tsan_tests})
target_include_directories(formicary_tsan_tests PRIVATE tests)
target_link_libraries(formicary_tsan_tests PRIVATE formicary_tsan_game GTest::gtest GTest::gmock
  GTest::gtest_main)
target_compile_definitions(formicary_tsan_tests PRIVATE FORMICARY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
gtest_discover_tests(formicary_tsan_tests TEST_PREFIX "tsan." DISCOVERY_TIMEOUT 60
  PROPERTIES TIMEOUT 300)
