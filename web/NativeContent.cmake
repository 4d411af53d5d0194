# The game's content for the browser build, made by the same native tools as the desktop's
# (they draw with Cairo and encode with LAME, which have no WebAssembly build): a build of this
# tree for the machine itself, of those tools only, inside the web build's folder. Its
# resources are what the desktop build generates, byte for byte.
include(ExternalProject)

set(KORVANE_NATIVE_DIR ${CMAKE_BINARY_DIR}/native)
set(KORVANE_RESOURCES_DIR ${KORVANE_NATIVE_DIR}/Resources CACHE INTERNAL
    "Generated game resources, from the native tools")
set(KORVANE_APP_ICONS_DIR ${KORVANE_NATIVE_DIR}/app-icons CACHE INTERNAL
    "The browser build's app icons, from the native tools")

set(native_arguments -DCMAKE_BUILD_TYPE=Release -DKORVANE_BUILD_TESTS=OFF
                     -DKORVANE_BUILD_BENCH=OFF)
# The compile cache the web build runs under serves the native one too.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(APPEND native_arguments -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
                               -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER})
endif()

ExternalProject_Add(korvane_native_content
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${KORVANE_NATIVE_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS ${native_arguments}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target korvane_resources korvane_app_icons
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVANE_APP_ICONS_DIR}
  COMMAND <BINARY_DIR>/tools/korvane_app_icons ${KORVANE_APP_ICONS_DIR}
  INSTALL_COMMAND ""
  # The native build knows what changed; asking it every time costs a second.
  BUILD_ALWAYS ON
  # The programs that pack the resources relink when the stamp moves, so the build must know
  # the stamp comes from here, or a fresh build stops for want of it.
  BUILD_BYPRODUCTS ${KORVANE_APP_ICONS_DIR}/icon-192.png ${KORVANE_APP_ICONS_DIR}/icon-512.png
                   ${KORVANE_NATIVE_DIR}/tools/resources.stamp)
