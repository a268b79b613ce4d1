huroof_bench(bench_sdl sdl_bench.cpp LIBS huroof_sdl PkgConfig::SDL2_IMAGE)
target_compile_definitions(bench_sdl PRIVATE HUROOF_BINARY="$<TARGET_FILE:huroof>")
add_dependencies(bench_sdl huroof)
