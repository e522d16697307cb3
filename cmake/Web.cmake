# The browser build (preset "web"). The page, its script and its module land in site/ of the build
# folder, ready to be served as they are.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)

# Its libraries: the same header-only Debian packages the desktop build uses, seen
# through a folder of links so that the WebAssembly compiler finds them without the host's C library
# headers in /usr/include. fmt and spdlog are used header-only here; SDL2 and curl are not needed
# (src/web talks to the browser instead).
set(BRACKENLY_HOST_INCLUDE /usr/include CACHE PATH "Where the host's header-only libraries live")
set(_web_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${_web_include})
foreach(_dir nlohmann fmt spdlog glm CLI stb)
  if(NOT EXISTS ${BRACKENLY_HOST_INCLUDE}/${_dir})
    message(FATAL_ERROR "${BRACKENLY_HOST_INCLUDE}/${_dir} missing: run scripts/install-deps.sh")
  endif()
  if(NOT EXISTS ${_web_include}/${_dir})
    file(CREATE_LINK ${BRACKENLY_HOST_INCLUDE}/${_dir} ${_web_include}/${_dir} SYMBOLIC)
  endif()
endforeach()

function(_brackenly_web_header_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_property(TARGET ${name} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${_web_include})
  if(ARGN)
    set_property(TARGET ${name} PROPERTY INTERFACE_COMPILE_DEFINITIONS ${ARGN})
  endif()
endfunction()
_brackenly_web_header_library(nlohmann_json::nlohmann_json)
_brackenly_web_header_library(fmt::fmt FMT_HEADER_ONLY)
_brackenly_web_header_library(spdlog::spdlog SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
_brackenly_web_header_library(glm::glm)
_brackenly_web_header_library(CLI11::CLI11)

# The game's code reports broken files through exceptions (JSON, the old save's reader, the command
# line): the browser build keeps them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The routines hand over from one coroutine to the next as tail calls (every current browser has
# them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# ctest runs the browser test of src/web.
enable_testing()
