# The web build's libraries and flags (the `web` preset, through Emscripten's toolchain file).
# Included by the top CMakeLists.txt in place of the desktop's find_package block: it defines
# the same targets (PkgConfig::SDL2, PkgConfig::SDL2_TTF, PkgConfig::SDL2_IMAGE, fmt::fmt,
# nlohmann_json::nlohmann_json, CURL::libcurl, Threads::Threads, ZLIB::ZLIB) from the libraries
# that scripts/web-deps builds into its cache folder.

# The folder scripts/web-deps fills: named after the script's hash, as the script names it.
file(SHA256 "${CMAKE_SOURCE_DIR}/scripts/web-deps" tells_web_deps_hash)
string(SUBSTRING "${tells_web_deps_hash}" 0 16 tells_web_deps_hash)
if(DEFINED ENV{TELLS_WEB_CACHE})
  set(tells_web_cache "$ENV{TELLS_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(tells_web_cache "$ENV{XDG_CACHE_HOME}/tells-web")
else()
  set(tells_web_cache "$ENV{HOME}/.cache/tells-web")
endif()
set(TELLS_WEB_PREFIX "${tells_web_cache}/${tells_web_deps_hash}/prefix")
if(NOT EXISTS "${tells_web_cache}/${tells_web_deps_hash}/done")
  message(FATAL_ERROR "The web build's libraries are not built yet (${TELLS_WEB_PREFIX}): "
                      "run scripts/web-deps, or scripts/web, which runs it.")
endif()

# The game catches exceptions (a broken save file is caught and replaced); Emscripten drops
# every catch without a flag, and WebAssembly's own exceptions cost far less than the
# JavaScript ones (every C++ library the game links is compiled with the same flag: fmt is
# used header-only, GoogleTest built here). Emscripten 3.1.6's libc++ 13 has <coroutine> only
# as <experimental/coroutine>.
add_compile_options(-fwasm-exceptions "SHELL:-isystem ${CMAKE_SOURCE_DIR}/web/compat"
                    -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

set(p "${TELLS_WEB_PREFIX}")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${p}/include/SDL2" "${p}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${p}/lib/libSDL2.a")
add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE "${p}/lib/libSDL2_ttf.a"
                      "${p}/lib/libharfbuzz.a" "${p}/lib/libfreetype.a" "${p}/lib/libpng16.a"
                      "${p}/lib/libz.a" PkgConfig::SDL2)
add_library(PkgConfig::SDL2_IMAGE INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_IMAGE INTERFACE "${p}/lib/libSDL2_image.a"
                      "${p}/lib/libpng16.a" "${p}/lib/libz.a" PkgConfig::SDL2)
add_library(PkgConfig::HARFBUZZ INTERFACE IMPORTED)
target_include_directories(PkgConfig::HARFBUZZ INTERFACE "${p}/include/harfbuzz")
target_link_libraries(PkgConfig::HARFBUZZ INTERFACE "${p}/lib/libharfbuzz.a"
                      "${p}/lib/libfreetype.a")
add_library(PkgConfig::FRIBIDI INTERFACE IMPORTED)
target_include_directories(PkgConfig::FRIBIDI INTERFACE "${p}/include/fribidi")
target_link_libraries(PkgConfig::FRIBIDI INTERFACE "${p}/lib/libfribidi.a")
add_library(PkgConfig::UTF8PROC INTERFACE IMPORTED)
target_include_directories(PkgConfig::UTF8PROC INTERFACE "${p}/include")
target_link_libraries(PkgConfig::UTF8PROC INTERFACE "${p}/lib/libutf8proc.a")
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
target_include_directories(ZLIB::ZLIB INTERFACE "${p}/include")
target_link_libraries(ZLIB::ZLIB INTERFACE "${p}/lib/libz.a")
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE "${p}/include")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${p}/include")
# The browser has no libcurl: the developer's table refresh is a desktop tool.
add_library(CURL::libcurl INTERFACE IMPORTED)
# No threads: SDL's audio runs on the page's own Web Audio callback.
add_library(Threads::Threads INTERFACE IMPORTED)
unset(p)

# Node runs the wasm test program; Emscripten 3.1.6's output needs node's fetch switched off.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch")
