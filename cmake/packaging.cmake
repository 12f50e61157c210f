# What `cmake --install` puts where, and the packages CPack makes of it: for Windows a zip that a
# player unpacks into one folder, elsewhere a tarball and a Debian package in the usual layout.
# Every program in vellumar_programs is installed, with its manual page man/<program>.1 (compressed
# outside Windows).

# The packages name no working mail address: the project has none. The top-level domain "invalid"
# is reserved never to exist, so mail to it cannot reach anyone by mistake.
set(vellumar_contact "Vellumar developers <developers@vellumar.invalid>")

# Sets `result` to ${PROJECT_BINARY_DIR}/<name of source>.gz, the source compressed as Debian
# wants it (gzip -9n: no name and no time inside, so every build makes the same bytes). Made when
# CMake configures, so that installing needs no build step; a changed source configures again.
function(vellumar_gzip source result)
  find_program(VELLUMAR_GZIP gzip REQUIRED)
  get_filename_component(name ${source} NAME)
  set(compressed ${PROJECT_BINARY_DIR}/${name}.gz)
  execute_process(COMMAND ${VELLUMAR_GZIP} -9nc INPUT_FILE ${PROJECT_SOURCE_DIR}/${source}
                  OUTPUT_FILE ${compressed} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${source}: ${status}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  set(${result} ${compressed} PARENT_SCOPE)
endfunction()

# Sets `result` to the machine-readable copyright file made from packaging/copyright.in and the
# text of LICENSE, whose lines become the continuation lines of the licence field.
function(vellumar_copyright_file result)
  file(READ LICENSE licence_text)
  string(REGEX REPLACE "^MIT License\n\n" "" licence_text "${licence_text}")
  string(STRIP "${licence_text}" licence_text)
  string(REPLACE "\n" "\n " licence_text " ${licence_text}")
  string(REPLACE "\n \n" "\n .\n" licence_text "${licence_text}")
  configure_file(packaging/copyright.in copyright @ONLY)
  set(${result} ${PROJECT_BINARY_DIR}/copyright PARENT_SCOPE)
endfunction()

set(CPACK_PACKAGE_NAME vellumar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Vellumar developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert Creatures 1 objects and sprite files for Creatures 2")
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

# The page vellumar.html goes into every package: beside the programs in the Windows zip, in
# share/vellumar/ elsewhere. VELLUMAR_PAGE names a built one (dist.sh gives it); left empty, the
# `packages` target builds the page with Emscripten in the build folder's page/, or, where
# Emscripten is not installed, stops and says how to give the page or leave it out; OFF leaves it
# out on purpose. So no package lacks the page unless someone asked for that.
set(VELLUMAR_PAGE "" CACHE STRING
    "A built vellumar.html for the packages; empty: built with Emscripten; OFF: none")
find_program(VELLUMAR_EMCC emcc DOC "Emscripten's compiler, which builds the page (OFF: none)")
if(VELLUMAR_PAGE STREQUAL "" AND VELLUMAR_EMCC)
  # Emscripten's CMake files lie beside emcc, in Debian's package and in Emscripten's own layout.
  get_filename_component(emscripten_folder ${VELLUMAR_EMCC} REALPATH)
  get_filename_component(emscripten_folder ${emscripten_folder} DIRECTORY)
  set(page_build ${PROJECT_BINARY_DIR}/page)
  set(node_path "$ENV{NODE_PATH}")
  if(NOT node_path)
    set(node_path /usr/share/nodejs)  # Debian's Emscripten needs it
  endif()
  add_custom_target(
    package_page
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${node_path} ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}
            -B ${page_build} -DVELLUMAR_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_TOOLCHAIN_FILE=${emscripten_folder}/cmake/Modules/Platform/Emscripten.cmake
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${node_path} ${CMAKE_COMMAND} --build ${page_build}
    COMMENT "Building the page for the packages with Emscripten in ${page_build}"
    VERBATIM USES_TERMINAL)
  # Optional for `cmake --install`, which builds nothing; `packages` builds it first.
  set(vellumar_page ${page_build}/vellumar.html OPTIONAL)
elseif(VELLUMAR_PAGE STREQUAL "")
  add_custom_target(
    package_page
    COMMAND ${CMAKE_COMMAND} -E echo
            "The packages need the page vellumar.html, and Emscripten (emcc) is not installed here."
    COMMAND ${CMAKE_COMMAND} -E echo
            "Build it with `cmake --preset web && cmake --build --preset web`, then give it to"
    COMMAND ${CMAKE_COMMAND} -E echo
            "this build: cmake -DVELLUMAR_PAGE=\$PWD/build-web/vellumar.html ${PROJECT_BINARY_DIR}"
    COMMAND ${CMAKE_COMMAND} -E echo
            "or leave the page out on purpose: cmake -DVELLUMAR_PAGE=OFF ${PROJECT_BINARY_DIR}"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
elseif(VELLUMAR_PAGE)
  if(NOT EXISTS ${VELLUMAR_PAGE})
    message(FATAL_ERROR "VELLUMAR_PAGE names no file: ${VELLUMAR_PAGE}")
  endif()
  set(vellumar_page ${VELLUMAR_PAGE})
endif()

set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The packages land in the build folder, however cpack is started.
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})

if(WIN32)
  # The player's guide, the table of messages it points to and the licences (the project's, and
  # that of the script facts in caos/data) as text files with Windows line ends, beside the
  # programs.
  configure_file(packaging/README-windows.txt README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(docs/messages.md MESSAGES.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(THIRD_PARTY THIRD_PARTY.txt @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS ${vellumar_programs} RUNTIME DESTINATION .)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/MESSAGES.txt
                ${PROJECT_BINARY_DIR}/LICENSE.txt ${PROJECT_BINARY_DIR}/THIRD_PARTY.txt
          DESTINATION .)
  if(vellumar_page)
    install(FILES ${vellumar_page} DESTINATION .)
  endif()

  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)  # Windows makes a folder for the unpacked files
else()
  # Debian's layout, which the tarball shares: the manual pages and the changelog compressed, the
  # licence in a machine-readable copyright file, and only what a user reads in the doc folder.
  include(GNUInstallDirs)
  install(TARGETS ${vellumar_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  foreach(program IN LISTS vellumar_programs)
    vellumar_gzip(man/${program}.1 page)
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  vellumar_gzip(packaging/changelog changelog)
  vellumar_copyright_file(copyright)
  install(FILES README.md docs/messages.md ${copyright} ${changelog}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vellumar)
  if(vellumar_page)
    install(FILES ${vellumar_page} DESTINATION ${CMAKE_INSTALL_DATADIR}/vellumar)
  endif()

  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${vellumar_contact}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

# Making the packages builds what they hold and nothing more: cpack and the install target no
# longer build everything first (the tests above all), and the target "packages" builds the
# programs and the page, then runs cpack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
add_custom_target(packages
                  COMMAND ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
                  WORKING_DIRECTORY ${PROJECT_BINARY_DIR} VERBATIM USES_TERMINAL)
add_dependencies(packages ${vellumar_programs})
if(TARGET package_page)
  add_dependencies(packages package_page)
endif()

include(CPack)
