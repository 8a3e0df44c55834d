# The browser build: libraries come from tools/web/build-deps.sh (TH_WEB_DEPS, its install prefix)
# or with emscripten itself, never from the host's /usr, whose headers are for another target.
if(NOT TH_WEB_DEPS OR NOT EXISTS "${TH_WEB_DEPS}/.complete")
  message(FATAL_ERROR "TH_WEB_DEPS must name the folder tools/web/build-deps.sh prints; run ./dev web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${TH_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${TH_WEB_DEPS}")
set(nlohmann_json_DIR "${TH_WEB_DEPS}/share/cmake/nlohmann_json")
# Emscripten's own SDL2 config asks for its port, which downloads; ours is built from Debian's source.
set(SDL2_DIR "${TH_WEB_DEPS}/lib/cmake/SDL2")

# Debian's stb is a header set plus a library of its implementations; build-deps.sh builds the same.
add_library(stb STATIC IMPORTED GLOBAL)
set_target_properties(stb PROPERTIES IMPORTED_LOCATION "${TH_WEB_DEPS}/lib/libstb.a"
                                     INTERFACE_INCLUDE_DIRECTORIES "${TH_WEB_DEPS}/include")

# Emscripten's OpenAL is a JavaScript library over Web Audio, linked by name.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")

# Stand-ins for the C++20 headers emscripten 3.1.6's libc++ 13 lacks, for C++ sources only.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-compat")
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web-compat/LibcxxCompat.h>")
# clang 14 warns that libc++ 13's std::experimental coroutines, which the stand-in forwards to, will go.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>")

# Bad level, language and host input is caught and logged; emscripten ignores exceptions unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
