huroof_bench(bench_ads ${CMAKE_CURRENT_LIST_DIR}/ads_bench.cpp LIBS huroof_ads)
