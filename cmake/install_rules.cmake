# What `cmake --install` puts where. On Linux the layout is Debian's for
# games: the program in games/, its menu entry, icons, man page and AppStream
# metainfo under share/. On Windows everything sits in one folder: the
# program and a how-to-play text.
if(WIN32)
  install(TARGETS tessaline RUNTIME DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/windows/how-to-play.txt DESTINATION .)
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
