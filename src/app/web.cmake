# The game for a browser page, into build/web/: the page, the game's script and module, and one
# package of its levels and fonts, loadable from any static web server.
set(HUROOF_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the web build's page goes")

# The fonts come with the game: a browser has no fontconfig to find them.
function(huroof_web_font var file dir package)
  find_file(${var} ${file} PATHS ${dir} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "the web build needs ${file}: install the Debian package ${package}")
  endif()
endfunction()
huroof_web_font(HUROOF_WEB_LETTERS NotoNaskhArabic-Regular.ttf /usr/share/fonts/truetype/noto fonts-noto-core)
huroof_web_font(HUROOF_WEB_HEADING NotoNaskhArabic-Bold.ttf /usr/share/fonts/truetype/noto fonts-noto-core)
huroof_web_font(HUROOF_WEB_TITLE Amiri-Regular.ttf /usr/share/fonts/opentype/fonts-hosny-amiri fonts-hosny-amiri)
huroof_web_font(HUROOF_WEB_FALLBACK NotoSans-Regular.ttf /usr/share/fonts/truetype/noto fonts-noto-core)

add_executable(huroof web_main.cpp)
target_link_libraries(huroof PRIVATE huroof_app huroof_web)
set_target_properties(huroof PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${HUROOF_WEB_OUT}")

set(levels_dir "${CMAKE_INSTALL_FULL_DATADIR}/huroof/assets/levels")  # where core::assets_root looks
set(package_args "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/levels@${levels_dir}" "SHELL:--exclude-file *_allow.txt")
file(GLOB level_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*.json)
set(font_paths)
foreach(font HUROOF_WEB_LETTERS HUROOF_WEB_HEADING HUROOF_WEB_TITLE HUROOF_WEB_FALLBACK)
  get_filename_component(name ${${font}} NAME)
  list(APPEND package_args "SHELL:--preload-file ${${font}}@/fonts/${name}")
  target_compile_definitions(huroof PRIVATE ${font}_FONT="/fonts/${name}")
endforeach()
target_link_options(huroof PRIVATE ${package_args}
  -sENVIRONMENT=web -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=ccall
  # WebGL's extensions are not all switched on when the context is made: SDL's renderer uses none,
  # and enabling every one costs the first frame tens of milliseconds.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sEXPORTED_FUNCTIONS=_main,_huroof_dump,_huroof_wake)
set_property(TARGET huroof APPEND PROPERTY LINK_DEPENDS ${level_files} ${HUROOF_WEB_LETTERS} ${HUROOF_WEB_HEADING} ${HUROOF_WEB_TITLE}
                                                        ${HUROOF_WEB_FALLBACK})

# The page itself.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
foreach(f ${page_files})
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${HUROOF_WEB_OUT}/${name} COPYONLY)
endforeach()

# The game's icon for the page's manifest, drawn by the same shapes as the desktop's, in node.
add_executable(huroof_icon_pixels ${CMAKE_SOURCE_DIR}/tools/web/icon_pixels.cpp ${CMAKE_SOURCE_DIR}/src/backends/sdl/icon.cpp)
target_link_libraries(huroof_icon_pixels PRIVATE huroof_sdl)
target_include_directories(huroof_icon_pixels PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_options(huroof_icon_pixels PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  # One file: this emscripten would fetch a separate module through node's fetch, which takes no paths.
  -sSINGLE_FILE=1)

# The finished site: icons, the manifest, the service worker that keeps every file for offline
# play under a name taken from the build's contents, and each file precompressed.
set(site_script ${CMAKE_SOURCE_DIR}/scripts/web/finish-site.js)
set(site_worker ${CMAKE_SOURCE_DIR}/src/backends/web/service_worker.js)
add_custom_command(OUTPUT ${HUROOF_WEB_OUT}/sw.js
  COMMAND node ${site_script} ${HUROOF_WEB_OUT} $<TARGET_FILE:huroof_icon_pixels> ${site_worker}
  DEPENDS huroof huroof_icon_pixels ${site_script} ${site_worker} ${page_files}
  COMMENT "Finishing the web site: icons, manifest, service worker, compressed files")
add_custom_target(huroof_site ALL DEPENDS ${HUROOF_WEB_OUT}/sw.js)
