# Packages made by CPack from the install rules: on Linux a Debian package
# (cpack -G DEB, the default), on Windows a zip of the program and its
# how-to-play text.
set(TESSALINE_PACKAGE_MAINTAINER "The Tessaline developers <tessaline-developers@example.org>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")

set(CPACK_PACKAGE_NAME tessaline)
set(CPACK_PACKAGE_VENDOR "The Tessaline developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "detective text adventure on a PC-style text screen")
set(CPACK_PACKAGE_CONTACT ${TESSALINE_PACKAGE_MAINTAINER})
set(CPACK_STRIP_FILES ON)
# Directories the packages create are 755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME tessaline-${PROJECT_VERSION}-windows)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tessaline_<version>_<arch>.deb
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TESSALINE_PACKAGE_MAINTAINER})
  # The shared libraries the program links decide the dependencies.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The long description under the summary line; CPack indents it for the
  # control file and turns the empty line into a paragraph break.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ormsgrave, Episode Eleven. You are a private detective called to the Walsh
manor: the family vault is empty, and you have thirty minutes to find out
who emptied it.

Explore the manor, take and examine what you find, question the butler and
the family, and present your evidence before the clock runs out. Commands
are typed words such as NORTH, LOOK or TALK TO BUTLER, on an 80 x 25 text
screen in sixteen colours drawn in a window of its own.")
endif()

include(CPack)
