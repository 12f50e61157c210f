# What `cmake --install` puts where, and the packages CPack makes of it: for Windows a zip that a
# player unpacks into one folder, elsewhere a tarball and a Debian package in the usual layout.
# Every program in vellumar_programs is installed, with its manual page man/<program>.1.

set(CPACK_PACKAGE_NAME vellumar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Vellumar developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "converts Creatures 1 object files (.cob) and sprite files into the Creatures 2 formats")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Vellumar converts an object file made for Creatures 1 into an object file\n"
       "that the Creatures 2 object injector accepts. It keeps the object's scripts,\n"
       "its name and its picture (recoloured for Creatures 2's 16-bit colours),\n"
       "names the image file it is given, and can take the remove script from a\n"
       "Creatures 1 remover file. Its second program, vellumar-sprite, converts the\n"
       "object's Creatures 1 sprite file into that image file. Its third,\n"
       "vellumar-port, does it all in one step: one Creatures 2 object that carries\n"
       "the sprite files and sounds its scripts use. The page vellumar.html ports\n"
       "and converts the same way in a web browser.")

# The page vellumar.html, built by the `web` preset, when a build is given its path: beside the
# programs in the Windows zip, in share/vellumar/ elsewhere.
set(VELLUMAR_PAGE "" CACHE FILEPATH "A built vellumar.html to install with the programs")
if(VELLUMAR_PAGE AND NOT EXISTS ${VELLUMAR_PAGE})
  message(FATAL_ERROR "VELLUMAR_PAGE names no file: ${VELLUMAR_PAGE}")
endif()

set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The packages land in the build folder, however cpack is started.
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})

if(WIN32)
  # The player's guide and the licence as text files with Windows line ends, beside the programs.
  configure_file(packaging/README-windows.txt README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS ${vellumar_programs} RUNTIME DESTINATION .)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
  if(VELLUMAR_PAGE)
    install(FILES ${VELLUMAR_PAGE} DESTINATION .)
  endif()

  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)  # Windows makes a folder for the unpacked files
else()
  include(GNUInstallDirs)
  install(TARGETS ${vellumar_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  foreach(program IN LISTS vellumar_programs)
    install(FILES man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vellumar)
  if(VELLUMAR_PAGE)
    install(FILES ${VELLUMAR_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/vellumar)
  endif()

  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the Vellumar developers")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
