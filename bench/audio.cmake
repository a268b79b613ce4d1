huroof_bench(bench_synth ${CMAKE_CURRENT_LIST_DIR}/synth_bench.cpp LIBS huroof_audio)
