# The game's icon, drawn once by tools/generate_icons.py: its pixels go into
# the game (the window's icon) and its PNG files into the hicolor theme.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(icon_generator ${CMAKE_SOURCE_DIR}/tools/generate_icons.py)
set(window_icon_sizes 16 32 48)
set(theme_icon_sizes 16 32 48 64 128 256)

set(window_icon_source ${CMAKE_BINARY_DIR}/generated/game_icon_pixels.cpp)
add_custom_command(OUTPUT ${window_icon_source}
  COMMAND ${Python3_EXECUTABLE} ${icon_generator} cpp ${window_icon_source} ${window_icon_sizes}
  DEPENDS ${icon_generator}
  COMMENT "Drawing the window's icon" VERBATIM)
target_sources(game PRIVATE ${window_icon_source})

set(theme_icon_folder ${CMAKE_BINARY_DIR}/icons/hicolor)
set(theme_icon_files "")
foreach(size ${theme_icon_sizes})
  list(APPEND theme_icon_files ${theme_icon_folder}/${size}x${size}/apps/tessaline.png)
endforeach()
add_custom_command(OUTPUT ${theme_icon_files}
  COMMAND ${Python3_EXECUTABLE} ${icon_generator} png ${theme_icon_folder} ${theme_icon_sizes}
  DEPENDS ${icon_generator}
  COMMENT "Drawing the icon theme's PNG files" VERBATIM)
add_custom_target(theme_icons ALL DEPENDS ${theme_icon_files})
