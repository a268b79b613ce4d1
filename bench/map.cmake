huroof_bench(bench_map map_bench.cpp LIBS huroof_shell huroof_sdl)
