# What `cmake --install` puts where. On Linux the layout is Debian's for
# games: the program in games/, its menu entry, icons, man page and AppStream
# metainfo under share/. On Windows everything sits in one folder: the
# program and a how-to-play text.
if(WIN32)
  # The DLLs the program imports that Windows does not bring (the MinGW
  # runtime, and freeglut or GLEW when they are linked as DLLs) go next to
  # it. They are looked for where the compiler keeps its own runtime and in
  # the toolchain's and prefix paths' bin/ and lib/ folders; one that is
  # found nowhere stops the install, since the zip would not run without it.
  set(dll_folders "")
  foreach(runtime_dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime_dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(dll_folder "${dll_path}" DIRECTORY)
    list(APPEND dll_folders "${dll_folder}")
  endforeach()
  foreach(root ${CMAKE_FIND_ROOT_PATH} ${CMAKE_PREFIX_PATH})
    list(APPEND dll_folders ${root}/bin ${root}/lib)
  endforeach()
  # The program's imports are read with the toolchain's objdump, which also
  # works when the zip is made on Linux.
  install(CODE "
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")
  ")
  install(TARGETS tessaline RUNTIME_DEPENDENCY_SET windows_dlls RUNTIME DESTINATION .)
  install(RUNTIME_DEPENDENCY_SET windows_dlls DESTINATION .
    DIRECTORIES ${dll_folders}
    # Windows' own DLLs (names compared in lower case).
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
      "^(kernel32|user32|gdi32|msvcrt|ucrtbase|opengl32|glu32|winmm|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|ws2_32|imm32|version|setupapi|dwmapi|uxtheme|ntdll|shlwapi|rpcrt4|bcrypt|crypt32|secur32|dbghelp|psapi|hid|cfgmgr32|dxgi|d3d11|xinput1_4|xinput9_1_0)\\.dll$")
  # The how-to-play text with Windows line ends, for Notepad.
  configure_file(${CMAKE_SOURCE_DIR}/dist/windows/how-to-play.txt ${CMAKE_BINARY_DIR}/dist/how-to-play.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/dist/how-to-play.txt DESTINATION .)
  return()
endif()

set(dist_linux ${CMAKE_SOURCE_DIR}/dist/linux)
set(dist_build ${CMAKE_BINARY_DIR}/dist)

install(TARGETS tessaline RUNTIME DESTINATION games)
# The menu entry starts the program by its full path, which is known only
# at install time (cmake --install --prefix, or /usr in the package): the
# entry is written then, just before it is installed.
install(CODE "
  set(games_folder \"\${CMAKE_INSTALL_PREFIX}/games\")
  configure_file(${dist_linux}/tessaline.desktop.in ${dist_build}/tessaline.desktop @ONLY)
")
install(FILES ${dist_build}/tessaline.desktop DESTINATION share/applications)
foreach(size ${theme_icon_sizes})
  install(FILES ${theme_icon_folder}/${size}x${size}/apps/tessaline.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${dist_linux}/org.tessaline.tessaline.metainfo.xml.in
               ${dist_build}/org.tessaline.tessaline.metainfo.xml @ONLY)
install(FILES ${dist_build}/org.tessaline.tessaline.metainfo.xml DESTINATION share/metainfo)

# The man page and the changelog are installed compressed, as Debian wants
# them; gzip -n keeps the archives free of names and times, so that the
# same sources give the same bytes.
configure_file(${dist_linux}/tessaline.6.in ${dist_build}/tessaline.6 @ONLY)
configure_file(${dist_linux}/changelog.in ${dist_build}/changelog @ONLY)
add_custom_command(OUTPUT ${dist_build}/tessaline.6.gz ${dist_build}/changelog.gz
  COMMAND gzip -9 -n -c ${dist_build}/tessaline.6 > ${dist_build}/tessaline.6.gz
  COMMAND gzip -9 -n -c ${dist_build}/changelog > ${dist_build}/changelog.gz
  DEPENDS ${dist_build}/tessaline.6 ${dist_build}/changelog
  COMMENT "Compressing the man page and the changelog")
add_custom_target(compressed_docs ALL DEPENDS ${dist_build}/tessaline.6.gz ${dist_build}/changelog.gz)
install(FILES ${dist_build}/tessaline.6.gz DESTINATION share/man/man6)
install(FILES ${dist_linux}/copyright ${dist_build}/changelog.gz DESTINATION share/doc/tessaline)
