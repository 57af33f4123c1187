# The browser's platform (Emscripten): runtime/platform/web/ for the page,
# its keys, boxes and threads, drawing on Canvas 2D (runtime/platform/canvas/):
# exact pixels, a whole picture presented in well under a millisecond of the
# main thread (bench/web_figures.sh).

# The operating-system library: the browser's threads, traps, clock, sleeps
# and waits on a word (runtime/platform/web_system/), on Emscripten's C
# library and futexes.
folder_library(platform_web_system runtime/platform/web_system)
target_sources(platform_web_system PRIVATE ${platform_portable_sources})
set(web_system_library ${CMAKE_SOURCE_DIR}/runtime/platform/web_system/web_system_library.js)
target_link_options(platform_web_system INTERFACE "SHELL:--js-library ${web_system_library}")
set_property(TARGET platform_web_system APPEND PROPERTY INTERFACE_LINK_DEPENDS ${web_system_library})

# The window library: the page (runtime/platform/web/) and its drawing.
folder_library(platform_web runtime/platform/web)
set(web_library ${CMAKE_SOURCE_DIR}/runtime/platform/web/web_library.js)
target_link_options(platform_web INTERFACE "SHELL:--js-library ${web_library}")
set_property(TARGET platform_web APPEND PROPERTY INTERFACE_LINK_DEPENDS ${web_library})
set_target_properties(platform_gl PROPERTIES EXCLUDE_FROM_ALL ON)
folder_library(platform_canvas runtime/platform/canvas)
target_link_libraries(platform_web PUBLIC platform_canvas)
set(canvas_library ${CMAKE_SOURCE_DIR}/runtime/platform/canvas/canvas_library.js)
target_link_options(platform_canvas INTERFACE "SHELL:--js-library ${canvas_library}")
set_property(TARGET platform_canvas APPEND PROPERTY INTERFACE_LINK_DEPENDS ${canvas_library})
target_link_libraries(platform_real INTERFACE platform_web platform_web_system)

# The page itself (dist/web/): index.html, its script, style and service worker.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/dist/web/*)
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${CMAKE_BINARY_DIR}/${name} COPYONLY)
endforeach()

# A program as a page's script: <name>.js, <name>.wasm and <name>.worker.js
# beside the page, which loads the script it is asked for (?program=).
# The workers of its threads start with the page, before the program: the
# game has two (program and display), each a worker that loads the script
# and the WebAssembly, so a spare would only slow the start. The test
# programs keep more.
function(web_page_program target)
  set(pool_size 4)
  if(ARGC GREATER 1)
    set(pool_size ${ARGV1})
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE
    -sPTHREAD_POOL_SIZE=${pool_size}
    -sEXIT_RUNTIME=1                 # the process ends: exit code, Module.onExit
    -sENVIRONMENT=web,worker
    -sINITIAL_MEMORY=64MB             # fixed: growing shared memory slows every access from JavaScript
    -sEXPORTED_RUNTIME_METHODS=[UTF8ToString])
endfunction()

# The page's icon, from the icon theme's 32 x 32 picture.
function(web_page_icon)
  set(theme_icon ${CMAKE_BINARY_DIR}/icons/hicolor/32x32/apps/tessaline.png)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon-32.png
    COMMAND ${CMAKE_COMMAND} -E copy ${theme_icon} ${CMAKE_BINARY_DIR}/icon-32.png
    DEPENDS theme_icons ${theme_icon} VERBATIM)
  add_custom_target(web_page_icon ALL DEPENDS ${CMAKE_BINARY_DIR}/icon-32.png)
endfunction()

# The programs of the browser tests (tools/web/test_in_browser.sh builds
# them; tools/web.sh builds only the game): two of the window tests', and
# the platform's contract suite (tests/platform_contract/, as
# add_platform_contract in tests/CMakeLists.txt builds it for the other
# implementations) with GoogleTest built from the sources Debian ships.
function(web_test_programs)
  foreach(program key_echo_program:keys error_dialog_program:errors)
    string(REPLACE ":" ";" parts ${program})
    list(GET parts 0 name)
    list(GET parts 1 folder)
    add_executable(${name} EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/window/${folder}/${name}.cpp)
    link_runtime(${name} platform_real)
    web_page_program(${name})
  endforeach()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(contract ${CMAKE_SOURCE_DIR}/tests/platform_contract)
  add_executable(test_platform_contract EXCLUDE_FROM_ALL
    ${contract}/platform_contract_test.cpp ${contract}/machine_web.cpp)
  target_link_libraries(test_platform_contract PRIVATE platform_real GTest::gtest GTest::gtest_main)
  web_page_program(test_platform_contract)
endfunction()
