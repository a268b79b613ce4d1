# The side-by-side run against other engines (bench/compare_peers runs it): a plain program, no
# Google Benchmark, since it times other processes.
add_executable(compare_peers compare_peers.cpp)
target_link_libraries(compare_peers PRIVATE huroof_options)
add_dependencies(compare_peers huroof)

huroof_bench(bench_level_frame level_frame_bench.cpp LIBS huroof_app)
