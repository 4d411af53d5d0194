# The libraries of the browser build. None of the desktop's compiled libraries exist for
# WebAssembly here, so the build uses header-only packages from the machine's own include
# folder. Each package's own folder is linked into one include folder of the build tree and
# only that folder is searched: the whole of /usr/include would put the machine's C library
# headers in front of emscripten's.
set(KORVANE_WEB_INCLUDES ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${KORVANE_WEB_INCLUDES})

# korvane_web_headers(<target> <folder>...): an interface library over /usr/include/<folder>.
function(korvane_web_headers target)
  foreach(folder ${ARGN})
    if(NOT EXISTS /usr/include/${folder})
      message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup-web.sh")
    endif()
    if(NOT EXISTS ${KORVANE_WEB_INCLUDES}/${folder})
      file(CREATE_LINK /usr/include/${folder} ${KORVANE_WEB_INCLUDES}/${folder} SYMBOLIC)
    endif()
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${KORVANE_WEB_INCLUDES})
endfunction()

korvane_web_headers(fmt::fmt fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
korvane_web_headers(spdlog::spdlog spdlog)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
korvane_web_headers(stb::stb stb)

# Emscripten leaves exceptions uncatchable unless asked; the map reader and the game's tables
# report a damaged file with one, as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The save values' cipher in the browser: npm's aes-js (web/modules, installed by setup-web.sh),
# wrapped so that it neither sees nor replaces the script's own module object, and put before
# the program's script as `korvaneAes`.
set(KORVANE_WEB_MODULES ${PROJECT_SOURCE_DIR}/web/modules/node_modules)
set(aes_source ${KORVANE_WEB_MODULES}/aes-js/index.js)
if(NOT EXISTS ${aes_source})
  message(FATAL_ERROR "${aes_source} is missing: run scripts/setup-web.sh")
endif()
file(READ ${aes_source} aes_script)
set(aes_wrapped ${CMAKE_BINARY_DIR}/web-scripts/aes-js.pre.js)
file(CONFIGURE OUTPUT ${aes_wrapped} CONTENT
  "var korvaneAes = (function () {\n  var module = { exports: {} }, exports = module.exports, define;\n@aes_script@\n  return module.exports;\n})();\n"
  @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${aes_source})
add_library(korvane_web_aes INTERFACE IMPORTED GLOBAL)
target_link_options(korvane_web_aes INTERFACE "SHELL:--pre-js ${aes_wrapped}")
set_property(TARGET korvane_web_aes PROPERTY INTERFACE_LINK_DEPENDS ${aes_wrapped})
