# The web build's libraries, from the cache scripts/web/build-libs fills (HUROOF_WEB_LIBS), under
# the names the desktop build gets from pkg-config, so the folders link them the same way.
set(HUROOF_WEB_LIBS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The web libraries' prefix")
if(NOT EXISTS "${HUROOF_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in ${HUROOF_WEB_LIBS}: build them with 'make web' (scripts/web/build-libs)")
endif()
# Emscripten's own system folders hold an old SDL's headers: ours must come first, as plain -I.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)

function(huroof_web_library name)
  cmake_parse_arguments(L "" "" "FILES;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(f ${L_FILES})
    list(APPEND files "${HUROOF_WEB_LIBS}/lib/${f}")
  endforeach()
  set(includes)
  foreach(i ${L_INCLUDES})
    list(APPEND includes "${HUROOF_WEB_LIBS}/include/${i}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

huroof_web_library(PkgConfig::SDL2 FILES libSDL2.a INCLUDES SDL2)
huroof_web_library(PkgConfig::SDL2_TTF FILES libSDL2_ttf.a libharfbuzz.a libfreetype.a INCLUDES SDL2 freetype2 harfbuzz)
huroof_web_library(PkgConfig::FRIBIDI FILES libfribidi.a INCLUDES fribidi)
huroof_web_library(PkgConfig::SQLITE3 FILES libsqlite3.a INCLUDES .)
huroof_web_library(nlohmann_json::nlohmann_json INCLUDES .)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# C++ exceptions carry the engine's missing-object rule and every loading error, so they are on,
# as WebAssembly's own: JavaScript-made ones would route every call in a try through JavaScript.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# This libc++ has its coroutines in std::experimental: a shim gives them their C++20 names.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)
