huroof_bench(bench_path path_bench.cpp LIBS huroof_mode_path)
