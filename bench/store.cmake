huroof_bench(bench_store ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp LIBS huroof_engine PkgConfig::SQLITE3)
