huroof_bench(bench_frame frame_bench.cpp LIBS huroof_engine)
