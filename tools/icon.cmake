add_executable(huroof_render_icon ${CMAKE_CURRENT_LIST_DIR}/render_icon.cpp)
target_link_libraries(huroof_render_icon PRIVATE huroof_options huroof_sdl PkgConfig::SDL2_IMAGE)
