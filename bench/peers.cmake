# The side-by-side run against other engines (bench/compare_peers runs it): a plain program, no
# Google Benchmark, since it times other processes; and the floor it measures them against.
add_executable(compare_peers compare_peers.cpp)
target_link_libraries(compare_peers PRIVATE huroof_options huroof_engine)
add_executable(sdl_floor sdl_floor.cpp)
target_link_libraries(sdl_floor PRIVATE huroof_options PkgConfig::SDL2)
add_dependencies(compare_peers huroof sdl_floor)
